// The ID3v1 block: where each field sits, the widths, the padding on write, the cases
// without a tag or with a short file, and that a failed write leaves the file alone.

#include "FailingSync.h"
#include "SmallDisk.h"
#include "TestEnv.h"
#include "trackinfo/ID3Tag.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

#include <optional>

namespace {

// A 128-byte block laid out by hand, field by field at its offset.
QByteArray Block(const QByteArray& marker, const QByteArray& title, const QByteArray& artist,
                 const QByteArray& album, const QByteArray& year, const QByteArray& comment, char genre,
                 char pad = '\0') {
    // Gives exactly width bytes, cutting or padding as needed, so that the fields after it keep
    // their offsets: "Rain" at width 30 becomes 4 letters and 26 pad bytes.
    auto field = [pad](const QByteArray& text, int width) {
        return text.left(width) + QByteArray(qMax<int>(0, width - int(text.size())), pad);
    };
    // The widths add up to 3 + 30 + 30 + 30 + 4 + 30 + 1 = 128, which puts the title at 3, the
    // artist at 33, the album at 63, the year at 93, the comment at 97 and the genre at 127.
    return field(marker, 3) + field(title, 30) + field(artist, 30) + field(album, 30) + field(year, 4) +
           field(comment, 30) + QByteArray(1, genre);
}

// A file that cannot be opened looks the same as an empty one here, so callers compare contents or
// sizes.
QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString Spaces(int n) { return QString(n, QLatin1Char(' ')); }

class ID3TagTest : public ::testing::Test {
protected:
    TestEnv env;
    // The filler byte 0x55 is the letter U, so the audio itself can never look like a "TAG"
    // marker. Without a tail the file has no tag.
    QString audio(const QString& name, const QByteArray& tail = {}, int audioBytes = 1000) {
        QByteArray bytes(audioBytes, '\x55');
        return env.writeFile(name, bytes + tail);
    }
};

TEST_F(ID3TagTest, ReadsEveryFieldFromItsOffsetAndKeepsZeroBytes) {
    const QByteArray block = Block("TAG", "Rain", "Band1", "Album X", "1999", "Nice one", char(17));
    const QString path = audio("song.mp3", block);

    const auto tag = ReadID3Tag(path);
    // An ASSERT rather than an EXPECT, since the lines below dereference the optional and must not
    // run when it is empty.
    ASSERT_TRUE(tag.has_value());
    EXPECT_EQ(tag->Tag, "TAG");
    // Reading does not trim: 4 letters and 26 zero characters make up the 30. The zeros are built
    // by count because a C literal would end at the first one.
    EXPECT_EQ(tag->Title, QString("Rain") + QString(26, QChar(0)));
    EXPECT_EQ(tag->Artist, QString("Band1") + QString(25, QChar(0)));
    EXPECT_EQ(tag->Album, QString("Album X") + QString(23, QChar(0)));
    EXPECT_EQ(tag->Year, "1999");
    EXPECT_EQ(tag->Comment, QString("Nice one") + QString(22, QChar(0)));
    EXPECT_EQ(tag->genreCode(), 17);
    EXPECT_EQ(tag->Genre.size(), 1);
}

TEST_F(ID3TagTest, AFileOfExactly128BytesIsATag) {
    // The smallest file that can hold a tag, with the block starting at offset 0. The pad is a
    // blank here, so the short title reads back with 29 spaces instead of zeros.
    const QString path = env.writeFile("only-tag.mp3", Block("TAG", "T", "A", "", "2001", "", char(0), ' '));
    const auto tag = ReadID3Tag(path);
    ASSERT_TRUE(tag.has_value());
    EXPECT_EQ(tag->Title, "T" + Spaces(29));
    EXPECT_EQ(tag->Year, "2001");
    EXPECT_EQ(tag->genreCode(), 0);
}

TEST_F(ID3TagTest, ShortMissingAndNonRegularFilesFailAndNothingIsCreated) {
    const QString missing = env.root() + "/missing.mp3";
    const QString folder = env.root() + "/folder.mp3";
    QDir().mkpath(folder);
    const QString fifo = env.root() + "/fifo.mp3";   // opening it would wait for a writer
    // execute() returns a negative value when mkfifo cannot be run, which stops the test before it
    // relies on a FIFO that is not there.
    ASSERT_EQ(QProcess::execute("mkfifo", {fifo}), 0);
    // The 127-byte file has a correct marker and lacks only the genre byte, so its length alone
    // must make the read fail.
    const QString cases[] = {
        fifo,
        env.writeFile("127.mp3", Block("TAG", "x", "", "", "", "", 0).left(127)),
        env.writeFile("empty.mp3", QByteArray()),
        missing,
        folder,
        QString(),
    };
    for (const QString& path : cases) EXPECT_FALSE(ReadID3Tag(path).has_value()) << path.toStdString();
    EXPECT_FALSE(QFileInfo::exists(missing));
}

TEST_F(ID3TagTest, WithoutTheExactMarkerEveryFieldIsBlank) {
    // The last marker needs its explicit length: without it the array would end at the leading
    // zero byte and be empty.
    for (const QByteArray& marker : {QByteArray("tag"), QByteArray("TAg"), QByteArray("XYZ"), QByteArray("\0AG", 3)}) {
        const QString path = audio("untagged.mp3", Block(marker, "Rain", "Band1", "Alb", "1999", "C", char(17)));
        const auto tag = ReadID3Tag(path);
        // A file without a tag is still a successful read, unlike one that is too short: the
        // record carries the three bytes found and blanks for the rest.
        ASSERT_TRUE(tag.has_value());
        EXPECT_EQ(tag->Tag.toLatin1(), marker);
        EXPECT_EQ(tag->Title, Spaces(30));
        EXPECT_EQ(tag->Artist, Spaces(30));
        EXPECT_EQ(tag->Album, Spaces(30));
        EXPECT_EQ(tag->Year, Spaces(4));
        EXPECT_EQ(tag->Comment, Spaces(30));
        EXPECT_EQ(tag->Genre, " ");
        // The blank genre is a space character, hence code 32 and not 0.
        EXPECT_EQ(tag->genreCode(), 32);
    }
}

TEST_F(ID3TagTest, FitCutsAndPadsWithSpaces) {
    // The result has exactly the asked width: 5 letters get 25 spaces, 35 characters lose 5, and
    // width 0 leaves nothing.
    EXPECT_EQ(ID3TagRecord::fit("Hello", 30), "Hello" + Spaces(25));
    EXPECT_EQ(ID3TagRecord::fit(QString(35, 'x'), 30), QString(30, 'x'));
    EXPECT_EQ(ID3TagRecord::fit("", 4), Spaces(4));
    EXPECT_EQ(ID3TagRecord::fit("abc", 0), "");
}

TEST_F(ID3TagTest, WriteCutsLongFieldsAndPadsShortOnesWithSpacesNeverZeros) {
    const QString path = audio("w.mp3");
    ID3TagRecord r;
    r.Tag = "xyz";                            // always written as "TAG"
    r.Title = "0123456789012345678901234567890123X";   // 35 characters: 30 are kept
    r.Artist = "Band";                        // 4 characters, shorter than the field
    r.Album = "";
    r.Year = "19999";
    r.Comment = "c";
    // The largest code one byte can hold; it must reach the file as 0xFF.
    r.setGenreCode(255);
    ASSERT_TRUE(WriteID3Tag(path, r));

    const QByteArray tail = ReadAll(path).right(128);
    // The whole block is compared, so a field of the wrong width shows up as a shift of all that
    // follows. The year "19999" loses its last digit, and the empty album becomes 30 spaces.
    EXPECT_EQ(tail, QByteArray("TAG") + "012345678901234567890123456789" + "Band" + QByteArray(26, ' ') +
                        QByteArray(30, ' ') + "1999" + "c" + QByteArray(29, ' ') + QByteArray(1, '\xff'));

    const auto back = ReadID3Tag(path);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->Title, "012345678901234567890123456789");
    EXPECT_EQ(back->Artist, "Band" + Spaces(26));
    EXPECT_EQ(back->Year, "1999");
    // Getting 255 and not -1 shows that the byte is read as unsigned, even where char is signed.
    EXPECT_EQ(back->genreCode(), 255);
}

TEST_F(ID3TagTest, AppendsToAFileWithoutATagThenOverwritesInPlace) {
    const QByteArray audioBytes(1000, '\x55');
    const QString path = env.writeFile("grow.mp3", audioBytes);

    ID3TagRecord first;
    first.Title = "First";
    ASSERT_TRUE(WriteID3Tag(path, first));
    QByteArray bytes = ReadAll(path);
    ASSERT_EQ(bytes.size(), 1128);
    EXPECT_EQ(bytes.left(1000), audioBytes);
    // The marker sits right behind the 1000 audio bytes and the title follows it at 1003.
    EXPECT_EQ(bytes.mid(1000, 8), "TAGFirst");

    ID3TagRecord second;
    second.Title = "Second";
    ASSERT_TRUE(WriteID3Tag(path, second));
    bytes = ReadAll(path);
    // The second write finds the marker 128 bytes before the end and replaces that block;
    // appending again would give 1256 bytes.
    ASSERT_EQ(bytes.size(), 1128);
    EXPECT_EQ(bytes.left(1000), audioBytes);
    EXPECT_EQ(bytes.mid(1000, 9), "TAGSecond");
    EXPECT_EQ(ReadID3Tag(path)->Title, "Second" + Spaces(24));
}

TEST_F(ID3TagTest, ALowerCaseMarkerIsNoTagSoTheWriteAppends) {
    const QString path = audio("lower.mp3", Block("tag", "old", "", "", "", "", 0));
    ASSERT_TRUE(WriteID3Tag(path, ID3TagRecord{}));
    // The old block stays in place as if it were audio, and the new tag goes behind it.
    EXPECT_EQ(QFileInfo(path).size(), 1000 + 128 + 128);
}

TEST_F(ID3TagTest, AMissingFileIsCreatedHoldingTheTagAlone) {
    const QString path = env.root() + "/new.mp3";
    ID3TagRecord r;
    r.Title = "New";
    ASSERT_TRUE(WriteID3Tag(path, r));
    const QByteArray bytes = ReadAll(path);
    ASSERT_EQ(bytes.size(), 128);
    EXPECT_TRUE(bytes.startsWith("TAGNew   "));
}

TEST_F(ID3TagTest, WritesThatCannotSucceedReturnFalseAndChangeNothing) {
    const QByteArray original = QByteArray(1000, '\x55') + Block("TAG", "Keep", "", "", "", "", 3);
    const QString readOnly = env.writeFile("ro.mp3", original);
    // Read-only for its owner: refused even though this test may run as root.
    ASSERT_TRUE(QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    const QString folder = env.root() + "/a-folder";
    QDir().mkpath(folder);
    const QString inMissingFolder = env.root() + "/no/such/folder/x.mp3";
    const QString fifo = env.root() + "/fifo.mp3";   // opening it would wait for a reader
    ASSERT_EQ(QProcess::execute("mkfifo", {fifo}), 0);

    ID3TagRecord r;
    // A title other than "Keep" makes any write that gets through visible in the comparison below.
    r.Title = "Changed";
    EXPECT_FALSE(WriteID3Tag(readOnly, r));
    EXPECT_FALSE(WriteID3Tag(fifo, r));
    EXPECT_FALSE(WriteID3Tag(folder, r));
    EXPECT_FALSE(WriteID3Tag(inMissingFolder, r));
    EXPECT_FALSE(WriteID3Tag(QString(), r));

    // The contents are compared, not the size, because overwriting a tag in place would leave the
    // size at 1128.
    EXPECT_EQ(ReadAll(readOnly), original);
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_FALSE(QFileInfo::exists(inMissingFolder));
}

TEST_F(ID3TagTest, TextGoesThroughTheCodePageOneByteACharacter) {
    const QString path = audio("cp.mp3");
    ID3TagRecord r;
    r.Title = QString::fromUtf8("Café");
    // A character outside the code page is one "?"; one that takes two UTF-16 units (an
    // emoji) must not move the fields after it.
    r.Artist = QString::fromUtf8("A\u65e5B\U0001F600C");
    r.Album = "After";
    ASSERT_TRUE(WriteID3Tag(path, r));
    const QByteArray tail = ReadAll(path).right(128);
    // In UTF-8 the title would take 5 bytes; here the é is the single byte 0xE9 and the fifth byte
    // is already padding.
    EXPECT_EQ(tail.mid(3, 5), QByteArray("Caf\xe9 "));
    EXPECT_TRUE(tail.mid(33, 30).startsWith("A?B"));
    // The album still starting at 63 proves that the artist filled exactly 30 bytes despite the
    // emoji.
    EXPECT_EQ(tail.mid(63, 6), "After ");

    EXPECT_EQ(ReadID3Tag(path)->Title.left(4), QString::fromUtf8("Café"));
}

TEST_F(ID3TagTest, EveryByteSurvivesAReadAndAWrite) {
    // All 256 byte values, over three tags, in the text fields and the genre byte (0x81,
    // 0x8d, 0x8f, 0x90 and 0x9d are undefined in Windows-1252): a read followed by a
    // write gives back the same 128 bytes.
    for (int start : {0, 125, 250}) {
        QByteArray block("TAG");
        // 125 bytes follow the marker: 30 + 30 + 30 + 4 + 30 + 1. The starts 0 and 125 cover the
        // values 0 to 249; the third block begins at 250, wraps after 255 and ends at 118.
        for (int i = 0; i < 125; ++i) block.append(char((start + i) & 0xff));
        const QString path = audio(QString("bytes-%1.mp3").arg(start), block);
        const auto tag = ReadID3Tag(path);
        ASSERT_TRUE(tag.has_value());
        // Each byte must become one character, the undefined ones too: with start 125 the title
        // holds the bytes 125 to 154, among them 0x81 and 0x8d.
        EXPECT_EQ(tag->Title.size(), 30);
        ASSERT_TRUE(WriteID3Tag(path, *tag));
        EXPECT_EQ(ReadAll(path).right(128), block) << "start " << start;
    }
}

TEST_F(ID3TagTest, GenreCodeOutsideAByteChangesNothing) {
    ID3TagRecord r;
    r.setGenreCode(12);
    // Cut down to a byte, 256 would turn into 0 and -1 into 255; the 12 set before must survive
    // both calls.
    r.setGenreCode(256);
    r.setGenreCode(-1);
    EXPECT_EQ(r.genreCode(), 12);
}

// The tag written on a disk that is full, or whose sync fails. A tag written over an
// old one needs no new room, so even a full disk takes it; a tag that must be added
// (or a new file) does not fit, and the file is left byte for byte as it was. A sync
// that fails undoes the write: the old tag comes back, an added one goes.
TEST_F(ID3TagTest, AFullDiskOrAFailingSyncLeavesTheFileWhole) {
    SmallDisk disk(env.root() + "/disk", 64 * SmallDisk::kBlock, 32);
    if (!disk.mounted()) GTEST_SKIP() << disk.why().toStdString();
    // Audio that fills its last block to the end, so that an added tag needs a new one.
    QByteArray audioBytes(4 * SmallDisk::kBlock - 128, '\x55');
    audioBytes[0] = char(0xff);
    const QByteArray oldTag = Block("TAG", "Old title", "Old artist", "", "1999", "", char(17));
    const struct {
        const char* name;
        QByteArray contents;   // the file before; missing when empty
        bool full, noEntryLeft;
        int syncError;
        bool written;
    } cases[] = {
        {"over the old tag, full disk", audioBytes + oldTag, true, false, 0, true},
        {"added, full disk", audioBytes + QByteArray(128, '\x55'), true, false, 0, false},
        {"a new file, full disk", {}, true, false, 0, false},
        {"a new file, no entry left", {}, false, true, 0, false},
        {"over the old tag, the sync fails", audioBytes + oldTag, false, false, EIO, false},
        {"added, the sync fails", audioBytes + QByteArray(128, '\x55'), false, false, EIO, false},
        {"added, room", audioBytes + QByteArray(128, '\x55'), false, false, 0, true},
    };
    ID3TagRecord tag;
    tag.Title = "New title";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        disk.release();
        const QString path = disk.folder() + "/song.mp3";
        QFile::remove(path);
        if (!c.contents.isEmpty()) {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(c.contents) == c.contents.size());
        }
        if (c.full) {
            ASSERT_TRUE(disk.leaveFree(0));
        }
        if (c.noEntryLeft) {
            ASSERT_TRUE(disk.useAllEntries());
        }
        bool result = false;
        {
            std::optional<FailingSync> failingSync;
            if (c.syncError) failingSync.emplace(c.syncError);
            result = WriteID3Tag(path, tag);
        }
        EXPECT_EQ(result, c.written);
        const QByteArray now = ReadAll(path);
        if (!c.written) {
            EXPECT_TRUE(now == c.contents) << now.size() << " bytes instead of " << c.contents.size();
            EXPECT_EQ(QFileInfo::exists(path), !c.contents.isEmpty());
        } else {
            const qsizetype audioSize = c.contents.endsWith(oldTag) ? c.contents.size() - 128 : c.contents.size();
            EXPECT_EQ(now.size(), audioSize + 128);
            EXPECT_TRUE(now.left(audioSize) == c.contents.left(audioSize)) << "the audio changed";
            EXPECT_TRUE(now.mid(audioSize).startsWith("TAGNew title")) << now.mid(audioSize, 20).constData();
        }
        EXPECT_EQ(disk.entriesBesideFillers(disk.folder()), c.contents.isEmpty() ? QStringList() : QStringList{"song.mp3"});
    }
}

}  // namespace
