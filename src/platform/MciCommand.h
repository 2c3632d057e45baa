#pragma once
// The grammar of the media device's command strings, with no engine behind it: one
// command text in, one parsed command (or the error code of the first fault) out.
//
//   open <path> [type T] [alias A] [parent H] [style S]
//   play A [from X] [to Y]     pause A     resume A     close A
//   status A mode|position|length
//   set A time format ms|milliseconds|frames
//   where A destination|source
//
// Keywords match without regard to case; words are separated by blanks (space, tab,
// CR, LF), and blanks at either end carry no meaning (fixed command buffers pad with
// spaces). The path is one word, or any text between double quotes in which a doubled
// double quote stands for one: "a ""b"" c.mp3" names the file a "b" c.mp3. Inside the
// quotes every byte belongs to the name (blanks, line breaks, command words), so a
// file name can never add to or change the command.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

enum class MciVerb { Open, Play, Pause, Resume, Close, Status, Set, Where };
enum class MciStatusItem { Mode, Position, Length };

struct MciCommand {
    MciVerb verb = MciVerb::Close;
    std::string alias;                  // as written; aliases compare without case
    // open
    std::string path;                   // the bytes of the file name, quotes removed
    std::string deviceType;             // the word after "type" (empty when absent)
    int64_t parent = 0;                 // the window handle after "parent" (0 when absent)
    // play: milliseconds as written (may be negative)
    std::optional<int64_t> from, to;
    // status
    MciStatusItem item = MciStatusItem::Mode;
};

struct MciParseResult {
    uint32_t error = 0;                 // 0, or an MciError code
    MciCommand command;
};

MciParseResult ParseMciCommand(std::string_view text);

}  // namespace platform
