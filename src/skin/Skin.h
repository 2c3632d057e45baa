#pragma once
// The current skin: the folder it came from and what was read there, announced to the
// windows, which each apply their own part (the main window its background, toggles,
// thumb, buttons, icons, caption and colours; the playlist window its buttons'
// faces, inactive caption and colours; the video window its background and caption).
//
// LOAD_SKIN reads the folder (SkinFolder.h: pictures and colors.ini) and announces
// skinChanged. What a folder lacks stays as it was in each window: a null picture or
// an empty colour changes nothing there. Each window applies its own steps in the
// designed order; no step of one window depends on another's, so the order in which
// the windows were connected does not matter.
//
// The program's first load may leave out the pictures only the playlist and video
// windows paint (SkinPictures::MainWindow), so the window appears sooner; a window
// created later reads them with completeListWindowPictures() and applies current().
//
// Never fails (see SkinFolder.h). GUI thread only.

#include "skin/SkinFolder.h"

#include <QObject>
#include <QString>

class Skin : public QObject {
    Q_OBJECT
public:
    explicit Skin(QObject* parent = nullptr);

    // The folder of the current skin, ending in "/"; empty before the first load.
    QString folder() const { return current_.folder; }
    // What the last load read.
    const SkinFolder& current() const { return current_; }
    // Whether the last load left out the list windows' pictures.
    bool listWindowPicturesPending() const { return listPending_; }

    // Reads the skin at path (empty: the default skin) and announces it.
    void LOAD_SKIN(const QString& path, SkinPictures which = SkinPictures::All);
    // Reads the list windows' pictures a MainWindow load left out (nothing otherwise).
    void completeListWindowPictures();

signals:
    void skinChanged(const SkinFolder& skin);

private:
    SkinFolder current_;
    bool listPending_ = false;
};
