#include "core/WindowWiring.h"

#include "common/Globals.h"
#include "core/Form1.h"
#include "core/Player.h"
#include "playlist/Form2.h"
#include "playlist/PlaylistStore.h"
#include "playlist/PlaylistUndo.h"
#include "playlist/SortByTitle.h"
#include "shell/Form5.h"
#include "shell/ShellDialogs.h"
#include "skin/SkinButton.h"
#include "skin/SkinLabel.h"
#include "skin/SkinnedWidget.h"
#include "video/Form6.h"

#include <QAction>
#include <QMenu>
#include <QShortcut>

namespace {
// The menus and the video window's close mark press a transport button as designed:
// the code goes into TempPic's tag, then the dispatcher runs.
void PressTransport(Form1& main, const char* code) {
    main.TempPic()->tag = QString::fromLatin1(code);
    main.TempPic_Click();
}
}  // namespace

void WireMainWindow(Player& player, Form1& main) {
    Form1* f = &main;
    QObject::connect(&player, &Player::titleChanged, f, [f](const QString& text) { f->Label1()->setText(text); });
    QObject::connect(&player, &Player::titleScrollChanged, f, [f](const QString& full) {
        f->Label1()->tag = full;
        if (!full.isEmpty()) f->Label1()->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    });
    QObject::connect(&player, &Player::albumChanged, f, [f](const QString& text) { f->Label201()->setText(text); });
    QObject::connect(&player, &Player::detailsChanged, f, [f](const QString& text) { f->Label4()->setText(text); });
    QObject::connect(&player, &Player::trackNumberChanged, f, [f](int number) {
        f->Label10()->setText(number > 0 ? QString::number(number) : QString());
    });
    QObject::connect(&player, &Player::captionChanged, f, [f](const QString& caption) { f->setWindowTitle(caption); });
    QObject::connect(&player, &Player::timeChanged, f, [f](const QString& text) { f->Label3()->setText(text); });
    QObject::connect(&player, &Player::timeVisibleChanged, f, [f](bool visible) { f->Label3()->setVisible(visible); });
    QObject::connect(&player, &Player::positionChanged, f, [f](double left) {
        f->Image17()->moveF(QPointF(left, f->Image17()->geometryF().top()));
    });
    QObject::connect(&player, &Player::seekableChanged, f, [f](bool on) { f->BackProgress()->setEnabled(on); });
    QObject::connect(&player, &Player::volumeChanged, f, &Form1::showVolume);
    // Undo and redo of the playlist's changes from the main window too.
    Player* p = &player;
    auto* undoKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z), f);
    QObject::connect(undoKey, &QShortcut::activated, p, [p] { p->undo().undo(); });
    auto* redoKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), f);
    QObject::connect(redoKey, &QShortcut::activated, p, [p] { p->undo().redo(); });
}

void WireMenuWindow(Player& player, Form1& main, Form5& menus) {
    Form1* f = &main;
    Form5* m = &menus;
    Player* p = &player;
    m->setPlaylistStore(&player.store());
    m->setTrackNumberSource([p] { return p->shownTrackNumber(); });
    m->setPlayingSource([p] { return p->isPlaying(); });
    QObject::connect(&player, &Player::captionChanged, m, [m](const QString& caption) { m->setWindowTitle(caption); });
    // The tray menu's play and stop entries follow the mode as its opening sets them.
    QObject::connect(&player, &Player::modeChanged, m, [m](const QString& mode) {
        const bool playing = mode == QLatin1String("playing");
        m->play11->setEnabled(!playing);
        m->diakoph->setEnabled(playing);
    });

    // The main window's two toggles are the menu's check-mark entries.
    QObject::connect(f->Buttons2(0), &SkinButton::clicked, m, [m] { m->Show_List_Menu2->trigger(); });
    QObject::connect(f->Buttons2(1), &SkinButton::clicked, m, [m] { m->synexeia2->trigger(); });

    QObject::connect(m, &Form5::skinChosen, f, &Form1::LOAD_SKIN);
    QObject::connect(m, &Form5::keepPlayingToggled, f, [f] { f->Set_SKIN_Pictures(); });
    QObject::connect(m, &Form5::listShownToggled, f, [f, p](bool shown) {
        f->ensureChildWindows();
        Form2* list = f->form2();
        // After a hidden start the playlist window waits for the main window, docked
        // under its place: it appears with it when the player is restored.
        if (shown && p->startsHidden() && f->isHidden()) {
            f->DockListWindow();
            list->hide();
        } else if (shown) {
            f->DockListWindow();
            list->show();
        } else {
            list->hide();
        }
        f->Set_SKIN_Pictures();
    });
    QObject::connect(m, &Form5::restoreRequested, f, [f] {
        f->show();
        f->setEnabled(true);
        f->raise();
        Form5* menu = f->form5();
        if (menu && menu->Show_List_Menu2->isChecked() && f->form2()) {
            f->DockListWindow();
            f->form2()->show();
            f->form2()->raise();
        }
    });
    QObject::connect(m, &Form5::taskbarRestoreRequested, f, [f] {
        f->show();
        if (g::ListShown == -1 && f->form2()) f->form2()->show();
        f->setEnabled(true);
    });
    QObject::connect(m, &Form5::trackChosen, f, [p](int i) { p->UpdateMP3(static_cast<int16_t>(i), true); });
    QObject::connect(m, &Form5::playRequested, f, [f] { PressTransport(*f, "1"); });
    QObject::connect(m, &Form5::stopRequested, f, [f] { PressTransport(*f, "3"); });
    QObject::connect(m, &Form5::exitRequested, p, &Player::Unload);
    // The playlist's own commands run in the playlist window (its messages included).
    QObject::connect(m, &Form5::removeTrackRequested, f, [f] {
        f->ensureChildWindows();
        f->form2()->removeTrack();
    });
    QObject::connect(m, &Form5::removeAllRequested, f, [f] {
        f->ensureChildWindows();
        f->form2()->removeAll();
    });
    QObject::connect(m, &Form5::sortByTitleRequested, p, [p] { SortByTitle(p->store()); });
    QObject::connect(m, &Form5::sortByFileNameRequested, p, &Player::sortByFileName);
    QObject::connect(m, &Form5::undoRequested, p, [p] { p->undo().undo(); });
    QObject::connect(m, &Form5::redoRequested, p, [p] { p->undo().redo(); });
    // The entries are on while there is a step to undo or redo.
    QObject::connect(m->as87_3(), &QMenu::aboutToShow, m, [m, p] {
        m->undo_menu->setEnabled(p->undo().canUndo());
        m->redo_menu->setEnabled(p->undo().canRedo());
    });
    QObject::connect(m, &Form5::languageChosen, p, [](bool greek) { g::GreekAtNextStart = greek; });
    // The dialogs of the options and tray menus: the playlist they show and edit is the
    // player's; the main and playlist windows are disabled while one is open.
    new ShellDialogs(DialogHost{f, [f]() -> QWidget* { return f->form2(); }, &player.store(),
                                [f] { return f->form2() ? f->form2()->selectedIndex() : -1; }, f->Label3()->cursor()},
                     m, f);
    QObject::connect(m, &Form5::savedListChosen, f, [f](const QString& fileName) {
        f->ensureChildWindows();
        f->form2()->openSavedList(fileName);
    });
}

void WirePlaylistWindow(Player& player, Form1& main, Form2& list) {
    Form1* f = &main;
    Form2* l = &list;
    Player* p = &player;
    QObject::connect(&player, &Player::trackLoaded, l, [l](int index) { l->setSelectedIndex(index); });
    QObject::connect(l, &Form2::playRequested, p, [p](int i) { p->UpdateMP3(static_cast<int16_t>(i), true); });
    QObject::connect(l, &Form2::showListToggleRequested, f, [f] {
        if (f->form5()) f->form5()->Show_List_Menu2->trigger();
    });
    QObject::connect(l, &Form2::minimiseRequested, f, &Form1::MinimiseToTaskbar);
    // F3 runs the menu's track information entry.
    QObject::connect(l, &Form2::trackInfoRequested, f, [f] {
        if (f->form5()) f->form5()->Plhr_Mp3->trigger();
    });
    QObject::connect(l, &Form2::optionsMenuRequested, f, [f](QPoint at) {
        if (f->form5()) f->form5()->as87_3()->popup(at);
    });
    // The dialogs and messages of the playlist's commands belong to the main window;
    // what those commands ask of the player goes to it.
    l->setDialogOwner(f);
    QObject::connect(l, &Form2::loadRequested, p, [p](int i) { p->UpdateMP3(static_cast<int16_t>(i), false); });
    QObject::connect(l, &Form2::closeTrackRequested, p, &Player::closeTrack);
    QObject::connect(l, &Form2::allRemoved, p, &Player::closeTrackAndBlankLabels);
    QObject::connect(l, &Form2::keyCommandRequested, f, &Form1::runKeyCommand);
    QObject::connect(l, &Form2::undoRequested, p, [p] { p->undo().undo(); });
    QObject::connect(l, &Form2::redoRequested, p, [p] { p->undo().redo(); });
    QObject::connect(l, &Form2::listDragging, p, [p](bool on) { p->undo().setDragging(on); });
}

void WireVideoWindow(Player& player, Form1& main, Form6& video) {
    Form1* f = &main;
    Form6* v = &video;
    QObject::connect(&player, &Player::videoSizeChanged, v, &Form6::sizeToPicture);
    QObject::connect(&player, &Player::videoCaptionChanged, v, &Form6::setCaptionText);
    QObject::connect(&player, &Player::videoVisibleChanged, v, [v](bool visible) {
        if (visible) v->show();
        else v->hide();
    });
    QObject::connect(v, &Form6::stopRequested, f, [f] { PressTransport(*f, "3"); });
    // Its first place, when none is stored: beside the main window and the playlist
    // window docked under it.
    v->setMainWindowArea([f] {
        const QRect mainWindow = f->geometry();
        QRect lowest = mainWindow;
        if (Form2* list = f->form2(); list && list->isVisible()) lowest = lowest.united(list->geometry());
        return std::make_pair(mainWindow, lowest);
    });
}
