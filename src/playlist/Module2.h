#pragma once
// Module2: the file dialogs of the playlist window over QFileDialog (modal, owned by
// the window given as owner, in practice the main window). They hand back the result
// forms the dialog procedures parse (DialogResults.h): an open dialog "path" NUL NUL
// for one file and "folder" NUL "name" NUL ... NUL NUL for several; a save dialog the
// path; the folder chooser the folder. The empty text when cancelled.
//
// Test seam: a responder installed with SetFileDialogResponder answers every dialog in
// place of a person, from the request it was given. GUI thread only.

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

// The dialog flags the procedures pass (the values of the Windows common dialogs).
enum DialogFlag : unsigned {
    OFN_OVERWRITEPROMPT = 0x2,
    OFN_ALLOWMULTISELECT = 0x200,
    OFN_FILEMUSTEXIST = 0x1000,
    OFN_EXPLORER = 0x80000,
    OFN_LONGNAMES = 0x200000,
    BIF_RETURNONLYFSDIRS = 0x1,
};

struct FileDialogRequest {
    enum Kind { Open, Save, Folder };
    Kind kind = Open;
    QString initialFolder;   // empty for the folder chooser
    QWidget* owner = nullptr;
    QString filter;          // MakeFilter's form; empty for the folder chooser
    QString title;
    unsigned flags = 0;
};

// An open dialog: several files with OFN_ALLOWMULTISELECT, files that must exist with
// OFN_FILEMUSTEXIST. The first filter is chosen.
QString ShowOpenDialog(const QString& initialFolder, QWidget* owner, const QString& filter, const QString& title,
                       unsigned flags);
// A save dialog; an existing file is asked about only with OFN_OVERWRITEPROMPT.
QString ShowSaveDialog(const QString& initialFolder, QWidget* owner, const QString& filter, const QString& title,
                       unsigned flags);
// A folder chooser (folders of the file system only), starting in the home folder.
QString BrowseForFolder(const QString& title, QWidget* owner);

using FileDialogResponder = std::function<QString(const FileDialogRequest&)>;
// Installs responder in place of the real dialogs and returns the one it replaces; an
// empty responder brings the real dialogs back.
FileDialogResponder SetFileDialogResponder(FileDialogResponder responder);

// The open dialog's result form for the files chosen (full paths, in their order).
QString OpenResultFor(const QStringList& files);
