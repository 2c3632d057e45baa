/*
 * Parses a command in two stages: SplitWords cuts the text into words and notes which were quoted,
 * then ParseMciCommand picks the verb and checks the other words against the shape that verb
 * allows. The word list and the quote flags run in parallel, and the checks index both with the
 * same number. The verbs with optional pairs, open and play, have functions of their own; the
 * others take a fixed number of words. The first fault found ends the parse with its code, and
 * nothing is kept between calls.
 */
#include "platform/MciCommand.h"

#include "platform/Mci.h"

#include <charconv>
#include <vector>

namespace platform {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Folds ASCII letters only, whatever the locale; bytes of multi-byte characters pass unchanged.
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

bool SameWord(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

// Splits the text into words. A word that starts with a double quote runs to the
// matching closing quote ("" inside stands for one quote) and must be followed by a
// blank or the end. Returns false for an unterminated or run-on quoted word.
bool SplitWords(std::string_view text, std::vector<std::string>& words, std::vector<bool>& quoted) {
    size_t i = 0;
    while (true) {
        while (i < text.size() && IsBlank(text[i])) ++i;
        // The only successful exit, reached after skipping blanks, so trailing blanks add no empty
        // word and a blank text gives no words at all.
        if (i == text.size()) return true;
        std::string word;
        if (text[i] == '"') {
            ++i;
            bool closed = false;
            while (i < text.size()) {
                if (text[i] == '"') {
                    // A doubled quote has to be tested before a closing one. In "x""" the second
                    // and third quotes add one quote to the word and the fourth closes it, giving
                    // x".
                    if (i + 1 < text.size() && text[i + 1] == '"') {
                        word += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    closed = true;
                    break;
                }
                word += text[i++];
            }
            // After the closing quote only a blank or the end may follow, so "a.mp3"type is
            // refused. An empty pair of quotes passes as an empty word; as a path it fails later,
            // when the file is looked up.
            if (!closed || (i < text.size() && !IsBlank(text[i]))) return false;
            quoted.push_back(true);
        } else {
            while (i < text.size() && !IsBlank(text[i])) word += text[i++];
            // Quotes are special only at the start of a word; in a"b the quote is an ordinary
            // character.
            quoted.push_back(false);
        }
        words.push_back(std::move(word));
    }
}

bool ParseNumber(const std::string& word, int64_t& value) {
    const char* first = word.data();
    const char* last = word.data() + word.size();
    // from_chars takes a minus sign but no plus, so a leading plus is skipped here.
    if (first != last && *first == '+') ++first;
    auto [end, ec] = std::from_chars(first, last, value);
    // The whole word must be used up, which refuses "12ms"; a number too large for 64 bits fails
    // through ec.
    return ec == std::errc() && end == last && first != last;
}

// Starts from a fresh result, so nothing parsed before the fault is passed on. The command then
// holds its defaults, whose verb is Close, so callers must test error before they use it.
MciParseResult Fail(uint32_t code) {
    MciParseResult r;
    r.error = code;
    return r;
}

// A bare word that is a command word; aliases and paths must not be quoted words
// except the path of open.
MciParseResult ParseOpen(const std::vector<std::string>& w, const std::vector<bool>& quoted) {
    MciParseResult r;
    r.command.verb = MciVerb::Open;
    if (w.size() < 2) return Fail(MCIERR_MISSING_PARAMETER);
    // The path is the one word whose quote flag is not checked.
    r.command.path = w[1];
    bool haveType = false, haveAlias = false, haveParent = false, haveStyle = false;
    // After the path come pairs, with i on the key and i + 1 on its value: "open a.mp3 alias t"
    // has 4 words and takes one pass.
    for (size_t i = 2; i < w.size(); i += 2) {
        if (quoted[i]) return Fail(MCIERR_BAD_PARAMETER);
        if (i + 1 >= w.size()) return Fail(MCIERR_MISSING_PARAMETER);
        if (quoted[i + 1]) return Fail(MCIERR_BAD_PARAMETER);
        const std::string& key = w[i];
        const std::string& value = w[i + 1];
        int64_t number = 0;
        // A key given twice fails its have test, drops through to the last branch and is a bad
        // parameter.
        if (SameWord(key, "type") && !haveType) {
            haveType = true;
            r.command.deviceType = value;
        } else if (SameWord(key, "alias") && !haveAlias) {
            haveAlias = true;
            r.command.alias = value;
        } else if (SameWord(key, "parent") && !haveParent) {
            haveParent = true;
            if (!ParseNumber(value, number)) return Fail(MCIERR_BAD_PARAMETER);
            r.command.parent = number;
        } else if (SameWord(key, "style") && !haveStyle) {
            haveStyle = true;
            // The style must be a number but is not stored.
            if (!ParseNumber(value, number)) return Fail(MCIERR_BAD_PARAMETER);
        } else {
            return Fail(MCIERR_BAD_PARAMETER);
        }
    }
    // The alias cannot be left out, because Run files the device under it.
    if (!haveAlias) return Fail(MCIERR_MISSING_PARAMETER);
    return r;
}

MciParseResult ParsePlay(const std::vector<std::string>& w) {
    MciParseResult r;
    r.command.verb = MciVerb::Play;
    r.command.alias = w[1];
    for (size_t i = 2; i < w.size(); i += 2) {
        const bool isFrom = SameWord(w[i], "from");
        if (!isFrom && !SameWord(w[i], "to")) return Fail(MCIERR_BAD_PARAMETER);
        // The pairs may come in either order: "play t to 5000 from 1000" fills from with 1000 and
        // to with 5000. Whether from lies after to is not checked here.
        std::optional<int64_t>& slot = isFrom ? r.command.from : r.command.to;
        if (slot) return Fail(MCIERR_BAD_PARAMETER);
        if (i + 1 >= w.size()) return Fail(MCIERR_MISSING_PARAMETER);
        int64_t number = 0;
        if (!ParseNumber(w[i + 1], number)) return Fail(MCIERR_BAD_PARAMETER);
        slot = number;
    }
    return r;
}

}  // namespace

MciParseResult ParseMciCommand(std::string_view text) {
    std::vector<std::string> w;
    std::vector<bool> quoted;
    if (!SplitWords(text, w, quoted)) return Fail(MCIERR_BAD_PARAMETER);
    // The empty test has to come first, since quoted[0] exists only when there is a word.
    if (w.empty() || quoted[0]) return Fail(MCIERR_UNRECOGNIZED_COMMAND);

    const std::string& verb = w[0];
    // Handled before the check below that refuses quoted words, because a path may be quoted.
    if (SameWord(verb, "open")) return ParseOpen(w, quoted);

    MciParseResult r;
    if (SameWord(verb, "play")) r.command.verb = MciVerb::Play;
    else if (SameWord(verb, "pause")) r.command.verb = MciVerb::Pause;
    else if (SameWord(verb, "resume")) r.command.verb = MciVerb::Resume;
    else if (SameWord(verb, "close")) r.command.verb = MciVerb::Close;
    else if (SameWord(verb, "status")) r.command.verb = MciVerb::Status;
    else if (SameWord(verb, "set")) r.command.verb = MciVerb::Set;
    else if (SameWord(verb, "where")) r.command.verb = MciVerb::Where;
    else return Fail(MCIERR_UNRECOGNIZED_COMMAND);

    if (w.size() < 2) return Fail(MCIERR_MISSING_PARAMETER);
    // From here on no word may be quoted, so ParsePlay needs no quote flags.
    for (size_t i = 1; i < w.size(); ++i)
        if (quoted[i]) return Fail(MCIERR_BAD_PARAMETER);
    r.command.alias = w[1];

    switch (r.command.verb) {
    case MciVerb::Play:
        return ParsePlay(w);
    case MciVerb::Pause:
    case MciVerb::Resume:
    case MciVerb::Close:
        if (w.size() != 2) return Fail(MCIERR_BAD_PARAMETER);
        return r;
    case MciVerb::Status:
        // Too few words and too many give different codes: "status t" lacks a parameter, "status t
        // mode x" has a bad one.
        if (w.size() < 3) return Fail(MCIERR_MISSING_PARAMETER);
        if (w.size() > 3) return Fail(MCIERR_BAD_PARAMETER);
        if (SameWord(w[2], "mode")) r.command.item = MciStatusItem::Mode;
        else if (SameWord(w[2], "position")) r.command.item = MciStatusItem::Position;
        else if (SameWord(w[2], "length")) r.command.item = MciStatusItem::Length;
        else return Fail(MCIERR_BAD_PARAMETER);
        return r;
    case MciVerb::Set:
        // Both time formats count milliseconds, so the format word is only checked.
        if (w.size() < 5) return Fail(MCIERR_MISSING_PARAMETER);
        if (w.size() > 5 || !SameWord(w[2], "time") || !SameWord(w[3], "format"))
            return Fail(MCIERR_BAD_PARAMETER);
        if (!SameWord(w[4], "ms") && !SameWord(w[4], "milliseconds") && !SameWord(w[4], "frames"))
            return Fail(MCIERR_BAD_PARAMETER);
        return r;
    case MciVerb::Where:
        if (w.size() < 3) return Fail(MCIERR_MISSING_PARAMETER);
        // Both words are accepted but not recorded, so Run gives the same rectangle for either.
        if (w.size() > 3 || (!SameWord(w[2], "destination") && !SameWord(w[2], "source")))
            return Fail(MCIERR_BAD_PARAMETER);
        return r;
    case MciVerb::Open:
        break;
    }
    return Fail(MCIERR_UNRECOGNIZED_COMMAND);
}

}  // namespace platform
