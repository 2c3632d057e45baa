// The ANSI code page as two tables built once through iconv: byte -> character and
// character -> byte. Conversion then costs one lookup a character.

#include "platform/CodePage.h"

#include <QHash>
#include <QStringDecoder>
#include <QtGlobal>

#include <iconv.h>

#include <array>
#include <atomic>
#include <cerrno>

namespace {

// First of the private-use characters that stand for bytes the code page leaves
// undefined.
constexpr char16_t kUndefinedBase = 0xF700;

std::atomic<bool> greekInterface{false};

struct CodePageTables {
    std::array<char16_t, 256> toChar{};
    QHash<char16_t, uchar> toByte;
};

// One byte through iconv; nothing when the code page does not define it.
bool decodeByte(iconv_t cd, uchar byte, char16_t& out) {
    char in[1] = {char(byte)};
    char16_t result[2] = {};
    char* inPtr = in;
    size_t inLeft = 1;
    char* outPtr = reinterpret_cast<char*>(result);
    size_t outLeft = sizeof(result);
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == size_t(-1)) return false;
    if (inLeft != 0 || outLeft != sizeof(result) - sizeof(char16_t)) return false;
    out = result[0];
    return true;
}

CodePageTables buildTables(const char* codePage) {
    CodePageTables t;
    iconv_t cd = iconv_open("UTF-16LE", codePage);
    for (int b = 0; b < 256; ++b) {
        char16_t c = 0;
        if (cd != iconv_t(-1) && decodeByte(cd, uchar(b), c)) {
            t.toChar[size_t(b)] = c;
        } else if (cd == iconv_t(-1) && b < 0x80) {
            t.toChar[size_t(b)] = char16_t(b);   // no iconv at all: ASCII still holds
        } else {
            t.toChar[size_t(b)] = char16_t(kUndefinedBase + b);
        }
    }
    if (cd != iconv_t(-1)) iconv_close(cd);
    for (int b = 255; b >= 0; --b) t.toByte.insert(t.toChar[size_t(b)], uchar(b));
    return t;
}

const CodePageTables& tables() {
    if (platform::IsGreekCodePage()) {
        static const CodePageTables greek = buildTables("WINDOWS-1253");
        return greek;
    }
    static const CodePageTables western = buildTables("WINDOWS-1252");
    return western;
}

}  // namespace

namespace platform {

void SetGreekInterface(bool greek) { greekInterface.store(greek); }

bool IsGreekCodePage() {
    if (greekInterface.load()) return true;
    // The locale variables in their order of precedence; the first one that is set
    // and not empty decides.
    for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const QByteArray value = qgetenv(name);
        if (!value.isEmpty()) return value.startsWith("el");
    }
    return false;
}

QString FromAnsi(const QByteArray& bytes) {
    const CodePageTables& t = tables();
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) out[i] = QChar(t.toChar[uchar(bytes[i])]);
    return text;
}

QByteArray ToAnsi(const QString& text) {
    const CodePageTables& t = tables();
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A character outside the 16-bit range is one character: one "?".
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            bytes.append('?');
            ++i;
            continue;
        }
        const auto it = t.toByte.constFind(c.unicode());
        bytes.append(it == t.toByte.constEnd() ? '?' : char(it.value()));
    }
    return bytes;
}

QString CannotHold(const QString& text) {
    const CodePageTables& t = tables();
    QString missing;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A character outside the 16-bit range takes no byte: both halves go together.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            const QString pair = text.mid(i, 2);
            if (!missing.contains(pair)) missing += pair;
            ++i;
            continue;
        }
        if (!t.toByte.contains(c.unicode()) && !missing.contains(c)) missing += c;
    }
    return missing;
}

QString DecodeText(const QByteArray& bytes) {
    // Stateless: a sequence cut off at the end counts as invalid, not as pending.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError()) return text;
    return FromAnsi(bytes);
}

}  // namespace platform
