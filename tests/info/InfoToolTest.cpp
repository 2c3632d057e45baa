// tindrel-info, run as a program: its JSON for each command, its exit status and its
// messages, and that settag leaves a file alone when the write cannot be completed.

#include "TestEnv.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

namespace {

// Starts the built tool as a child process and judges it from outside, by its exit status, its two
// output streams and the bytes it leaves on disk. A test typically writes a sample file through
// its TestEnv, hands the path to Info and reads the reply with ToolRun::json. Info goes through
// RunProgram, which also starts bash, sox, lame and flac, so those programs must be installed.
// Field and TagBlock build tags by hand, so expected bytes do not depend on the tool's own writer.
// Status 0 stands for an answer, 1 for a file that cannot be read or written, and 2 for a command
// line lacking a known command or a file.
const QString kTool = QStringLiteral(TINDREL_APP_BUILD_DIR "/tindrel-info");

// The exit code stays -1 when the program did not start, ran out of time or crashed, so it cannot
// be mistaken for a status the tool chose.
struct ToolRun {
    int exitCode = -1;
    QByteArray out, err;
    // Output that is not a JSON object gives an empty object here, so a test that expects an empty
    // reply has to look at the raw bytes instead.
    QJsonObject json() const { return QJsonDocument::fromJson(out).object(); }
};

// Runs program with args; env entries of the form NAME=VALUE are added.
ToolRun RunProgram(const QString& program, const QStringList& args, const QStringList& env = {}) {
    QProcess p;
    // The additions go on top of a copy of the current environment, because setProcessEnvironment
    // replaces the whole set and the child would otherwise lose PATH and the rest.
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    // The value is everything behind the first equals sign, so a value may contain further ones:
    // LC_ALL=el_GR.UTF-8 gives the name LC_ALL and the value el_GR.UTF-8.
    for (const QString& kv : env) e.insert(kv.section('=', 0, 0), kv.section('=', 1));
    p.setProcessEnvironment(e);
    p.start(program, args);
    ToolRun r;
    if (!p.waitForStarted(10000) || !p.waitForFinished(60000)) {
        p.kill();
        // Waits for the killed child to be gone before the QProcess is destroyed.
        p.waitForFinished();
        return r;
    }
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    // exitCode() means nothing after a crash, so the exit status is asked first.
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return r;
}

ToolRun Info(const QStringList& args, const QStringList& env = {}) { return RunProgram(kTool, args, env); }

// A file that cannot be opened reads as empty, the same as a file without content.
QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Pads on the right and never cuts: a text longer than width comes back whole and would shift the
// fields behind it. The width counts bytes, so the text must already be in the tag's encoding.
QByteArray Field(const QByteArray& text, int width, char pad) {
    return text + QByteArray(width - int(text.size()), pad);
}

// A 128-byte tag padded with zero bytes, as other tools write it.
QByteArray TagBlock(const QByteArray& title, const QByteArray& artist, char genre) {
    // The widths add up to the full tag: 3 + 30 + 30 + 30 + 4 + 30 + 1 = 128. The genre is one raw
    // byte, not digits.
    return "TAG" + Field(title, 30, '\0') + Field(artist, 30, '\0') + Field("Alb", 30, '\0') + "1999" +
           Field("", 30, '\0') + QByteArray(1, genre);
}

class InfoTool : public ::testing::Test {
protected:
    TestEnv env;
    void SetUp() override { ASSERT_TRUE(QFileInfo(kTool).isExecutable()) << kTool.toStdString(); }
    // The 1000 filler bytes hold no "TAG", so without a tail the file counts as untagged. With a
    // TagBlock as tail it is 1128 bytes long and the tag sits in the last 128, where ID3v1
    // belongs.
    QString audio(const QString& name, const QByteArray& tail = {}) {
        return env.writeFile(name, QByteArray(1000, '\x55') + tail);
    }
};

TEST_F(InfoTool, TagPrintsEveryFieldAtFullWidthWithZeroBytes) {
    const QString path = audio("a.mp3", TagBlock("Rain", "Band1", char(17)));
    const ToolRun r = Info({"tag", path});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // Looks at the raw text, where each zero byte has to appear as a written-out escape; the
    // checks below see only the decoded string.
    EXPECT_TRUE(r.out.contains(R"("Title":"Rain\u0000\u0000)")) << r.out.toStdString();
    const QJsonObject o = r.json();
    EXPECT_EQ(o["Tag"].toString(), "TAG");
    EXPECT_EQ(o["Title"].toString(), QString("Rain") + QString(26, QChar(0)));
    EXPECT_EQ(o["Artist"].toString(), QString("Band1") + QString(25, QChar(0)));
    EXPECT_EQ(o["Album"].toString(), QString("Alb") + QString(27, QChar(0)));
    EXPECT_EQ(o["Year"].toString(), "1999");
    EXPECT_EQ(o["Comment"].toString(), QString(30, QChar(0)));
    // The default of -1 sets a missing or non-numeric genre apart from genre 0.
    EXPECT_EQ(o["Genre"].toInt(-1), 17);
}

// A missing tag is no error. The title still has its full 30 characters, but they are spaces, not
// the zero bytes that TagBlock pads with.
TEST_F(InfoTool, TagOfAFileWithoutATagIsBlank) {
    const ToolRun r = Info({"tag", audio("plain.mp3")});
    ASSERT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.json()["Title"].toString(), QString(30, ' '));
    EXPECT_EQ(r.json()["Genre"].toInt(-1), 32);
}

TEST_F(InfoTool, FilesThatCannotBeReadExitOneWithAMessage) {
    const QString missing = env.root() + "/missing.mp3";
    // 100 bytes cannot hold a 128-byte tag, so this file fails where a longer untagged one gives a
    // blank tag.
    const QString shortFile = env.writeFile("short.mp3", QByteArray(100, 'x'));
    const QStringList commands[] = {
        {"tag", missing}, {"tag", shortFile}, {"tag", env.root()},
        {"details", missing}, {"list", missing}, {"sort", missing},
    };
    for (const QStringList& args : commands) {
        const ToolRun r = Info(args);
        EXPECT_EQ(r.exitCode, 1) << args.join(' ').toStdString();
        EXPECT_FALSE(r.err.isEmpty()) << args.join(' ').toStdString();
        EXPECT_TRUE(r.out.isEmpty()) << args.join(' ').toStdString();
    }
    // A read command must not open the file in a mode that creates it.
    EXPECT_FALSE(QFileInfo::exists(missing));
}

TEST_F(InfoTool, SettagAppendsThenKeepsTheOtherFields) {
    const QString path = audio("s.mp3");
    ToolRun r = Info({"settag", path, "--title", "First Title", "--genre", "17", "--year", "2020"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // The untagged file grows by exactly one tag: 1000 + 128 = 1128.
    EXPECT_EQ(QFileInfo(path).size(), 1128);
    EXPECT_EQ(r.json()["Title"].toString(), "First Title" + QString(19, ' '));

    r = Info({"settag", path, "--artist", "Band1", "--comment", QString(40, 'c')});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // The second call overwrites the tag in place; had it appended another, the size would be
    // 1256.
    EXPECT_EQ(QFileInfo(path).size(), 1128);
    const QByteArray tail = ReadAll(path).right(128);
    // Title, year and genre survive from the first call, the album that was never given is spaces,
    // and the comment of 40 letters is cut to 30.
    EXPECT_EQ(tail, "TAG" + Field("First Title", 30, ' ') + Field("Band1", 30, ' ') + Field("", 30, ' ') + "2020" +
                        QByteArray(30, 'c') + QByteArray(1, char(17)));
    // settag prints the tag as it now stands, in the form the tag command uses.
    EXPECT_EQ(Info({"tag", path}).json(), r.json());
}

// The genre has to fit one byte, so 256 is the first number too large. The other cases are a genre
// that is no number, an unknown option and an option without its value. The comparison at the end
// covers these refusals as well as the read-only one.
TEST_F(InfoTool, SettagRefusesBadArgumentsAndReadOnlyFiles) {
    const QString path = audio("bad.mp3", TagBlock("Keep", "", 0));
    const QByteArray before = ReadAll(path);
    for (const QStringList& args : {QStringList{"settag", path, "--genre", "256"},
                                    QStringList{"settag", path, "--genre", "rock"},
                                    QStringList{"settag", path, "--colour", "red"},
                                    QStringList{"settag", path, "--title"}}) {
        const ToolRun r = Info(args);
        EXPECT_NE(r.exitCode, 0) << args.join(' ').toStdString();
        EXPECT_FALSE(r.err.isEmpty());
    }
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner));
    const ToolRun r = Info({"settag", path, "--title", "Changed"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_FALSE(r.err.isEmpty());
    EXPECT_EQ(ReadAll(path), before);
}

// A write that runs out of room halfway (here the file-size limit, which fails a write
// the way a full disk does) is undone: the file keeps its old bytes, and a file the
// write would have created is not left behind.
TEST_F(InfoTool, SettagThatFailsHalfwayLeavesTheFileAsItWas) {
    // Ignoring XFSZ is inherited through exec, so a write past the limit returns an error to the
    // tool instead of killing it. The limit counts blocks of 1024 bytes, and exec makes the tool's
    // exit status the one that is seen. The word after the script fills $0, so the limit is $1 and
    // shift leaves just the tool's command line.
    const QString script = R"(trap '' XFSZ; ulimit -f "$1"; shift; exec "$@")";
    const QString path = audio("full.mp3");   // 1000 bytes: the tag would end past 1024
    const QByteArray before = ReadAll(path);
    // With one block allowed, 24 of the 128 tag bytes still fit behind the 1000, so the failure
    // comes after the file has already changed.
    ToolRun r = RunProgram("bash", {"-c", script, "bash", "1", kTool, "settag", path, "--title", "X"});
    EXPECT_EQ(r.exitCode, 1) << r.err.toStdString();
    EXPECT_EQ(ReadAll(path), before);

    const QString created = env.root() + "/created.mp3";
    // With a limit of 0 the file can be created but not one byte written to it.
    r = RunProgram("bash", {"-c", script, "bash", "0", kTool, "settag", created, "--title", "X"});
    EXPECT_EQ(r.exitCode, 1) << r.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(created));
}

TEST_F(InfoTool, SettagWritesTextInTheCodePageOfTheLocale) {
    const QString greek = QString::fromUtf8("Ελλάδα");
    const QString path = audio("el.mp3");
    ToolRun r = Info({"settag", path, "--title", greek}, {"LC_ALL=el_GR.UTF-8"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // Skips the three bytes of "TAG". Six letters take six bytes in this code page, where UTF-8
    // would take twelve, and the seventh is the first padding space.
    EXPECT_EQ(ReadAll(path).right(128).mid(3, 7), QByteArray("\xc5\xeb\xeb\xdc\xe4\xe1 "));   // Windows-1253
    EXPECT_EQ(r.json()["Title"].toString(), greek + QString(24, ' '));

    // Elsewhere the code page is Windows-1252, which has no Greek letters.
    r = Info({"settag", path, "--title", greek}, {"LC_ALL=C.UTF-8"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // A letter the code page lacks becomes one question mark, and the command still succeeds.
    EXPECT_EQ(ReadAll(path).right(128).mid(3, 7), QByteArray("?????? "));
}

// The option for Greek changes only the word that stands in for a missing artist. An artist field
// of nothing but zero bytes counts as missing. A file that does not exist still gets a title from
// its name, with only the last extension removed, so the inner dot of Song.Name stays.
TEST_F(InfoTool, TitleInBothLanguagesAndTheFileNameFallback) {
    const QString tagged = audio("t.mp3", TagBlock("Rain", "Band1", 0));
    const QString noArtist = audio("na.mp3", TagBlock("Song", "", 0));
    const QString missing = env.root() + "/Song.Name.mp3";
    struct Case {
        QStringList args;
        QString title;
    } cases[] = {
        {{"title", tagged}, "Band1 - Rain"},
        {{"title", "--greek", tagged}, "Band1 - Rain"},
        {{"title", noArtist}, "NEW - Song"},
        {{"title", "--greek", noArtist}, QString::fromUtf8("Άγνωστος - Song")},
        {{"title", missing}, "Song.Name"},
    };
    for (const Case& c : cases) {
        const ToolRun r = Info(c.args);
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_EQ(r.json(), QJsonObject({{"title", c.title}})) << c.args.join(' ').toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(missing));
}

TEST_F(InfoTool, DetailsOfAFrameHeaderAndNothingUnder256Bytes) {
    // An MPEG-1 Layer III frame header: 0x90 holds bitrate index 9 (128 kbit) and sampling index 0
    // (44100 Hz), and the top two bits of 0x64 are 01, joint stereo.
    QByteArray head("\xff\xfb\x90\x64", 4);
    const QString mp3 = env.writeFile("d.mp3", head + QByteArray(296, '\0'));
    ToolRun r = Info({"details", mp3});
    ASSERT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.json(), QJsonObject({{"size", 300},
                                     {"bitrate", "128Kbit"},
                                     {"frequency", "44Khz"},
                                     {"mode", "jstereo"},
                                     {"line", "128Kbit  44Khz  jstereo"}}));

    // 4 + 251 = 255 bytes, one short of the limit, so even a valid header is not reported.
    r = Info({"details", env.writeFile("short.mp3", head + QByteArray(251, '\0'))});
    ASSERT_EQ(r.exitCode, 0);
    // Compares the text itself, because json() would also give an empty object for output that is
    // not JSON.
    EXPECT_EQ(r.out.trimmed(), "{}");

    // Behind an ID3v2.4 tag of 20 bytes and its footer: the first frame's header.
    const QByteArray tag = QByteArray("ID3\x04\0\x10\0\0\0\x14", 10) + QByteArray(20, 'x') +
                           QByteArray("3DI\x04\0\x10\0\0\0\x14", 10);
    // The tag's size byte, 0x14, counts only the 20 bytes of its body; header and footer add 10
    // each, so the frame starts at offset 40. Stopping at 30 would land on the footer. The size
    // reported is the whole file's: 40 + 4 + 296 = 340.
    r = Info({"details", env.writeFile("v2.mp3", tag + head + QByteArray(296, '\0'))});
    ASSERT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.json().value("line").toString(), "128Kbit  44Khz  jstereo");
    EXPECT_EQ(r.json().value("size").toInt(), 340);
}

TEST_F(InfoTool, ListAndSortPrintTheEntries) {
    const QString list = env.writeFile("l.list", QString::fromUtf8("#EXTM2U\r\n#EXTINF:b song\r\n/m/b.mp3\r\n"
                                                                   "#EXTINF:Ωμέγα\r\n/m/w.mp3\r\n"
                                                                   "#EXTINF:a: song\r\n/m/a.mp3\r\n")
                                                     .toUtf8());
    ToolRun r = Info({"list", list});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // The shown text is all that follows the first colon, so "a: song" keeps its own, and the
    // carriage returns do not end up in the text or the path.
    const QJsonArray loaded{QJsonObject{{"line", "1. b song"}, {"path", "/m/b.mp3"}},
                            QJsonObject{{"line", QString::fromUtf8("2. Ωμέγα")}, {"path", "/m/w.mp3"}},
                            QJsonObject{{"line", "3. a: song"}, {"path", "/m/a.mp3"}}};
    EXPECT_EQ(r.json(), QJsonObject({{"recognised", true}, {"entries", loaded}}));

    r = Info({"sort", list});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // The Greek title comes before the Latin ones, so the order is not that of the Unicode code
    // points. The numbers are given anew after sorting, while each path stays with its title.
    const QJsonArray sorted{QJsonObject{{"line", QString::fromUtf8("1. Ωμέγα")}, {"path", "/m/w.mp3"}},
                            QJsonObject{{"line", "2. a: song"}, {"path", "/m/a.mp3"}},
                            QJsonObject{{"line", "3. b song"}, {"path", "/m/b.mp3"}}};
    EXPECT_EQ(r.json(), QJsonObject({{"recognised", true}, {"entries", sorted}}));
}

TEST_F(InfoTool, ListOfPlsAndOfAnUnrecognisedFile) {
    const QString pls = env.writeFile("p.pls", "[playlist]\nFile1=/m/one.mp3\nTitle1=One\nFile2=/m/two.mp3\n");
    ToolRun r = Info({"list", pls});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // File2 has no title of its own and shows the placeholder instead; the entry is kept.
    const QJsonArray entries{QJsonObject{{"line", "1. One"}, {"path", "/m/one.mp3"}},
                             QJsonObject{{"line", "2. ~~~~"}, {"path", "/m/two.mp3"}}};
    EXPECT_EQ(r.json(), QJsonObject({{"recognised", true}, {"entries", entries}}));

    r = Info({"list", env.writeFile("x.txt", "/m/one.mp3\n/m/two.mp3\n")});
    ASSERT_EQ(r.exitCode, 0);
    // An unrecognised file is an answer, not a failure: status 0 with an empty list.
    EXPECT_EQ(r.json(), QJsonObject({{"recognised", false}, {"entries", QJsonArray()}}));

    // The same lines named as an M3U list are a plain M3U list, one path a line.
    r = Info({"list", env.writeFile("x.m3u", "/m/one.mp3\n/m/two.mp3\n")});
    ASSERT_EQ(r.exitCode, 0);
    // Without titles in the list, the shown text is the file name less its folder and extension.
    const QJsonArray plain{QJsonObject{{"line", "1. one"}, {"path", "/m/one.mp3"}},
                           QJsonObject{{"line", "2. two"}, {"path", "/m/two.mp3"}}};
    EXPECT_EQ(r.json(), QJsonObject({{"recognised", true}, {"entries", plain}}));
}

TEST_F(InfoTool, BadCommandLinesShowTheUsage) {
    // An option on its own does not count as the file that title needs.
    for (const QStringList& args : {QStringList{}, QStringList{"frobnicate"}, QStringList{"tag"},
                                    QStringList{"title", "--greek"}}) {
        const ToolRun r = Info(args);
        EXPECT_EQ(r.exitCode, 2) << args.join(' ').toStdString();
        EXPECT_TRUE(r.err.contains("usage:"));
    }
}

}  // namespace

namespace {

// The richer tags: title and tag of files made by lame and flac. The ID3v1 fields of
// `tag` stay as they are; "Shown" names what the player shows and where it comes from.
TEST_F(InfoTool, TitleAndTagOfRicherTagsWithEachFieldsSource) {
    const QString wav = env.root() + "/tone.wav";
    ASSERT_EQ(RunProgram("sox", {"-n", "-r", "44100", "-c", "2", wav, "synth", "0.3", "sine", "440"}).exitCode, 0);
    const QString longTitle = "A title of more than thirty characters long";
    const QString mp3 = env.root() + "/cut.mp3";
    ASSERT_EQ(RunProgram("lame", {"--quiet", "--add-id3v2", "--tt", longTitle, "--ta", "Band1", "--tn", "4", wav, mp3})
                  .exitCode,
              0);
    ToolRun r = Info({"title", mp3});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.json(), QJsonObject({{"title", "Band1 - " + longTitle}}));

    r = Info({"tag", mp3});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    QJsonObject o = r.json();
    EXPECT_EQ(o["Tag"].toString(), "TAG");
    EXPECT_EQ(o["Title"].toString(), longTitle.left(30));   // the ID3v1 field as it stands
    const QJsonObject shown = o["Shown"].toObject();
    // The title has 43 characters and is cut in ID3v1, so the ID3v2.3 text is shown. The artist
    // fits its 30 bytes and is credited to ID3v1, though the richer tag is there too: the source
    // is chosen field by field.
    EXPECT_EQ(shown["Title"].toObject(), QJsonObject({{"text", longTitle}, {"source", "ID3v2.3"}}));
    EXPECT_EQ(shown["Artist"].toObject(), QJsonObject({{"text", "Band1"}, {"source", "ID3v1"}}));
    EXPECT_EQ(shown["Track"].toObject(), QJsonObject({{"text", "4"}, {"source", "ID3v2.3"}}));
    EXPECT_EQ(o["Rich"].toObject()["Format"].toString(), "ID3v2.3");

    const QString flac = env.root() + "/a.flac";
    ASSERT_EQ(RunProgram("flac", {"-s", "-T", QString::fromUtf8("TITLE=Νύχτα"), "-T", "ALBUM=Night", wav, "-o", flac})
                  .exitCode,
              0);
    r = Info({"title", "--greek", flac});
    EXPECT_EQ(r.json(), QJsonObject({{"title", QString::fromUtf8("Άγνωστος - Νύχτα")}}));
    r = Info({"tag", flac});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    o = r.json();
    EXPECT_EQ(o["Title"].toString(), QString(30, ' '));   // no ID3v1 tag: blank, as before
    EXPECT_EQ(o["Shown"].toObject()["Album"].toObject(),
              QJsonObject({{"text", "Night"}, {"source", "Vorbis comment"}}));
    // A field found nowhere is still present, with both strings empty.
    EXPECT_EQ(o["Shown"].toObject()["Artist"].toObject(), QJsonObject({{"text", ""}, {"source", ""}}));
    r = Info({"details", flac});
    // The bitrate in front depends on how well the encoder packs the tone, so only the end of the
    // line is fixed.
    EXPECT_TRUE(r.json()["line"].toString().endsWith("Kbit  44Khz  stereo")) << r.out.toStdString();
}

}  // namespace
