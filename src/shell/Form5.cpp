#include "shell/Form5.h"

#include "common/AppPath.h"
#include "common/Globals.h"
#include "common/KeyCommands.h"
#include "common/MessageBox.h"
#include "playlist/PlaylistStore.h"
#include "shell/SkinFolders.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QDir>
#include <QKeySequence>
#include <QMenu>
#include <QPainter>
#include <QSystemTrayIcon>
#include <QTimer>

namespace {
// Menu captions show "&" as an accelerator mark; texts that come from files and the
// playlist show it as it stands.
QString Literal(QString text)
{
    // A title such as "Rock & Roll" becomes "Rock && Roll", which the menu draws with one "&". Use
    // the result for captions only, not as a file name or tag.
    return text.replace(QLatin1Char('&'), QLatin1String("&&"));
}

// The icon of a window that was given none: a small round play mark.
QIcon FallbackIcon()
{
    QPixmap picture(32, 32);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(0x2d, 0x7d, 0xd2));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(1, 1, 30, 30);
    painter.setBrush(Qt::white);
    const QPointF play[3] = {{12, 9}, {24, 16}, {12, 23}};
    painter.drawPolygon(play, 3);
    return QIcon(picture);
}

// Looks through the existing folders without regard to letter case, so that "lists" or "LISTS"
// counts and no second folder is made beside it on a case-sensitive file system. Hidden folders
// count too.
void CreateListsFolder()
{
    // An empty state path must read as the root here: QDir("") would list the current directory,
    // while the mkpath below would then work on "/Lists".
    const QDir state(StatePath().isEmpty() ? QStringLiteral("/") : StatePath());
    const QStringList folders = state.entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString& name : folders)
        if (name.compare(QLatin1String("Lists"), Qt::CaseInsensitive) == 0) return;
    QDir().mkpath(StatePath() + QStringLiteral("/Lists"));
}
}  // namespace

// The three toggles are const members, so they have to be created in the initialiser list;
// buildMenus() later gives them their texts and places them in the options menu.
Form5::Form5(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      eikoll(new QAction(this)), synexeia2(new QAction(this)), Show_List_Menu2(new QAction(this))
{
    setWindowTitle(QStringLiteral("Menus"));
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::black);
    setPalette(p);
    setAutoFillBackground(true);

    // The menus come first because MAKE_english() walks the table that addEntry(), addSubmenu()
    // and the toggles fill while building.
    buildMenus();
    if (!g::GreekInterface) MAKE_english();
    CreateListsFolder();
    // Off the screen: (-3000, -3000) twips.
    move(-200, -200);
    // At 15 twips to the pixel, -3000 twips is -200 pixels. With this size the window covers x
    // from -200 to -1 and y from -200 to -101, clear of a screen that starts at the origin.
    resize(200, 100);
}

Form5::~Form5()
{
    RemoveTrayIcon();
}

// Records the action with its English text for MAKE_english(). Use it for entries that live as
// long as the window: the table holds bare pointers, and the refreshed entries are deleted, which
// is why they are added to their menus directly.
QAction* Form5::addEntry(QMenu* menu, const char* name, const char* greek, const char* english)
{
    QAction* action = menu->addAction(QString::fromUtf8(greek));
    action->setObjectName(QString::fromLatin1(name));
    englishTexts_.emplace_back(action, QString::fromUtf8(english));
    return action;
}

QMenu* Form5::addSubmenu(QMenu* menu, const char* name, const char* greek, const char* english)
{
    QMenu* sub = menu->addMenu(QString::fromUtf8(greek));
    sub->setObjectName(QString::fromLatin1(name));
    // A submenu's caption belongs to its menuAction(), so that action is named as well and is what
    // goes into the English table.
    sub->menuAction()->setObjectName(QString::fromLatin1(name));
    englishTexts_.emplace_back(sub->menuAction(), QString::fromUtf8(english));
    return sub;
}

// Entries appear in the order they are added, so moving a line here moves the entry on the screen.
// The connections at the end need every action to exist already.
void Form5::buildMenus()
{
    // Tray menu as87(2).
    as87_2_ = new QMenu(this);
    as87_2_->setObjectName(QStringLiteral("as87(2)"));
    epanafora = addEntry(as87_2_, "epanafora", "&Επαναφορά", "Restore");
    as87_2_->setDefaultAction(epanafora);
    as87_2_->addSeparator();
    Tracks_ = addSubmenu(as87_2_, "Tracks", "&Τραγούδια", "&Tracks");
    // This entry is never deleted. refreshTrayMenu() only rewrites its text, so its connection to
    // index 0 is made once, here.
    ww_.push_back(Tracks_->addAction(QString()));
    ww_[0]->setCheckable(true);
    connect(ww_[0], &QAction::triggered, this, [this] { emit trackChosen(0); });
    as87_2_->addSeparator();
    play11 = addEntry(as87_2_, "play11", "&Συνέχισε...", "&Continue...");
    diakoph = addEntry(as87_2_, "diakoph", "&Διακοπή", "&Stop");
    as87_2_->addSeparator();
    sxetika = addEntry(as87_2_, "sxetika", "&Πληροφορίες", "&About");
    as87_2_->addSeparator();
    exit2_2 = addEntry(as87_2_, "exit2_2", "&Έξοδος", "Exit");
    connect(as87_2_, &QMenu::aboutToShow, this, &Form5::refreshTrayMenu);

    // Options menu as87(3).
    as87_3_ = new QMenu(this);
    as87_3_->setObjectName(QStringLiteral("as87(3)"));
    Plhr_Mp3 = addEntry(as87_3_, "Plhr_Mp3", "&Πληροφορίες Τραγουδιών  (F3)", "&Tracks Info  (F3)");
    as87_3_->addSeparator();
    removefile = addEntry(as87_3_, "removefile", "Αφαίρεση Αρχείου", "Remove Track");
    removeALL = addEntry(as87_3_, "removeALL", "Αφαίρεση &Όλων", "Remove all");
    as87_3_->addSeparator();
    Listes1_ = addSubmenu(as87_3_, "Listes1", "&Λίστες Τραγουδιών", "&Lists");
    ListMenu_.push_back(Listes1_->addAction(QStringLiteral("- - - - -")));
    connect(ListMenu_[0], &QAction::triggered, this, [this] {
        // The name is read at the time of the click because this entry is reused for whichever
        // file comes first. While it shows the dashes its data is empty, and a click sends
        // nothing.
        const QString name = ListMenu_[0]->data().toString();
        if (!name.isEmpty()) emit savedListChosen(name);
    });
    as87_3_->addSeparator();

    const auto toggle = [this](QAction* action, const char* name, const char* greek, const char* english) {
        action->setText(QString::fromUtf8(greek));
        action->setObjectName(QString::fromLatin1(name));
        action->setCheckable(true);
        as87_3_->addAction(action);
        englishTexts_.emplace_back(action, QString::fromUtf8(english));
    };
    toggle(Show_List_Menu2, "Show_List_Menu2", "Δείξε την &Λίστα Τραγουδιών", "Show List Menu");
    toggle(eikoll, "eikoll", "Εικονίδιο στο &System Tray", "Icon to &System Tray");
    toggle(synexeia2, "synexeia2", "Συνέχισε να &παίζεις", "&Continue");
    as87_3_->addSeparator();
    language_menu_ = addSubmenu(as87_3_, "language_menu", "&Language", "&Language");
    greek_language_menu = addEntry(language_menu_, "greek_language_menu", "Greek", "Greek");
    english_language_menu = addEntry(language_menu_, "english_language_menu", "English", "English");
    rytmiseis_menu = addEntry(as87_3_, "rytmiseis_menu", "Συσχετίσεις Αρχείων", "File Formats");
    sort_menu_ = addSubmenu(as87_3_, "sort_menu", "Ταξινόμηση", "Sort");
    Sort_By_Title = addEntry(sort_menu_, "Sort_By_Title", "με το τίτλο", "by Title");
    Sort_By_FileName = addEntry(sort_menu_, "Sort_By_FileName", "με το ονομα αρχείου", "by FileName");
    as87_3_->addSeparator();
    skin_menu_ = addSubmenu(as87_3_, "skin_menu", "Skin", "Skin");
    // GetSkin() writes its first skin into skin1_[0] without checking, so this entry has to exist
    // before the options menu is first refreshed.
    addSkinEntry()->setText(QStringLiteral("Skin1"));
    as87_3_->addSeparator();
    sxetikk = addEntry(as87_3_, "sxetikk", "Πληροφορίες Προγράμματος", "About");
    as87_3_->addSeparator();
    // Undo and redo of the list's changes stand in a group of their own above Exit, so
    // every designed entry keeps its place (and its place in keyboard order).
    undo_menu = addEntry(as87_3_, "undo_menu", "Αναίρεση", "Undo");
    undo_menu->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    redo_menu = addEntry(as87_3_, "redo_menu", "Ακύρωση Αναίρεσης", "Redo");
    redo_menu->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
    as87_3_->addSeparator();
    exitBRE = addEntry(as87_3_, "exitBRE", "&Έξοδος", "&Exit");
    connect(as87_3_, &QMenu::aboutToShow, this, &Form5::refreshOptionsMenu);
    // Has to follow the creation of play11, diakoph and removefile, whose pointers are null until
    // then.
    showKeys();

    // The toggles act on every change of their check mark, by a click or by the
    // program.
    connect(eikoll, &QAction::toggled, this, &Form5::onEikoll);
    connect(synexeia2, &QAction::toggled, this, &Form5::onSynexeia2);
    connect(Show_List_Menu2, &QAction::toggled, this, &Form5::onShowList);

    connect(epanafora, &QAction::triggered, this, &Form5::Restore);
    connect(play11, &QAction::triggered, this, &Form5::playRequested);
    connect(diakoph, &QAction::triggered, this, &Form5::stopRequested);
    connect(sxetika, &QAction::triggered, this, [this] { emit aboutRequested(QString()); });
    // The caption is read when clicked, not now: MAKE_english() may still replace it after this
    // connection is made.
    connect(sxetikk, &QAction::triggered, this, [this] { emit aboutRequested(sxetikk->text()); });
    connect(exit2_2, &QAction::triggered, this, &Form5::exitRequested);
    connect(exitBRE, &QAction::triggered, this, &Form5::exitRequested);
    connect(Plhr_Mp3, &QAction::triggered, this, &Form5::trackInfoRequested);
    connect(removefile, &QAction::triggered, this, &Form5::removeTrackRequested);
    connect(removeALL, &QAction::triggered, this, &Form5::removeAllRequested);
    connect(undo_menu, &QAction::triggered, this, &Form5::undoRequested);
    connect(redo_menu, &QAction::triggered, this, &Form5::redoRequested);
    connect(rytmiseis_menu, &QAction::triggered, this, &Form5::associationsRequested);
    connect(Sort_By_Title, &QAction::triggered, this, &Form5::sortByTitleRequested);
    connect(Sort_By_FileName, &QAction::triggered, this, &Form5::sortByFileNameRequested);
    // The language takes effect at the next start; each entry says so in its own
    // language, whatever the language of this run.
    connect(greek_language_menu, &QAction::triggered, this, [this] {
        // GreekInterface stays as it is, so captions and messages keep the language of this run.
        // The choice is stored and signalled before the message appears.
        g::GreekAtNextStart = true;
        emit languageChosen(true);
        ShowMessage(QStringLiteral("Οι νέες ρυθμίσεις θα ισχύουν απο την επόμενη φόρα."));
    });
    connect(english_language_menu, &QAction::triggered, this, [this] {
        g::GreekAtNextStart = false;
        emit languageChosen(false);
        ShowMessage(QStringLiteral("You must restart program."));
    });
}

void Form5::showKeys()
{
    // The keys of the main and playlist windows, shown beside the entries that do the
    // same. The windows act on the keys themselves; this hidden window's entries only
    // show them (a shortcut of the widget alone never fires from another window).
    const auto show = [](QAction* entry, QKeySequence key) {
        entry->setShortcut(key);
        entry->setShortcutContext(Qt::WidgetShortcut);
    };
    show(play11, QKeySequence(KeyOf(KeyCommand::Play)));
    show(diakoph, QKeySequence(KeyOf(KeyCommand::Stop)));
    show(removefile, QKeySequence(Qt::Key_Delete));
}

void Form5::MAKE_english()
{
    // Works one way only: the Greek texts are overwritten and not kept, so a window turned to
    // English cannot be turned back.
    for (auto& [action, english] : englishTexts_) action->setText(english);
}

void Form5::setPlaylistStore(const PlaylistStore* store)
{
    // The store is not owned. It must outlive its use here or be replaced by nullptr, which
    // refreshTrayMenu() treats as an empty playlist.
    store_ = store;
}

void Form5::setTrackNumberSource(std::function<int()> shownTrackNumber)
{
    // Asked again at each refresh of the tray menu while a track plays, so whatever the function
    // captures must stay valid as long as this window may call it.
    shownTrackNumber_ = std::move(shownTrackNumber);
}

void Form5::setPlayingSource(std::function<bool()> isPlaying)
{
    isPlaying_ = std::move(isPlaying);
}

QMenu* Form5::as87_2() const { return as87_2_; }
QMenu* Form5::as87_3() const { return as87_3_; }
QMenu* Form5::skin_menu() const { return skin_menu_; }
QMenu* Form5::Tracks() const { return Tracks_; }
QMenu* Form5::Listes1() const { return Listes1_; }

QAction* Form5::ww(int i) const
{
    // The range check is relied on: refreshTrayMenu() passes the shown number less one, which may
    // be -1 or past the end.
    return i >= 0 && i < wwCount() ? ww_[i] : nullptr;
}

int Form5::wwCount() const
{
    return static_cast<int>(ww_.size());
}

QAction* Form5::ListMenu(int i) const
{
    return i >= 0 && i < ListMenuCount() ? ListMenu_[i] : nullptr;
}

int Form5::ListMenuCount() const
{
    return static_cast<int>(ListMenu_.size());
}

// --- Toggles and the tray icon ---

void Form5::onEikoll(bool checked)
{
    // Runs on a change of the check mark, so setting eikoll to the state it already has does
    // nothing here.
    if (checked)
        AddTrayIcon();
    else
        RemoveTrayIcon();
}

void Form5::onSynexeia2(bool checked)
{
    // The global is set before the signal, so a slot that reads it already finds the new value.
    g::ContinuePlaying = checked ? 1 : 0;
    emit keepPlayingToggled(checked);
}

void Form5::onShowList(bool checked)
{
    // Shown is stored as -1, unlike ContinuePlaying's 1, so test this value against 0 and not
    // against 1.
    g::ListShown = checked ? -1 : 0;
    emit listShownToggled(checked);
}

void Form5::AddTrayIcon()
{
    // One icon at most: a second call must not replace the pointer and leave the first icon
    // showing.
    if (trayIcon_) return;
    trayIcon_ = new QSystemTrayIcon(this);
    // Takes the window's icon, then the application's, then the painted one, so the tray icon
    // always has a picture. It is read once; a window icon set later shows only after the tray
    // icon is made anew.
    QIcon icon = windowIcon();
    if (icon.isNull()) icon = QApplication::windowIcon();
    if (icon.isNull()) icon = FallbackIcon();
    trayIcon_->setIcon(icon);
    trayIcon_->setToolTip(QString::fromLatin1(kAppTitle));
    // The right button opens the tray menu through the desktop's own context-menu
    // handling (the menu refreshes itself before it shows).
    trayIcon_->setContextMenu(as87_2_);
    connect(trayIcon_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason why) {
        // A double-click restores through its first press; the rest does nothing more.
        if (why == QSystemTrayIcon::Trigger) trayLeftPressed();
    });
    trayIcon_->show();
}

void Form5::RemoveTrayIcon()
{
    // Several paths lead here (the toggle, Unload(), closeEvent() and the destructor), often one
    // after another, so a repeated call has to be harmless.
    if (!trayIcon_) return;
    trayIcon_->hide();
    delete trayIcon_;
    // Without this reset AddTrayIcon() would take the deleted icon for a present one and return
    // early.
    trayIcon_ = nullptr;
}

bool Form5::trayIconPresent() const
{
    return trayIcon_ != nullptr;
}

QSystemTrayIcon* Form5::trayIcon() const
{
    return trayIcon_;
}

void Form5::trayLeftPressed()
{
    Restore();
}

// popup() returns without waiting for a choice. It still raises aboutToShow, so the entries are
// refreshed on this path as well.
void Form5::trayRightPressed()
{
    // Near the notification area: the desktop keeps the menu on the screen.
    as87_2_->popup(QCursor::pos());
}

void Form5::Restore()
{
    // Any value but 0 blocks the restore, whereas refreshTrayMenu() greys the About entry for the
    // value 1 alone.
    if (g::DialogOpen != 0) return;
    // Leaving the minimised state while visible looks to changeEvent() just like a click on the
    // taskbar button. Without the flag the owner would get taskbarRestoreRequested() as well as
    // restoreRequested().
    restoring_ = true;
    setWindowState(windowState() & ~Qt::WindowMinimized);
    hide();
    restoring_ = false;
    // Sent last, when this window is hidden and the flag is down again, so the owner's slot finds
    // a settled state.
    emit restoreRequested();
}

void Form5::showAsTaskbarStandIn()
{
    // The state is set before show(), so the window goes straight to the taskbar instead of first
    // appearing at normal size. changeEvent() ignores this change because the new state is
    // minimised.
    setWindowState((windowState() & ~Qt::WindowActive) | Qt::WindowMinimized);
    show();
}

void Form5::keepReachable()
{
    if (eikoll->isChecked() && QSystemTrayIcon::isSystemTrayAvailable()) return;
    showAsTaskbarStandIn();
    if (!eikoll->isChecked() || toldNoTray_) return;
    // Set now and not when the message shows, so another call before the event loop runs cannot
    // queue a second message.
    toldNoTray_ = true;
    // From the event loop: this may run in the middle of start-up or of a click.
    QTimer::singleShot(0, this, [] {
        ShowMessage(g::GreekInterface
                    ? QString::fromUtf8("Αυτή η επιφάνεια εργασίας δεν έχει περιοχή ειδοποιήσεων για το "
                                        "εικονίδιο του προγράμματος, γι' αυτό το πρόγραμμα μένει στη γραμμή "
                                        "εργασιών όσο το παράθυρό του είναι κρυμμένο.")
                    : QStringLiteral("This desktop has no notification area for the program's icon, so the "
                                     "player stays on the taskbar while its window is hidden."),
                    MessageButtons::Ok, MessageIcon::Information);
    });
}

void Form5::Unload()
{
    RemoveTrayIcon();
    // Must be set before close(), which calls closeEvent() before it returns; otherwise the close
    // would be refused and turned into exitRequested(). The flag is never cleared.
    unloading_ = true;
    close();
}

void Form5::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::WindowStateChange && !restoring_) {
        const auto* change = static_cast<QWindowStateChangeEvent*>(event);
        const bool wasMinimised = change->oldState() & Qt::WindowMinimized;
        if (wasMinimised && !(windowState() & Qt::WindowMinimized) && isVisible()) {
            // The user restored the player from its taskbar button.
            hide();
            emit taskbarRestoreRequested();
        }
    }
    QWidget::changeEvent(event);
}

void Form5::closeEvent(QCloseEvent* event)
{
    if (unloading_) {
        // This is Unload()'s own close. It must not signal exitRequested(), or the exit would be
        // asked for a second time.
        event->accept();
        return;
    }
    // Closing the stand-in (its taskbar button's Close) ends the player.
    event->ignore();
    RemoveTrayIcon();
    emit exitRequested();
}

// --- Menu refreshes ---

void Form5::ClearTracksMenu()
{
    // Deleting a QAction also takes it out of its menu. Working from the back keeps the remaining
    // positions equal to the indexes their connections captured.
    while (ww_.size() > 1) {
        delete ww_.back();
        ww_.pop_back();
    }
}

void Form5::refreshTrayMenu()
{
    sxetika->setEnabled(g::DialogOpen != 1);
    ClearTracksMenu();
    const int count = store_ ? store_->count() : 0;
    ww_[0]->setText(count > 0 ? Literal(store_->line(0)) : QString());
    // A checkable entry flips its own mark when clicked, and entry 0 survives the refresh, so an
    // old mark must be cleared. The entries made below start unchecked.
    ww_[0]->setChecked(false);
    // With 3 tracks, entry 0 was rewritten above and this adds entries 1 and 2, giving wwCount()
    // 3. Each connection captures its own i by value.
    for (int i = 1; i < count; ++i) {
        QAction* entry = Tracks_->addAction(Literal(store_->line(i)));
        entry->setCheckable(true);
        connect(entry, &QAction::triggered, this, [this, i] { emit trackChosen(i); });
        ww_.push_back(entry);
    }
    const bool playing = isPlaying_ && isPlaying_();
    if (playing && shownTrackNumber_) {
        // The shown number counts from 1: 3 marks ww(2), while 0 asks for ww(-1), gets nullptr and
        // marks nothing. This has to come after the loop, when the entries exist.
        if (QAction* entry = ww(shownTrackNumber_() - 1)) entry->setChecked(true);
    }
    play11->setEnabled(!playing);
    diakoph->setEnabled(playing);
}

void Form5::refreshOptionsMenu()
{
    while (ListMenu_.size() > 1) {
        delete ListMenu_.back();
        ListMenu_.pop_back();
    }
    const QStringList files = SavedListFiles(StatePath() + QStringLiteral("/Lists"));
    ListMenu_[0]->setText(files.isEmpty() ? QStringLiteral("- - - - -") : Literal(files.first()));
    // The data keeps the plain file name, because it is what savedListChosen() sends; the doubled
    // "&" of the caption would name another file.
    ListMenu_[0]->setData(files.isEmpty() ? QString() : files.first());
    for (int i = 1; i < files.size(); ++i) {
        QAction* entry = Listes1_->addAction(Literal(files[i]));
        const QString name = files[i];
        entry->setData(name);
        connect(entry, &QAction::triggered, this, [this, name] { emit savedListChosen(name); });
        ListMenu_.push_back(entry);
    }
    // The skin folders are read again at each opening, so a folder added while the player runs
    // appears the next time.
    GetSkin();
}

// --- Skin menu ---

QAction* Form5::addSkinEntry()
{
    // Taken before the push, so it is the position the new entry will have. It stays right because
    // entries are only ever removed from the back.
    const int index = skinCount();
    QAction* entry = skin_menu_->addAction(QString());
    entry->setCheckable(true);
    entry->setData(QString());
    connect(entry, &QAction::triggered, this, [this, index] { skin1_Click(index); });
    skin1_.push_back(entry);
    return entry;
}

void Form5::clearSkinEntries()
{
    while (skin1_.size() > 1) {
        delete skin1_.back();
        skin1_.pop_back();
    }
}

QAction* Form5::skin1(int i) const
{
    return i >= 0 && i < skinCount() ? skin1_[i] : nullptr;
}

int Form5::skinCount() const
{
    return static_cast<int>(skin1_.size());
}

QString Form5::skinTag(int i) const
{
    const QAction* entry = skin1(i);
    return entry ? entry->data().toString() : QString();
}

void Form5::GetSkin()
{
    clearSkinEntries();
    const QList<SkinEntry> skins = SkinMenuEntries(AppPath() + QStringLiteral("/skin"), UserSkinPath());
    for (int i = 0; i < skins.size(); ++i) {
        // Entry 0 is reused and the others are added, so a second entry gets index 1. If no skin
        // is found, the loop does not run and entry 0 keeps its last text and tag.
        QAction* entry = i == 0 ? skin1_[0] : addSkinEntry();
        entry->setText(Literal(skins[i].name));
        entry->setVisible(true);
        entry->setEnabled(true);
        entry->setData(skins[i].folder);
    }
    Check_Skin_MENU();
}

void Form5::Check_Skin_MENU()
{
    // setChecked() does not raise triggered, so setting the marks here never sends skinChosen().
    const QString current = g::SkinName.toLower();
    for (QAction* entry : skin1_) entry->setChecked(entry->data().toString().toLower() == current);
}

void Form5::skin1_Click(int index)
{
    QAction* chosen = skin1(index);
    if (!chosen) return;
    // Qt has already flipped the clicked entry, so a click on the current skin arrives with its
    // mark off. Clearing all and then checking the chosen one leaves exactly one mark either way.
    for (QAction* entry : skin1_) entry->setChecked(false);
    chosen->setChecked(true);
    g::SkinName = chosen->data().toString();
    emit skinChosen(g::SkinName);
}

int Form5::findSkinEntry(const QString& name) const
{
    // An empty name is not special: it finds the first entry with an empty tag, such as the
    // "Skin1" entry before GetSkin() has filled it.
    const QString wanted = name.toLower();
    for (int i = 0; i < skinCount(); ++i)
        if (skinTag(i).toLower() == wanted) return i;
    return -1;
}

std::optional<QString> Form5::checkedSkinTag() const
{
    // A checked entry with an empty tag gives an empty string, which is not the same as nullopt
    // for no check mark; callers should test has_value() and not the text.
    for (const QAction* entry : skin1_)
        if (entry->isChecked()) return entry->data().toString();
    return std::nullopt;
}
