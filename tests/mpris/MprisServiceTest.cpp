// The media-player interface on a private session bus (CTest runs this program under
// dbus-run-session): a second connection stands in for a panel widget and calls the
// service over the bus, while the player core plays real files with no window.

#include "TestEnv.h"
#include "common/Globals.h"
#include "core/Player.h"
#include "media/ModuleMCI.h"
#include "mpris/MprisService.h"
#include "mpris/SessionBusAhead.h"
#include "mpris/MprisValues.h"
#include "platform/WaveOut.h"
#include "playlist/PlaylistStore.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <memory>

namespace {

const QString kService = QString::fromLatin1(mpris::kServiceName);
const QString kPath = QString::fromLatin1(mpris::kObjectPath);
const QString kRoot = QString::fromLatin1(mpris::kRootInterface);
const QString kPlayerIface = QString::fromLatin1(mpris::kPlayerInterface);
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");

// What the widget heard: PropertiesChanged of the player interface and Seeked.
// (Qt D-Bus subscribes to a bus signal by slot name only.)
class Listener : public QObject {
    Q_OBJECT
public:
    QList<QVariantMap> changes;
    QList<qlonglong> seeks;

public slots:
    void propertiesChanged(const QString& iface, const QVariantMap& changed, const QStringList&) {
        if (iface == kPlayerIface) changes << changed;
    }
    void seeked(qlonglong positionUs) { seeks << positionUs; }
};

// The widget's side: its own connection to the session bus.
class Widget {
public:
    Widget() : bus_(QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("widget"))) {
        bus_.connect(kService, kPath, kProperties, QStringLiteral("PropertiesChanged"), &heard,
                     SLOT(propertiesChanged(QString, QVariantMap, QStringList)));
        bus_.connect(kService, kPath, kPlayerIface, QStringLiteral("Seeked"), &heard, SLOT(seeked(qlonglong)));
    }
    ~Widget() { QDBusConnection::disconnectFromBus(QStringLiteral("widget")); }

    bool connected() const { return bus_.isConnected(); }
    QDBusConnection& bus() { return bus_; }

    // Calls a method and waits for the reply, letting the service (same thread) run.
    QDBusMessage call(const QString& iface, const QString& method, const QVariantList& args = {}) {
        QDBusMessage m = QDBusMessage::createMethodCall(kService, kPath, iface, method);
        m.setArguments(args);
        QDBusPendingCall pending = bus_.asyncCall(m, 10000);
        while (!pending.isFinished()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        return pending.reply();
    }
    QDBusMessage player(const QString& method, const QVariantList& args = {}) {
        return call(kPlayerIface, method, args);
    }
    QVariant get(const QString& iface, const QString& name) {
        const QDBusMessage reply = call(kProperties, QStringLiteral("Get"), {iface, name});
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return {};
        return Unwrap(reply.arguments().first().value<QDBusVariant>().variant());
    }
    QVariant get(const QString& name) { return get(kPlayerIface, name); }
    QDBusMessage set(const QString& name, const QVariant& value) {
        return call(kProperties, QStringLiteral("Set"), {kPlayerIface, name, QVariant::fromValue(QDBusVariant(value))});
    }
    QVariantMap metadata() { return get(QStringLiteral("Metadata")).toMap(); }
    int trackIndex() {
        const QString id = metadata().value(QStringLiteral("mpris:trackid")).value<QDBusObjectPath>().path();
        const QString prefix = mpris::TrackId(0).chopped(1);
        return id.startsWith(prefix) ? id.mid(prefix.size()).toInt() : -1;
    }

    // A round trip: every signal the service sent before it has arrived.
    void sync() { get(QStringLiteral("PlaybackStatus")); }

    // A map inside a reply arrives as a D-Bus argument; its values become plain.
    static QVariant Unwrap(const QVariant& v) {
        if (v.userType() != qMetaTypeId<QDBusArgument>()) return v;
        const QDBusArgument arg = v.value<QDBusArgument>();
        if (arg.currentType() == QDBusArgument::MapType) {
            QVariantMap map;
            arg >> map;
            for (auto it = map.begin(); it != map.end(); ++it) it.value() = Unwrap(it.value());
            return map;
        }
        if (arg.currentType() == QDBusArgument::ArrayType) {
            QStringList list;
            arg >> list;
            return list;
        }
        return v;
    }

    Listener heard;

private:
    QDBusConnection bus_;
};

// A player with two entries (5 s each, the first loaded, nothing playing) and its
// service registered on the bus.
struct Rig {
    TestEnv env;
    Player player{QString()};
    int raised = 0;
    std::unique_ptr<mpris::MprisService> service;
    QString a, b;

    Rig() {
        a = env.appDir() + "/tone a.mp3";
        b = env.appDir() + "/tone b.wav";
        QFile::copy(TestEnv::media("tone-5s.mp3"), a);
        QFile::copy(TestEnv::media("tone-5s.wav"), b);
        player.store().append(a, QStringLiteral("Tone A"));
        player.store().append(b, QStringLiteral("Tone B"));
        player.UpdateMP3(0, false);
        service = std::make_unique<mpris::MprisService>(player, [this] { ++raised; });
    }
    ~Rig() { service.reset(); }
};

QString Status(Widget& w) { return w.get(QStringLiteral("PlaybackStatus")).toString(); }

qlonglong PositionUs(Widget& w) { return w.get(QStringLiteral("Position")).toLongLong(); }

QDBusObjectPath TrackPath(int index) { return QDBusObjectPath(mpris::TrackId(index)); }

}  // namespace

class MprisServiceTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QVERIFY2(!qgetenv("DBUS_SESSION_BUS_ADDRESS").isEmpty(), "run under dbus-run-session (a private session bus)");
    }
    void init() { g::CurrentTrack = 0; }

    // The process's session bus connection made on a thread of its own before anything
    // else asked for it, as the program's start makes it: the GUI thread gets that
    // connection, and the service registered on it answers calls and announces its
    // changes (the later cases run on it too).
    void sessionBusMadeAheadServesTheGuiThread() {
        mpris::ConnectSessionBusAhead().join();
        QVERIFY(QDBusConnection::sessionBus().isConnected());
        Rig rig;
        QVERIFY(rig.service->registerOnSessionBus());
        Widget w;
        QCOMPARE(w.bus().interface()->serviceOwner(kService).value(), QDBusConnection::sessionBus().baseService());
        QCOMPARE(w.player("Play").type(), QDBusMessage::ReplyMessage);
        QTRY_VERIFY(!w.heard.changes.isEmpty() &&
                    w.heard.changes.last().value("PlaybackStatus").toString() == QLatin1String("Playing"));
    }
    void cleanup() { MCI_Close(QString::fromLatin1(kTrackAlias)); }

    // No session bus to be found: nothing registers, and the player works as before.
    void noSessionBusNoService() {
        const QByteArray address = qgetenv("DBUS_SESSION_BUS_ADDRESS");
        const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
        QTemporaryDir emptyRuntime;
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
        qputenv("XDG_RUNTIME_DIR", emptyRuntime.path().toUtf8());
        {
            Rig rig;
            QVERIFY(!rig.service->registerOnSessionBus());
            rig.service->play();
            QTRY_VERIFY(rig.player.isPlaying());
        }
        qputenv("DBUS_SESSION_BUS_ADDRESS", address);
        qputenv("XDG_RUNTIME_DIR", runtime);
    }

    // The service owns its name on the bus; the root interface says who it is, Raise
    // brings the window up and Quit runs the exit (the default list is written).
    void rootInterface() {
        Rig rig;
        QVERIFY(rig.service->registerOnSessionBus());
        Widget w;
        QVERIFY(w.connected());
        QCOMPARE(w.bus().interface()->serviceOwner(kService).value(), QDBusConnection::sessionBus().baseService());

        QCOMPARE(w.get(kRoot, "Identity").toString(), QString("Tindrel"));
        QCOMPARE(w.get(kRoot, "DesktopEntry").toString(), QString("tindrel"));
        QCOMPARE(w.get(kRoot, "SupportedUriSchemes").toStringList(), QStringList{"file"});
        QCOMPARE(w.get(kRoot, "SupportedMimeTypes").toStringList(), mpris::SupportedMimeTypes());
        QCOMPARE(w.get(kRoot, "CanRaise").toBool(), true);
        QCOMPARE(w.get(kRoot, "CanQuit").toBool(), true);

        QCOMPARE(w.call(kRoot, "Raise").type(), QDBusMessage::ReplyMessage);
        QCOMPARE(rig.raised, 1);

        QSignalSpy exits(&rig.player, &Player::exited);
        QCOMPARE(w.call(kRoot, "Quit").type(), QDBusMessage::ReplyMessage);
        QTRY_COMPARE(exits.size(), 1);
        QVERIFY(QFile::exists(rig.env.appDir() + "/Default.list"));
    }

    // Each transport method as its button, one step after another: the status and the
    // loaded entry the widget reads afterwards.
    void transportMethods() {
        Rig rig;
        QVERIFY(rig.service->registerOnSessionBus());
        Widget w;
        QCOMPARE(Status(w), QString("Stopped"));
        QCOMPARE(w.trackIndex(), 0);
        QCOMPARE(w.get("CanGoPrevious").toBool(), false);

        struct Step {
            const char* method;
            const char* status;
            int track;
            bool canNext, canPrevious;
        };
        const Step steps[] = {
            {"Play", "Playing", 0, true, false},      {"PlayPause", "Paused", 0, true, false},
            {"Pause", "Paused", 0, true, false},      {"PlayPause", "Playing", 0, true, false},
            {"Next", "Playing", 1, false, true},      {"Next", "Playing", 1, false, true},   // no next entry
            {"Previous", "Playing", 0, true, false},  {"Previous", "Playing", 0, true, false},
            {"Stop", "Stopped", 0, true, false},      {"PlayPause", "Playing", 0, true, false},
            {"Stop", "Stopped", 0, true, false},      {"Play", "Playing", 0, true, false},
        };
        for (const Step& s : steps) {
            const QByteArray what = QByteArray(s.method) + " -> " + s.status;
            QCOMPARE(w.player(s.method).type(), QDBusMessage::ReplyMessage);
            QTRY_COMPARE_WITH_TIMEOUT(Status(w), QString(s.status), 5000);
            QVERIFY2(w.trackIndex() == s.track, what);
            QVERIFY2(w.get("CanGoNext").toBool() == s.canNext, what);
            QVERIFY2(w.get("CanGoPrevious").toBool() == s.canPrevious, what);
        }
        QCOMPARE(w.get("CanPlay").toBool(), true);
        QCOMPARE(w.get("CanPause").toBool(), true);

        // Play while playing leaves the track where it is.
        QTRY_VERIFY(PositionUs(w) >= 600'000);
        const qlonglong before = PositionUs(w);
        w.player("Play");
        QVERIFY2(PositionUs(w) >= before, "Play started the playing track again");
    }

    // The metadata of the loaded entry, and what is announced when it changes: a
    // change of status or track is announced, a tick that changed nothing is not.
    void metadataAndAnnouncements() {
        Rig rig;
        QVERIFY(rig.service->registerOnSessionBus());
        Widget w;
        const QVariantMap first = w.metadata();
        QCOMPARE(first.value("xesam:title").toString(), QString("Tone A"));   // the entry's title
        QCOMPARE(first.value("xesam:url").toString(), QUrl::fromLocalFile(rig.a).toString(QUrl::FullyEncoded));
        QVERIFY2(qAbs(first.value("mpris:length").toLongLong() - 5'000'000) < 200'000,
                 qPrintable(first.value("mpris:length").toString()));

        w.player("Play");
        QTRY_VERIFY(!w.heard.changes.isEmpty() &&
                    w.heard.changes.last().value("PlaybackStatus").toString() == QLatin1String("Playing"));
        w.sync();
        const qsizetype heard = w.heard.changes.size();
        rig.player.Timer2_Timer();
        rig.player.Timer2_Timer();
        w.sync();
        QCOMPARE(w.heard.changes.size(), heard);

        w.player("Next");
        QTRY_VERIFY(w.heard.changes.size() > heard);
        w.sync();
        QVariantMap now;   // what the widget knows after the announcements
        for (const QVariantMap& c : w.heard.changes.mid(heard)) now.insert(c);
        const QVariantMap m = Widget::Unwrap(now.value("Metadata")).toMap();
        QCOMPARE(m.value("mpris:trackid").value<QDBusObjectPath>().path(), mpris::TrackId(1));
        QCOMPARE(m.value("xesam:title").toString(), QString("Tone B"));
        QCOMPARE(now.value("CanGoNext").toBool(), false);
        QCOMPARE(now.value("CanGoPrevious").toBool(), true);
    }

    // SetPosition and Seek move the playing track and say so with Seeked; a stale
    // track id, a place past the end and a paused track move nothing; Seek past the
    // end goes to the next entry.
    void seekAndSetPosition() {
        Rig rig;
        QVERIFY(rig.service->registerOnSessionBus());
        Widget w;
        w.player("Play");
        QTRY_COMPARE(Status(w), QString("Playing"));
        QCOMPARE(w.get("CanSeek").toBool(), true);

        w.player("SetPosition", {QVariant::fromValue(TrackPath(0)), qlonglong(2'500'000)});
        QTRY_COMPARE(w.heard.seeks, QList<qlonglong>{2'500'000});
        QVERIFY(PositionUs(w) >= 2'400'000);

        const struct {
            const char* what;
            int track;
            qlonglong at;
        } ignored[] = {{"another track's id", 1, 100'000}, {"past the end", 0, 9'000'000}, {"before the start", 0, -1}};
        for (const auto& c : ignored) {
            w.player("SetPosition", {QVariant::fromValue(TrackPath(c.track)), c.at});
            w.sync();
            QVERIFY2(w.heard.seeks.size() == 1, c.what);
            QVERIFY2(PositionUs(w) >= 2'400'000, c.what);
        }

        w.player("SetPosition", {QVariant::fromValue(TrackPath(0)), qlonglong(1'000'000)});
        w.player("Seek", {qlonglong(-5'000'000)});   // before the start: from 0
        QTRY_COMPARE(w.heard.seeks.size(), 3);
        QCOMPARE(w.heard.seeks.last(), 0);
        w.player("Seek", {qlonglong(2'000'000)});
        QTRY_COMPARE(w.heard.seeks.size(), 4);
        QVERIFY2(w.heard.seeks.last() >= 2'000'000 && w.heard.seeks.last() < 3'000'000,
                 qPrintable(QString::number(w.heard.seeks.last())));

        w.player("Pause");
        QTRY_COMPARE(w.get("CanSeek").toBool(), false);
        w.player("SetPosition", {QVariant::fromValue(TrackPath(0)), qlonglong(500'000)});
        w.sync();
        QCOMPARE(w.heard.seeks.size(), 4);
        QCOMPARE(Status(w), QString("Paused"));

        w.player("Play");
        QTRY_COMPARE(Status(w), QString("Playing"));
        w.player("Seek", {qlonglong(60'000'000)});
        QTRY_COMPARE(w.trackIndex(), 1);
        QCOMPARE(Status(w), QString("Playing"));
    }

    // Volume is the player's output volume, both channels, read and written.
    void volumeReadAndWritten() {
        Rig rig;
        QVERIFY(rig.service->registerOnSessionBus());
        Widget w;
        const struct {
            double set;
            uint32_t level;
        } cases[] = {{0.5, 32768}, {0.0, 0}, {1.0, 65535}, {1.5, 65535}, {-0.3, 0}, {0.25, 16384}};
        for (const auto& c : cases) {
            const QByteArray what = QByteArray::number(c.set);
            QCOMPARE(w.set("Volume", c.set).type(), QDBusMessage::ReplyMessage);
            uint32_t value = 0;
            QCOMPARE(platform::waveOutGetVolume(0, &value), 0u);
            QVERIFY2((value & 0xFFFF) == c.level && (value >> 16) == c.level, what);
            QVERIFY2(qAbs(w.get("Volume").toDouble() - c.level / 65535.0) < 1e-6, what);
        }
        w.sync();
        QVariantMap now;
        for (const QVariantMap& c : w.heard.changes) now.insert(c);
        QVERIFY2(qAbs(now.value("Volume").toDouble() - 0.25) < 1e-4, qPrintable(now.value("Volume").toString()));
    }

    // OpenUri: an existing local file is a second start with that file (it alone in
    // the list, playing); any other URI is refused and leaves the list as it was.
    void openUri_data() {
        QTest::addColumn<QString>("name");     // a file made in the test folder; "" none
        QTest::addColumn<QString>("uri");      // %1: that file's path
        QTest::addColumn<QString>("error");    // "" when it opens
        QTest::newRow("file") << "song one.mp3" << "file://%1" << "";
        QTest::newRow("quote at the end") << "say \"hi\"" << "file://%1" << "";
        QTest::newRow("localhost") << "x#1.mp3" << "file://localhost%1" << "";
        QTest::newRow("missing file") << "" << "file:///no/such/file.mp3"
                                      << "org.freedesktop.DBus.Error.InvalidArgs";
        QTest::newRow("folder") << "" << "file:///tmp" << "org.freedesktop.DBus.Error.InvalidArgs";
        QTest::newRow("http") << "" << "http://example.invalid/a.mp3" << "org.freedesktop.DBus.Error.NotSupported";
        QTest::newRow("other host") << "" << "file://server/a.mp3" << "org.freedesktop.DBus.Error.NotSupported";
        QTest::newRow("plain path") << "" << "/tmp/a.mp3" << "org.freedesktop.DBus.Error.NotSupported";
    }
    void openUri() {
        QFETCH(QString, name);
        QFETCH(QString, uri);
        QFETCH(QString, error);
        Rig rig;
        QVERIFY(rig.service->registerOnSessionBus());
        Widget w;
        QString path;
        if (!name.isEmpty()) {
            QVERIFY(QDir().mkpath(rig.env.root() + "/music"));
            path = rig.env.root() + "/music/" + name;
            QVERIFY(QFile::copy(TestEnv::media("tone-5s.mp3"), path));
            uri = uri.arg(QUrl::fromLocalFile(path).path(QUrl::FullyEncoded));
        }
        const QDBusMessage reply = w.player("OpenUri", {uri});
        if (!error.isEmpty()) {
            QCOMPARE(reply.type(), QDBusMessage::ErrorMessage);
            QCOMPARE(reply.errorName(), error);
            QCOMPARE(rig.player.store().count(), 2);
            QCOMPARE(rig.player.store().path(0), rig.a);
            QCOMPARE(Status(w), QString("Stopped"));
            return;
        }
        QCOMPARE(reply.type(), QDBusMessage::ReplyMessage);
        QCOMPARE(rig.player.store().count(), 1);
        QCOMPARE(rig.player.store().path(0), path);
        QTRY_COMPARE(Status(w), QString("Playing"));
        QCOMPARE(w.metadata().value("xesam:url").toString(), QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded));
    }
};

QTEST_GUILESS_MAIN(MprisServiceTest)
#include "MprisServiceTest.moc"
