// Keep playing over a track whose Xing header lies about its frames: the player shows
// the length of the frames, plays them all, and goes on to the next entry at their end
// (not before, and not never).

#include "TestEnv.h"
#include "common/Globals.h"
#include "core/Player.h"
#include "media/ModuleMCI.h"
#include "playlist/PlaylistStore.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

namespace {

// A copy of the 3 s constant bit-rate file whose Info frame counts `frames` frames.
QString WithFrameCount(const TestEnv& env, uint32_t frames) {
    QFile source(TestEnv::media("rate-192k-48000-stereo.mp3"));
    if (!source.open(QIODevice::ReadOnly)) return QString();
    QByteArray bytes = source.readAll();
    const qsizetype marker = bytes.indexOf("Info");
    if (marker < 0 || marker > 64) return QString();
    for (int i = 0; i < 4; ++i) bytes[marker + 8 + i] = char(frames >> (24 - 8 * i));
    return env.writeFile(QStringLiteral("claims-%1.mp3").arg(frames), bytes);
}

}  // namespace

class PlayerLyingHeaderTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { qputenv("TINDREL_AUDIO_SINK", "fakesink sync=true"); }
    void cleanup() {
        MCI_Close(QString::fromLatin1(kTrackAlias));
        g::ContinuePlaying = 0;
        g::CurrentTrack = 0;
    }

    void keepPlayingPlaysTheWholeTrackThenTheNext_data() {
        QTest::addColumn<uint>("frames");   // the file has 126 after its Info frame
        QTest::newRow("0.96 s") << 40u;
        QTest::newRow("22 ms") << 1u;
        QTest::newRow("0xFFFFFFFF frames") << 0xFFFFFFFFu;
        QTest::newRow("60 s") << 2500u;
    }
    void keepPlayingPlaysTheWholeTrackThenTheNext() {
        QFETCH(uint, frames);
        TestEnv env;
        const QString lying = WithFrameCount(env, frames);
        QVERIFY(!lying.isEmpty());
        Player player{QString()};
        player.store().append(lying, "lying");   // its line; the title comes from its name
        player.store().append(TestEnv::media("tone-5s.wav"), "next");
        QSignalSpy titles(&player, &Player::titleChanged);
        g::ContinuePlaying = 1;
        player.UpdateMP3(0, true);
        QVERIFY(!titles.isEmpty());
        const QString title = titles.last().at(0).toString();
        // The end-of-track advance of the 1 s timer, run more often.
        const QString alias = QString::fromLatin1(kTrackAlias);
        int32_t lastPosition = 0;
        QElapsedTimer clock;
        clock.start();
        while (g::CurrentTrack == 0 && clock.elapsed() < 10000) {
            lastPosition = std::max(lastPosition, MCI_Position(alias));
            player.Timer2_Timer();
            QTest::qWait(50);
        }
        QCOMPARE(g::CurrentTrack, int16_t(1));
        QVERIFY2(lastPosition >= 2900, qPrintable(QString("advanced at %1 ms").arg(lastPosition)));
        QVERIFY2(lastPosition <= 3100, qPrintable(QString("a position of %1 ms").arg(lastPosition)));
        QVERIFY(player.isPlaying());
        QCOMPARE(title, QStringLiteral("claims-%1  [00:03]").arg(frames));
    }
};

QTEST_GUILESS_MAIN(PlayerLyingHeaderTest)
#include "PlayerLyingHeaderTest.moc"
