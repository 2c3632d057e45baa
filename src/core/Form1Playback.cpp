// Playback control of the main window: loading an entry, the transport dispatcher,
// the end-of-track advance, title scrolling and the blinking time.

#include "core/Form1.h"

#include "common/FormatTime.h"
#include "common/Globals.h"
#include "core/PositionBar.h"
#include "media/ModuleMCI.h"
#include "platform/Files.h"
#include "playlist/Form2.h"
#include "playlist/PlaylistStore.h"
#include "playlist/TrackTitle.h"
#include "shell/Form5.h"
#include "skin/SkinButton.h"
#include "skin/SkinLabel.h"
#include "skin/SkinnedWidget.h"
#include "trackinfo/FrameDetails.h"
#include "trackinfo/ID3Tag.h"
#include "video/Form6.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QTimer>

namespace {
QString Alias() { return QString::fromLatin1(kTrackAlias); }
}  // namespace

void Form1::UpdateMP3(int16_t t, bool PlaySong) {
    // 1-2: clear the video mark; skip missing files forwards, keeping the loaded track
    // when the last entry is missing too.
    Buttons1Tag_.clear();
    if (t < 0) return;
    QString path = store_->path(t);
    while (!platform::FileExists(path)) {
        if (store_->count() < t + 2) return;
        ++t;
        path = store_->path(t);
    }
    // 3-6: open the file and size the video window to its picture.
    g::CurrentTrack = t;
    ensureChildWindows();
    MCI_Close(Alias());
    MCI_Open(Form6_->videoWindowId(), Alias(), path, QStringLiteral("MPEGVideo"));
    const int32_t cx = MCI_VideoSize(Alias(), QStringLiteral("cx"));
    const int32_t cy = MCI_VideoSize(Alias(), QStringLiteral("cy"));
    if (cx >= 1 && cy >= 1) Buttons1Tag_ = QStringLiteral("video");
    Form6_->sizeToPicture(cx, cy);
    // 7-12
    if (Form2_) Form2_->setSelectedIndex(t);
    TrackLengthMs = MCI_LengthMs(Alias());
    if (PlaySong) {
        QString from, to;
        MCI_Play(Alias(), from, to);
    }
    const QString lengthText = FormatTime(TrackLengthMs);
    MsPerPixel = BarRange != 0 ? double(TrackLengthMs) / double(BarRange) : 0.0;
    Image17_->moveF(QPointF(0, Image17_->geometryF().top()));
    // 13: the MPEG details line (a short or unreadable file keeps the last line).
    if (const auto details = ReadFrameDetails(path)) Label4_->setText(details->line());
    // 14: the album line.
    QString album;
    if (const auto tag = ReadID3Tag(path)) {
        album = tag->Album;
        // Zero bytes end the text, as they do on screen.
        if (const qsizetype nul = album.indexOf(QChar(0)); nul >= 0) album.truncate(nul);
        while (album.endsWith(' ')) album.chop(1);
    }
    if (!album.trimmed().isEmpty()) Label201_->setText(QStringLiteral("Album: ") + album);
    else Label201_->setText(g::GreekInterface ? QStringLiteral("Νέο Album") : QStringLiteral("New Album"));
    // 15-18: the title.
    refreshTitle(t, path, lengthText);
    // 19: scrolling for a title that does not fit.
    startTitleScroll();
    // 20-21
    Label10_->setText(QString::number(t + 1));
    QString label9 = Label9_->text();
    while (label9.startsWith(' ')) label9.remove(0, 1);
    const QString caption = label9 + QStringLiteral(" - ") + Label1_->text();
    if (Form5_) Form5_->setWindowTitle(caption);
    setWindowTitle(caption);
    emit trackLoaded(t);
}

void Form1::refreshTitle(int16_t t, const QString& path, const QString& lengthText) {
    QString title = store_->title(t);
    if (!Buttons1Tag_.isEmpty()) {
        Form6_->setCaptionText(QStringLiteral("Video - ") + title + QStringLiteral("  [") + lengthText + QLatin1Char(']'));
    } else {
        // A title that changed since the list was built (a tag edit) is refreshed.
        const QString newTitle = TrackTitle(path);
        if (newTitle.toLower() != title.toLower()) {
            store_->setTitle(t, newTitle);
            title = store_->title(t);
        }
    }
    Label1_->setText(title + QStringLiteral("  [") + lengthText + QLatin1Char(']'));
}

void Form1::startTitleScroll() {
    Label1_->tag.clear();
    Timer1_->stop();
    // The hidden measuring label "test" has Label1's font and sizes itself to the text.
    const int wanted = QFontMetrics(Label1_->font()).horizontalAdvance(Label1_->text());
    if (wanted > Label1_->width()) {
        Label1_->tag = Label1_->text();
        Label1_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        scroll.ScrollPos = 0;
        Timer1_->start();
    }
}

void Form1::TempPic_Click() {
    const QString code = TempPic_->tag;
    if (code == QLatin1String("0")) {
        if (g::CurrentTrack - 1 >= 0) {
            UpdateMP3(static_cast<int16_t>(g::CurrentTrack - 1), true);
            QCoreApplication::processEvents();
        }
    } else if (code == QLatin1String("1")) {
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
        if (!Buttons1Tag_.isEmpty() && Form6_) Form6_->show();
        QCoreApplication::processEvents();
    } else if (code == QLatin1String("2")) {
        MCI_Pause(Alias());
    } else if (code == QLatin1String("3")) {
        MCI_Close(Alias());
        if (Form6_) Form6_->hide();
        Label3_->setText(QStringLiteral("00:00"));
    } else if (code == QLatin1String("4")) {
        if (store_->count() >= g::CurrentTrack + 2) {
            UpdateMP3(static_cast<int16_t>(g::CurrentTrack + 1), true);
            QCoreApplication::processEvents();
        }
    }
}

void Form1::Timer2_Timer() {
    // 1: the volume bars.
    ShowVolume();
    // 2: the end-of-track advance.
    int32_t lengthCache = 0;
    if (g::ContinuePlaying == 1 && Buttons1Tag_.isEmpty() && TrackLengthMs != 0 && MCI_IsAtEnd(Alias(), lengthCache)) {
        if (store_->count() < g::CurrentTrack + 2) UpdateMP3(0, true);
        else UpdateMP3(static_cast<int16_t>(g::CurrentTrack + 1), true);
    }
    // 3: time and position.
    if (MCI_StatusMode(Alias()) != QLatin1String("playing")) {
        BackProgress_->setEnabled(false);
        return;
    }
    BackProgress_->setEnabled(true);
    if (TrackLengthMs == 0) return;
    const int32_t pos = MCI_Position(Alias());
    const int32_t value = ShowRemaining == 1 ? TrackLengthMs - pos : pos;
    const QString text = FormatTime(value);
    TimeText = text;
    Label3_->setText(ShowRemaining == 1 ? QStringLiteral("-") + text : text);
    Image17_->moveF(QPointF(ThumbLeftForPosition(pos, MsPerPixel), Image17_->geometryF().top()));
}

void Form1::Timer1_Timer() {
    Label1_->setText(scroll.tick(Label1_->tag));
}

void Form1::Timer3_Timer() {
    if (TimeText == QLatin1String("00:00") || TimeText == QLatin1String("0")) return;
    const QString mode = MCI_StatusMode(Alias());
    if (mode == QLatin1String("paused") || mode == QLatin1String("stopped")) Label3_->setVisible(!Label3_->isVisible());
    else Label3_->setVisible(true);
}
