// The player core: start-up, the hand-off from a second start, exit, loading an entry,
// the transport dispatcher, the timers' ticks and the output volume.

#include "core/Player.h"

#include "common/AppPath.h"
#include "common/DataFile.h"
#include "common/FormatTime.h"
#include "common/Globals.h"
#include "common/SaveFailures.h"
#include "common/StoredSettings.h"
#include "common/Twips.h"
#include "core/CommandLine.h"
#include "core/HandOff.h"
#include "core/PlayerWindows.h"
#include "core/PositionBar.h"
#include "core/VolumeLevels.h"
#include "media/ModuleMCI.h"
#include "platform/CodePage.h"
#include "platform/Files.h"
#include "platform/Mci.h"
#include "platform/WaveOut.h"
#include "playlist/ListAutoSave.h"
#include "playlist/ListFiles.h"
#include "playlist/PlaylistAdder.h"
#include "playlist/PlaylistStore.h"
#include "playlist/PlaylistUndo.h"
#include "playlist/TrackTitle.h"
#include "trackinfo/FrameDetails.h"
#include "trackinfo/ID3Tag.h"
#include "trackinfo/TrackDetails.h"
#include "trackinfo/TrackTags.h"

#include <QCoreApplication>
#include <QFileSystemWatcher>
#include <QTimer>
#include <algorithm>
#include <optional>

namespace {
QString Alias() { return QString::fromLatin1(kTrackAlias); }

// The platform's text-to-boolean conversion: "True"/"False" in any letter case, or a
// number (nonzero is true). Nothing for anything else.
std::optional<bool> ToBoolean(const QString& text) {
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) return true;
    if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) return false;
    bool ok = false;
    const double n = t.toDouble(&ok);
    if (ok) return n != 0.0;
    return std::nullopt;
}
}  // namespace

std::optional<Player::Transport> Player::TransportFromCode(const QString& code) {
    if (code.size() != 1 || code[0] < QLatin1Char('0') || code[0] > QLatin1Char('5')) return std::nullopt;
    return static_cast<Transport>(code[0].unicode() - '0');
}

Player::Player(const QString& commandLine, QObject* parent)
    : QObject(parent), commandLine_(commandLine), store_(std::make_unique<PlaylistStore>()),
      adder_(std::make_unique<PlaylistAdder>(*store_)), autosave_(std::make_unique<ListAutoSave>(*store_)) {
    undo_ = std::make_unique<PlaylistUndo>(*store_);
    undo_->setLoadedEntry({[this] { return shownTrack_ - 1; }, [this] { return loadedPath_; },
                           [this](int index) { followRestoredEntry(index); }});
    // An add of many files is one step, from its start to its end.
    connect(adder_.get(), &PlaylistAdder::busyChanged, undo_.get(), [this](bool busy) {
        if (busy) undo_->hold();
        else undo_->release();
    });
    const auto timer = [this](const QString& name, int ms, bool on) {
        auto* t = new QTimer(this);
        t->setObjectName(name);
        t->setInterval(ms);
        if (on) t->start();
        return t;
    };
    Timer4_ = timer(QStringLiteral("Timer4"), 500, true);
    Timer2_ = timer(QStringLiteral("Timer2"), 1000, false);
    Timer3_ = timer(QStringLiteral("Timer3"), 750, false);
    Timer1_ = timer(QStringLiteral("Timer1"), 200, false);
    connect(Timer4_, &QTimer::timeout, this, &Player::Timer4_Timer);
    connect(Timer2_, &QTimer::timeout, this, &Player::Timer2_Timer);
    connect(Timer3_, &QTimer::timeout, this, &Player::Timer3_Timer);
    connect(Timer1_, &QTimer::timeout, this, &Player::Timer1_Timer);
    followLoadedEntry();
    // The end of a track runs the tick at once (its advance, then the display) instead
    // of at the next second; a stopped tick (a drag of the thumb) waits for its restart.
    platform::mciSetEndNotice([this] {
        QMetaObject::invokeMethod(this, [this] { if (Timer2_->isActive()) Timer2_Timer(); }, Qt::QueuedConnection);
    });
}

Player::~Player() { platform::mciSetEndNotice({}); }

// ---- start-up ----

void Player::Form_Load(PlayerWindows& windows) {
    windows_ = &windows;
    // 1-3: title, icon, hand-off file.
    QCoreApplication::setApplicationName(QString::fromLatin1(kAppTitle));
    windows.showApplicationTitle();
    g::CommandFilePath = StatePath() + QLatin1Char('/') + CommandFileName();
    // 4-6
    TimeText_ = QStringLiteral("00:00");
    g::CurrentTrack = 0;
    g::DialogOpen = 0;
    // 7-8: language, tool tips and fixed texts.
    if (const auto greek = ToBoolean(GetStoredSetting(settings::kLanguage, QStringLiteral("False"))))
        g::GreekInterface = *greek;
    g::GreekAtNextStart = g::GreekInterface;
    // Tags are read and written in the Greek code page under the Greek interface.
    platform::SetGreekInterface(g::GreekInterface);
    windows.showLanguage();
    // 9: dialog folders.
    // The dialogs start where the lists are kept (the application folder of a
    // portable copy, the per-user state folder of an installed one).
    g::LastFileDir = GetStoredSetting(settings::kLastFileDir, StatePath());
    g::LastListDir = GetStoredSetting(settings::kLastListDir, StatePath() + QStringLiteral("/Lists"));
    // 10: the stored place, in twips.
    windows.placeMainWindow(ParseTwips(GetStoredSetting(settings::kLeft, QStringLiteral("240"))),
                            ParseTwips(GetStoredSetting(settings::kTop, QStringLiteral("240"))));
    // 11: the menu window.
    windows.createMenuWindow();
    // 12
    setTimer2Interval(1000);
    Timer3_->start();
    // 13-15: Data.dat.
    const DataRecords records = ReadDataFile(DataFilePath());
    ShowRemaining_ = records.showRemaining;
    g::ListShown = records.listShown;
    if (records.trayIcon == 1) windows.toggleTrayOption();
    if (records.keepPlaying == 1) windows.toggleKeepPlaying();
    // 16: hidden start.
    if (ParseHandOffLines(startLines_).kind != HandOffRequest::Kind::Enqueue && IsHiddenStart(commandLine_)) {
        startHidden_ = true;
        windows.hideForHiddenStart(records.trayIcon == 1);
    }
    // 17-21: the skin.
    g::SkinName = GetStoredSetting(settings::kSkinName, QString()).toLower();
    windows.loadStoredSkin();
    // 22: InitMainWindow: the windows' part (the time shows "00:00" again), then the
    // store and the start list (the program loads it once the window shows), the
    // volume and the first tick.
    windows.InitMainWindow();
    TimeText_ = QStringLiteral("00:00");
    store_->clear();
    if (deferStartList_ && !startHidden_) startListPending_ = true;
    else openStartList();
    ShowVolume();
    Timer2_Timer();
    // 23-24
    if (g::ListShown != 0) windows.toggleListShown();
    watchApplicationFolder();
    windows.enableMainWindow();
    if (!startListPending_) undo_->clear();   // the start list is no change to undo
    loadedOnce_ = true;
    // What came while the start-up ran is taken as soon as the events run.
    if (platform::EntryExists(g::CommandFilePath)) QTimer::singleShot(0, this, &Player::Timer4_Timer);
}

void Player::runStartList() {
    if (!startListPending_) return;
    startListPending_ = false;
    if (windows_) windows_->prepareStartList();
    openStartList();
    undo_->clear();
    Timer2_Timer();
}

void Player::openStartList() {
    // From the start list on, every change of the list is written as it happens.
    autosave_->start();
    OpenCommandLine(QString());
}

void Player::loadDefaultList() {
    // A change still waiting for its write goes first, so that a reload of our own
    // file loses nothing (a file another wrote since is read as it is).
    autosave_->settle();
    if (LoadList(*store_, QString())) autosave_->markSaved();
}

void Player::OpenCommandLine(QString text) {
    if (text.isEmpty()) {
        // A start with several files (or an enqueue) opens them again.
        if (startLines_.size() > 1) {
            openLines(startLines_, true);
            return;
        }
        text = commandLine_;
    }
    if (text.trimmed().isEmpty()) {
        loadDefaultList();
        if (store_->count() >= 1) UpdateMP3(0, false);
        return;
    }
    const QString path = CommandLinePath(text);
    if (platform::FileExists(path)) {
        adder_->stop();   // an add under way belongs to the list being dropped
        store_->clear();
        store_->append(path, TrackTitle(path));
        UpdateMP3(0, true);
        return;
    }
    loadDefaultList();
    if (store_->count() >= 1) UpdateMP3(0, false);
}

// ownStart: the lines are this start's own (the start list, or a second start without a
// command line that opens them again).
void Player::openLines(const QStringList& lines, bool ownStart) {
    const HandOffRequest request = ParseHandOffLines(lines);
    switch (request.kind) {
    case HandOffRequest::Kind::CommandLine: OpenCommandLine(request.text); break;
    case HandOffRequest::Kind::Replace: replaceList(request.paths); break;
    case HandOffRequest::Kind::Enqueue:
        // At the end of the list, titled off the GUI thread, behind any add under way.
        // A start of its own adds them to the default list.
        if (ownStart) {
            loadDefaultList();
            if (store_->count() >= 1) UpdateMP3(0, false);
        }
        if (!request.paths.isEmpty()) adder_->addPaths(request.paths, true);
        break;
    }
}

void Player::replaceList(const QStringList& paths) {
    QStringList files;
    for (const QString& path : paths)
        if (platform::FileExists(path)) files << path;
    // None of them is a file: as a command line that names no file.
    if (files.isEmpty()) {
        loadDefaultList();
        if (store_->count() >= 1) UpdateMP3(0, false);
        return;
    }
    adder_->stop();
    store_->clear();
    store_->append(files.first(), TrackTitle(files.first()));
    UpdateMP3(0, true);
    if (files.size() > 1) adder_->addPaths(files.mid(1), true);
}

void Player::Timer4_Timer() {
    // A hand-off arriving while one is acted on waits for the next tick; one that comes
    // while the start-up runs (a tick inside its events) waits for its end, which would
    // otherwise empty the list the hand-off made.
    if (handOffRunning_ || g::CommandFilePath.isEmpty() || !loadedOnce_) return;
    handOffRunning_ = true;
    // Starts that came together each wait for the one before to be taken: take them in
    // turn (a few a tick, the windows answer in between).
    for (int taken = 0; taken < 16; ++taken) {
        const auto lines = TakeHandOffLines(g::CommandFilePath);
        if (!lines) break;
        HandOverLines(*lines);
        if (unloaded_) break;
    }
    handOffRunning_ = false;
}

void Player::HandOver(const QString& text) {
    // A hand-off that comes before the first paint follows the start list, which
    // would otherwise replace it.
    if (startListPending_) runStartList();
    OpenCommandLine(text);
}

void Player::HandOverLines(const QStringList& lines) {
    if (startListPending_) runStartList();
    openLines(lines, false);
}

void Player::watchApplicationFolder() {
    if (watcher_) return;
    watcher_ = new QFileSystemWatcher(this);
    if (!watcher_->addPath(StatePath().isEmpty() ? QStringLiteral("/") : StatePath())) return;
    // The same hand-off as the poll, at once when command.dat appears.
    connect(watcher_, &QFileSystemWatcher::directoryChanged, this, [this] {
        if (platform::FileExists(g::CommandFilePath)) Timer4_Timer();
    });
}

// ---- exit ----

void Player::QueryUnload() {
    adder_->stop();
    // The exit writes the list itself; an emptied list, which it does not write, goes
    // out as it changed.
    if (store_->count() == 0) autosave_->flush();
    autosave_->stop();
    if (!SaveList(*store_, QString())) ReportFailedSave();
    MCI_Close(Alias());
}

void Player::SaveSession() {
    if (unloaded_) return;
    autosave_->flush();   // no older write of the list lands after this one
    if (!SaveList(*store_, QString())) ReportFailedSave();
    writeStoredState();
    // The session may end the program without an exit.
    if (!WriteStoredSettings()) ReportFailedSave();
}

void Player::writeStoredState() {
    // 1-2: Data.dat.
    DataRecords records;
    records.showRemaining = ShowRemaining_;
    records.trayIcon = windows_ && windows_->trayOption() ? 1 : 0;
    records.keepPlaying = g::ContinuePlaying == 1 ? 1 : 0;
    records.listShown = g::ListShown;
    if (!WriteDataFile(records, DataFilePath())) ReportFailedSave();
    // 3-5: settings.
    SaveStoredSetting(settings::kLanguage, g::GreekAtNextStart ? QStringLiteral("True") : QStringLiteral("False"));
    if (windows_) {
        const QPoint place = windows_->mainWindowPlaceTwips();
        SaveStoredSetting(settings::kTop, QString::number(place.y()));
        SaveStoredSetting(settings::kLeft, QString::number(place.x()));
    }
    SaveStoredSetting(settings::kLastFileDir, g::LastFileDir);
    SaveStoredSetting(settings::kLastListDir, g::LastListDir);
    if (!windows_) return;
    // 6: the checked skin.
    if (const auto tag = windows_->checkedSkin()) SaveStoredSetting(settings::kSkinName, *tag);
    // 7: the playlist window's height.
    windows_->saveWindowState();
}

void Player::Form_Unload() {
    // 3: the language chosen for the next start is the one in force from here.
    g::GreekInterface = g::GreekAtNextStart;
    writeStoredState();
    // 8: the other windows, in order.
    if (windows_) windows_->closeWindows();
}

void Player::Unload() {
    if (unloaded_) return;
    unloaded_ = true;
    Timer1_->stop();
    Timer2_->stop();
    Timer3_->stop();
    Timer4_->stop();
    QueryUnload();
    Form_Unload();
    emit exited();
}

// ---- playback ----

void Player::UpdateMP3(int16_t t, bool PlaySong) {
    // 1-2: clear the video mark; skip missing files forwards, keeping the loaded track
    // when the last entry is missing too.
    videoMark_.clear();
    if (t < 0) return;
    QString path = store_->path(t);
    while (!platform::FileExists(path)) {
        if (store_->count() < t + 2) return;
        ++t;
        path = store_->path(t);
    }
    // 3-6: open the file and size the video window to its picture.
    g::CurrentTrack = t;
    const int32_t surface = windows_ ? windows_->videoSurface() : 0;
    MCI_Close(Alias());
    MCI_Open(surface, Alias(), path, QStringLiteral("MPEGVideo"));
    loadedPath_ = path;
    const int32_t cx = MCI_VideoSize(Alias(), QStringLiteral("cx"));
    const int32_t cy = MCI_VideoSize(Alias(), QStringLiteral("cy"));
    if (cx >= 1 && cy >= 1) videoMark_ = QStringLiteral("video");
    emit videoSizeChanged(cx, cy);
    // 7-12 (the playlist window selects the entry on trackLoaded)
    TrackLengthMs_ = MCI_LengthMs(Alias());
    if (PlaySong) {
        QString from, to;
        MCI_Play(Alias(), from, to);
    }
    // A track asked to play that does not (a file the device cannot open or play):
    // keep playing goes on from it at the next tick.
    playFailed_ = PlaySong && MCI_StatusMode(Alias()) != QLatin1String("playing");
    roundWithoutPlay_ = false;
    // The time is the new track's start, not the last one shown of the track before.
    showTimeAtStart();
    const QString lengthText = FormatTime(TrackLengthMs_);
    MsPerPixel_ = BarRange_ != 0 ? double(TrackLengthMs_) / double(BarRange_) : 0.0;
    emit positionChanged(0);
    // 13: the MPEG details line (a short or unreadable file keeps the last line).
    if (const auto details = ReadTrackDetails(path)) emit detailsChanged(details->line());
    // 14: the album line.
    // The ID3v1 album first (zero bytes end it, as they do on screen), the richer
    // tag's where it has none; the richer tag's track number follows it.
    const ShownTags tags = ReadShownTags(path);
    emit albumChanged(AlbumLine(tags.album.text, tags.track.text, g::GreekInterface));
    // 15-19: the title, scrolling when it does not fit.
    refreshTitle(t, path, lengthText);
    // 20-21
    shownTrack_ = t + 1;
    emit trackNumberChanged(shownTrack_);
    emit captionChanged(QString::fromLatin1(kAppTitle) + QStringLiteral(" - ") + title_);
    emit trackLoaded(t);
    noteMode(MCI_StatusMode(Alias()));
}

void Player::refreshTitle(int16_t t, const QString& path, const QString& lengthText) {
    QString title = store_->title(t);
    if (!videoMark_.isEmpty()) {
        emit videoCaptionChanged(QStringLiteral("Video - ") + title + QStringLiteral("  [") + lengthText + QLatin1Char(']'));
    } else {
        // A title that changed since the list was built (a tag edit) is refreshed.
        const QString newTitle = TrackTitle(path);
        if (newTitle.toLower() != title.toLower()) {
            store_->setTitle(t, newTitle);
            title = store_->title(t);
        }
    }
    title_ = title + QStringLiteral("  [") + lengthText + QLatin1Char(']');
    emit titleChanged(title_);
    startTitleScroll(title_);
}

void Player::startTitleScroll(const QString& title) {
    scrollTitle_.clear();
    Timer1_->stop();
    if (windows_ && !windows_->titleFits(title)) {
        scrollTitle_ = title;
        scroll_.ScrollPos = 0;
        Timer1_->start();
    }
    emit titleScrollChanged(scrollTitle_);
}

void Player::TempPic_Click(Transport code) {
    switch (code) {
    case Transport::Previous:
        if (g::CurrentTrack - 1 >= 0) {
            UpdateMP3(static_cast<int16_t>(g::CurrentTrack - 1), true);
            QCoreApplication::processEvents();
        }
        break;
    case Transport::Play: {
        roundWithoutPlay_ = false;   // asked again: keep playing may go round once more
        const QString mode = MCI_StatusMode(Alias());
        QString from, to;
        if (mode == QLatin1String("ERROR")) {
            // No track open (the stop button closes it): load the current entry again
            // and play it.
            if (g::CurrentTrack >= 0 && g::CurrentTrack < store_->count()) UpdateMP3(g::CurrentTrack, true);
        } else if (mode == QLatin1String("playing")) {
            MCI_Play(Alias(), from, to);
        } else {
            int32_t lengthCache = 0;
            if (MCI_IsAtEnd(Alias(), lengthCache)) MCI_Play(Alias(), from, to);
            else MCI_Resume(Alias());
        }
        if (!videoMark_.isEmpty()) emit videoVisibleChanged(true);
        noteMode(MCI_StatusMode(Alias()));
        QCoreApplication::processEvents();
        break;
    }
    case Transport::Pause:
        MCI_Pause(Alias());
        noteMode(MCI_StatusMode(Alias()));
        break;
    case Transport::Stop:
        MCI_Close(Alias());
        playFailed_ = false;   // stopped on purpose: keep playing does not go on
        emit videoVisibleChanged(false);
        emit timeChanged(QStringLiteral("00:00"));
        emit positionChanged(0);   // nothing is loaded: the thumb stands at the start
        noteMode(MCI_StatusMode(Alias()));
        break;
    case Transport::Next:
        if (store_->count() >= g::CurrentTrack + 2) {
            UpdateMP3(static_cast<int16_t>(g::CurrentTrack + 1), true);
            QCoreApplication::processEvents();
        }
        break;
    case Transport::Eject: break;
    }
}

void Player::Timer2_Timer() {
    // 1: the volume bars.
    ShowVolume();
    // 2: the end-of-track advance.
    int32_t lengthCache = 0;
    if (g::ContinuePlaying == 1 && videoMark_.isEmpty() && TrackLengthMs_ != 0 && !roundWithoutPlay_ &&
        (playFailed_ || MCI_IsAtEnd(Alias(), lengthCache)))
        keepPlayingOn();
    // 3: time and position.
    const QString mode = MCI_StatusMode(Alias());
    noteMode(mode);
    if (mode != QLatin1String("playing")) {
        emit seekableChanged(false);
        return;
    }
    emit seekableChanged(true);
    if (TrackLengthMs_ == 0) return;
    const int32_t pos = MCI_Position(Alias());
    const int32_t value = ShowRemaining_ == 1 ? TrackLengthMs_ - pos : pos;
    const QString text = FormatTime(value);
    TimeText_ = text;
    emit timeChanged(ShowRemaining_ == 1 ? QStringLiteral("-") + text : text);
    emit positionChanged(ThumbLeftForPosition(pos, MsPerPixel_));
}

// Keep playing: the entry after the current one (after the last, the first), and on
// past every entry that does not play (missing, unreadable, damaged, vanished) until
// one plays. One round of the list at most: when nothing in it plays, the player stays
// on the last entry it tried and tries no more until a track is loaded or played again.
void Player::keepPlayingOn() {
    const int count = store_->count();
    const int first = count < g::CurrentTrack + 2 ? 0 : g::CurrentTrack + 1;
    for (int tried = 0; tried < count; ++tried) {
        const auto t = static_cast<int16_t>((first + tried) % count);
        if (!platform::FileExists(store_->path(t))) continue;
        UpdateMP3(t, true);
        if (!playFailed_) return;
    }
    roundWithoutPlay_ = true;
}

void Player::showTimeAtStart() {
    TimeText_ = QStringLiteral("00:00");
    emit timeChanged(TimeText_);
    timeVisible_ = true;
    emit timeVisibleChanged(true);
}

// The track number shown is the loaded entry's place in the list: it follows that entry
// when entries before it are removed, inserted or moved, or the entry itself is moved,
// and is blanked when the entry is removed. A list replaced as a whole (sorting, a list
// file) leaves it as it stands.
void Player::followLoadedEntry() {
    const auto show = [this](int number) {
        if (number == shownTrack_) return;
        shownTrack_ = number;
        emit trackNumberChanged(number);
    };
    connect(store_.get(), &QAbstractItemModel::rowsRemoved, this, [this, show](const QModelIndex&, int first, int last) {
        const int at = shownTrack_ - 1;
        if (at < first) return;
        show(at > last ? shownTrack_ - (last - first + 1) : 0);
    });
    connect(store_.get(), &QAbstractItemModel::rowsInserted, this, [this, show](const QModelIndex&, int first, int last) {
        if (shownTrack_ > 0 && shownTrack_ - 1 >= first) show(shownTrack_ + (last - first + 1));
    });
    connect(store_.get(), &QAbstractItemModel::rowsMoved, this,
            [this, show](const QModelIndex&, int start, int end, const QModelIndex&, int row) {
                const int at = shownTrack_ - 1, n = end - start + 1;
                if (at < 0) return;
                // row is the place before which the rows land, counted before the move.
                if (at >= start && at <= end) show((row > start ? row - n : row) + (at - start) + 1);
                else if (at > end && at < row) show(shownTrack_ - n);
                else if (at >= row && at < start) show(shownTrack_ + n);
            });
}

void Player::closeTrack() {
    MCI_Close(Alias());
    loadedPath_.clear();
    playFailed_ = false;
}

void Player::closeTrackAndBlankLabels() {
    MCI_Close(Alias());
    loadedPath_.clear();
    playFailed_ = false;
    startTitleScroll(QString());   // an empty title does not scroll back in
    emit titleChanged(QString());
    shownTrack_ = 0;
    emit trackNumberChanged(0);
    // Nothing of the closed track stays on screen.
    title_.clear();
    emit albumChanged(QString());
    emit detailsChanged(QString());
    showTimeAtStart();
    emit positionChanged(0);
    emit videoVisibleChanged(false);
    emit captionChanged(QString::fromLatin1(kAppTitle));
    noteMode(MCI_StatusMode(Alias()));
}

void Player::Timer1_Timer() { emit titleChanged(scroll_.tick(scrollTitle_)); }

void Player::Timer3_Timer() {
    if (TimeText_ == QLatin1String("00:00") || TimeText_ == QLatin1String("0")) return;
    const QString mode = MCI_StatusMode(Alias());
    noteMode(mode);
    if (mode == QLatin1String("paused") || mode == QLatin1String("stopped")) timeVisible_ = !timeVisible_;
    else timeVisible_ = true;
    emit timeVisibleChanged(timeVisible_);
}

void Player::setTimer2Interval(int ms) {
    if (ms <= 0) Timer2_->stop();
    else Timer2_->start(ms);
}

void Player::seekToThumb(int left) {
    SeekFrom_ = QString::number(SeekMsForPixel(MsPerPixel_, left));
    playFromSeek();
}

double Player::holdThumb(double left) {
    setTimer2Interval(0);
    if (left < 0) left = 0;
    if (left > BarRange_) left = BarRange_;
    // A release without any movement plays from where the thumb stands.
    SeekFrom_ = QString::number(SeekMsForPixel(MsPerPixel_, static_cast<int>(left)));
    if (Dragging_ == 0) Dragging_ = -1;
    return left;
}

void Player::dragThumb(int x) {
    if (!(x > 0 && x < BarRange_ && Dragging_ == -1)) return;
    const int32_t b = SeekMsForPixel(MsPerPixel_, x);
    const bool remaining = ShowRemaining_ == 1;
    const int32_t value = remaining ? TrackLengthMs_ - b : b;
    SeekFrom_ = QString::number(b);
    emit positionChanged(x);
    emit timeChanged(remaining ? QStringLiteral("-") + FormatTime(value) : FormatTime(value));
}

void Player::releaseThumb() {
    Dragging_ = 0;
    playFromSeek();
}

void Player::seekToMs(int32_t ms) {
    SeekFrom_ = QString::number(ms);
    playFromSeek();
}

void Player::playFromSeek() {
    roundWithoutPlay_ = false;
    QString to;
    const bool moved = MCI_Play(Alias(), SeekFrom_, to) == QLatin1String("Success");
    noteMode(MCI_StatusMode(Alias()));
    if (moved) emit seeked(SeekFrom_.toInt());
    QCoreApplication::processEvents();
    setTimer2Interval(1000);
}

void Player::Label3_Click() {
    ShowRemaining_ = ShowRemaining_ == 0 ? 1 : 0;
    Timer2_Timer();
}

void Player::noteMode(const QString& mode) {
    if (mode == lastMode_) return;
    lastMode_ = mode;
    emit modeChanged(mode);
}

// ---- volume ----

uint32_t Player::GetVolume() const {
    uint32_t value = 0;
    if (platform::waveOutGetVolume(0, &value) != 0) return 0;
    return LeftChannel(value);
}

void Player::SetVolume(const QString& level) {
    platform::waveOutSetVolume(0, WaveOutValueForLevel(level));
    ShowVolume();
}

void Player::ShowVolume() {
    uint32_t value = 0;
    if (platform::waveOutGetVolume(0, &value) != 0) return;   // unreadable: bars as they were
    emit volumeChanged(LeftChannel(value));
}

// ---- queries ----

bool Player::isPlaying() const { return MCI_StatusMode(Alias()) == QLatin1String("playing"); }

QString Player::mode() const { return MCI_StatusMode(Alias()); }

int32_t Player::positionMs() const { return std::max<int32_t>(0, MCI_Position(Alias())); }

int Player::shownTrackNumber() const { return shownTrack_; }

void Player::followRestoredEntry(int index) {
    if (index >= 0) g::CurrentTrack = static_cast<int16_t>(index);
    shownTrack_ = index + 1;
    emit trackNumberChanged(shownTrack_);
}
