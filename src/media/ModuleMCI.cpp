// The MCI_* functions: each builds its command strings, sends them through the
// installed backend and turns the outcome into a plain result.
//
// Path quoting in the open command (the device's parser accepts exactly this form):
//   open "<path>" type <type> Alias <alias> parent <handle> Style 1073741824
// The path stands between double quotes. Inside the quotes every byte stands for
// itself (blanks, tabs, line breaks, words such as " alias " or " type ") except the
// double quote, which is written twice: the file a""b.mp3 is named "a""b.mp3". A
// single '"' followed by anything but a second '"' ends the path. So no file name can
// end the quoted text early or add words to the command, and a line break inside the
// quotes does not end the command. The path is in the file-system encoding (UTF-8,
// QFile::encodeName); everything else in every command is ASCII. A path that does not
// exist (or holds a NUL) becomes the empty path "" (the short-path mapping gives
// length 0).
//
// Fixed buffers, as the player has always used them: the play command lives in a
// 128-byte buffer, cut at that length or padded with spaces; the open command in a
// 255-byte buffer padded with spaces (a longer open command, which a long path makes,
// is sent whole instead of cut: a cut would drop the end of the path or of the
// alias). Replies are read from 128-byte buffers, error texts from 128-byte buffers.
// GUI thread only; the module keeps no state between calls besides the backend.

#include "media/ModuleMCI.h"

#include "platform/CodePage.h"
#include "platform/Mci.h"

#include <QFile>

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <system_error>

namespace {

constexpr unsigned kOpenCommandLength = 255;
constexpr unsigned kPlayCommandLength = 128;
constexpr unsigned kReplyLength = 128;
constexpr unsigned kErrorTextLength = 128;
constexpr unsigned kShortPathLength = 255;
constexpr const char* kSuccess = "Success";
// Hexadecimal 40000000: the window style of a child window, so a video draws inside
// the given parent window.
constexpr const char* kChildStyle = "1073741824";

struct PlatformBackend final : MciBackend {
    uint32_t sendString(const char* command, char* reply, unsigned replyLength) override {
        return platform::mciSendString(command, reply, replyLength);
    }
    bool errorString(uint32_t code, char* text, unsigned length) override {
        return platform::mciGetErrorString(code, text, length);
    }
    unsigned shortPathName(const char* longPath, char* shortPath, unsigned length) override {
        return platform::getShortPathName(longPath, shortPath, length);
    }
};

PlatformBackend& platformBackend() {
    static PlatformBackend backend;
    return backend;
}

MciBackend*& installedBackend() {
    static MciBackend* backend = nullptr;
    return backend;
}

MciBackend& backend() {
    MciBackend* b = installedBackend();
    return b ? *b : platformBackend();
}

QByteArray ascii(const QString& text) { return text.toUtf8(); }

// Places a command into a fixed buffer of length characters: cut when longer, padded
// with spaces when shorter.
QByteArray fixedBuffer(QByteArray command, unsigned length) {
    if (command.size() > qsizetype(length)) command.truncate(length);
    else command.append(QByteArray(qsizetype(length) - command.size(), ' '));
    return command;
}

// The device's text for an error code, read through a 128-character buffer. A code
// the device has no text for still gives a text, so a failure never reads as empty.
QString errorText(uint32_t code) {
    std::array<char, kErrorTextLength> text{};
    if (!backend().errorString(code, text.data(), kErrorTextLength) || text[0] == '\0')
        return QStringLiteral("Unknown media device error %1").arg(code);
    text.back() = '\0';
    return platform::FromAnsi(QByteArray(text.data()));
}

// Sends a command that expects no reply (an empty reply buffer of length 0) and gives
// "Success" or the error text.
QString commandResult(const QByteArray& command) {
    const uint32_t code = backend().sendString(command.constData(), nullptr, 0);
    return code == 0 ? QString::fromLatin1(kSuccess) : errorText(code);
}

void sendIgnoringResult(const QByteArray& command) {
    backend().sendString(command.constData(), nullptr, 0);
}

// Sends a query into a 128-character reply buffer (NUL filler). Returns the buffer, or
// nothing when the device reports an error.
std::optional<std::array<char, kReplyLength>> query(const QByteArray& command) {
    std::array<char, kReplyLength> reply{};
    if (backend().sendString(command.constData(), reply.data(), kReplyLength) != 0) return std::nullopt;
    return reply;
}

// The reply text: the buffer up to its first NUL (all of it when the device left none).
QByteArray replyText(const std::array<char, kReplyLength>& reply) {
    qsizetype n = 0;
    while (n < qsizetype(reply.size()) && reply[size_t(n)] != '\0') ++n;
    return QByteArray(reply.data(), n);
}

// The number at the start of text: blanks before it are skipped and reading stops at
// the first character that cannot continue a number (sign, digits, one decimal point,
// an exponent). Text without a number reads as 0. Rounded to a 32-bit integer, halves
// to the even neighbour; a number outside the 32-bit range gives nothing.
std::optional<int32_t> leadingNumber(const QByteArray& text) {
    const char* p = text.constData();
    const char* end = p + text.size();
    while (p < end && (*p == ' ' || *p == '\t')) ++p;
    const char* start = p;
    if (p < end && (*p == '+' || *p == '-')) ++p;
    const char* digitsStart = p;
    while (p < end && *p >= '0' && *p <= '9') ++p;
    if (p < end && *p == '.') {
        ++p;
        while (p < end && *p >= '0' && *p <= '9') ++p;
    }
    const bool anyDigit = [&] {
        for (const char* q = digitsStart; q < p; ++q)
            if (*q >= '0' && *q <= '9') return true;
        return false;
    }();
    if (!anyDigit) return 0;
    if (p < end && (*p == 'e' || *p == 'E')) {
        const char* e = p + 1;
        if (e < end && (*e == '+' || *e == '-')) ++e;
        if (e < end && *e >= '0' && *e <= '9') {
            while (e < end && *e >= '0' && *e <= '9') ++e;
            p = e;
        }
    }
    // from_chars takes no '+' sign.
    if (*start == '+') ++start;
    double value = 0;
    const auto [ptr, ec] = std::from_chars(start, p, value);
    if (ec == std::errc::result_out_of_range) {
        // A negative exponent made it too small to hold: 0. Otherwise too large.
        const char* expo = start;
        while (expo < p && *expo != 'e' && *expo != 'E') ++expo;
        if (expo + 1 < p && expo[1] == '-') return 0;
        return std::nullopt;
    }
    if (ec != std::errc() || ptr != p) return std::nullopt;
    const double rounded = std::nearbyint(value);   // default rounding: halves to even
    if (!(rounded >= double(std::numeric_limits<int32_t>::min()) &&
          rounded <= double(std::numeric_limits<int32_t>::max())))
        return std::nullopt;
    return int32_t(rounded);
}

// A numeric "status" query: the number at the start of the reply, or -1.
int32_t numericQuery(const QByteArray& command) {
    const auto reply = query(command);
    if (!reply) return -1;
    return leadingNumber(replyText(*reply)).value_or(-1);
}

// Doubles every double quote, so the quoted path cannot end before its last byte.
QByteArray quotedPath(const QByteArray& path) {
    QByteArray out;
    out.reserve(path.size() + 2);
    out.append('"');
    for (char c : path) {
        out.append(c);
        if (c == '"') out.append('"');
    }
    out.append('"');
    return out;
}

// The short-path mapping: the path as the device should see it, empty when the path
// names nothing (length 0). A long path that does not fit the 255-character buffer is
// asked for again with a buffer of the size the mapping asked for.
QByteArray shortPath(const QString& path) {
    const QByteArray longPath = QFile::encodeName(path);
    // A NUL would cut the name short and name another file: such a path names none.
    if (longPath.contains('\0')) return QByteArray();
    QByteArray buffer(kShortPathLength, '\0');
    unsigned n = backend().shortPathName(longPath.constData(), buffer.data(), kShortPathLength);
    if (n >= kShortPathLength) {
        // The mapping gave the size it needs (NUL included); ask once more with room.
        const unsigned needed = n;
        buffer = QByteArray(qsizetype(needed), '\0');
        n = backend().shortPathName(longPath.constData(), buffer.data(), needed);
        if (n >= needed) return QByteArray();
    }
    return buffer.left(qsizetype(n));
}

}  // namespace

void SetMciBackend(MciBackend* b) { installedBackend() = b; }

QString MCI_Open(int32_t parentWindow, const QString& alias, const QString& path, const QString& deviceType) {
    QByteArray command = "open " + quotedPath(shortPath(path)) + " type " + ascii(deviceType) + " Alias " +
                         ascii(alias) + " parent " + QByteArray::number(parentWindow) + " Style " + kChildStyle;
    if (command.size() < qsizetype(kOpenCommandLength)) command = fixedBuffer(command, kOpenCommandLength);
    return commandResult(command);
}

QString MCI_Play(const QString& alias, QString& from, QString& to) {
    if (from.isEmpty()) from = QStringLiteral("0");
    if (to.isEmpty()) to = QString::number(MCI_Length(alias));
    const QByteArray command = "play " + ascii(alias) + " from " + ascii(from) + " to " + ascii(to);
    return commandResult(fixedBuffer(command, kPlayCommandLength));
}

QString MCI_Pause(const QString& alias) { return commandResult("Pause " + ascii(alias)); }

QString MCI_Resume(const QString& alias) { return commandResult("Resume " + ascii(alias)); }

QString MCI_Close(const QString& alias) { return commandResult("Close " + ascii(alias)); }

QString MCI_StatusMode(const QString& alias) {
    const auto reply = query("status " + ascii(alias) + " mode");
    if (!reply) return QStringLiteral("ERROR");
    // The buffer's last character is its filler: the mode word ends at the first
    // character equal to it.
    const char terminator = reply->back();
    qsizetype n = 0;
    while (n < qsizetype(reply->size()) && (*reply)[size_t(n)] != terminator) ++n;
    return platform::FromAnsi(QByteArray(reply->data(), n));
}

int32_t MCI_Position(const QString& alias) { return numericQuery("status " + ascii(alias) + " position"); }

int32_t MCI_Length(const QString& alias) {
    sendIgnoringResult("set " + ascii(alias) + " time format frames");
    return numericQuery("status " + ascii(alias) + " length");
}

int32_t MCI_LengthMs(const QString& alias) {
    sendIgnoringResult("set " + ascii(alias) + " time format ms");
    const int32_t length = numericQuery("status " + ascii(alias) + " length");
    sendIgnoringResult("set " + ascii(alias) + " time format frames");
    return length;
}

int32_t MCI_VideoSize(const QString& alias, const QString& which) {
    const QString w = which.toLower();
    if (w != QLatin1String("cx") && w != QLatin1String("cy")) return -1;
    const auto reply = query("Where " + ascii(alias) + " destination");
    if (!reply) return -1;
    // "left top width height", single spaces between: the width runs from the second
    // space to the third, the height from the third space to the end.
    const QByteArray text = replyText(*reply);
    const qsizetype p1 = text.indexOf(' ');
    const qsizetype p2 = p1 < 0 ? -1 : text.indexOf(' ', p1 + 1);
    const qsizetype p3 = p2 < 0 ? -1 : text.indexOf(' ', p2 + 1);
    if (p3 < 0) return -1;   // not four numbers: no picture size
    const std::optional<int32_t> value =
        w == QLatin1String("cx") ? leadingNumber(text.mid(p2, p3 - p2)) : leadingNumber(text.mid(p3 + 1));
    return value.value_or(-1);
}

bool MCI_IsAtEnd(const QString& alias, int32_t& lengthCache) {
    if (lengthCache == 0) lengthCache = MCI_Length(alias);
    const int32_t pos = MCI_Position(alias);
    if (lengthCache == -1 || pos == -1) return false;
    return pos >= lengthCache;
}
