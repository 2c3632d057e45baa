// The grammar of the device's command strings: what each accepted command means, and
// the error code of each malformed one.

#include "platform/Mci.h"
#include "platform/MciCommand.h"

#include <gtest/gtest.h>

#include <string>

using platform::MciCommand;
using platform::MciStatusItem;
using platform::MciVerb;
using platform::ParseMciCommand;

namespace {

// Feeds command strings to ParseMciCommand and compares the parsed fields or the error code with
// fixed expectations. Accepted commands go through Parsed, which records a failure naming the text
// when the parser reports an error and still returns the command, so the field checks that follow
// run anyway. Malformed ones go to the parser directly, and their code alone is checked. The last
// test turns to the error texts and how they fit the caller's buffer.
MciCommand Parsed(const std::string& text) {
    const auto result = ParseMciCommand(text);
    EXPECT_EQ(result.error, 0u) << text;
    return result.command;
}

TEST(MciCommandOpen, TheCommandModuleMciSends) {
    const MciCommand c = Parsed(
        "open \"/music/a b.mp3\" type MPEGVideo Alias ToTrexonTragoydi parent 4194307 Style 1073741824");
    EXPECT_EQ(c.verb, MciVerb::Open);
    EXPECT_EQ(c.path, "/music/a b.mp3");
    EXPECT_EQ(c.deviceType, "MPEGVideo");
    EXPECT_EQ(c.alias, "ToTrexonTragoydi");
    EXPECT_EQ(c.parent, 4194307);
}

// Every byte between the quotes is the name, a doubled quote is one quote; nothing in
// a name can end it early or add a word to the command.
TEST(MciCommandOpen, QuotedPathsKeepEveryByte) {
    struct Case { const char* written; const char* path; };
    // The second row is four quote characters: the outer two delimit the name and the inner two
    // stand for one, so the name is a single quote. Two quotes alone are an empty name, which
    // parses without an error.
    const Case cases[] = {
        {"\"a\"\"b.mp3\"", "a\"b.mp3"},
        {"\"\"\"\"", "\""},
        {"\"x\"\" alias B type waveaudio\"\".mp3\"", "x\" alias B type waveaudio\".mp3"},
        {"\"song alias B parent 1 to 9.mp3\"", "song alias B parent 1 to 9.mp3"},
        {"\"line\nbreak\r\n.mp3\"", "line\nbreak\r\n.mp3"},
        {"\"\xce\x9a\xce\xb1\xce\xbb\xce\xae \xc3\xb1.mp3\"", "\xce\x9a\xce\xb1\xce\xbb\xce\xae \xc3\xb1.mp3"},
        {"\"  blanks around  \"", "  blanks around  "},
        {"\"\"", ""},
        {"/plain/path.mp3", "/plain/path.mp3"},
    };
    for (const Case& c : cases) {
        // The words after the name are the probe: a name that ended early would leave its rest to
        // be read as options. The third row carries alias B and type waveaudio inside its quotes,
        // yet the alias must come out as A and the type as MPEGVideo.
        const MciCommand cmd = Parsed(std::string("open ") + c.written + " type MPEGVideo Alias A parent 0 Style 1");
        EXPECT_EQ(cmd.path, c.path) << c.written;
        EXPECT_EQ(cmd.alias, "A") << c.written;
        EXPECT_EQ(cmd.deviceType, "MPEGVideo") << c.written;
    }
}

TEST(MciCommandOpen, KeywordsInAnyCaseAndOrderWithPadding) {
    // Keywords match in any case, but values keep theirs: the alias stays Song. The trailing
    // blanks must not count as a further word.
    const MciCommand c = Parsed("OPEN \"f.wav\" ALIAS Song PARENT -5 style 0 TYPE waveaudio" + std::string(200, ' '));
    EXPECT_EQ(c.alias, "Song");
    EXPECT_EQ(c.parent, -5);
    EXPECT_EQ(c.deviceType, "waveaudio");
}

TEST(MciCommandOther, EachCommandAndItsWords) {
    MciCommand c = Parsed("play A from 10 to 20");
    EXPECT_EQ(c.verb, MciVerb::Play);
    EXPECT_EQ(c.alias, "A");
    EXPECT_EQ(c.from, 10);
    EXPECT_EQ(c.to, 20);

    c = Parsed("play A to 7" + std::string(100, ' '));
    // A bound that was not given stays empty rather than becoming 0, so "play A to 7" differs from
    // "play A from 0 to 7".
    EXPECT_FALSE(c.from.has_value());
    EXPECT_EQ(c.to, 7);
    c = Parsed("PLAY A FROM -40");
    EXPECT_EQ(c.from, -40);
    EXPECT_FALSE(c.to.has_value());

    EXPECT_EQ(Parsed("Pause A").verb, MciVerb::Pause);
    EXPECT_EQ(Parsed("Resume A").verb, MciVerb::Resume);
    EXPECT_EQ(Parsed("Close A").verb, MciVerb::Close);
    EXPECT_EQ(Parsed("Where A destination").verb, MciVerb::Where);
    EXPECT_EQ(Parsed("set A time format ms").verb, MciVerb::Set);
    EXPECT_EQ(Parsed("set A Time Format Frames").verb, MciVerb::Set);
    EXPECT_EQ(Parsed("status A mode").item, MciStatusItem::Mode);
    EXPECT_EQ(Parsed("status A Position").item, MciStatusItem::Position);
    EXPECT_EQ(Parsed("status\tA\tlength").item, MciStatusItem::Length);
}

TEST(MciCommandErrors, MalformedCommandsGiveTheirCode) {
    struct Case { const char* text; uint32_t code; };
    // MISSING means the text ends before a required word, BAD that a word is there but does not
    // fit. An open without an alias is therefore missing something, while a second alias is bad.
    // The twenty-digit number exceeds 64 bits and is refused, not wrapped. In "set A speed 2 time
    // format" the unfitting word decides, although the format is absent too.
    const Case cases[] = {
        {"", platform::MCIERR_UNRECOGNIZED_COMMAND},
        {"   ", platform::MCIERR_UNRECOGNIZED_COMMAND},
        {"fly A", platform::MCIERR_UNRECOGNIZED_COMMAND},
        {"\"play\" A", platform::MCIERR_UNRECOGNIZED_COMMAND},
        {"open", platform::MCIERR_MISSING_PARAMETER},
        {"open \"f.mp3\" type MPEGVideo", platform::MCIERR_MISSING_PARAMETER},
        {"open \"f.mp3\" alias", platform::MCIERR_MISSING_PARAMETER},
        {"open \"f.mp3 alias A", platform::MCIERR_BAD_PARAMETER},           // no closing quote
        {"open \"f.mp3\"x alias A", platform::MCIERR_BAD_PARAMETER},        // run-on quoted word
        {"open \"f.mp3\" alias A bogus 1", platform::MCIERR_BAD_PARAMETER},
        {"open \"f.mp3\" alias A alias B", platform::MCIERR_BAD_PARAMETER},
        {"open \"f.mp3\" alias A parent x", platform::MCIERR_BAD_PARAMETER},
        {"open \"f.mp3\" alias \"A\"", platform::MCIERR_BAD_PARAMETER},
        {"play", platform::MCIERR_MISSING_PARAMETER},
        {"play A from", platform::MCIERR_MISSING_PARAMETER},
        {"play A from 1.5", platform::MCIERR_BAD_PARAMETER},
        {"play A from 1 from 2", platform::MCIERR_BAD_PARAMETER},
        {"play A at 1", platform::MCIERR_BAD_PARAMETER},
        {"play A to 99999999999999999999", platform::MCIERR_BAD_PARAMETER},
        {"Pause A now", platform::MCIERR_BAD_PARAMETER},
        {"status A", platform::MCIERR_MISSING_PARAMETER},
        {"status A volume", platform::MCIERR_BAD_PARAMETER},
        {"status A mode mode", platform::MCIERR_BAD_PARAMETER},
        {"set A time format", platform::MCIERR_MISSING_PARAMETER},
        {"set A time format seconds", platform::MCIERR_BAD_PARAMETER},
        {"set A audio all off", platform::MCIERR_BAD_PARAMETER},
        {"set A speed 2 time format", platform::MCIERR_BAD_PARAMETER},
        {"Where A", platform::MCIERR_MISSING_PARAMETER},
        {"Where A window", platform::MCIERR_BAD_PARAMETER},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseMciCommand(c.text).error, c.code) << '"' << c.text << '"';
}

TEST(MciErrorTexts, EveryCodeHasItsOwnText) {
    char text[128];
    std::string previous;
    // The codes from first to last must run without a gap, since each value between them has to
    // have a text.
    for (uint32_t code = platform::MCIERR_UNRECOGNIZED_COMMAND; code <= platform::MCIERR_OUTSIDE_RANGE; ++code) {
        ASSERT_TRUE(platform::mciGetErrorString(code, text, sizeof text)) << code;
        EXPECT_GT(std::string(text).size(), 10u);
        EXPECT_NE(text, previous);
        previous = text;
    }
    EXPECT_FALSE(platform::mciGetErrorString(9999, text, sizeof text));
    // Eight bytes hold seven characters and the terminator; a longer text is cut to fit and the
    // call still reports success.
    char small[8];
    ASSERT_TRUE(platform::mciGetErrorString(platform::MCIERR_UNKNOWN_ALIAS, small, sizeof small));
    EXPECT_EQ(std::string(small), std::string(platform::MciErrorText(platform::MCIERR_UNKNOWN_ALIAS)).substr(0, 7));
}

}  // namespace
