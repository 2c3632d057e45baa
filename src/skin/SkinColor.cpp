/*
 * Turns the colour text of a skin into a 32-bit value and converts such values to and from QColor.
 * ParseSkinColor trims the text and picks one of two parsers by the "&H" prefix. Each parser gives
 * an empty result as soon as the text breaks its form, so a caller never gets a partly read
 * number.
 */
#include "skin/SkinColor.h"

#include <cmath>
#include <limits>

namespace {

// ASCII digits only: QChar::isDigit() also accepts the digits of other scripts, for which
// subtracting '0' gives a wrong value.
bool IsDigit(QChar c) { return c >= u'0' && c <= u'9'; }

int HexValue(QChar c)
{
    if (IsDigit(c)) return c.unicode() - u'0';
    const char16_t l = c.toLower().unicode();
    if (l >= u'a' && l <= u'f') return l - u'a' + 10;
    return -1;
}

// "&H" digits [ "&" ], the "&H" already known to be there.
std::optional<int32_t> ParseHex(QStringView digits)
{
    if (digits.endsWith(u'&')) digits.chop(1);
    // Eight digits fill the 32 bits exactly, so the shift below never pushes a digit out.
    if (digits.isEmpty() || digits.size() > 8) return std::nullopt;
    uint32_t value = 0;
    for (QChar c : digits) {
        const int d = HexValue(c);
        if (d < 0) return std::nullopt;
        value = (value << 4) | static_cast<uint32_t>(d);
    }
    return static_cast<int32_t>(value);   // the bit pattern, two's complement
}

// [sign] digits [ "." digits ], rounded half to even.
std::optional<int32_t> ParseDecimal(QStringView text)
{
    bool negative = false;
    if (!text.isEmpty() && (text.front() == u'+' || text.front() == u'-')) {
        negative = text.front() == u'-';
        text = text.mid(1);
    }
    const qsizetype dot = text.indexOf(u'.');
    const QStringView whole = dot < 0 ? text : text.left(dot);
    const QStringView fraction = dot < 0 ? QStringView() : text.mid(dot + 1);
    if (whole.isEmpty() && fraction.isEmpty()) return std::nullopt;
    for (QChar c : whole)
        if (!IsDigit(c)) return std::nullopt;
    for (QChar c : fraction)
        if (!IsDigit(c)) return std::nullopt;

    // Whole part with an overflow guard: anything past 2^31 is out of range anyway.
    int64_t magnitude = 0;
    for (QChar c : whole) {
        magnitude = magnitude * 10 + (c.unicode() - u'0');
        // Tested after each digit, so the next multiplication starts from at most 2^32 and stays
        // within 64 bits however long the text is.
        if (magnitude > (int64_t{1} << 32)) return std::nullopt;
    }
    // Round by the fraction: above one half up, exactly one half to even.
    if (!fraction.isEmpty()) {
        const QChar first = fraction.front();
        bool restNonZero = false;
        for (QChar c : fraction.mid(1))
            restNonZero = restNonZero || c != u'0';
        // For example "2.5" stays 2, "3.5" becomes 4 and "2.51" becomes 3. The sign is applied
        // afterwards, so "-2.5" gives -2.
        if (first > u'5' || (first == u'5' && restNonZero) ||
            (first == u'5' && !restNonZero && (magnitude % 2) == 1))
            ++magnitude;
    }
    const int64_t value = negative ? -magnitude : magnitude;
    // Tested after sign and rounding: "-2147483648" fits, while "2147483647.5" rounds up to
    // 2147483648 and is refused.
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return static_cast<int32_t>(value);
}

}  // namespace

std::optional<int32_t> ParseSkinColor(const QString& text)
{
    const QStringView t = QStringView(text).trimmed();
    if (t.size() >= 2 && t[0] == u'&' && (t[1] == u'H' || t[1] == u'h'))
        return ParseHex(t.mid(2));
    return ParseDecimal(t);
}

QColor SkinColorToQColor(int32_t value)
{
    const auto v = static_cast<uint32_t>(value);
    return QColor(static_cast<int>(v & 0xFF), static_cast<int>((v >> 8) & 0xFF),
                  static_cast<int>((v >> 16) & 0xFF));
}

int32_t QColorToSkinColor(const QColor& color)
{
    const QColor c = color.toRgb();
    return static_cast<int32_t>(static_cast<uint32_t>(c.red()) |
                                (static_cast<uint32_t>(c.green()) << 8) |
                                (static_cast<uint32_t>(c.blue()) << 16));
}
