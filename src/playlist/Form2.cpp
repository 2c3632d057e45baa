/*
 * Runs the playlist window: a frameless tool window whose controls are placed by hand from its
 * size and whose list view shows the store as its model. Additions go through the adder, while
 * loading a list, clearing it, removing and moving entries act on the store directly. Requests to
 * play, load or close a track, and to hide or minimise the window, leave as signals. Dragging an
 * entry runs as press, moves and release over shared drag fields, and renumbering waits until the
 * drag is over. Controls are placed in layoutControls and captions in centreCaptions, and both
 * must run again when a button's size changes.
 */
#include "playlist/Form2.h"

#include "common/AppPath.h"
#include "common/Globals.h"
#include "common/MessageBox.h"
#include "common/Twips.h"
#include "common/StoredSettings.h"
#include "platform/Files.h"
#include "playlist/AddProgress.h"
#include "playlist/DialogResults.h"
#include "playlist/FolderFiles.h"
#include "playlist/Form2Geometry.h"
#include "playlist/Form2Grip.h"
#include "playlist/ListFiles.h"
#include "playlist/MediaFormats.h"
#include "playlist/Module2.h"
#include "playlist/PlaylistAdder.h"
#include "playlist/PlaylistStore.h"
#include "playlist/PlaylistView.h"
#include "skin/LayoutFont.h"
#include "skin/SkinButton.h"
#include "skin/SkinCaption.h"
#include "skin/SkinColor.h"
#include "skin/SkinFolder.h"

#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QMouseEvent>
#include <QShortcut>
#include <cmath>
#include <optional>

namespace {
// The tallest window X11 can map. A stored height beyond it (a damaged settings file)
// would otherwise ask for a window millions of pixels tall.
constexpr int kMaxHeightPixels = 32767;

// Greek design captions and their English table, by control: Label1, Label2,
// Buttons_Label(0..4).
struct Caption {
    // Both texts are UTF-8 bytes and must be read with QString::fromUtf8; read as Latin-1 the
    // Greek would be garbled.
    const char* greek;
    const char* english;
};
constexpr Caption kGroupCaptions[2] = {{"Προσθ.", "ADD"}, {"Λίστα", "LIST"}};
// The position is the sub-button's index: 0 and 1 belong to the ADD group, 2 to 4 to the LIST
// group. The two toggles, layoutControls and the switch in runSubButton use the same numbers, so a
// change of order here must be made there too.
constexpr Caption kSubCaptions[5] = {
    {"Κατ/γος", "DIR"}, {"Αρχείο", "FILE"}, {"Άνοιγμα", "OPEN"}, {"Αποθ/ση", "SAVE"}, {"Νέα", "NEW"}};

// The caption bar's own grey under the titlebar picture (&H00808080&).
const QColor kBarGrey(0x80, 0x80, 0x80);

// Design size of an empty button holder, before a skin gives buttonUP.bmp.
constexpr QSize kButtonDesignSize{52, 18};

// The texts of the messages and dialogs, Greek / English, picked when shown.
QString InLanguage(const char* greek, const char* english)
{
    return QString::fromUtf8(g::GreekInterface ? greek : english);
}

// The dialogs of the sub-buttons: filter pairs, titles and flags.
QString AddFilesFilter()
{
    // "Music" first, so that every played format shows when the dialog opens.
    return MakeFilter({{QStringLiteral("Music"), MusicPatterns()},
                       {QStringLiteral("Mp3 Files (*.mp3)"), QStringLiteral("*.mp3")},
                       {QStringLiteral("All Files (*.*)"), QStringLiteral("*.*")}});
}
QString OpenListFilter()
{
    return MakeFilter({{QStringLiteral("List Format(*.list;*.m3u;*.m3u8;*.pls)"), QStringLiteral("*.list;*.m3u;*.m3u8;*.pls")},
                       {QStringLiteral("All Files (*.*)"), QStringLiteral("*.*")}});
}
QString SaveListFilter()
{
    return MakeFilter({{QStringLiteral("List (*.list)"), QStringLiteral("*.list")},
                       {QStringLiteral("All Files (*.*)"), QStringLiteral("*.*")}});
}
// Several files may be chosen here, so the result comes in either of the two forms that
// ParseOpenResult tells apart.
constexpr unsigned kAddFilesFlags = OFN_ALLOWMULTISELECT | OFN_FILEMUSTEXIST | OFN_EXPLORER | OFN_LONGNAMES;
// Without multiple selection the result is a single path, which is why OpenListFile needs only
// StripAtNul to read it.
constexpr unsigned kOpenListFlags = OFN_FILEMUSTEXIST | OFN_EXPLORER | OFN_LONGNAMES;
constexpr unsigned kSaveListFlags = OFN_EXPLORER | OFN_LONGNAMES;   // no overwrite prompt

QFont CaptionFont()
{
    return LayoutFont(6.75);
}

QLabel* MakeCaption(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setFont(CaptionFont());
    label->setAttribute(Qt::WA_TranslucentBackground);
    // The label lies on its button and would otherwise take the presses and pointer moves meant
    // for it.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->adjustSize();
    return label;
}

// The player's keys in this window; Up and Down move the list's selection instead.
std::optional<KeyCommand> playerKey(const QKeyEvent& key)
{
    const auto command = KeyCommandFor(key.key(), key.modifiers());
    // The empty result makes eventFilter pass the key on, so the list view gets it and moves its
    // selection.
    if (command == KeyCommand::VolumeUp || command == KeyCommand::VolumeDown) return std::nullopt;
    return command;
}

void SetColor(QWidget* w, QPalette::ColorRole role, const QColor& color)
{
    // One role is changed in a copy of the present palette, so colours set earlier for other roles
    // stay.
    QPalette p = w->palette();
    p.setColor(role, color);
    w->setPalette(p);
}
}  // namespace

Form2::Form2(PlaylistStore& store, QWidget* parent)
    : Form2(store, *new PlaylistAdder(store), parent)
{
    // The adder made for the delegated constructor becomes the window's own here. When the caller
    // brings an adder, ownAdder_ takes nothing and the caller must keep that adder alive as long
    // as the window uses it.
    ownAdder_.reset(adder_);
}

// The controls are made first and laid out last: layoutControls and centreCaptions use the list,
// the buttons, the strip and the grip without a null check, so a new control they place must be
// created before the calls at the end.
Form2::Form2(PlaylistStore& store, PlaylistAdder& adder, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint), store_(store), adder_(&adder),
      defaultHeightTwips_(kListDefaultHeightTwips)
{
    setWindowTitle(QString::fromLatin1(kAppTitle));
    setAutoFillBackground(true);
    // Without tracking, move events come only while a button is held, and mouseMoveEvent could not
    // take the highlight off a sub-button once the pointer has left it.
    setMouseTracking(true);
    // The window can shrink to its caption bar and no further. That smallest height is the
    // rolled-up state which isRolledUp recognises.
    setMinimumHeight(TwipsToPixels(kListCaptionTwips));
    setMaximumHeight(kMaxHeightPixels);

    BackgroundImg_ = new QFrame(this);
    BackgroundImg_->setObjectName(QStringLiteral("BackgroundImg"));
    static_cast<QFrame*>(BackgroundImg_)->setFrameShape(QFrame::Box);
    // The frame does not handle moves itself, so they pass on to the window's mouseMoveEvent; with
    // no tracking here, hovering over the frame would send none.
    BackgroundImg_->setMouseTracking(true);

    CaptionPic_ = new SkinCaption(SkinCaption::Mode::Halves, kBarGrey, this, QStringLiteral("CaptionPic"));
    CaptionPic_->setFixedHeight(TwipsToPixels(kListCaptionTwips));
    connect(CaptionPic_, &SkinCaption::pressed, this, [this](Qt::MouseButton button, QPoint pos) {
        if (button == Qt::LeftButton) captionPressed(pos.x());
    });

    List1_ = new PlaylistView(this);
    List1_->setObjectName(QStringLiteral("List1"));
    // The view gets its selection model together with the model. selectedIndex and
    // setSelectedIndex use it unchecked, so neither may run before this line.
    List1_->setModel(&store_);
    List1_->setSelectionMode(QAbstractItemView::SingleSelection);
    List1_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    List1_->setUniformItemSizes(true);
    List1_->setFrameShape(QFrame::Box);
    List1_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    List1_->setFont(LayoutFontInPixels(11));
    // Two filters are needed: key presses arrive at the view itself, mouse events at its viewport.
    // eventFilter tells them apart by the watched object.
    List1_->installEventFilter(this);
    List1_->viewport()->installEventFilter(this);
    List1_->viewport()->setMouseTracking(true);
    connect(List1_, &QListView::doubleClicked, this, [this](const QModelIndex&) {
        // The drag state is ended before the play request goes out, so a listener hears that
        // dragging is over first. The row played is the selected one, not the signal's own index.
        ListDragging = false;
        emit listDragging(false);
        const int i = selectedIndex();
        if (i >= 0) emit playRequested(i);
    });
    connect(List1_, &PlaylistView::leftPressed, this, &Form2::List1_MouseDown);
    connect(List1_, &PlaylistView::pointerMoved, this, &Form2::List1_MouseMove);
    connect(List1_, &PlaylistView::leftReleased, this, &Form2::List1_MouseUp);
    connect(List1_, &PlaylistView::filesDropped, this, &Form2::addDroppedFiles);

    // Undo and redo of the list's changes, wherever the focus is in the window.
    auto* undoKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z), this);
    connect(undoKey, &QShortcut::activated, this, &Form2::undoRequested);
    auto* redoKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), this);
    connect(redoKey, &QShortcut::activated, this, &Form2::redoRequested);

    progress_ = new AddProgress(this);
    progress_->setObjectName(QStringLiteral("AddProgress"));
    progress_->hide();
    // The strip takes in the figures whether it is visible or not; busyChanged decides when it
    // shows.
    connect(adder_, &PlaylistAdder::progress, progress_, &AddProgress::setProgress);
    connect(adder_, &PlaylistAdder::busyChanged, this, [this](bool busy) {
        progress_->setVisible(busy);
        if (busy) progress_->raise();
        List1_->viewport()->setCursor(busy ? Qt::BusyCursor : Qt::ArrowCursor);
    });

    // Designed with the Greek captions; SetEnglishListCaptions swaps them below.
    const auto text = [](const Caption& c) { return QString::fromUtf8(c.greek); };
    const auto button = [this](const QString& name) {
        // The window is the parent and so deletes the button. The design size lasts until
        // setButtonUp brings a picture with its own size.
        auto* b = new SkinButton(this, name);
        b->setCursor(Qt::PointingHandCursor);
        b->resize(kButtonDesignSize);
        return b;
    };
    Picture1_ = button(QStringLiteral("Picture1"));
    Label1_ = MakeCaption(text(kGroupCaptions[0]), Picture1_);
    Label1_->setObjectName(QStringLiteral("Label1"));
    connect(Picture1_, &SkinButton::pressed, this, &Form2::toggleAddGroup);

    Picture2_ = button(QStringLiteral("Picture2"));
    Label2_ = MakeCaption(text(kGroupCaptions[1]), Picture2_);
    Label2_->setObjectName(QStringLiteral("Label2"));
    connect(Picture2_, &SkinButton::pressed, this, &Form2::toggleListGroup);

    for (int i = 0; i < 5; ++i) {
        SkinButton* sub = button(QStringLiteral("Buttons2(%1)").arg(i));
        // Showing a window also shows its children unless they were hidden explicitly; without
        // this call the sub-buttons would stand open at the start.
        sub->hide();
        Buttons2_[i] = sub;
        Buttons_Label_[i] = MakeCaption(text(kSubCaptions[i]), sub);
        Buttons_Label_[i]->setObjectName(QStringLiteral("Buttons_Label(%1)").arg(i));
        // The index is captured by value, so each button keeps its own; a reference to the loop
        // variable would dangle once the loop is over.
        connect(sub, &SkinButton::pressed, this, [this, i] { runSubButton(i); });
        connect(sub, &SkinButton::entered, this, [this, i] { HighlightSubButton(i); });
    }

    Label3_ = new Form2Grip(this);
    Label3_->setObjectName(QStringLiteral("Label3"));
    // Only the height follows the grip. The movement is added to the present height, so 200 pixels
    // dragged by -30 become 170, and minimumHeight is the floor.
    connect(Label3_, &Form2Grip::dragged, this, [this](int dy) {
        resize(width(), std::max(minimumHeight(), height() + dy));
    });

    resize(300, TwipsToPixels(defaultHeightTwips_));
    if (!g::GreekInterface) SetEnglishListCaptions();
    centreCaptions();
    layoutControls();
}

Form2::~Form2() = default;

PlaylistStore& Form2::store() const
{
    return store_;
}

QListView* Form2::List1() const
{
    return List1_;
}

int Form2::selectedIndex() const
{
    // This reads the selection rather than the view's current index, because clearSelection leaves
    // the current index where it was. Single selection means there is at most one row; -1 stands
    // for none, and callers test for it.
    const QModelIndexList selected = List1_->selectionModel()->selectedIndexes();
    return selected.isEmpty() ? -1 : selected.first().row();
}

void Form2::setSelectedIndex(int index)
{
    QItemSelectionModel* selection = List1_->selectionModel();
    // An index outside the list, -1 included, is a valid way to ask for no selection.
    if (index < 0 || index >= store_.count()) {
        selection->clearSelection();
        return;
    }
    const QModelIndex item = store_.index(index);
    // Current item and selection move together, so the arrow keys go on from the entry that is
    // shown as selected.
    selection->setCurrentIndex(item, QItemSelectionModel::ClearAndSelect);
    List1_->scrollTo(item);
}

QWidget* Form2::CaptionPic() const { return CaptionPic_; }
QWidget* Form2::Picture1() const { return Picture1_; }
QWidget* Form2::Picture2() const { return Picture2_; }
QLabel* Form2::Label1() const { return Label1_; }
QLabel* Form2::Label2() const { return Label2_; }
QWidget* Form2::BackgroundImg() const { return BackgroundImg_; }
QWidget* Form2::Label3() const { return Label3_; }

QWidget* Form2::Buttons2(int i) const
{
    return i >= 0 && i < 5 ? Buttons2_[i] : nullptr;
}

QLabel* Form2::Buttons_Label(int i) const
{
    return i >= 0 && i < 5 ? Buttons_Label_[i] : nullptr;
}

void Form2::setButtonUp(const QPixmap& picture)
{
    // A null picture changes nothing: the former faces and sizes stay.
    if (picture.isNull()) return;
    ButtonUp_ = picture;
    for (SkinButton* group : {Picture1_, Picture2_}) {
        group->setFace(ButtonUp_);
        group->resize(ButtonUp_.size());
    }
    // The sub-buttons get only their face here. Their size is copied from the group buttons in
    // layoutControls, so the captions can be centred only after that call; the other way round
    // they would be centred on the old size.
    for (SkinButton* button : Buttons2_) button->setFace(ButtonUp_);
    layoutControls();
    centreCaptions();
}

void Form2::setButtonDown(const QPixmap& picture)
{
    if (picture.isNull()) return;
    // The picture is only kept. It appears the next time a group is opened or a sub-button is
    // highlighted.
    ButtonDown_ = picture;
}

QPixmap Form2::ButtonUp() const { return ButtonUp_; }
QPixmap Form2::ButtonDown() const { return ButtonDown_; }

void Form2::setTitlebar(const QPixmap& titlebar)
{
    if (titlebar.isNull()) return;
    CaptionPic_->setTitlebar(titlebar);
}

QPixmap Form2::titlebar() const
{
    return CaptionPic_->titlebar();
}

void Form2::setCaptionActive(bool active)
{
    CaptionPic_->setActive(active);
}

bool Form2::captionActive() const
{
    return CaptionPic_->active();
}

void Form2::setListColors(QColor back, QColor fore)
{
    QPalette p = List1_->palette();
    // Both pairs of roles get the same two colours: an item view paints its rows with Base and
    // Text, and the other pair covers what is drawn with the ordinary window roles.
    p.setColor(QPalette::Base, back);
    p.setColor(QPalette::Window, back);
    p.setColor(QPalette::Text, fore);
    p.setColor(QPalette::WindowText, fore);
    List1_->setPalette(p);
}

void Form2::setButtonsForeColor(QColor fore)
{
    SetColor(Label1_, QPalette::WindowText, fore);
    SetColor(Label2_, QPalette::WindowText, fore);
    for (QLabel* label : Buttons_Label_) SetColor(label, QPalette::WindowText, fore);
    progress_->setColor(fore);
    centreCaptions();
}

void Form2::setFormBackColor(QColor back)
{
    SetColor(this, QPalette::Window, back);
}

int Form2::captionHeightTwips() const
{
    return CaptionPic_->height() * kTwipsPerPixel;
}

int Form2::heightTwips() const
{
    return height() * kTwipsPerPixel;
}

void Form2::setHeightTwips(int twips)
{
    // The width stays. A height that is too small, zero or negative ends at the caption bar, and
    // one that is too large is cut by the maximum set in the constructor.
    resize(width(), std::max(minimumHeight(), TwipsToPixels(twips)));
    layoutControls();   // a hidden window gets its resize event only when shown
}

bool Form2::isRolledUp() const
{
    // The state is not kept in a flag but read off the height, so a window dragged up to its bar
    // with the grip counts as rolled up too.
    return height() <= CaptionPic_->height();
}

void Form2::setDefaultHeightTwips(int twips)
{
    defaultHeightTwips_ = twips;
}

int Form2::defaultHeightTwips() const
{
    return defaultHeightTwips_;
}

int Form2::storedHeightTwips() const
{
    const QString text = GetStoredSetting(settings::kListHeight, QString::number(defaultHeightTwips_));
    // The default serves twice: as the text when no height is stored, and as the number when the
    // stored text cannot be parsed.
    return ParseTwips(text).value_or(defaultHeightTwips_);
}

void Form2::restoreStoredHeight()
{
    const QString state = GetStoredSetting(settings::kListState, QStringLiteral("Normal"));
    // Any state other than "Normal" means rolled up, not only the "Min" that saveStoredHeight
    // writes.
    if (state != QLatin1String("Normal")) {
        setHeightTwips(captionHeightTwips());
        return;
    }
    const QString text = GetStoredSetting(settings::kListHeight, QString::number(defaultHeightTwips_));
    // Text that cannot be parsed leaves the present height alone; unlike storedHeightTwips, this
    // does not fall back on the default.
    if (const auto twips = ParseTwips(text)) setHeightTwips(*twips);
}

void Form2::saveStoredHeight() const
{
    if (!isRolledUp()) {
        SaveStoredSetting(settings::kListHeight, QString::number(heightTwips()));
        SaveStoredSetting(settings::kListState, QStringLiteral("Normal"));
    } else {
        // The height is left out on purpose of the rolled-up state: writing it would replace the
        // full height with the bar's, and unrolling would have nothing to return to.
        SaveStoredSetting(settings::kListState, QStringLiteral("Min"));
    }
}

void Form2::rollUpOrDown()
{
    // Rolling up stores nothing. Unrolling goes to the height last written by saveStoredHeight, or
    // to the default when there is none.
    if (!isRolledUp())
        setHeightTwips(captionHeightTwips());
    else
        setHeightTwips(storedHeightTwips());
}

void Form2::dockUnder(const QWidget& mainWindow)
{
    setGeometry(DockedListGeometry(mainWindow.geometry(), height()));
}

void Form2::captionPressed(int x)
{
    // Rolling is a matter of this window's height and is done here; minimising and closing are
    // only asked for by signal.
    switch (ListCaptionZoneAt(x, CaptionPic_->width())) {
    case ListCaptionZone::Nothing: break;
    case ListCaptionZone::Minimise: emit minimiseRequested(); break;
    case ListCaptionZone::Roll: rollUpOrDown(); break;
    case ListCaptionZone::Close: emit showListToggleRequested(); break;
    }
}

void Form2::ResetButtonGroups(bool close)
{
    // With close false only the highlight goes and an open group stays open, which suits a pointer
    // move. With close true the sub-buttons are hidden and the group buttons come up again, as
    // after a press elsewhere, a loss of focus or a command.
    for (SkinButton* button : Buttons2_) {
        button->setFace(ButtonUp_);
        if (close) button->hide();
    }
    if (close) {
        Picture1_->setFace(ButtonUp_);
        Picture2_->setFace(ButtonUp_);
    }
}

void Form2::toggleAddGroup()
{
    // Sub-button 0 stands for the pair, since both are shown and hidden together. isHidden asks
    // for the button's own state; isVisible would also be false whenever the window is not shown.
    if (!Buttons2_[0]->isHidden()) {
        Buttons2_[0]->hide();
        Buttons2_[1]->hide();
        Picture1_->setFace(ButtonUp_);
        return;
    }
    // The other group is closed first, so at most one group is open at a time.
    for (int i = 2; i < 5; ++i) Buttons2_[i]->hide();
    for (int i = 0; i < 2; ++i) {
        Buttons2_[i]->setFace(ButtonUp_);
        Buttons2_[i]->show();
        Buttons2_[i]->raise();
    }
    Picture1_->setFace(ButtonDown_);
    Picture2_->setFace(ButtonUp_);
}

void Form2::toggleListGroup()
{
    // Sub-button 2 stands for its group of three in the same way as 0 does in toggleAddGroup.
    if (!Buttons2_[2]->isHidden()) {
        for (int i = 2; i < 5; ++i) Buttons2_[i]->hide();
        Picture2_->setFace(ButtonUp_);
        return;
    }
    Buttons2_[0]->hide();
    Buttons2_[1]->hide();
    for (int i = 2; i < 5; ++i) {
        Buttons2_[i]->setFace(ButtonUp_);
        Buttons2_[i]->show();
        Buttons2_[i]->raise();
    }
    Picture2_->setFace(ButtonDown_);
    Picture1_->setFace(ButtonUp_);
}

void Form2::HighlightSubButton(int index)
{
    // Setting all five faces in one pass leaves a single button down, wherever the highlight was
    // before.
    for (int i = 0; i < 5; ++i) Buttons2_[i]->setFace(i == index ? ButtonDown_ : ButtonUp_);
}

void Form2::runSubButton(int index)
{
    // The groups close first, so they do not stand open behind a dialog.
    ResetButtonGroups(true);
    switch (index) {
    case 0: AddFolder(); break;
    case 1: AddFiles(); break;
    case 2: OpenListFile(); break;
    case 3: SaveListAs(); break;
    default: store_.clear(); break;   // a new list: no question; playback and CurrentTrack stay
    }
    // This is done again because events handled while a dialog was up could have changed the
    // buttons' faces.
    ResetButtonGroups(true);
}

void Form2::UPDATE_LIST_NUMBER()
{
    // Renumbering during a drag would rewrite the lines while they are being moved. List1_MouseUp
    // makes up for it after a drag that moved something.
    if (ListDragging) return;
    store_.UPDATE_LIST_NUMBER();
}

void Form2::setDialogOwner(QWidget* owner)
{
    dialogOwner_ = owner;
}

QWidget* Form2::dialogOwner() const
{
    // With no owner set, the window itself is the dialogs' parent. The cast is needed because this
    // method is const while a parent must not be.
    return dialogOwner_ ? dialogOwner_ : const_cast<Form2*>(this);
}

void Form2::AddFolder()
{
    const QString folder = BrowseForFolder(QStringLiteral("Mp3 Directory"), dialogOwner()).trimmed();
    if (folder.isEmpty()) return;
    // "/music" is handed on as "/music/", and the root folder stays "/".
    adder_->addFolder(WithTrailingSlash(folder));
}

void Form2::AddFiles()
{
    const QString result = ShowOpenDialog(g::LastFileDir, dialogOwner(), AddFilesFilter(),
                                          InLanguage("Επιλογή αρχείων", "Choose Files"), kAddFilesFlags);
    if (result.trimmed().isEmpty()) return;
    const ChosenFiles chosen = ParseOpenResult(result);
    if (chosen.paths.isEmpty()) return;
    // The folder is remembered only once files were really chosen, so a cancelled dialog leaves
    // the earlier starting folder.
    g::LastFileDir = chosen.folder;
    // A chosen file that no longer exists is skipped silently.
    adder_->addPaths(chosen.paths, true);
}

void Form2::OpenListFile()
{
    const QString result = ShowOpenDialog(g::LastListDir, dialogOwner(), OpenListFilter(),
                                          InLanguage("Άνοιγμα Λίστας", "Open List"), kOpenListFlags);
    if (result.isEmpty()) return;
    const QString path = StripAtNul(result);
    // A path that is not absolute ends the command before the list, the playback and the
    // remembered folder are touched.
    if (!IsAbsoluteListPath(path)) return;
    if (!path.trimmed().isEmpty()) LoadList(store_, path);
    // Also when the file was not recognised and the old playlist stayed.
    if (store_.count() > 0) emit loadRequested(0);
    // List files have a remembered folder of their own, shared with SaveListAs and separate from
    // the one AddFiles uses.
    g::LastListDir = FolderOf(path);
}

void Form2::SaveListAs()
{
    QString path = ShowSaveDialog(g::LastListDir, dialogOwner(), SaveListFilter(),
                                  InLanguage("Αποθήκευση Λίστας", "Save List"), kSaveListFlags);
    if (path.trimmed().isEmpty()) return;
    // "/lists/mix" becomes "/lists/mix.list", while "/my.lists/mix" stays as it is because its
    // folder name holds a ".".
    path = SaveListPath(path);
    SaveList(store_, path);   // an existing file is replaced without a question
    g::LastListDir = FolderOf(path);
}

void Form2::removeTrack()
{
    const int i = selectedIndex();
    if (i < 0) {
        ShowMessage(InLanguage("Επιλέξτε κάποιο τραγούδι απο την λίστα τραγουδιών\n"
                               "και στην συνέχεια αφαιρέστε το τραγούδι απο την λίστα.",
                               "You must select first a track from list"),
                    MessageButtons::Ok, MessageIcon::None, dialogOwner());
        return;
    }
    store_.removeAt(i);   // playback and CurrentTrack stay as they are
}

void Form2::removeAll()
{
    const MessageAnswer answer =
        ShowMessage(InLanguage("Είσαι σίγουρος ο,τι θέλεις να αφαιρέσεις όλα τα αρχεία;",
                               "Are you sure, you want remove all tracks?"),
                    MessageButtons::YesNo, MessageIcon::Question, dialogOwner());
    // Anything but a clear Yes keeps the list. The signal goes out after the clearing, so a
    // listener finds the store empty; the NEW sub-button clears without the question and without
    // this signal.
    if (answer != MessageAnswer::Yes) return;
    store_.clear();
    emit allRemoved();
}

void Form2::openSavedList(const QString& fileName)
{
    const QString path = StatePath() + QStringLiteral("/Lists/") + fileName;
    if (fileName.isEmpty() || !platform::FileExists(path)) return;   // "- - - - -", or deleted since
    // The order counts: the request to close the track goes out while the old list still stands,
    // then the list is replaced, and only then is its first entry asked for.
    emit closeTrackRequested();
    LoadList(store_, path);
    if (store_.count() > 0) emit loadRequested(0);
}

void Form2::addDroppedFiles(const QStringList& paths)
{
    adder_->addPaths(paths, false);
}

PlaylistAdder& Form2::adder() const
{
    return *adder_;
}

void Form2::stopAdding()
{
    adder_->stop();
}

AddProgress* Form2::progressStrip() const
{
    return progress_;
}

void Form2::List1_MouseDown()
{
    ListDragging = true;
    // The dragged entry is taken to be the selected one, so this must run after the press has
    // moved the selection.
    const int i = selectedIndex();
    DragFrom = static_cast<int16_t>(i);
    DragLine = store_.line(i);
    dragMoved_ = false;
    // CurrentTrack follows the dragged entry only when that entry is the current one;
    // another entry that passes the current one's index on its way must not take it.
    dragCarriesCurrent_ = i >= 0 && g::CurrentTrack == i;
    emit listDragging(true);
}

void Form2::List1_MouseMove()
{
    // This stands before the drag test so that merely hovering over the list takes the highlight
    // off the sub-buttons as well.
    ResetButtonGroups(false);
    if (!ListDragging) return;
    // The selection shows where the pointer has got to. As long as it equals DragFrom the pointer
    // is still on the dragged entry and there is nothing to move.
    const int to = selectedIndex();
    if (to == DragFrom) return;
    // A step that cannot be made (no entry there any more) ends quietly.
    if (DragFrom < 0 || DragFrom >= store_.count() || to < 0 || to >= store_.count()) return;
    DragTo = static_cast<int16_t>(to);
    // The line moves as it stands: the numbers are put right when the button comes up.
    if (!store_.moveAsIs(DragFrom, DragTo)) return;
    // If the current entry 4 is dragged to 5, CurrentTrack becomes 5 as well, so it still names
    // the same entry.
    if (dragCarriesCurrent_ && g::CurrentTrack == DragFrom) g::CurrentTrack = DragTo;
    // The next step starts from the new place. Without this, a further move would pick up
    // whichever entry now stands at the old index.
    DragFrom = DragTo;
    dragMoved_ = true;
    setSelectedIndex(DragTo);   // the moved entry stays selected under the pointer
}

void Form2::List1_MouseUp()
{
    // The flag must fall before the renumbering, since UPDATE_LIST_NUMBER does nothing while it is
    // set. A plain click moves nothing and so causes no renumbering.
    ListDragging = false;
    if (dragMoved_) UPDATE_LIST_NUMBER();
    dragMoved_ = false;
    emit listDragging(false);
}

void Form2::removeSelected()
{
    const int i = selectedIndex();
    if (i < 0) return;   // nothing selected: no message from the key
    store_.removeAt(i);   // playback and CurrentTrack stay as they are
}

void Form2::SetEnglishListCaptions()
{
    Label1_->setText(QString::fromUtf8(kGroupCaptions[0].english));
    Label2_->setText(QString::fromUtf8(kGroupCaptions[1].english));
    for (int i = 0; i < 5; ++i) Buttons_Label_[i]->setText(QString::fromUtf8(kSubCaptions[i].english));
    // The English texts differ in width from the Greek ones, so the old positions no longer centre
    // them.
    centreCaptions();
}

void Form2::centreCaptions()
{
    const auto centre = [](QLabel* label, QWidget* on) {
        // The label takes the size of its present text and font first, because the offset is
        // worked out from that size.
        label->adjustSize();
        label->move(CentredOffset(on->size(), label->size()));
        on->setAccessibleName(label->text());   // the caption names the button
    };
    centre(Label1_, Picture1_);
    centre(Label2_, Picture2_);
    for (int i = 0; i < 5; ++i) centre(Buttons_Label_[i], Buttons2_[i]);
}

void Form2::layoutControls()
{
    // Each place is derived from one set just before: the list's gives the Add button's, that
    // gives the List button's, and those two give the sub-buttons' and the strip's. The steps
    // cannot be reordered.
    const int caption = CaptionPic_->height();
    CaptionPic_->setGeometry(0, 0, width(), caption);
    const ListLayout layout = ListLayoutFor(size(), caption);
    // When the layout has no valid rectangle for the list, the list keeps its last one and the
    // buttons are placed from that.
    if (layout.listValid) List1_->setGeometry(layout.list);
    Picture1_->move(AddButtonRect(List1_->geometry(), Picture1_->size()).topLeft());
    Picture2_->move(ListButtonRect(Picture1_->geometry(), Picture2_->size()).topLeft());
    // The sub-buttons stand in columns above their group buttons, with their sizes.
    QRect below = Picture1_->geometry();
    for (int i = 0; i < 2; ++i) {
        // Each button sits directly on top of the one before. With the group button's top at 200
        // and a height of 18, the tops are 182 and then 164.
        Buttons2_[i]->setGeometry(QRect(QPoint(below.left(), below.top() - below.height()), below.size()));
        below = Buttons2_[i]->geometry();
    }
    below = Picture2_->geometry();
    for (int i = 2; i < 5; ++i) {
        // The same climb with three buttons: from a top of 200 and a height of 18 they come to
        // 182, 164 and 146.
        Buttons2_[i]->setGeometry(QRect(QPoint(below.left(), below.top() - below.height()), below.size()));
        below = Buttons2_[i]->geometry();
    }
    if (layout.backgroundValid) BackgroundImg_->setGeometry(layout.background);
    Label3_->setGeometry(layout.grip);
    // The progress strip of a long add: beside the List button, up to the grip.
    const QRect beside = Picture2_->geometry();
    // With the List button's right edge at 115 and the grip starting at 280, the strip runs from
    // 124 to 275. When the grip comes too close, max holds the right edge at the left one, so the
    // rectangle does not turn inside out.
    progress_->setGeometry(QRect(QPoint(beside.right() + 9, beside.top() + 2),
                                 QPoint(std::max(beside.right() + 9, layout.grip.left() - 5), beside.bottom() - 2)));
    // The frame goes behind its siblings, so it cannot cover the controls that share its area; the
    // grip goes in front, so it can always be taken hold of.
    BackgroundImg_->lower();
    Label3_->raise();
}

void Form2::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutControls();
}

void Form2::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ActivationChange) {
        const bool active = isActiveWindow();
        setCaptionActive(active);
        // A press in another window never reaches mousePressEvent here, so losing the activation
        // has to close an open group.
        if (!active) ResetButtonGroups(true);
    }
    QWidget::changeEvent(event);
}

void Form2::mousePressEvent(QMouseEvent* event)
{
    ResetButtonGroups(true);
    QWidget::mousePressEvent(event);
}

void Form2::mouseMoveEvent(QMouseEvent* event)
{
    ResetButtonGroups(false);
    QWidget::mouseMoveEvent(event);
}

void Form2::closeEvent(QCloseEvent* event)
{
    // Closed from the window manager (Alt+F4, its close button): the show-playlist
    // command hides the window instead, so its menu tick and ListShown stay in step.
    // The program's own close (the exit) closes it.
    if (event->spontaneous()) {
        event->ignore();
        emit showListToggleRequested();
        return;
    }
    QWidget::closeEvent(event);
}

void Form2::keyPressEvent(QKeyEvent* event)
{
    // Keys arrive here when the focused child did not take them; presses in the list are looked at
    // earlier, in eventFilter.
    if (const auto command = playerKey(*event)) {
        emit keyCommandRequested(*command);
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool Form2::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == List1_ && event->type() == QEvent::KeyPress) {
        // A key press ends the drag, since Up or Down would change the selection and
        // List1_MouseMove would take that for a step of the drag. dragMoved_ is left set, so the
        // release still renumbers what was moved.
        ListDragging = false;
        emit listDragging(false);
        auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (selectedIndex() >= 0) emit playRequested(selectedIndex());
            // The key is used up even when nothing is selected, so the view does not act on it as
            // well.
            return true;
        case Qt::Key_Delete:
            removeSelected();
            return true;
        case Qt::Key_F3:
            emit trackInfoRequested();
            return true;
        default:
            if (const auto command = playerKey(*key)) {
                emit keyCommandRequested(*command);
                return true;
            }
            break;
        }
    } else if (watched == List1_->viewport()) {
        if (event->type() == QEvent::MouseButtonPress) {
            // The groups close, but the press is not consumed: the list still needs it to select
            // an entry or begin a drag.
            ResetButtonGroups(true);
        } else if (event->type() == QEvent::MouseButtonRelease) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::RightButton) {
                // The menu is asked for in screen coordinates, so the receiver needs to know
                // nothing of the list's place.
                emit optionsMenuRequested(mouse->globalPosition().toPoint());
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void Form2::applySkin(const SkinFolder& skin) {
    // 8-10: the buttons' faces (their captions are centred on them).
    setButtonUp(skin.picture(SkinPicture::ButtonUp));
    setButtonDown(skin.picture(SkinPicture::ButtonDown));
    // 16: the inactive caption.
    setTitlebar(skin.picture(SkinPicture::Titlebar));
    setCaptionActive(false);
    // 17-18: the list's and the window's colours, then the button captions'.
    const auto color = [&skin](SkinColorKey k) { return skin.color(k); };
    // setListColors wants both colours. When the skin gives only one, the other is taken from the
    // present palette and so stays as it was; when it gives neither, the list is not touched.
    const QPalette pal = List1()->palette();
    const auto back = color(SkinColorKey::ListBack), fore = color(SkinColorKey::ListFore);
    if (back || fore)
        setListColors(back ? SkinColorToQColor(*back) : pal.color(QPalette::Base),
                      fore ? SkinColorToQColor(*fore) : pal.color(QPalette::Text));
    const auto buttonsFore = color(SkinColorKey::ListButtonsFore);
    // A colour the skin does not give leaves the present one in place.
    if (const auto c = color(SkinColorKey::FormListBack)) setFormBackColor(SkinColorToQColor(*c));
    if (buttonsFore) setButtonsForeColor(SkinColorToQColor(*buttonsFore));
}
