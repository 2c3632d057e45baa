// The richer tags (ID3v2, APE, Vorbis comments, MP4 atoms) over real files made here
// by lame, flac, opusenc, oggenc and ffmpeg: what is shown of each, with ID3v1 first,
// the 30-byte cut, a damaged ID3v2 header, and the details line of each container.

#include "ExternalTools.h"
#include "platform/CodePage.h"
#include "TestEnv.h"
#include "trackinfo/ID3Tag.h"
#include "trackinfo/RichTag.h"
#include "trackinfo/TrackDetails.h"
#include "trackinfo/TrackTags.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <taglib/apetag.h>
#include <taglib/attachedpictureframe.h>
#include <taglib/commentsframe.h>
#include <taglib/fileref.h>
#include <taglib/id3v2tag.h>
#include <taglib/mpegfile.h>
#include <taglib/textidentificationframe.h>
#include <taglib/tpropertymap.h>
#include <taglib/unsynchronizedlyricsframe.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

const QString kGreekTitle = QString::fromUtf8("Βροχή στην πόλη που δεν σταματά ποτέ");   // 36 characters
const QString kGreekArtist = QString::fromUtf8("Μπάντα");

QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A tone encoded by one of the tools with a title, artist, album and track number.
// kind: "v2-lame" (lame --id3v2-only, UTF-16 text), "v24" (ffmpeg, ID3v2.4 in UTF-8),
// "flac", "opus", "ogg", "m4a".
QString MakeTagged(const QString& folder, const QString& kind, const QString& title, const QString& artist,
                   const QString& album, const QString& track) {
    const QString wav = MakeWav(folder, kind + ".wav", 44100);
    if (wav.isEmpty()) return QString();
    ToolResult r;
    QString out;
    if (kind == "v2-lame") {
        out = folder + "/v2.mp3";
        r = RunTool("lame", {"--quiet", "--id3v2-only", "--id3v2-utf16", "--tt", title, "--ta", artist, "--tl", album,
                             "--tn", track, wav, out});
    } else if (kind == "v24") {
        out = folder + "/v24.mp3";
        r = RunTool("ffmpeg", {"-loglevel", "error", "-y", "-i", wav, "-c:a", "libmp3lame", "-id3v2_version", "4",
                               "-write_id3v1", "0", "-metadata", "title=" + title, "-metadata", "artist=" + artist,
                               "-metadata", "album=" + album, "-metadata", "track=" + track, out});
    } else if (kind == "flac") {
        out = folder + "/a.flac";
        r = RunTool("flac", {"-s", "-f", "-T", "TITLE=" + title, "-T", "ARTIST=" + artist, "-T", "ALBUM=" + album,
                             "-T", "TRACKNUMBER=" + track, wav, "-o", out});
    } else if (kind == "opus") {
        out = folder + "/a.opus";
        r = RunTool("opusenc", {"--quiet", "--title", title, "--artist", artist, "--album", album, "--tracknumber",
                                track, wav, out});
    } else if (kind == "ogg") {
        out = folder + "/a.ogg";
        r = RunTool("oggenc", {"-Q", "-t", title, "-a", artist, "-l", album, "-N", track, wav, "-o", out});
    } else if (kind == "m4a") {
        out = folder + "/a.m4a";
        r = RunTool("ffmpeg", {"-loglevel", "error", "-y", "-i", wav, "-c:a", "aac", "-metadata", "title=" + title,
                               "-metadata", "artist=" + artist, "-metadata", "album=" + album, "-metadata",
                               "track=" + track, out});
    }
    return r.exitCode == 0 && QFile::exists(out) ? out : QString();
}

// ffprobe's sampling rate and channels of the first audio stream.
std::pair<int, int> ProbeRateChannels(const QString& path) {
    const ToolResult r = RunTool("ffprobe", {"-v", "error", "-select_streams", "a:0", "-show_entries",
                                             "stream=sample_rate,channels", "-of", "default=noprint_wrappers=1", path});
    int rate = -1, channels = -1;
    for (const QByteArray& line : r.out.split('\n')) {
        const QList<QByteArray> kv = line.trimmed().split('=');
        if (kv.size() != 2) continue;
        if (kv[0] == "sample_rate") rate = kv[1].toInt();
        if (kv[0] == "channels") channels = kv[1].toInt();
    }
    return {rate, channels};
}

struct FormatCase {
    const char* kind;
    const char* source;      // the richer tag's format
    const char* frequency;   // the details line's frequency
};
void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.kind; }

class RichFormats : public ::testing::TestWithParam<FormatCase> {
protected:
    TestEnv env;
};

TEST_P(RichFormats, TitleAlbumTrackAndDetailsComeFromTheFilesOwnTag) {
    const FormatCase& c = GetParam();
    const QString path = MakeTagged(env.root(), c.kind, kGreekTitle, kGreekArtist, "Άλμπουμ", "3/12");
    ASSERT_FALSE(path.isEmpty()) << c.kind;

    const std::optional<RichTag> rich = ReadRichTag(path);
    ASSERT_TRUE(rich.has_value());
    EXPECT_EQ(rich->format, c.source);
    EXPECT_EQ(rich->fields.title, kGreekTitle);
    EXPECT_EQ(rich->fields.artist, kGreekArtist);
    EXPECT_EQ(rich->fields.album, QString::fromUtf8("Άλμπουμ"));
    EXPECT_EQ(rich->fields.track.section('/', 0, 0), "3");

    // No ID3v1 tag: every field is the richer tag's.
    const ShownTags shown = ReadShownTags(path);
    EXPECT_EQ(shown.title.text, kGreekTitle);
    EXPECT_EQ(shown.title.source, c.source);
    EXPECT_EQ(shown.artist.text, kGreekArtist);
    EXPECT_EQ(shown.album.text, QString::fromUtf8("Άλμπουμ"));
    EXPECT_EQ(AlbumLine(shown.album.text, shown.track.text, false), QString::fromUtf8("Album: Άλμπουμ  #3"));

    const std::optional<FrameDetails> d = ReadTrackDetails(path);
    ASSERT_TRUE(d.has_value());
    if (QString(c.kind).startsWith('v')) {
        // MPEG audio behind its ID3v2 tag: the designed frame header reading.
        ASSERT_TRUE(ReadFrameDetails(path).has_value());
        EXPECT_EQ(d->line().toStdString(), ReadFrameDetails(path)->line().toStdString());
        return;
    }
    // The details line of the stream header, checked against ffprobe.
    EXPECT_TRUE(QRegularExpression(R"(^[1-9][0-9]*Kbit  [0-9]+Khz  (mono|stereo)$)").match(d->line()).hasMatch())
        << d->line().toStdString();
    EXPECT_EQ(d->frequency, c.frequency);
    const auto [rate, channels] = ProbeRateChannels(path);
    ASSERT_GT(rate, 0);
    EXPECT_EQ(d->mode, channels == 1 ? "mono" : "stereo");
    EXPECT_EQ(d->size, QFile(path).size());
}

INSTANTIATE_TEST_SUITE_P(Table, RichFormats,
                         ::testing::Values(FormatCase{"v2-lame", "ID3v2.3", "44Khz"},
                                           FormatCase{"v24", "ID3v2.4", "44Khz"},
                                           FormatCase{"flac", "Vorbis comment", "44Khz"},
                                           FormatCase{"opus", "Vorbis comment", "48Khz"},
                                           FormatCase{"ogg", "Vorbis comment", "44Khz"},
                                           FormatCase{"m4a", "MP4", "44Khz"}),
                         [](const ::testing::TestParamInfo<FormatCase>& info) {
                             return QString(info.param.kind).remove('-').toStdString();
                         });

// An ID3v1 record with the given title and artist (the code page's text).
ID3TagRecord V1(const QString& title, const QString& artist, const QString& album = QString()) {
    ID3TagRecord r;
    r.Tag = "TAG";
    r.Title = ID3TagRecord::fit(title, 30);
    r.Artist = ID3TagRecord::fit(artist, 30);
    r.Album = ID3TagRecord::fit(album, 30);
    return r;
}

TEST(ShownTags, Id3v1FirstTheRicherTagWhereItIsMissingBlankOrCut) {
    const QString longTitle = "A title of more than thirty characters long";
    const RichTag rich{"ID3v2.4", {longTitle, "Rich Artist", "Rich Album", "", "", "", "2"}};
    struct Case {
        const char* name;
        std::optional<ID3TagRecord> v1;
        QString title;
        const char* titleSource;
        const char* artist;
        const char* artistSource;
    };
    const Case cases[] = {
        {"no ID3v1 tag", std::nullopt, longTitle, "ID3v2.4", "Rich Artist", "ID3v2.4"},
        {"both disagree: ID3v1 wins", V1("Other Title", "Other Artist"), "Other Title", "ID3v1", "Other Artist",
         "ID3v1"},
        {"blank fields", V1("", "   "), longTitle, "ID3v2.4", "Rich Artist", "ID3v2.4"},
        {"the 30-byte cut", V1(longTitle.left(30), "Rich Artist"), longTitle, "ID3v2.4",
         "Rich Artist", "ID3v1"},
        {"30 characters that are no cut", V1("B title of more than thirty ch", "X"), "B title of more than thirty ch",
         "ID3v1", "X", "ID3v1"},
    };
    for (const Case& c : cases) {
        const ShownTags s = MergeShownTags(c.v1, rich);
        EXPECT_EQ(s.title.text, c.title) << c.name;
        EXPECT_EQ(s.title.source, c.titleSource) << c.name;
        EXPECT_EQ(s.artist.text, c.artist) << c.name;
        EXPECT_EQ(s.artist.source, c.artistSource) << c.name;
        EXPECT_EQ(s.track.text, "2") << c.name;
    }
    // Without a richer tag nothing changes: a blank ID3v1 field stays blank.
    const ShownTags alone = MergeShownTags(V1("", "Band"), std::nullopt);
    EXPECT_EQ(alone.title.text, "");
    EXPECT_EQ(alone.title.source, "");
    EXPECT_EQ(alone.artist.source, "ID3v1");
}

TEST(ShownTags, TheCutIsComparedThroughTheCodePage) {
    // A Greek title in a Windows-1252 ID3v1 field is "?" for each Greek letter (and
    // itself in Windows-1253): the cut of the richer text through the same code page
    // still matches it.
    const QString v1Text = platform::FromAnsi(platform::ToAnsi(kGreekTitle)).left(30);
    ASSERT_EQ(v1Text.size(), 30);
    EXPECT_TRUE(IsId3v1CutOf(v1Text, kGreekTitle));
    EXPECT_FALSE(IsId3v1CutOf(v1Text, kGreekArtist + kGreekTitle));
    // A cut whose 30th character is a blank: the field's trailing blank is padding.
    EXPECT_TRUE(IsId3v1CutOf(QString(29, 'x'), QString(29, 'x') + " and the rest"));
    EXPECT_FALSE(IsId3v1CutOf("Short", "Short"));                 // not longer: no cut
    EXPECT_FALSE(IsId3v1CutOf("Short", "Short but a longer text that goes on"));   // the field is not 30 wide
    EXPECT_TRUE(Id3v1FieldWantsRich(ID3TagRecord::fit("", 30)));
    EXPECT_TRUE(Id3v1FieldWantsRich(ID3TagRecord::fit("123456789012345678901234567890", 30)));
    EXPECT_FALSE(Id3v1FieldWantsRich(ID3TagRecord::fit("Rain", 30)));
    EXPECT_FALSE(Id3v1FieldWantsRich(QString("123456789012345678901234567") + QString(3, QChar(0))));
}

TEST(ShownTags, AlbumLine) {
    EXPECT_EQ(AlbumLine("Best Of", "", false), "Album: Best Of");
    EXPECT_EQ(AlbumLine("  ", "", false), "New Album");
    EXPECT_EQ(AlbumLine("", "", true), QString::fromUtf8("Νέο Album"));
    EXPECT_EQ(AlbumLine("", "7", true), QString::fromUtf8("Νέο Album  #7"));
    EXPECT_EQ(AlbumLine("X", "03/12", false), "Album: X  #3");
    EXPECT_EQ(AlbumLine("X", "side A", false), "Album: X");
    EXPECT_EQ(AlbumLine("X", "0", false), "Album: X");
}

class RichFiles : public ::testing::Test {
protected:
    TestEnv env;
};

TEST_F(RichFiles, BothTagsOfAnMp3FileTheId3v1CutFilledInByTheId3v2Text) {
    const QString longTitle = "A title of more than thirty characters long";
    const QString mp3 = MakeMp3(env.root(), "both.mp3", 128, 44100, "j",
                                {"--add-id3v2", "--tt", longTitle, "--ta", "Band1", "--tl", "Alb"});
    ASSERT_FALSE(mp3.isEmpty());
    const ShownTags s = ReadShownTags(mp3);
    EXPECT_EQ(s.title.text, longTitle);
    EXPECT_EQ(s.title.source, "ID3v2.3");
    EXPECT_EQ(s.artist.text, "Band1");
    EXPECT_EQ(s.artist.source, "ID3v1");
    EXPECT_EQ(s.album.source, "ID3v1");

    // id3v2 -1 gives the ID3v1 tag another title: the two disagree and ID3v1 wins.
    ASSERT_EQ(RunTool("id3v2", {"-1", "-t", "Short v1", "-a", "Band1", mp3}).exitCode, 0);
    EXPECT_EQ(ReadShownTags(mp3).title.text, "Short v1");
    EXPECT_EQ(ReadShownTags(mp3).title.source, "ID3v1");
}

TEST_F(RichFiles, Id3v22AndApeTags) {
    const QString mp3 = MakeMp3(env.root(), "plain.mp3", 128, 44100, "j");
    ASSERT_FALSE(mp3.isEmpty());
    const QByteArray audio = ReadAll(mp3);

    // ID3v2.2 by hand: three-letter frames, UTF-16 text with a byte-order mark.
    const auto frame22 = [](const char* id, const QString& text) {
        QByteArray body("\x01", 1);
        body += QByteArray("\xff\xfe", 2);
        body += QByteArray(reinterpret_cast<const char*>(text.utf16()), int(text.size() * 2));
        const int n = int(body.size());
        return QByteArray(id, 3) + char(n >> 16) + char(n >> 8 & 0xff) + char(n & 0xff) + body;
    };
    const QByteArray frames = frame22("TT2", kGreekTitle) + frame22("TP1", kGreekArtist) + frame22("TAL", "Old");
    const int n = int(frames.size());
    const QByteArray v22 = QByteArray("ID3\x02\0\0", 6) + char(n >> 21 & 0x7f) + char(n >> 14 & 0x7f) +
                           char(n >> 7 & 0x7f) + char(n & 0x7f) + frames;
    const QString p22 = env.writeFile("v22.mp3", v22 + audio);
    const ShownTags s22 = ReadShownTags(p22);
    EXPECT_EQ(s22.title.text, kGreekTitle);
    EXPECT_EQ(s22.title.source, "ID3v2.2");
    EXPECT_EQ(s22.artist.text, kGreekArtist);
    EXPECT_EQ(s22.album.text, "Old");

    // An APE tag at the end (made by TagLib, which other players read it with).
    const QString ape = env.writeFile("ape.mp3", audio);
    {
        TagLib::MPEG::File f(QFile::encodeName(ape).constData(), false);
        f.APETag(true)->setTitle("Ape Title");
        f.APETag(true)->setArtist("Ape Artist");
        ASSERT_TRUE(f.save(TagLib::MPEG::File::APE, TagLib::File::StripNone));
    }
    const ShownTags sa = ReadShownTags(ape);
    EXPECT_EQ(sa.title.text, "Ape Title");
    EXPECT_EQ(sa.title.source, "APE");
    EXPECT_EQ(sa.artist.text, "Ape Artist");
}

TEST_F(RichFiles, ADamagedId3v2HeaderGivesNoTagAndTheDesignedDetails) {
    const QString mp3 = MakeMp3(env.root(), "plain.mp3", 128, 44100, "j");
    ASSERT_FALSE(mp3.isEmpty());
    const QByteArray audio = ReadAll(mp3);
    const QByteArray damaged[] = {
        QByteArray("ID3\x03\0\0\x7f\x7f\x7f\x7f", 10) + "TIT2",                      // size far beyond the end
        QByteArray("ID3\x03\0\0\0\0\x02\0", 10) + QByteArray("TIT2\xff\xff\xff\xff\0\0", 10) +
            QByteArray(246, 'x'),                                                     // a frame larger than its tag
        QByteArray("ID3\x09\0\0\0\0\0\x10", 10) + QByteArray(16, '\xee'),              // an unknown version
    };
    for (const QByteArray& head : damaged) {
        const QString path = env.writeFile("damaged.mp3", head + audio);
        const ShownTags s = ReadShownTags(path);
        EXPECT_EQ(s.title.text, "");
        EXPECT_EQ(s.artist.text, "");
        // Still an MPEG file to the details reading: its details line is the designed one.
        const auto designed = ReadFrameDetails(path);
        const auto shown = ReadTrackDetails(path);
        ASSERT_EQ(designed.has_value(), shown.has_value());
        if (designed) {
            EXPECT_EQ(designed->line(), shown->line());
        }
    }
}

TEST_F(RichFiles, WavKeepsTheDesignedReadingAndAnUnreadableOtherContainerShowsNothing) {
    const QString wav = MakeWav(env.root(), "t.wav", 44100);
    ASSERT_FALSE(wav.isEmpty());
    ASSERT_TRUE(ReadTrackDetails(wav).has_value());
    EXPECT_EQ(ReadTrackDetails(wav)->line(), "56Kbit  48Khz  jstereo");   // the bytes of "RIFF", as designed

    // A FLAC marker with nothing readable after it: no details rather than bits of the
    // header read as an MPEG frame.
    const QString broken = env.writeFile("broken.flac", QByteArray("fLaC") + QByteArray(600, '\x13'));
    EXPECT_TRUE(ReadFrameDetails(broken).has_value());
    EXPECT_FALSE(ReadTrackDetails(broken).has_value());
    EXPECT_FALSE(ReadRichTag(broken).has_value());
    const QString ogg = env.writeFile("broken.ogg", QByteArray("OggS") + QByteArray(600, '\0'));
    EXPECT_FALSE(ReadTrackDetails(ogg).has_value());
    // Unknown bytes keep the designed reading.
    const QString unknown = env.writeFile("x.bin", QByteArray("\xff\xfb\x90\x64", 4) + QByteArray(600, '\0'));
    ASSERT_TRUE(ReadTrackDetails(unknown).has_value());
    EXPECT_EQ(ReadTrackDetails(unknown)->line(), "128Kbit  44Khz  jstereo");
}

TEST_F(RichFiles, NothingForMissingFoldersAndFifos) {
    EXPECT_FALSE(ReadRichTag(env.root() + "/missing.flac").has_value());
    EXPECT_FALSE(QFile::exists(env.root() + "/missing.flac"));
    EXPECT_FALSE(ReadRichTag(env.root()).has_value());
    EXPECT_FALSE(ReadTrackDetails(env.root()).has_value());
    const QString fifo = env.root() + "/fifo.flac";
    ASSERT_EQ(RunTool("mkfifo", {fifo}).exitCode, 0);
    EXPECT_FALSE(ReadRichTag(fifo).has_value());        // returns: the FIFO is never opened
    EXPECT_FALSE(ReadTrackDetails(fifo).has_value());
}

// ffprobe's format tags of a file (keys in lower case; an Ogg or Opus file's are the
// stream's).
QJsonObject ProbeTags(const QString& path) {
    const ToolResult r = RunTool("ffprobe", {"-v", "error", "-show_entries", "format_tags:stream_tags", "-of", "json",
                                             path});
    const QJsonObject o = QJsonDocument::fromJson(r.out).object();
    QJsonObject tags = o["format"].toObject()["tags"].toObject();
    for (const auto& stream : o["streams"].toArray()) {
        const QJsonObject streamTags = stream.toObject()["tags"].toObject();
        for (auto it = streamTags.begin(); it != streamTags.end(); ++it) tags[it.key()] = it.value();
    }
    QJsonObject lower;
    for (auto it = tags.begin(); it != tags.end(); ++it) lower[it.key().toLower()] = it.value();
    return lower;
}

// What the dialog's Save puts into each format: the same fields in the file's own tag,
// read back by TagLib and by ffprobe, with every other frame, field or atom kept.
class TagSave : public ::testing::TestWithParam<FormatCase> {
protected:
    TestEnv env;
};

TEST_P(TagSave, WritesTheFieldsAndKeepsEverythingElse) {
    const FormatCase& c = GetParam();
    const QString path = MakeTagged(env.root(), c.kind, "Old Title", "Old Artist", "Old Album", "5");
    ASSERT_FALSE(path.isEmpty());
    // Frames the dialog never shows: a picture, lyrics, ReplayGain, comments in other
    // languages or with a description, the track number.
    {
        TagLib::FileRef ref(QFile::encodeName(path).constData(), false);
        ASSERT_FALSE(ref.isNull());
        TagLib::PropertyMap props = ref.file()->properties();
        props.replace("REPLAYGAIN_TRACK_GAIN", TagLib::StringList("-6.50 dB"));
        props.replace("LYRICS", TagLib::StringList("la la la"));
        ref.file()->setProperties(props);
        if (auto* mpeg = dynamic_cast<TagLib::MPEG::File*>(ref.file())) {
            auto* pic = new TagLib::ID3v2::AttachedPictureFrame;
            pic->setMimeType("image/png");
            pic->setPicture(TagLib::ByteVector("\x89PNG fake picture", 18));
            mpeg->ID3v2Tag()->addFrame(pic);
            auto* other = new TagLib::ID3v2::CommentsFrame(TagLib::String::UTF8);
            other->setLanguage("deu");
            other->setDescription("Notiz");
            other->setText("Deutscher Kommentar");
            mpeg->ID3v2Tag()->addFrame(other);
        }
        ASSERT_TRUE(ref.save());
    }
    const bool mpeg = QString(c.kind).startsWith('v');
    const auto propertiesOf = [&path] {
        TagLib::FileRef ref(QFile::encodeName(path).constData(), false);
        return ref.isNull() ? TagLib::PropertyMap() : ref.file()->properties();
    };
    const TagLib::PropertyMap before = propertiesOf();
    ASSERT_EQ(before["LYRICS"].toString(), "la la la");
    const QString formatBefore = ReadRichTag(path)->format;
    ID3TagRecord v1 = V1("New Title", "New Artist", "New Album");
    v1.Year = "2024";
    const RichTagFields fields{kGreekTitle, kGreekArtist, "New Album", "2024", "A comment", "Jazz", {}};
    ASSERT_TRUE(SaveTrackTags(path, v1, fields));

    const std::optional<RichTag> rich = ReadRichTag(path);
    ASSERT_TRUE(rich.has_value());
    EXPECT_EQ(rich->format, formatBefore);   // an ID3v2 tag keeps its version
    EXPECT_EQ(rich->fields.title, kGreekTitle);
    EXPECT_EQ(rich->fields.artist, kGreekArtist);
    EXPECT_EQ(rich->fields.album, "New Album");
    EXPECT_EQ(rich->fields.year, "2024");
    EXPECT_EQ(rich->fields.comment, "A comment");
    EXPECT_EQ(rich->fields.genre, "Jazz");
    EXPECT_EQ(rich->fields.track.section('/', 0, 0), "5");
    // An MP3 file has its ID3v1 tag too; the others get none.
    const std::optional<ID3TagRecord> tag = ReadID3Tag(path);
    ASSERT_TRUE(tag.has_value());
    EXPECT_EQ(tag->Tag == "TAG", mpeg);
    if (mpeg) {
        EXPECT_EQ(tag->Title, ID3TagRecord::fit("New Title", 30));
    }

    TagLib::FileRef ref(QFile::encodeName(path).constData(), false);
    ASSERT_FALSE(ref.isNull());
    // Every field but those edited is as it was (ReplayGain where the format keeps it).
    const TagLib::PropertyMap after = ref.file()->properties();
    const QStringList edited{"TITLE", "ARTIST", "ALBUM", "DATE", "COMMENT", "GENRE", "DESCRIPTION"};
    for (const auto& [key, values] : before) {
        if (edited.contains(QString::fromStdWString(key.toWString()))) continue;
        EXPECT_TRUE(after.contains(key)) << key.to8Bit(true);
        if (after.contains(key)) {
            EXPECT_EQ(after[key], values) << key.to8Bit(true);
        }
    }
    EXPECT_EQ(after["LYRICS"].toString(), "la la la");
    if (auto* m = dynamic_cast<TagLib::MPEG::File*>(ref.file())) {
        EXPECT_EQ(m->ID3v2Tag()->frameList("APIC").size(), 1u);
        bool german = false;
        for (auto* f : m->ID3v2Tag()->frameList("COMM"))
            if (auto* cf = dynamic_cast<TagLib::ID3v2::CommentsFrame*>(f))
                german = german || (cf->language() == "deu" && cf->text() == "Deutscher Kommentar");
        EXPECT_TRUE(german);
    }

    const QJsonObject probed = ProbeTags(path);
    EXPECT_EQ(probed["title"].toString(), kGreekTitle) << QJsonDocument(probed).toJson().toStdString();
    EXPECT_EQ(probed["artist"].toString(), kGreekArtist);
    EXPECT_EQ(probed["album"].toString(), "New Album");
    EXPECT_EQ(probed["genre"].toString(), "Jazz");
    // The file still plays: its stream is read by ffprobe as before.
    EXPECT_GT(ProbeRateChannels(path).first, 0);
}

INSTANTIATE_TEST_SUITE_P(Table, TagSave,
                         ::testing::Values(FormatCase{"v2-lame", "ID3v2.3", ""}, FormatCase{"v24", "ID3v2.4", ""},
                                           FormatCase{"flac", "Vorbis comment", ""},
                                           FormatCase{"opus", "Vorbis comment", ""},
                                           FormatCase{"ogg", "Vorbis comment", ""}, FormatCase{"m4a", "MP4", ""}),
                         [](const ::testing::TestParamInfo<FormatCase>& info) {
                             return QString(info.param.kind).remove('-').toStdString();
                         });

TEST_F(RichFiles, ASaveThatCannotBeWrittenLeavesTheFileByteForByte) {
    const QString flac = MakeTagged(env.root(), "flac", "T", "A", "B", "1");
    const QString mp3 = MakeTagged(env.root(), "v2-lame", "T", "A", "B", "1");
    ASSERT_FALSE(flac.isEmpty());
    ASSERT_FALSE(mp3.isEmpty());
    const RichTagFields fields{"X", "Y", "Z", "", "", "", {}};
    for (const QString& path : {flac, mp3}) {
        const QByteArray before = ReadAll(path);
        ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
        EXPECT_FALSE(SaveTrackTags(path, V1("X", "Y"), fields)) << path.toStdString();
        EXPECT_EQ(ReadAll(path), before) << path.toStdString();
        EXPECT_EQ(WriteRichTag(path, fields), RichWrite::Failed);
        EXPECT_EQ(ReadAll(path), before) << path.toStdString();
    }
    // A FLAC marker with nothing readable after it: the write fails, nothing changes.
    const QByteArray broken = QByteArray("fLaC") + QByteArray(600, '\x13');
    const QString b = env.writeFile("broken.flac", broken);
    EXPECT_FALSE(SaveTrackTags(b, V1("X", "Y"), fields));
    EXPECT_EQ(ReadAll(b), broken);
}

// An MP3 file whose ID3v2 title frame is damaged (a UTF-16 text with a broken byte-order
// mark, found by the fuzz target): TagLib saves it in a form whose title does not read
// back, so the save counts as failed and the file stays as it was.
TEST_F(RichFiles, ASaveThatDoesNotReadBackIsAFailure) {
    const QByteArray damaged = QByteArray::fromHex(
        "49443303000000000070545353450000002f0000004c414d45203634626974732076657273696f6e20332e3130302028"
        "687474703a2f2f6c616d652e73662e6e657429544954320000000b000053fffe0100650065006400545045310000000b"
        "000001fffe420061046e006400554c454e000000030000003530ffe318c4000b2b15336592b5a8e89450495959134aa1"
        "9450b26850c0a79b0b815f89bfff8a4c414d45332e313030fa59ffe318c40b0e80ded4019830014d6955273b86e530a8"
        "d3b52905d130ac32f01e97a469e1424a608909235556d04e639ffa922926290cffe318c40c0070545353450000002f00"
        "00004c414d45203634626974730c28c65c01c90801b4a8a49632442a207665");
    QByteArray bytes = damaged;
    RichTagFields fields = ReadRichTagBytes(bytes).value_or(RichTag{}).fields;
    fields.title = "Fuzzed Title";
    EXPECT_EQ(EditRichTagBytes(bytes, fields), RichWrite::Failed);
    EXPECT_EQ(bytes, damaged);
    const QString path = env.writeFile("damaged.mp3", damaged);
    EXPECT_FALSE(SaveTrackTags(path, V1("Fuzzed Title", ""), fields));
    EXPECT_EQ(ReadAll(path), damaged);
}

// An MP3 file whose ID3v2 tag claims more than the file holds (found by the fuzz
// target): the save in memory replaces a span that runs past the end of the bytes.
// TagLib's memory stream moved a negative length there; the edit now either fails or
// gives bytes whose tag reads back with the new title.
TEST_F(RichFiles, ATagClaimingMoreThanTheFileIsEditedInMemoryWithoutHarm) {
    const QByteArray damaged = QByteArray::fromHex(
        "49443303000000000070545353450000002f0000004c414d45203634626974732076657273696f6e20332e3130302028"
        "687474703a2f2f6c616d652e73662e6e657429544954310000000b000001fffe5300650065006400545045310000000b"
        "0000ffffffffffffffffffffffffffffffffffff01ff");
    QByteArray bytes = damaged;
    RichTagFields fields = ReadRichTagBytes(bytes).value_or(RichTag{}).fields;
    fields.title = "Fuzzed Title";
    const RichWrite result = EditRichTagBytes(bytes, fields);
    if (result == RichWrite::Written)
        EXPECT_EQ(ReadRichTagBytes(bytes).value_or(RichTag{}).fields.title, QString("Fuzzed Title"));
    else
        EXPECT_EQ(bytes, damaged);
}

// An M4A file whose chunk offset table claims more entries than its box holds (found
// by the fuzz target: TagLib's save walks the claimed count, minutes for a few bytes) is
// not written; the same file with its true count is.
TEST_F(RichFiles, AnMp4ChunkTableLongerThanItsBoxIsNotWritten) {
    const QString m4a = MakeTagged(env.root(), "m4a", "Title", "Artist", "Album", "1");
    ASSERT_FALSE(m4a.isEmpty());
    const QByteArray good = ReadAll(m4a);
    const qsizetype stco = good.indexOf("stco");
    ASSERT_GT(stco, 0) << "ffmpeg wrote no 32-bit chunk offset table";
    QByteArray damaged = good;
    // "stco", version and flags (4 bytes), then the entry count.
    damaged[stco + 8] = char(0x7f);
    damaged[stco + 9] = damaged[stco + 10] = damaged[stco + 11] = char(0xff);
    RichTagFields fields = ReadRichTagBytes(good).value_or(RichTag{}).fields;
    fields.title = "Edited";
    QByteArray bytes = damaged;
    EXPECT_EQ(EditRichTagBytes(bytes, fields), RichWrite::Failed);
    EXPECT_EQ(bytes, damaged);
    bytes = good;
    EXPECT_EQ(EditRichTagBytes(bytes, fields), RichWrite::Written);
    EXPECT_EQ(ReadRichTagBytes(bytes).value_or(RichTag{}).fields.title, QString("Edited"));
}

// A WAV file keeps the designed ID3v1 tag, and its INFO chunk gets the same fields.
TEST_F(RichFiles, AWavFileGetsItsId3v1TagAndItsInfoChunk) {
    const QString wav = MakeWav(env.root(), "plain.wav", 44100);
    ASSERT_FALSE(wav.isEmpty());
    const QString tagged = env.root() + "/info.wav";
    ASSERT_EQ(RunTool("ffmpeg", {"-loglevel", "error", "-i", wav, "-metadata", "title=Info Title", "-metadata",
                                 "artist=Info Artist", tagged})
                  .exitCode,
              0);
    EXPECT_TRUE(HasId3v1Tagging(tagged));
    ASSERT_TRUE(ReadRichTag(tagged).has_value());
    EXPECT_EQ(ReadRichTag(tagged)->format, "RIFF INFO");
    EXPECT_EQ(ReadShownTags(tagged).title.text, "Info Title");
    ASSERT_TRUE(SaveTrackTags(tagged, V1("New Title", "Info Artist"),
                              RichTagFields{"New Title", "Info Artist", "", "", "", "", {}}));
    EXPECT_EQ(ReadID3Tag(tagged)->Tag, "TAG");
    EXPECT_EQ(ReadRichTag(tagged)->fields.title, "New Title");
    EXPECT_EQ(ProbeTags(tagged)["title"].toString(), "New Title");
    // Still the designed details reading.
    EXPECT_EQ(ReadTrackDetails(tagged)->line(), "56Kbit  48Khz  jstereo");
}

TEST_F(RichFiles, AnMp3FileWithoutARicherTagGetsTheDesignedId3v1WriteOnly) {
    const QString mp3 = MakeMp3(env.root(), "plain.mp3", 128, 44100, "j");
    ASSERT_FALSE(mp3.isEmpty());
    const QByteArray before = ReadAll(mp3);
    ASSERT_TRUE(SaveTrackTags(mp3, V1("Only", "Id3v1"), RichTagFields{"Only", "Id3v1", "", "", "", "", {}}));
    const QByteArray after = ReadAll(mp3);
    ASSERT_EQ(after.size(), before.size() + 128);
    EXPECT_EQ(after.left(before.size()), before);   // appended, nothing else changed
    EXPECT_FALSE(ReadRichTag(mp3).has_value());     // no ID3v2 tag added
}

}  // namespace
