#include "core/ColorCode.h"

#include <QString>

namespace glimtex {

namespace {

// The text with full-width ASCII (U+FF01..U+FF5E) as ASCII and the ideographic space
// as a space, so that a code typed in an input method's full-width mode reads as one
// typed in ASCII.
QString HalfWidth(QStringView typed) {
    QString text;
    text.reserve(typed.size());
    for (const QChar c : typed) {
        const char16_t u = c.unicode();
        if (u >= 0xFF01 && u <= 0xFF5E) {
            text += QChar(static_cast<char16_t>(u - 0xFF01 + 0x21));
        } else if (u == 0x3000) {
            text += u' ';
        } else {
            text += c;
        }
    }
    return text;
}

int HexDigit(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9') return u - u'0';
    if (u >= u'a' && u <= u'f') return u - u'a' + 10;
    if (u >= u'A' && u <= u'F') return u - u'A' + 10;
    return -1;
}

// "RRGGBB" or "RGB", without the "#".
std::optional<ColorTriple> FromHexDigits(QStringView digits) {
    if (digits.size() != 6 && digits.size() != 3) return std::nullopt;
    const qsizetype width = digits.size() / 3;
    ColorTriple rgb{};
    for (qsizetype k = 0; k < 3; ++k) {
        int value = 0;
        for (qsizetype d = 0; d < width; ++d) {
            const int digit = HexDigit(digits[k * width + d]);
            if (digit < 0) return std::nullopt;
            value = value * 16 + digit;
        }
        rgb[static_cast<std::size_t>(k)] = static_cast<int16_t>(width == 1 ? value * 17 : value);
    }
    return rgb;
}

// A decimal component of 0 to 255 with blanks around it: at most three digits, no sign.
std::optional<int16_t> Component(QStringView text) {
    text = text.trimmed();
    if (text.isEmpty() || text.size() > 3) return std::nullopt;
    int value = 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9') return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
    }
    if (value > 255) return std::nullopt;
    return static_cast<int16_t>(value);
}

// "rgb(r, g, b)", the name in any case, blanks allowed between the parts.
std::optional<ColorTriple> FromRgbFunction(QStringView text) {
    if (!text.startsWith(u"rgb", Qt::CaseInsensitive)) return std::nullopt;
    text = text.sliced(3).trimmed();
    if (!text.startsWith(u'(') || !text.endsWith(u')')) return std::nullopt;
    const QStringView inside = text.sliced(1, text.size() - 2);
    ColorTriple rgb{};
    qsizetype start = 0;
    for (std::size_t k = 0; k < 3; ++k) {
        const qsizetype comma = k < 2 ? inside.indexOf(u',', start) : inside.size();
        if (comma < 0) return std::nullopt;
        const std::optional<int16_t> value = Component(inside.sliced(start, comma - start));
        if (!value) return std::nullopt;
        rgb[k] = *value;
        start = comma + 1;
    }
    return rgb;
}

}  // namespace

std::optional<ColorTriple> ReadColorCode(QStringView typed) {
    const QString folded = HalfWidth(typed);
    const QStringView text = QStringView(folded).trimmed();
    if (text.startsWith(u'#')) return FromHexDigits(text.sliced(1));
    if (text.size() == 6) return FromHexDigits(text);
    return FromRgbFunction(text);
}

}  // namespace glimtex
