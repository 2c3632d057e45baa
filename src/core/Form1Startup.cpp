// Start-up, the hand-off from a second start, and exit of the main window.

#include "core/Form1.h"

#include "common/AppPath.h"
#include "common/DataFile.h"
#include "common/Globals.h"
#include "common/Twips.h"
#include "core/CommandLine.h"
#include "core/Form1Layout.h"
#include "core/HandOff.h"
#include "core/PositionBar.h"
#include "core/VolumeLevels.h"
#include "media/ModuleMCI.h"
#include "platform/Files.h"
#include "platform/OutputVolumeStore.h"
#include "platform/Settings.h"
#include "playlist/Form2.h"
#include "playlist/ListFiles.h"
#include "playlist/PlaylistStore.h"
#include "playlist/SortByTitle.h"
#include "playlist/TrackTitle.h"
#include "shell/Form5.h"
#include "skin/SkinFolder.h"
#include "skin/SkinLabel.h"
#include "skin/SkinnedWidget.h"
#include "video/Form6.h"

#include <QAction>
#include <QApplication>
#include <QFileSystemWatcher>
#include <QMenu>
#include <QTimer>
#include <cmath>
#include <optional>

using namespace form1;

namespace {
const QString kSettingsApp = QStringLiteral("Velmoran");

QString GetSetting(const QString& key, const QString& defaultValue) {
    return platform::GetSetting(kSettingsApp, QString::fromLatin1(kAppTitle), key, defaultValue);
}
void SaveSetting(const QString& key, const QString& value) {
    platform::SaveSetting(kSettingsApp, QString::fromLatin1(kAppTitle), key, value);
}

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

void Form1::Form_Load() {
    // 1-3: title, icon, hand-off file.
    QApplication::setApplicationName(QString::fromLatin1(kAppTitle));
    setWindowTitle(QString::fromLatin1(kAppTitle));
    // The icon waits for the window's first paint when the program defers that work.
    if (!deferStartList_) loadLook();
    g::CommandFilePath = AppPath() + QLatin1Char('/') + CommandFileName();
    // 4-6
    TimeText = QStringLiteral("00:00");
    g::CurrentTrack = 0;
    g::DialogOpen = 0;
    // 7-8: language, tool tips and fixed texts.
    if (const auto greek = ToBoolean(GetSetting(QStringLiteral("LANGUAGE"), QStringLiteral("False"))))
        g::GreekInterface = *greek;
    g::GreekAtNextStart = g::GreekInterface;
    SetButtonToolTips();
    if (!g::GreekInterface) SetEnglishCaptions();
    // 9: dialog folders.
    g::LastFileDir = GetSetting(QStringLiteral("LastAccessedDir"), AppPath());
    g::LastListDir = GetSetting(QStringLiteral("LastAccessedDir_List"), AppPath() + QStringLiteral("/Lists"));
    // 10: the stored place, in twips.
    {
        const auto top = ParseTwips(GetSetting(QStringLiteral("Top"), QStringLiteral("240")));
        const auto left = ParseTwips(GetSetting(QStringLiteral("Left"), QStringLiteral("240")));
        move(QPoint(left ? int(std::lround(*left / double(kTwipsPerPixel))) : x(),
                       top ? int(std::lround(*top / double(kTwipsPerPixel))) : y()));
    }
    // 11: the menu window.
    if (!Form5_) {
        Form5_ = new Form5();
        Form5_->setWindowIcon(Image5_);
        connectForm5();
    }
    Image2Tag_ = platform::RestoreOutputVolume(kSettingsApp);   // volume and mute as last left
    // 12
    setTimer2Interval(1000);
    Timer3_->start();
    // 13-15: Data.dat.
    const DataRecords records = ReadDataFile(DataFilePath());
    ShowRemaining = records.showRemaining;
    g::ListShown = records.listShown;
    if (records.trayIcon == 1) Form5_->eikoll->trigger();
    if (records.keepPlaying == 1) Form5_->synexeia2->trigger();
    // 16: hidden start.
    if (IsHiddenStart(commandLine_)) {
        startHidden_ = true;
        if (records.trayIcon != 1) Form5_->showAsTaskbarStandIn();
        hide();
    }
    // 17-18 (the pointer comes with the icon)
    if (startHidden_) loadLook();
    Form5_->setWindowTitle(windowTitle());
    // 19-21: the skin.
    g::SkinName = GetSetting(QStringLiteral("Skin Name"), QString()).toLower();
    Form5_->GetSkin();
    const int entry = Form5_->findSkinEntry(g::SkinName);
    if (entry >= 0) Form5_->skin1_Click(entry);
    else LOAD_SKIN(AppPath() + QStringLiteral("/skin/default"));
    // 22-24
    InitMainWindow();
    if (g::ListShown != 0) Form5_->Show_List_Menu2->trigger();
    watchApplicationFolder();
    setEnabled(true);
    loadedOnce_ = true;
    emit loaded();
}

void Form1::InitMainWindow() {
    // 1: the application title, centred in the caption bar.
    Label9_->setText(QString::fromLatin1(kAppTitle));
    Label9_->adjustSize();
    Label9_->move((CaptionPic_->width() - Label9_->width()) / 2, kLabel9Top);
    // 2: the bar, the thumb and the window size.
    Image17_->setGeometryF(QRectF(Image17_->geometryF().left(), kBarFrame, kThumbWidth, BackProgress_->height() - 4));
    setFixedSize(kWidth, kHeight);
    const int barWidth = PositionBarWidth(kBackProgress.left());
    BackProgress_->setSizeF(QSizeF(barWidth, BackProgress_->height()));
    BarRange = static_cast<int16_t>(PositionBarRange(barWidth, Image17_->width()));
    // 3
    Label10_->setFont(ArialFont(14, true));
    Label3_->setFont(ArialFont(14, true));
    // 4: the bar's pointer comes with the icon (loadLook).
    // 5
    Label3_->setText(QStringLiteral("00:00"));
    TimeText = QStringLiteral("00:00");
    Label1_->clear();
    Label4_->clear();
    Label201_->clear();
    // 6
    store_->clear();
    // 7: the start list; the program loads it once the window shows.
    if (deferStartList_ && !startHidden_) startListPending_ = true;
    else OpenCommandLine(QString());
    // 8: the volume bars, each one left of, one shorter than and one lower than the last.
    for (int i = label5Count_; i < kVolumeBarCount; ++i) {
        const QRectF prev = Label5_[i - 1]->geometryF();
        auto* bar = new SkinnedWidget(this, QStringLiteral("Label5_%1").arg(i));
        bar->setFillColor(Label5_[0]->fillColor());
        bar->setGeometryF(QRectF(prev.left() - 3, prev.top() + 1, prev.width(), prev.height() - 1));
        bar->show();
        connect(bar, &SkinnedWidget::clicked, this, [this, i] { Label5_Click(i); });
        Label5_[i] = bar;
        label5Count_ = i + 1;
    }
    const QRectF leftmost = Label5_[label5Count_ - 1]->geometryF();
    Image1_->moveF(QPointF(leftmost.left() - Image1_->width(), Label5_[0]->geometryF().top() - 2));
    Image1_->setStretchedPicture(Image2_[0]);
    ShowVolume();
    // 9
    Timer2_Timer();
}

void Form1::runStartList() {
    if (!startListPending_) return;
    startListPending_ = false;
    loadLook();
    ensureChildWindows();
    OpenCommandLine(QString());
    Timer2_Timer();
}

void Form1::OpenCommandLine(QString text) {
    if (text.isEmpty()) text = commandLine_;
    if (text.trimmed().isEmpty()) {
        LoadList(*store_, QString());
        if (store_->count() >= 1) UpdateMP3(0, false);
        return;
    }
    const QString path = CommandLinePath(text);
    if (platform::FileExists(path)) {
        store_->clear();
        store_->append(path, TrackTitle(path));
        UpdateMP3(0, true);
        return;
    }
    LoadList(*store_, QString());
    if (store_->count() >= 1) UpdateMP3(0, false);
}

void Form1::Timer4_Timer() {
    // A hand-off arriving while one is acted on waits for the next tick.
    if (handOffRunning_ || g::CommandFilePath.isEmpty()) return;
    handOffRunning_ = true;
    if (const auto line = TakeHandOff(g::CommandFilePath)) {
        // A hand-off that comes before the first paint follows the start list, which
        // would otherwise replace it (the later start wins).
        if (startListPending_) runStartList();
        OpenCommandLine(*line);
    }
    handOffRunning_ = false;
}

void Form1::watchApplicationFolder() {
    if (watcher_) return;
    watcher_ = new QFileSystemWatcher(this);
    if (!watcher_->addPath(AppPath())) return;
    // The same hand-off as the poll, at once when command.dat appears.
    connect(watcher_, &QFileSystemWatcher::directoryChanged, this, [this] {
        if (platform::FileExists(g::CommandFilePath)) Timer4_Timer();
    });
}

void Form1::QueryUnload() {
    SaveList(*store_, QString());
    MCI_Close(QString::fromLatin1(kTrackAlias));
}

void Form1::SaveSession() {
    if (unloaded_) return;
    SaveList(*store_, QString());
    writeStoredState();
}

void Form1::writeStoredState() {
    // 1-2: Data.dat.
    DataRecords records;
    records.showRemaining = ShowRemaining;
    records.trayIcon = (Form5_ && Form5_->eikoll->isChecked()) ? 1 : 0;
    records.keepPlaying = g::ContinuePlaying == 1 ? 1 : 0;
    records.listShown = g::ListShown;
    WriteDataFile(records, DataFilePath());
    // 3-5: settings.
    SaveSetting(QStringLiteral("LANGUAGE"), g::GreekAtNextStart ? QStringLiteral("True") : QStringLiteral("False"));
    SaveSetting(QStringLiteral("Top"), QString::number(y() * kTwipsPerPixel));
    SaveSetting(QStringLiteral("Left"), QString::number(x() * kTwipsPerPixel));
    SaveSetting(QStringLiteral("LastAccessedDir"), g::LastFileDir);
    SaveSetting(QStringLiteral("LastAccessedDir_List"), g::LastListDir);
    // 6: the checked skin.
    if (Form5_)
        if (const auto tag = Form5_->checkedSkinTag()) SaveSetting(QStringLiteral("Skin Name"), *tag);
    // 7: the playlist window's height.
    if (Form2_) Form2_->saveStoredHeight();
}

void Form1::Form_Unload() {
    // 3: the language chosen for the next start is the one in force from here.
    g::GreekInterface = g::GreekAtNextStart;
    writeStoredState();
    // 8: the other windows, in order (dialogs still open close after the menu window).
    // They go once control is back in the event loop: the exit may come from one of
    // their own menus or signals.
    const QWidgetList others = QApplication::topLevelWidgets();
    for (QWidget* w : {static_cast<QWidget*>(Form2_), static_cast<QWidget*>(Form5_), static_cast<QWidget*>(Form6_)}) {
        if (!w) continue;
        if (w != Form5_) w->close();
        else w->hide();
        w->deleteLater();
        closing_.emplace_back(w);
    }
    for (QWidget* w : others)
        if (w != this && w != Form2_ && w != Form5_ && w != Form6_ && w->isVisible()) w->close();
    Form2_ = nullptr;
    Form5_ = nullptr;
    Form6_ = nullptr;
}

void Form1::Unload() {
    if (unloaded_) return;
    unloaded_ = true;
    Timer1_->stop();
    Timer2_->stop();
    Timer3_->stop();
    Timer4_->stop();
    QueryUnload();
    Form_Unload();
    hide();
    emit exited();
}

void Form1::connectForm5() {
    Form5* f = Form5_;
    f->setPlaylistStore(store_.get());
    f->setTrackNumberSource([this] { return Label10_->text().toInt(); });
    connect(f, &Form5::skinChosen, this, &Form1::LOAD_SKIN);
    connect(f, &Form5::keepPlayingToggled, this, [this] { Set_SKIN_Pictures(); });
    connect(f, &Form5::listShownToggled, this, [this](bool shown) {
        ensureChildWindows();
        // After a hidden start the playlist window waits for the main window, docked
        // under its place: it appears with it when the player is restored.
        if (shown && startHidden_ && isHidden()) {
            DockListWindow();
            Form2_->hide();
        } else if (shown) {
            DockListWindow();
            Form2_->show();
        } else {
            Form2_->hide();
        }
        Set_SKIN_Pictures();
    });
    connect(f, &Form5::restoreRequested, this, [this] {
        show();
        setEnabled(true);
        raise();
        if (Form5_ && Form5_->Show_List_Menu2->isChecked() && Form2_) {
            DockListWindow();
            Form2_->show();
            Form2_->raise();
        }
    });
    connect(f, &Form5::taskbarRestoreRequested, this, [this] {
        show();
        if (g::ListShown == -1 && Form2_) Form2_->show();
        setEnabled(true);
    });
    connect(f, &Form5::trackChosen, this, [this](int i) { UpdateMP3(static_cast<int16_t>(i), true); });
    connect(f, &Form5::playRequested, this, [this] {
        TempPic_->tag = QStringLiteral("1");
        TempPic_Click();
    });
    connect(f, &Form5::stopRequested, this, [this] {
        TempPic_->tag = QStringLiteral("3");
        TempPic_Click();
    });
    connect(f, &Form5::exitRequested, this, &Form1::Unload);
    connect(f, &Form5::removeTrackRequested, this, [this] {
        if (Form2_) store_->removeAt(Form2_->selectedIndex());
    });
    connect(f, &Form5::removeAllRequested, this, [this] { store_->clear(); });
    connect(f, &Form5::sortByTitleRequested, this, [this] { SortByTitle(*store_); });
    connect(f, &Form5::languageChosen, this, [](bool greek) { g::GreekAtNextStart = greek; });
    connect(f, &Form5::savedListChosen, this, [this](const QString& fileName) {
        LoadList(*store_, AppPath() + QStringLiteral("/Lists/") + fileName);
        if (store_->count() >= 1) UpdateMP3(0, false);
    });
}

void Form1::connectForm2() {
    Form2* f = Form2_;
    connect(f, &Form2::playRequested, this, [this](int i) { UpdateMP3(static_cast<int16_t>(i), true); });
    connect(f, &Form2::showListToggleRequested, this, [this] {
        if (Form5_) Form5_->Show_List_Menu2->trigger();
    });
    connect(f, &Form2::minimiseRequested, this, &Form1::MinimiseToTaskbar);
    connect(f, &Form2::optionsMenuRequested, this, [this](QPoint at) {
        if (Form5_) Form5_->as87_3()->popup(at);
    });
}
