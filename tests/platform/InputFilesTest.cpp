// Every reader of the player's input files, given a FIFO, a link to /dev/zero, a
// folder or an oversized file in place of its file, reads a missing file at once: no
// open or read waits on a FIFO, no read of a device grows without end. A hang fails
// the test through its CTest time limit. Each reader is first shown to read a regular
// file with the same content, so "missing" is never the answer whatever happens.
// Readers that cut an oversized file instead (lists, command.dat's first line) read
// only their bound of a huge sparse file.

#include "common/DataFile.h"
#include "common/ReadIni.h"
#include "core/HandOff.h"
#include "platform/DesktopFiles.h"
#include "platform/Settings.h"
#include "playlist/ListFiles.h"
#include "playlist/PlaylistStore.h"
#include "skin/SkinFolder.h"
#include "trackinfo/FrameDetails.h"
#include "trackinfo/ID3Tag.h"

#include "TestEnv.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sys/stat.h>

namespace {

// A 2 x 2 BMP picture.
QByteArray SmallBmp() {
    QImage image(2, 2, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

QByteArray DataRecordsWithRecord1(qsizetype size) {
    QByteArray bytes(size, '\0');
    bytes[0] = 1;
    return bytes;
}

// Valid content followed by comment lines up to the size.
QByteArray PaddedIni(QByteArray text, qsizetype size) {
    while (text.size() < size) text += "; padding padding padding padding padding padding\n";
    return text;
}

QString SkinFolderOf(const TestEnv& env) { return env.appDir() + "/skin/planted"; }

struct Reader {
    const char* name;
    std::function<QString(const TestEnv&)> path;   // the file read
    QByteArray valid;                               // a regular file with this is read
    QByteArray oversized;                           // too large for its kind; empty: the kind cuts
    std::function<bool(const TestEnv&, const QString&)> read;   // true: something was read
};

std::vector<Reader> Readers() {
    const QString appName = QStringLiteral("Velmoran"), section = QStringLiteral("Tindrel");
    return {
        {"settings", [](const TestEnv& e) { return e.configDir() + "/Velmoran/Tindrel.ini"; }, "[Tindrel]\nTop=5\n",
         PaddedIni("[Tindrel]\nTop=5\n", 1024 * 1024 + 1),
         [=](const TestEnv&, const QString&) { return platform::GetSetting(appName, section, "Top", "DEF") != "DEF"; }},
        {"Data.dat", [](const TestEnv& e) { return e.appDir() + "/Data.dat"; }, DataRecordsWithRecord1(640),
         DataRecordsWithRecord1(64 * 1024 + 1),
         [](const TestEnv&, const QString& p) { return ReadDataFile(p).showRemaining != 0; }},
        {"colors.ini", [](const TestEnv& e) { return SkinFolderOf(e) + "/colors.ini"; }, "[colors]\nmenu=&H123456\n",
         PaddedIni("[colors]\nmenu=&H123456\n", 1024 * 1024 + 1),
         [](const TestEnv& e, const QString&) {
             return ReadSkinFolder(SkinFolderOf(e)).color(SkinColorKey(0)) == std::optional<int32_t>(0x123456);
         }},
        {"skin picture", [](const TestEnv& e) { return SkinFolderOf(e) + "/" + kSkinPictureFiles[1]; }, SmallBmp(), {},
         [](const TestEnv& e, const QString&) { return !ReadSkinFolder(SkinFolderOf(e)).pictures[1].isNull(); }},
        {"INI lookup", [](const TestEnv& e) { return e.root() + "/any.ini"; }, "[s]\nk=1\n", {},
         [](const TestEnv&, const QString& p) { return ReadIni("s", "k", "DEF", p) != "DEF"; }},
        {"M3U list", [](const TestEnv& e) { return e.root() + "/a.m3u"; }, "#EXTM3U\n#EXTINF:1,A\n/a.mp3\n", {},
         [](const TestEnv&, const QString& p) {
             PlaylistStore store;
             return ReadM3UList(store, p) && store.count() == 1;
         }},
        {"PLS list", [](const TestEnv& e) { return e.root() + "/a.pls"; }, "[playlist]\nFile1=/a.mp3\n", {},
         [](const TestEnv&, const QString& p) {
             PlaylistStore store;
             return ReadPLSList(store, p) && store.count() == 1;
         }},
        {"default list", [](const TestEnv& e) { return e.appDir() + "/Default.list"; }, "#EXTM2U\n#EXTINF:A\n/a.mp3\n",
         {},
         [](const TestEnv&, const QString&) {
             PlaylistStore store;
             LoadList(store, QString());
             return store.count() == 1;
         }},
        {"command.dat", [](const TestEnv& e) { return e.appDir() + "/command.dat"; }, "/a.mp3\r\n",
         QByteArray(64 * 1024 + 1, 'x'), [](const TestEnv&, const QString& p) { return TakeHandOff(p).has_value(); }},
        {"mimeapps.list", [](const TestEnv& e) { return e.configDir() + "/mimeapps.list"; },
         "[Default Applications]\naudio/mpeg=t.desktop\n",
         PaddedIni("[Default Applications]\naudio/mpeg=t.desktop\n", 4 * 1024 * 1024 + 1),
         [](const TestEnv& e, const QString&) {
             const QString entry = e.dataDir() + "/applications/t.desktop";
             QDir().mkpath(QFileInfo(entry).absolutePath());
             QFile f(entry);
             if (!f.open(QIODevice::WriteOnly) || f.write("[Desktop Entry]\nName=T\n") < 0) return false;
             f.close();
             return platform::DefaultDesktopEntry("audio/mpeg") == "t.desktop";
         }},
        {"desktop entry", [](const TestEnv& e) { return e.dataDir() + "/applications/t.desktop"; },
         "[Desktop Entry]\nX-Tindrel-Association=true\n",
         PaddedIni("[Desktop Entry]\nX-Tindrel-Association=true\n", 4 * 1024 * 1024 + 1),
         [](const TestEnv&, const QString&) { return platform::IsOwnDesktopEntry("t.desktop"); }},
        {"ID3v1 tag", [](const TestEnv& e) { return e.root() + "/t.mp3"; },
         QByteArray(200, '\0') + "TAG" + QByteArray(125, ' '), {},
         [](const TestEnv&, const QString& p) { return ReadID3Tag(p).has_value(); }},
        {"frame details", [](const TestEnv& e) { return e.root() + "/f.mp3"; }, "\xff\xfb\x90\x64" + QByteArray(400, '\0'),
         {}, [](const TestEnv&, const QString& p) { return ReadFrameDetails(p).has_value(); }},
    };
}

enum class Planted { Fifo, LinkToDevZero, Folder, Oversized };
const char* NameOf(Planted p) {
    switch (p) {
    case Planted::Fifo: return "FIFO";
    case Planted::LinkToDevZero: return "link to /dev/zero";
    case Planted::Folder: return "folder";
    case Planted::Oversized: return "oversized file";
    }
    return "";
}

class InputFiles : public testing::Test {
protected:
    // Skin pictures become pixmaps, which need the GUI.
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "input_files_tests";
        static char* argv[] = {name, nullptr};
        if (!QGuiApplication::instance()) app_ = std::make_unique<QGuiApplication>(argc, argv);
    }
    static void TearDownTestSuite() { app_.reset(); }
    static inline std::unique_ptr<QGuiApplication> app_;
};

TEST_F(InputFiles, EveryReaderTakesAnythingButASmallRegularFileAsMissing) {
    for (const Reader& r : Readers()) {
        {
            TestEnv env;
            const QString path = r.path(env);
            ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(r.valid) == r.valid.size());
            f.close();
            EXPECT_TRUE(r.read(env, path)) << r.name << ": the regular file is not read";
        }
        for (Planted p : {Planted::Fifo, Planted::LinkToDevZero, Planted::Folder, Planted::Oversized}) {
            if (p == Planted::Oversized && r.oversized.isEmpty()) continue;
            SCOPED_TRACE(std::string(r.name) + " as a " + NameOf(p));
            TestEnv env;
            const QString path = r.path(env);
            ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
            switch (p) {
            case Planted::Fifo: ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0644), 0); break;
            case Planted::LinkToDevZero: ASSERT_TRUE(QFile::link("/dev/zero", path)); break;
            case Planted::Folder: ASSERT_TRUE(QDir().mkpath(path)); break;
            case Planted::Oversized: {
                QFile f(path);
                ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(r.oversized) == r.oversized.size());
                break;
            }
            }
            EXPECT_FALSE(r.read(env, path));
        }
    }
}

// A list far longer than what 32,767 entries need (4 GiB, sparse: it takes no disk) is
// read to its bound only: the entries at its start are there.
TEST_F(InputFiles, AHugeListIsReadOnlyToItsBound) {
    TestEnv env;
    const qint64 huge = qint64(4) << 30;
    const struct {
        const char* name;
        QByteArray start;
        bool (*read)(PlaylistStore&, const QString&);
    } cases[] = {
        {"huge.m3u", "#EXTM2U\r\n#EXTINF:A\r\n/a.mp3\r\n#EXTINF:B\r\n/b.mp3\r\n",
         [](PlaylistStore& s, const QString& p) { return ReadM3UList(s, p); }},
        {"huge.pls", "[playlist]\r\nFile1=/a.mp3\r\nFile2=/b.mp3\r\n",
         [](PlaylistStore& s, const QString& p) { return ReadPLSList(s, p); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = env.writeFile(c.name, c.start);
        {
            QFile f(path);
            ASSERT_TRUE(f.resize(huge));
        }
        PlaylistStore store;
        ASSERT_TRUE(c.read(store, path));
        EXPECT_EQ(store.paths(), (QStringList{"/a.mp3", "/b.mp3"}));
    }
}

}  // namespace
