#include "shell/ShellDialogs.h"

#include "common/Globals.h"
#include "common/MessageBox.h"
#include "common/ScreenPlace.h"
#include "playlist/PlaylistStore.h"
#include "shell/Form3.h"
#include "shell/Form5.h"
#include "shell/Form9.h"
#include "trackinfo/Form4.h"

#include <QAction>
#include <QComboBox>
#include <QGuiApplication>
#include <QScreen>

namespace {

// A dialog whose own rule puts it where it cannot be reached (above a main window low
// on a small screen, a screen unplugged) comes wholly onto a screen there is.
void KeepOnScreens(QWidget* dialog) {
    std::vector<QRect> screens;
    for (const QScreen* s : QGuiApplication::screens()) screens.push_back(s->availableGeometry());
    dialog->move(PlaceOnScreens(dialog->frameGeometry(), screens));
}

}  // namespace

ShellDialogs::ShellDialogs(DialogHost host, Form5* menus, QObject* parent) : QObject(parent), host_(std::move(host)) {
    if (!menus) return;
    // The menu text is read at each request, so the title is the entry's text at that moment. The
    // About signal further down brings its title along.
    connect(menus, &Form5::trackInfoRequested, this, [this, menus] { openTrackInfo(menus->Plhr_Mp3->text()); });
    connect(menus, &Form5::associationsRequested, this,
            [this, menus] { openAssociations(menus->rytmiseis_menu->text()); });
    connect(menus, &Form5::aboutRequested, this, &ShellDialogs::openAbout);
}

ShellDialogs::~ShellDialogs() {
    // The dialogs are windows of their own; they go with the player, whose windows are
    // not touched any more.
    for (QDialog* d : {static_cast<QDialog*>(trackInfo_.data()), static_cast<QDialog*>(associations_.data()),
                       static_cast<QDialog*>(about_.data())}) {
        if (!d) continue;
        // Cutting the connection first keeps destroyed from calling release(), which would enable
        // windows that may be gone by now. DialogOpen is therefore reset by hand.
        disconnect(d, nullptr, this, nullptr);
        delete d;
        g::DialogOpen = 0;
    }
}

bool ShellDialogs::anyOpen() const { return trackInfo_ || associations_ || about_; }

void ShellDialogs::track(QDialog* dialog, bool disableWindows) {
    // A plain 1 is enough, since the open functions let no second dialog in.
    g::DialogOpen = 1;
    if (disableWindows) {
        if (host_.mainWindow) host_.mainWindow->setEnabled(false);
        // The window is remembered because playlistWindow() may return a different one by the time
        // the dialog closes.
        disabledList_ = host_.playlistWindow ? host_.playlistWindow() : nullptr;
        if (disabledList_) disabledList_->setEnabled(false);
    }
    // Any way of closing ends here (the dialogs delete themselves when closed).
    connect(dialog, &QObject::destroyed, this, [this, disableWindows] { release(disableWindows); });
    connect(dialog, &QDialog::finished, dialog, &QObject::deleteLater);
}

void ShellDialogs::release(bool enableWindows) {
    g::DialogOpen = 0;
    if (!enableWindows) return;
    if (host_.mainWindow) host_.mainWindow->setEnabled(true);
    if (disabledList_) disabledList_->setEnabled(true);
    // A playlist window created while the dialog was open is enabled too; for the same window the
    // second call changes nothing.
    if (QWidget* list = host_.playlistWindow ? host_.playlistWindow() : nullptr) list->setEnabled(true);
    disabledList_ = nullptr;
}

void ShellDialogs::openTrackInfo(const QString& title) {
    if (trackInfo_) {
        trackInfo_->raise();
        trackInfo_->activateWindow();
        return;
    }
    if (anyOpen() || !host_.store) return;
    if (host_.store->count() == 0) {
        ShowMessage(g::GreekInterface ? QStringLiteral("Δέν υπάρχουν τραγούδια στη λίστα.")
                                      : QStringLiteral("No Tracks in list."));
        return;
    }
    const int selected = host_.selectedEntry ? host_.selectedEntry() : -1;
    auto* dialog = new Form4(host_.store->paths(), host_.store->lines(), selected >= 0 ? selected : 0);
    track(dialog, true);
    connect(dialog, &Form4::lineSaved, this, [this, dialog](int index, const QString& line) {
        // The playlist may have changed under the dialog (a file handed over): only the
        // entry of the file saved takes the new line.
        if (!host_.store || host_.store->path(index) != dialog->Combo1()->itemText(index)) return;
        host_.store->setLine(index, line);
    });
    trackInfo_ = dialog;
    dialog->setWindowTitle(title);
    if (host_.mainWindow) dialog->placeFor(host_.mainWindow->y());
    KeepOnScreens(dialog);
    dialog->show();
}

void ShellDialogs::openAssociations(const QString& title) {
    if (associations_) {
        associations_->raise();
        return;
    }
    if (anyOpen()) return;
    auto* dialog = new Form9();
    // Modal to the player's own windows, which it disables as the other dialogs do, and
    // not to the whole program: the tray menu still opens (its disabled entries say
    // what cannot be done while a dialog is open).
    track(dialog, true);
    associations_ = dialog;
    dialog->setWindowTitle(title);
    KeepOnScreens(dialog);
    dialog->show();
}

void ShellDialogs::openAbout(const QString& title) {
    if (about_) {
        about_->raise();
        return;
    }
    if (anyOpen()) return;
    auto* dialog = new Form3(host_.linkCursor);
    track(dialog, true);
    about_ = dialog;
    if (!title.isEmpty()) dialog->setWindowTitle(title);
    KeepOnScreens(dialog);
    dialog->show();
}
