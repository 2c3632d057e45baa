// The frame details: BitFieldText over every index of the three tables, the details of
// a file from its bytes at offsets 2 and 3, and the 256-byte threshold.

#include "TestEnv.h"
#include "trackinfo/FrameDetails.h"

#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

const QString kBitrates = QString::fromLatin1(kBitrateTable);
const QString kFrequencies = QString::fromLatin1(kFrequencyTable);
const QString kModes = QString::fromLatin1(kModeTable);

TEST(BitFieldText, EveryBitrateIndexIncludingFifteen) {
    const char* expected[16] = {"144", "16",  "32",  "48",  "56",  "64",  "80",  "96",
                                "112", "128", "160", "192", "224", "256", "320", ""};
    for (int index = 0; index < 16; ++index) {
        // The low four bits belong to other fields and must not matter.
        for (int low : {0x0, 0xF}) {
            EXPECT_EQ(BitFieldText(index << 4 | low, 4, 7, 4, kBitrates), expected[index])
                << "index " << index << " low bits " << low;
        }
    }
}

TEST(BitFieldText, EveryFrequencyIndexIncludingTheReservedOne) {
    const char* expected[4] = {"44", "48", "32", "??"};
    for (int index = 0; index < 4; ++index) {
        for (int others : {0x00, 0xF3}) {
            EXPECT_EQ(BitFieldText(index << 2 | others, 2, 3, 3, kFrequencies), expected[index])
                << "index " << index;
        }
    }
}

TEST(BitFieldText, EveryMode) {
    const char* expected[4] = {"stereo", "jstereo", "dualch", "mono"};
    for (int index = 0; index < 4; ++index) {
        for (int others : {0x00, 0x3F})
            EXPECT_EQ(BitFieldText(index << 6 | others, 6, 7, 8, kModes), expected[index]) << "index " << index;
    }
}

TEST(BitFieldText, EntriesAreCutFromTheTableAndTrimmed) {
    struct Case {
        int value, firstBit, lastBit, width;
        const char* table;
        const char* expected;
    } cases[] = {
        {1, 0, 0, 4, "abcdef", "ef"},          // the table ends inside the entry: what remains
        {2, 0, 1, 3, "abcdef", ""},            // the entry starts at the end
        {3, 0, 1, 3, "abcdef", ""},            // and beyond it
        {0, 0, 0, 5, " ab  cd", "ab"},         // blanks on both sides go
        {0b101100, 2, 5, 1, "0123456789ABCDEF", "B"},   // bits 2..5 = 1011
        {0xFF, 0, 7, 1, "x", ""},              // 255 * 1 lies far beyond
        {1, 3, 2, 1, "ab", ""},                // a reversed range picks nothing
        {1, -1, 2, 1, "ab", ""},               // and so do bits outside 0..15
        {1, 0, 16, 1, "ab", ""},
        {1, 0, 0, 0, "ab", ""},                // and a width below 1
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BitFieldText(c.value, c.firstBit, c.lastBit, c.width, QString::fromLatin1(c.table)), c.expected)
            << c.value << " " << c.firstBit << ".." << c.lastBit << " width " << c.width << " in '" << c.table << "'";
    }
}

class FrameDetailsFile : public ::testing::Test {
protected:
    TestEnv env;
    // A file that begins with head and is size bytes long.
    QString file(const QString& name, const QByteArray& head, int size = 1024) {
        QByteArray bytes = head;
        bytes.append(QByteArray(qMax<int>(0, size - int(head.size())), '\0'));
        return env.writeFile(name, bytes.left(size));
    }
};

TEST_F(FrameDetailsFile, DecodesTheBytesAtOffsetsTwoAndThree) {
    struct Case {
        QByteArray head;
        const char *bitrate, *frequency, *mode;
    } cases[] = {
        {QByteArray("\xff\xfb\x90\x64", 4), "128Kbit", "44Khz", "jstereo"},   // MPEG-1 Layer III
        {QByteArray("RIFF"), "56Kbit", "48Khz", "jstereo"},                  // a WAV header is not skipped
        {QByteArray("\xff\xfb\xf0\x00", 4), "Kbit", "44Khz", "stereo"},       // bitrate index 15
        {QByteArray("\xff\xfb\xff\xc0", 4), "Kbit", "??Khz", "mono"},
        {QByteArray("\xff\xfb\x00\x80", 4), "144Kbit", "44Khz", "dualch"},    // bitrate index 0
        {QByteArray("\xff\xfb\x0c\x00", 4), "144Kbit", "??Khz", "stereo"},    // reserved frequency
    };
    for (const Case& c : cases) {
        const auto d = ReadFrameDetails(file("f.bin", c.head));
        ASSERT_TRUE(d.has_value());
        EXPECT_EQ(d->size, 1024);
        EXPECT_EQ(d->bitrate, c.bitrate) << c.head.toHex().toStdString();
        EXPECT_EQ(d->frequency, c.frequency) << c.head.toHex().toStdString();
        EXPECT_EQ(d->mode, c.mode) << c.head.toHex().toStdString();
    }
}

// An ID3v2 header: "ID3", version, revision, flags and the four size bytes as given.
QByteArray Id3v2Header(char version, char flags, const QByteArray& size) {
    return QByteArray("ID3") + version + '\0' + flags + size;
}

TEST_F(FrameDetailsFile, AnId3v2TagInFrontIsSkipped) {
    const QByteArray frame("\xff\xfb\x90\x64", 4);   // 128Kbit 44Khz jstereo
    const QByteArray other("\xff\xfb\xb8\xc4", 4);   // 192Kbit 32Khz mono
    struct Case {
        const char* what;
        QByteArray head;
        const char* line;   // nullptr: no details
    } cases[] = {
        {"v2.3, 20 bytes of frames", Id3v2Header(3, 0, QByteArray("\0\0\0\x14", 4)) + QByteArray(20, 'x') + frame,
         "128Kbit  44Khz  jstereo"},
        {"an empty v2.4 tag", Id3v2Header(4, 0, QByteArray(4, '\0')) + frame, "128Kbit  44Khz  jstereo"},
        // Seven bits a size byte: 01 7F is 255, not 383.
        {"synchsafe size", Id3v2Header(3, 0, QByteArray("\0\0\x01\x7f", 4)) + QByteArray(255, 'x') + frame,
         "128Kbit  44Khz  jstereo"},
        {"v2.4 with a footer", Id3v2Header(4, 0x10, QByteArray("\0\0\0\x08", 4)) + QByteArray(8, 'x') +
                                   QByteArray("3DI\x04\0\x10\0\0\0\x08", 10) + other,
         "192Kbit  32Khz  mono"},
        // Not an ID3v2 header: the file's own bytes 2 and 3, as for any other file.
        {"a size byte with its top bit", Id3v2Header(3, 0, QByteArray("\0\0\0\x80", 4)) + frame,
         "48Kbit  44Khz  stereo"},
        {"version FF", Id3v2Header('\xff', 0, QByteArray(4, '\0')) + frame, "48Kbit  44Khz  mono"},
        {"lower-case id3", QByteArray("id3\x03\0\0\0\0\0\0", 10) + frame, "48Kbit  44Khz  stereo"},
        // The audio's bytes 2 and 3 must lie inside the file (1024 bytes): a tag of 1010
        // bytes leaves them as the last two (zero) bytes; one byte more and they do not.
        {"bytes 2 and 3 are the last", Id3v2Header(3, 0, QByteArray("\0\0\x07\x72", 4)), "144Kbit  44Khz  stereo"},
        {"byte 3 beyond the end", Id3v2Header(3, 0, QByteArray("\0\0\x07\x73", 4)), nullptr},
        {"a tag up to the end", Id3v2Header(3, 0, QByteArray("\0\0\x07\x76", 4)), nullptr},
        {"a tag far beyond the end", Id3v2Header(3, 0, QByteArray("\x7f\x7f\x7f\x7f", 4)), nullptr},
    };
    for (const Case& c : cases) {
        const auto d = ReadFrameDetails(file("v2.mp3", c.head, 1024));
        if (!c.line) {
            EXPECT_FALSE(d.has_value()) << c.what;
            continue;
        }
        ASSERT_TRUE(d.has_value()) << c.what;
        EXPECT_EQ(d->size, 1024) << c.what;
        EXPECT_EQ(d->line(), c.line) << c.what;
    }
}

// Tags one after another are all stepped over, thousands as quickly as one.
TEST_F(FrameDetailsFile, EveryTagInARowIsSkipped) {
    const QByteArray frame("\xff\xfb\x90\x64", 4);   // 128Kbit 44Khz jstereo
    const QByteArray empty = Id3v2Header(3, 0, QByteArray(4, '\0'));
    const QByteArray padded = Id3v2Header(4, 0, QByteArray("\0\0\x20\0", 4)) + QByteArray(4096, '\0');
    const struct {
        const char* what;
        QByteArray head;
    } cases[] = {
        {"two empty tags", empty + empty + frame},
        {"5,000 empty tags", empty.repeated(5000) + frame},
        {"a tag of a block and more, then an empty one", padded + empty + frame},
        {"an empty one, then 40 of a block and more", empty + padded.repeated(40) + frame},
    };
    for (const auto& c : cases) {
        const auto d = ReadFrameDetails(file("stacked.mp3", c.head, int(c.head.size()) + 1024));
        ASSERT_TRUE(d.has_value()) << c.what;
        EXPECT_EQ(d->line(), "128Kbit  44Khz  jstereo") << c.what;
    }
}

TEST_F(FrameDetailsFile, TheSizeRuleCountsTheWholeFileTagIncluded) {
    // 300 bytes of tag and 100 of audio: more than 256 bytes in all, so decoded.
    const QByteArray head = Id3v2Header(3, 0, QByteArray("\0\0\x02\x22", 4)) + QByteArray(290, 'x') +
                            QByteArray("\xff\xfb\x90\x64", 4);
    const auto d = ReadFrameDetails(file("small.mp3", head, 400));
    ASSERT_TRUE(d.has_value());
    EXPECT_EQ(d->line(), "128Kbit  44Khz  jstereo");
}

TEST_F(FrameDetailsFile, TheMainWindowLineJoinsWithTwoSpaces) {
    const auto d = ReadFrameDetails(file("f.mp3", QByteArray("\xff\xfb\x90\x64", 4)));
    ASSERT_TRUE(d.has_value());
    EXPECT_EQ(d->line(), "128Kbit  44Khz  jstereo");
}

TEST_F(FrameDetailsFile, NothingUnder256Bytes) {
    const QByteArray head("\xff\xfb\x90\x64", 4);
    EXPECT_FALSE(ReadFrameDetails(file("255.mp3", head, 255)).has_value());
    EXPECT_FALSE(ReadFrameDetails(file("4.mp3", head, 4)).has_value());
    EXPECT_FALSE(ReadFrameDetails(file("0.mp3", QByteArray(), 0)).has_value());
    const auto d = ReadFrameDetails(file("256.mp3", head, 256));
    ASSERT_TRUE(d.has_value());
    EXPECT_EQ(d->size, 256);
    EXPECT_EQ(d->bitrate, "128Kbit");
}

TEST_F(FrameDetailsFile, NothingForAMissingPathAFolderOrAFifoAndNothingIsCreated) {
    const QString missing = env.root() + "/missing.mp3";
    EXPECT_FALSE(ReadFrameDetails(missing).has_value());
    EXPECT_FALSE(QFileInfo::exists(missing));
    EXPECT_FALSE(ReadFrameDetails(env.root()).has_value());
    EXPECT_FALSE(ReadFrameDetails(QString()).has_value());

    // Opening a FIFO for reading would wait for a writer for ever.
    const QString fifo = env.root() + "/fifo.mp3";
    ASSERT_EQ(QProcess::execute("mkfifo", {fifo}), 0);
    EXPECT_FALSE(ReadFrameDetails(fifo).has_value());
}

TEST_F(FrameDetailsFile, TheSizeComesFromTheFileSystem) {
    const auto d = ReadFrameDetails(file("big.mp3", QByteArray("\xff\xfb\x90\x64", 4), 5'000'000));
    ASSERT_TRUE(d.has_value());
    EXPECT_EQ(d->size, 5'000'000);
}

}  // namespace
