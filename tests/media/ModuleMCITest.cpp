// ModuleMCI against a recording device: the exact bytes of every command, the fixed
// buffers, the reply parsing and the write-back of MCI_Play. The path cases are also
// read back through the device's own command grammar, so the quoting and the parser
// cannot drift apart.

#include "media/ModuleMCI.h"
#include "platform/MciCommand.h"

#include <QString>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

// Runs the MCI_ functions against an in-memory backend, so that both what they send and how they
// read replies can be checked without playing anything. The fixture installs a new RecordingDevice
// before each test and removes it afterwards. A test fills the table of answers, calls a function,
// then looks at the returned value, the log of Sent entries, or both. Answers and log last for the
// whole test, so the log is cleared where earlier calls would spoil a count.
struct Sent {
    std::string command;
    bool hasReply;
    unsigned replyLength;
};

// Records what it is sent and answers from a table of replies keyed by the command
// (trailing padding removed). A command without an entry succeeds with no reply.
class RecordingDevice final : public MciBackend {
public:
    struct Answer {
        // With a code other than 0 the reply is not delivered: the caller's buffer stays as it
        // was.
        uint32_t code = 0;
        std::string reply;
        char fillRest = '\0';   // written over the rest of the buffer, last byte included
    };
    std::vector<Sent> sent;
    std::map<std::string, Answer> answers;
    std::vector<std::string> shortPathAsked;
    // While false, shortPathName answers 0 for whatever path it is asked about.
    bool pathsExist = true;
    bool haveErrorTexts = true;

    uint32_t sendString(const char* command, char* reply, unsigned replyLength) override {
        // Logged before the lookup and with its padding, so failing and unanswered commands show
        // up too, byte for byte.
        sent.push_back({command, reply != nullptr, replyLength});
        std::string key = command;
        while (!key.empty() && key.back() == ' ') key.pop_back();
        const auto it = answers.find(key);
        // The reply buffer is not touched here, so the caller finds in it whatever it held before
        // the call.
        if (it == answers.end()) return 0;
        if (reply && replyLength > 0 && it->second.code == 0) {
            if (it->second.fillRest != '\0') std::memset(reply, it->second.fillRest, replyLength);
            // One byte is kept free for the terminator: a 128-byte buffer takes at most 127
            // characters of the reply.
            const size_t n = std::min<size_t>(it->second.reply.size(), replyLength - 1);
            std::memcpy(reply, it->second.reply.data(), n);
            // With a filler no terminator is written at all, and the caller has to find the end of
            // the reply itself.
            if (it->second.fillRest == '\0') reply[n] = '\0';
        }
        return it->second.code;
    }
    bool errorString(uint32_t code, char* text, unsigned length) override {
        if (!haveErrorTexts) return false;
        std::snprintf(text, length, "device error %u", code);
        return true;
    }
    unsigned shortPathName(const char* longPath, char* shortPath, unsigned length) override {
        shortPathAsked.emplace_back(longPath);
        if (!pathsExist) return 0;
        const size_t n = std::strlen(longPath);
        // Too small a buffer gives the size needed, terminator included; success gives the length
        // without it. A path of 10 characters returns 11 for a 10-byte buffer and 10 for an
        // 11-byte one, so a result below the buffer length means the path was copied.
        if (n + 1 > length) return unsigned(n + 1);
        std::memcpy(shortPath, longPath, n + 1);
        return unsigned(n);
    }

    void answer(const std::string& command, const std::string& reply, uint32_t code = 0, char fillRest = '\0') {
        // Replaces an earlier answer to the same command, which lets a test change the reply
        // midway. The command must be given without trailing blanks, because sendString strips
        // them before it looks the key up.
        answers[command] = {code, reply, fillRest};
    }
    std::vector<std::string> commands() const {
        std::vector<std::string> out;
        for (const Sent& s : sent) out.push_back(s.command);
        return out;
    }
};

// The expected commands and answer keys spell this alias out, so changing it here means changing
// them as well.
const QString A = QStringLiteral("ToTrexonTragoydi");

class ModuleMCITest : public ::testing::Test {
protected:
    RecordingDevice device;
    void SetUp() override { SetMciBackend(&device); }
    // Runs before the fixture and its device are destroyed, so the backend is not left pointing at
    // a dead object.
    void TearDown() override { SetMciBackend(nullptr); }
};

std::string Padded(const std::string& command, size_t length) {
    // The command must not be longer than length: the unsigned subtraction would wrap and the
    // string constructor throw.
    return command + std::string(length - command.size(), ' ');
}

// --- the command strings of every function ----------------------------------------

struct CommandCase {
    const char* name;
    std::function<void()> call;
    // In the order of sending; a function that asks the device something first has several
    // entries.
    std::vector<Sent> expected;
};

TEST_F(ModuleMCITest, EveryFunctionSendsItsCommandStrings) {
    const std::string openCmd =
        "open \"/music/a.mp3\" type MPEGVideo Alias ToTrexonTragoydi parent 1234 Style 1073741824";
    // Open is padded with blanks to 255 characters and play to 128; the others go out at their own
    // length. Queries pass a 128-byte reply buffer, the rest pass none. MCI_Play writes to its
    // bounds, hence the local strings. With both empty it asks for the length and plays from 0 to
    // it, and the length in ms ends by switching the format back to frames.
    const std::vector<CommandCase> cases = {
        {"open", [] { MCI_Open(1234, A, "/music/a.mp3", "MPEGVideo"); }, {{Padded(openCmd, 255), false, 0}}},
        {"play", [] { QString f = "100", t = "200"; MCI_Play(A, f, t); },
         {{Padded("play ToTrexonTragoydi from 100 to 200", 128), false, 0}}},
        {"play to the end",
         [] { QString f = "", t = ""; MCI_Play(A, f, t); },
         {{"set ToTrexonTragoydi time format frames", false, 0},
          {"status ToTrexonTragoydi length", true, 128},
          {Padded("play ToTrexonTragoydi from 0 to 5000", 128), false, 0}}},
        {"pause", [] { MCI_Pause(A); }, {{"Pause ToTrexonTragoydi", false, 0}}},
        {"resume", [] { MCI_Resume(A); }, {{"Resume ToTrexonTragoydi", false, 0}}},
        {"close", [] { MCI_Close(A); }, {{"Close ToTrexonTragoydi", false, 0}}},
        {"mode", [] { MCI_StatusMode(A); }, {{"status ToTrexonTragoydi mode", true, 128}}},
        {"position", [] { MCI_Position(A); }, {{"status ToTrexonTragoydi position", true, 128}}},
        {"length",
         [] { MCI_Length(A); },
         {{"set ToTrexonTragoydi time format frames", false, 0}, {"status ToTrexonTragoydi length", true, 128}}},
        {"length in ms",
         [] { MCI_LengthMs(A); },
         {{"set ToTrexonTragoydi time format ms", false, 0},
          {"status ToTrexonTragoydi length", true, 128},
          {"set ToTrexonTragoydi time format frames", false, 0}}},
        {"video size", [] { MCI_VideoSize(A, "cx"); }, {{"Where ToTrexonTragoydi destination", true, 128}}},
        {"at end",
         [] { int32_t cache = 0; MCI_IsAtEnd(A, cache); },
         {{"set ToTrexonTragoydi time format frames", false, 0},
          {"status ToTrexonTragoydi length", true, 128},
          {"status ToTrexonTragoydi position", true, 128}}},
    };
    // Needed by the rows that depend on a length: "play to the end" gets its 5000 from this
    // answer.
    device.answer("status ToTrexonTragoydi length", "5000");
    for (const CommandCase& c : cases) {
        SCOPED_TRACE(c.name);
        device.sent.clear();
        c.call();
        // Fatal, because the loop below indexes both lists by the expected count.
        ASSERT_EQ(device.sent.size(), c.expected.size());
        for (size_t i = 0; i < c.expected.size(); ++i) {
            EXPECT_EQ(device.sent[i].command, c.expected[i].command);
            EXPECT_EQ(device.sent[i].hasReply, c.expected[i].hasReply);
            EXPECT_EQ(device.sent[i].replyLength, c.expected[i].replyLength);
        }
    }
}

TEST_F(ModuleMCITest, CommandsGiveSuccessOrTheDeviceErrorText) {
    EXPECT_EQ(MCI_Pause(A), "Success");
    device.answer("Pause ToTrexonTragoydi", "", 263);
    EXPECT_EQ(MCI_Pause(A), "device error 263");
    device.answer("Close ToTrexonTragoydi", "", 260);
    // With no text to be had for the code, the result must still be something that cannot be taken
    // for success; its wording is left open.
    device.haveErrorTexts = false;
    const QString text = MCI_Close(A);
    EXPECT_FALSE(text.isEmpty());
    EXPECT_NE(text, "Success");
}

// --- fixed buffers ----------------------------------------------------------------

TEST_F(ModuleMCITest, PlayCommandIsCutAt128Characters) {
    // Both bounds are given, so no length is asked for and play is the one command sent.
    QString from = "1", to = QString(200, '9');
    MCI_Play(A, from, to);
    ASSERT_EQ(device.sent.size(), 1u);
    // The part before the nines is 32 characters, so 96 of the 200 nines survive the cut at 128.
    const std::string full = "play ToTrexonTragoydi from 1 to " + std::string(200, '9');
    EXPECT_EQ(device.sent[0].command, full.substr(0, 128));
}

TEST_F(ModuleMCITest, LongOpenCommandIsSentWholeNotCut) {
    // A path that makes the command longer than its 255-character buffer: cutting it
    // would drop the alias, so it goes whole.
    const QString path = "/music/" + QString(300, 'x') + ".mp3";
    MCI_Open(7, A, path, "MPEGVideo");
    ASSERT_EQ(device.sent.size(), 1u);
    // The path alone has 7 + 300 + 4 = 311 characters, already past 255, so the command must also
    // come without padding.
    EXPECT_EQ(device.sent[0].command, "open \"" + path.toStdString() +
                                          "\" type MPEGVideo Alias ToTrexonTragoydi parent 7 Style 1073741824");
}

// --- paths ------------------------------------------------------------------------

struct PathCase {
    const char* name;
    QString path;
    std::string quoted;   // as it must stand in the command
};

TEST_F(ModuleMCITest, EveryPathBecomesOneQuotedName) {
    // A quote inside the path is doubled and the whole is then enclosed in quotes, which is why a
    // path that itself starts with a quote begins with three. Undoubled, the "quote then words"
    // path would end at /m/a and hand the device an alias B.
    const std::vector<PathCase> cases = {
        {"blanks", "/m/my song.mp3", "\"/m/my song.mp3\""},
        {"quote", "/m/a\"b.mp3", "\"/m/a\"\"b.mp3\""},
        {"quotes at the ends", "\"/m/x.mp3\"", "\"\"\"/m/x.mp3\"\"\""},
        {"MCI words", "/m/x alias B type waveaudio to 5.mp3", "\"/m/x alias B type waveaudio to 5.mp3\""},
        {"quote then words", "/m/a\" Alias B \".mp3", "\"/m/a\"\" Alias B \"\".mp3\""},
        {"line break", "/m/a\nplay B.mp3", "\"/m/a\nplay B.mp3\""},
        {"non-ASCII", QString::fromUtf8("/m/Τραγούδι ένα.mp3"), "\"/m/Τραγούδι ένα.mp3\""},
    };
    for (const PathCase& c : cases) {
        SCOPED_TRACE(c.name);
        device.sent.clear();
        device.shortPathAsked.clear();
        MCI_Open(0, A, c.path, "MPEGVideo");
        ASSERT_EQ(device.sent.size(), 1u);
        const std::string& cmd = device.sent[0].command;
        // The short-path mapping saw the path in the file-system encoding.
        ASSERT_EQ(device.shortPathAsked.size(), 1u);
        EXPECT_EQ(device.shortPathAsked[0], c.path.toUtf8().toStdString());
        // The 5 is the length of "open " with its blank; the quoted name must follow directly.
        EXPECT_EQ(cmd.substr(0, 5 + c.quoted.size()), "open " + c.quoted);

        // The device reads back exactly this file, this type and this alias.
        const platform::MciParseResult parsed = platform::ParseMciCommand(cmd);
        // Parses the command with its padding still on, just as the device received it.
        ASSERT_EQ(parsed.error, 0u);
        EXPECT_EQ(parsed.command.verb, platform::MciVerb::Open);
        EXPECT_EQ(parsed.command.path, c.path.toUtf8().toStdString());
        EXPECT_EQ(parsed.command.deviceType, "MPEGVideo");
        EXPECT_EQ(parsed.command.alias, "ToTrexonTragoydi");
    }
}

TEST_F(ModuleMCITest, MissingPathOpensTheEmptyName) {
    // A NUL inside the name would cut it short to another file's name.
    MCI_Open(0, A, QString::fromLatin1("/m/a.mp3\0.txt", 14), "MPEGVideo");
    // Paths still existed for the call above, so it was the NUL alone that emptied its name; from
    // here on the failed lookup does it.
    device.pathsExist = false;
    MCI_Open(0, A, "/nowhere/x.mp3", "MPEGVideo");
    ASSERT_EQ(device.sent.size(), 2u);
    // The open is sent all the same, with type and alias in place; 33 characters reach just into
    // the alias.
    for (const Sent& s : device.sent) EXPECT_EQ(s.command.substr(0, 33), "open \"\" type MPEGVideo Alias ToTr");
}

// --- replies ----------------------------------------------------------------------

TEST_F(ModuleMCITest, ModeWordEndsAtTheBufferFiller) {
    const std::string q = "status ToTrexonTragoydi mode";
    device.answer(q, "playing");
    EXPECT_EQ(MCI_StatusMode(A), "playing");
    device.answer(q, "not ready");
    // A blank does not end the mode: the reply is more than its first word.
    EXPECT_EQ(MCI_StatusMode(A), "not ready");
    // A device that fills the whole buffer: its last byte is the terminator.
    device.answer(q, "paused", 0, '#');
    // The buffer holds "paused" and then 122 filler characters (128 - 6), none of which may show
    // in the result.
    EXPECT_EQ(MCI_StatusMode(A), "paused");
    device.answer(q, "", 263);
    // A failed query gives this fixed word, not the device's error text.
    EXPECT_EQ(MCI_StatusMode(A), "ERROR");
}

TEST_F(ModuleMCITest, NumericRepliesReadTheLeadingNumberHalvesToEven) {
    // Halves go to the even neighbour: 12.5 gives 12, 13.5 gives 14, -1.5 gives -2. Text after the
    // number is ignored, and an exponent without digits is dropped, so "1e" is 1. A reply without
    // a number is 0, while a number beyond 32 bits, such as 2147483648, is -1. The lowest value is
    // written as a subtraction because 2147483648 does not fit an int literal.
    const struct {
        std::string reply;
        int32_t expected;
    } cases[] = {
        {"5000", 5000},      {"   42", 42},       {"\t 8", 8},           {"12.5", 12},
        {"13.5", 14},        {"2.5", 2},          {"3.4999", 3},         {"-0.5", 0},
        {"-1.5", -2},        {"7 frames", 7},     {"7abc", 7},           {"1e3", 1000},
        {"+15", 15},         {".5", 0},           {"5.", 5},             {"1e", 1},           {"", 0},               {"abc", 0},
        {"2147483647", 2147483647},               {"2147483648", -1},    {"-2147483648", -2147483647 - 1},
        {"1e300", -1},       {"1e-400", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        device.answer("status ToTrexonTragoydi position", c.reply);
        EXPECT_EQ(MCI_Position(A), c.expected);
    }
    // Both length functions round as the position does: the half goes down to the even 1234.
    device.answer("status ToTrexonTragoydi length", "1234.5");
    EXPECT_EQ(MCI_Length(A), 1234);
    EXPECT_EQ(MCI_LengthMs(A), 1234);
}

TEST_F(ModuleMCITest, FailedQueriesGiveMinusOne) {
    device.answer("status ToTrexonTragoydi position", "", 263);
    device.answer("status ToTrexonTragoydi length", "", 263);
    EXPECT_EQ(MCI_Position(A), -1);
    EXPECT_EQ(MCI_Length(A), -1);
    device.sent.clear();
    EXPECT_EQ(MCI_LengthMs(A), -1);
    // The time format is set back to frames even when the length query failed.
    ASSERT_EQ(device.sent.size(), 3u);
    // Left in milliseconds, later positions and lengths would come back in the wrong unit.
    EXPECT_EQ(device.sent[2].command, "set ToTrexonTragoydi time format frames");
}

TEST_F(ModuleMCITest, VideoSizeParsesTheWhereReply) {
    const std::string q = "Where ToTrexonTragoydi destination";
    // The third number is the width and the fourth the height. The later reply with origin 10 20
    // shows that they are taken as they stand: cx is 1920, not 1920 less 10.
    device.answer(q, "0 0 320 240");
    EXPECT_EQ(MCI_VideoSize(A, "cx"), 320);
    EXPECT_EQ(MCI_VideoSize(A, "cy"), 240);
    EXPECT_EQ(MCI_VideoSize(A, "CX"), 320);
    EXPECT_EQ(MCI_VideoSize(A, "Cy"), 240);
    device.answer(q, "10 20 1920 1080");
    EXPECT_EQ(MCI_VideoSize(A, "cx"), 1920);
    EXPECT_EQ(MCI_VideoSize(A, "cy"), 1080);
    // Fewer than three spaces: no size.
    for (const char* reply : {"0 0 320", "320x240", ""}) {
        SCOPED_TRACE(reply);
        device.answer(q, reply);
        EXPECT_EQ(MCI_VideoSize(A, "cx"), -1);
        EXPECT_EQ(MCI_VideoSize(A, "cy"), -1);
    }
    device.answer(q, "", 264);
    EXPECT_EQ(MCI_VideoSize(A, "cx"), -1);

    device.sent.clear();
    EXPECT_EQ(MCI_VideoSize(A, "width"), -1);
    EXPECT_EQ(MCI_VideoSize(A, ""), -1);
    EXPECT_TRUE(device.sent.empty()) << "nothing is sent for an unknown dimension";
}

TEST_F(ModuleMCITest, AtEndComparesPositionWithLength) {
    // Past the end counts as the end: 6000 of 5000 is true.
    const struct {
        std::string length, position;
        bool atEnd;
    } cases[] = {
        {"5000", "5000", true}, {"5000", "4999", false}, {"5000", "6000", true}, {"5000", "0", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.position);
        device.answer("status ToTrexonTragoydi length", c.length);
        device.answer("status ToTrexonTragoydi position", c.position);
        // 0 stands for a length not yet known; the call asks the device and leaves the 5000 here
        // for the next one.
        int32_t cache = 0;
        EXPECT_EQ(MCI_IsAtEnd(A, cache), c.atEnd);
        EXPECT_EQ(cache, 5000);
    }
    // A cache that holds a length is used as it is.
    device.sent.clear();
    // Deliberately not the device's 5000: position 4500 is at the end only if the cached 4000 is
    // used. The single command sent is then the position query.
    int32_t cache = 4000;
    device.answer("status ToTrexonTragoydi position", "4500");
    EXPECT_TRUE(MCI_IsAtEnd(A, cache));
    EXPECT_EQ(device.sent.size(), 1u);
}

TEST_F(ModuleMCITest, AtEndIsFalseWhenAQueryFails) {
    device.answer("status ToTrexonTragoydi length", "", 263);
    device.answer("status ToTrexonTragoydi position", "100");
    int32_t cache = 0;
    EXPECT_FALSE(MCI_IsAtEnd(A, cache));
    // The failed length is stored as -1, and the answer is false although position 100 is greater
    // than that.
    EXPECT_EQ(cache, -1);
    device.answer("status ToTrexonTragoydi length", "100");
    device.answer("status ToTrexonTragoydi position", "", 263);
    // Back to unknown, so the length of 100 is fetched and only the position query fails.
    cache = 0;
    EXPECT_FALSE(MCI_IsAtEnd(A, cache));
}

TEST_F(ModuleMCITest, PlayWritesItsDefaultsBack) {
    device.answer("status ToTrexonTragoydi length", "5000");
    QString from, to;
    MCI_Play(A, from, to);
    EXPECT_EQ(from, "0");
    EXPECT_EQ(to, "5000");

    // Only the empty bound is filled in; a given start stays as the caller wrote it.
    from = "1200";
    to.clear();
    MCI_Play(A, from, to);
    EXPECT_EQ(from, "1200");
    EXPECT_EQ(to, "5000");
    // The length query for the empty end comes first, so play is the last command in the log.
    EXPECT_EQ(device.sent.back().command, Padded("play ToTrexonTragoydi from 1200 to 5000", 128));

    // No device: the length is -1 and that is what the caller gets back.
    device.answer("status ToTrexonTragoydi length", "", 263);
    from.clear();
    to.clear();
    MCI_Play(A, from, to);
    EXPECT_EQ(to, "-1");
}

}  // namespace
