/*
 * Shared markup pieces for the format writers. Size levels and the pixels a forum shows for its
 * BBCode size value are worked out here. Colours and sizes are written as CSS into a caller's
 * buffer, returning the new end. Text is escaped for HTML, addresses are percent-encoded and font
 * faces become a CSS family list. The pixel texts of the seven levels are built once, when the
 * program loads.
 */
#include "html/StyleMarkup.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QStringList>
#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

#include "html/ShownCharacters.h"

namespace glimtex {

namespace {

// The CSS texts of the pixels browsers give the size levels 1..7, and of one step
// smaller, written once from the browsers' table.
struct SizeTexts {
    std::array<QString, 7> level;
    std::array<QString, 7> smaller;
    // Level 1 gives "10px" and "8.33333px" (10 / 1.2 to six significant digits); level 3 gives
    // "16px" and "13.3333px".
    SizeTexts() {
        for (int k = 0; k < 7; ++k) {
            const double pixels = FontSizePixels(k + 1);
            level[static_cast<std::size_t>(k)] = QString::number(pixels) + QStringLiteral("px");
            smaller[static_cast<std::size_t>(k)] =
                QString::number(SmallerPixels(pixels), 'g', 6) + QStringLiteral("px");
        }
    }
};
// Its constructor calls only FontSizePixels, whose table is constexpr, so building it at load
// needs no other global.
const SizeTexts kSizeTexts;

// Rejects C0 and C1 controls other than tab, LF, FF and CR, U+FDD0..U+FDEF, the last two code
// points of every plane, and lone surrogates. For example, 0x1FFFE & 0xFFFE is 0xFFFE.
bool IsForbiddenInPage(char32_t c) {
    if (c == 0x9 || c == 0xA || c == 0xC || c == 0xD) return false;
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) return true;
    if (c >= 0xFDD0 && c <= 0xFDEF) return true;
    if ((c & 0xFFFE) == 0xFFFE) return true;
    return c >= 0xD800 && c <= 0xDFFF;  // a surrogate left without its pair
}

// One code point (one or two units) escaped.
char16_t* WriteEscapedCodePoint(char16_t* out, QStringView unit) {
    // A pair only comes here when it is a high surrogate followed by a low one, so it combines
    // into one code point. U+1FFFF, for one, becomes U+FFFD.
    if (unit.size() == 2) {
        if (IsForbiddenInPage(QChar::surrogateToUcs4(unit[0], unit[1]))) {
            *out++ = u'\uFFFD';
        } else {
            *out++ = unit[0].unicode();
            *out++ = unit[1].unicode();
        }
        return out;
    }
    // Only these four become references; an apostrophe stays as it is. The longest output is six
    // units, "&quot;".
    switch (unit[0].unicode()) {
        case u'&':
            return WriteText(out, u"&amp;");
        case u'<':
            return WriteText(out, u"&lt;");
        case u'>':
            return WriteText(out, u"&gt;");
        case u'"':
            return WriteText(out, u"&quot;");
        default:
            *out++ = IsForbiddenInPage(unit[0].unicode()) ? u'\uFFFD' : unit[0].unicode();
            return out;
    }
}

}  // namespace

int FontSizeLevel(int sizeAttribute) {
    // -1 is 3 - 1 = 2; -5 gives -2, clamped to 1; 0 is clamped to 1; 9 is clamped to 7.
    return std::clamp(sizeAttribute < 0 ? 3 + sizeAttribute : sizeAttribute, 1, 7);
}

QString BbcodeSizeValue(int level, BbcodeSizes sizes) {
    const double pixels = FontSizePixels(level);
    switch (sizes) {
        case BbcodeSizes::Percent:
            // Level 5 (24 px) gives "150"; level 1 (10 px) gives 62.5, which lround rounds away
            // from zero to "63".
            return QString::number(std::lround(pixels * 100 / kMediumPixels));
        case BbcodeSizes::Pixels:
            return QString::number(std::lround(pixels)) + QStringLiteral("px");
        case BbcodeSizes::Points:
            // Level 2 is 13 px, and 13 * 0.75 = 9.75, which gives "10pt".
            return QString::number(std::lround(pixels * 0.75)) + QStringLiteral("pt");
        case BbcodeSizes::Levels:
            break;
    }
    // The clamped level is written, so level 9 gives "7".
    return QString::number(FontSizeLevel(level));
}

double BbcodeShownPixels(int level, BbcodeSizes sizes) {
    const double pixels = FontSizePixels(level);
    switch (sizes) {
        case BbcodeSizes::Percent:
            // The pixels are worked back from the rounded value that BbcodeSizeValue writes: level
            // 1 as "63" shows 16 * 63 / 100 = 10.08 px, and level 2 as "10pt" shows 10 / 0.75 ≈
            // 13.33 px.
            return kMediumPixels * static_cast<double>(std::lround(pixels * 100 / kMediumPixels)) /
                   100;
        case BbcodeSizes::Pixels:
            return static_cast<double>(std::lround(pixels));
        case BbcodeSizes::Points:
            return static_cast<double>(std::lround(pixels * 0.75)) / 0.75;
        case BbcodeSizes::Levels:
            break;
    }
    return pixels;
}

int LineSizeLevel(const DecorationSettings& s) {
    // A size shape other than Standard, a size of 0 or a raised or lowered line gives 0, and a
    // per-character size is written instead.
    if (s.shape != SizeShape::Standard || s.size == 0 || s.position != Position::Normal) return 0;
    return FontSizeLevel(s.size);
}

char16_t* WriteCssColor(char16_t* out, const ColorTriple& written) {
    static constexpr char16_t kDigits[] = u"0123456789abcdef";
    // A component outside 0..255 sends the whole colour through the browsers' reading, which
    // returns two hex digits per component. Each component then fits the two digits written below,
    // and the output is always 7 units.
    const bool inRange =
        std::all_of(written.begin(), written.end(), [](int16_t c) { return c >= 0 && c <= 255; });
    const ColorTriple color = inRange ? written : ColorAsBrowsersRead(written);
    *out++ = u'#';
    for (int16_t c : color) {
        *out++ = kDigits[(c >> 4) & 0xF];
        *out++ = kDigits[c & 0xF];
    }
    return out;
}

char16_t* WriteCssSize(char16_t* out, SizeLook size) {
    // The level must be 0..7, since 1..7 index the seven prebuilt texts.
    if (size.level == 0) return WriteText(out, u"smaller");
    const auto k = static_cast<std::size_t>(size.level - 1);
    return WriteText(out, size.small ? kSizeTexts.smaller[k] : kSizeTexts.level[k]);
}

void AppendEscapedCharacter(QString& out, QStringView character) {
    // Most characters go as they are: printable ASCII after ">", and the letters of the
    // Basic Multilingual Plane below the surrogates.
    if (character.size() == 1) {
        const char16_t u = character[0].unicode();
        // Every unit outside these ranges (space, digits, controls, surrogates, U+E000 and up,
        // more than one unit) takes the full escaper. That path leaves characters that need no
        // change as they are, so this branch only saves the work.
        if ((u > u'>' && u < 0x7F) || (u >= 0xA0 && u < 0xD800 && (u < 0xFDD0 || u > 0xFDEF))) {
            out.append(character[0]);
            return;
        }
    }
    AppendEscaped(out, character);
}

void AppendEscaped(QString& out, QStringView text) {
    // One code point writes at most 6 units and the buffer is flushed once it holds more than 56.
    // It therefore never holds more than 62 of its 64.
    char16_t buffer[64];
    char16_t* end = buffer;
    for (qsizetype k = 0; k < text.size();) {
        // A high surrogate without a following low one, or a lone low one, is taken as one unit
        // and becomes U+FFFD.
        const qsizetype length =
            text[k].isHighSurrogate() && k + 1 < text.size() && text[k + 1].isLowSurrogate() ? 2
                                                                                             : 1;
        end = WriteEscapedCodePoint(end, text.mid(k, length));
        k += length;
        if (end - buffer > 56) {
            out.append(QStringView(buffer, end - buffer));
            end = buffer;
        }
    }
    // Writes what the last flush left; empty text appends nothing.
    out.append(QStringView(buffer, end - buffer));
}

QString CleanAddress(const QString& address) {
    static constexpr char kAllowed[] = "-._~!$&'()*+,;=:@/?";
    // Work is byte by byte on the UTF-8 form, so a character outside ASCII is one lead byte and
    // its continuation bytes.
    const QByteArray bytes = address.trimmed().toUtf8();
    QString clean;
    clean.reserve(bytes.size());
    bool fragment = false;
    auto isHex = [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; };
    for (qsizetype k = 0; k < bytes.size(); ++k) {
        const char c = bytes[k];
        const auto u = static_cast<unsigned char>(c);
        // Letters, digits, the listed marks and any byte of 0x80 or more are kept. Others, such as
        // a blank, "<" or a double quote, are encoded.
        bool keep = std::isalnum(u) != 0 || QByteArrayView(kAllowed).contains(c) || u >= 0x80;
        // "%41" is kept; "%zz", or a "%" too near the end, becomes "%25".
        if (c == '%') keep = k + 2 < bytes.size() && isHex(bytes[k + 1]) && isHex(bytes[k + 2]);
        // The first "#" starts the fragment and is kept; every later one becomes "%23".
        if (c == '#') {
            keep = !fragment;
            fragment = true;
        }
        if (keep && u >= 0x80) {
            // Whole UTF-8 sequences are copied back as the characters they are.
            qsizetype end = k + 1;
            while (end < bytes.size() && (static_cast<unsigned char>(bytes[end]) & 0xC0) == 0x80) {
                ++end;
            }
            clean += QString::fromUtf8(bytes.mid(k, end - k));
            k = end - 1;
        } else if (keep) {
            clean += QLatin1Char(c);
        } else {
            // Two uppercase hex digits: a blank becomes "%20", and "<" becomes "%3C".
            clean += QStringLiteral("%%1").arg(u, 2, 16, QLatin1Char('0')).toUpper();
        }
    }
    return clean;
}

// `Arial, "MS Gothic",` becomes `'Arial','MS Gothic'`. Only quotes that match at both ends are
// taken off, and the trailing empty name is dropped.
QString CssFamilies(const QString& face) {
    QStringList names;
    for (const QString& part : face.split(u',')) {
        QString name = part.trimmed();
        // A name already in quotes is the name inside them.
        if (name.size() >= 2 && (name.front() == u'\'' || name.front() == u'"') &&
            name.back() == name.front()) {
            name = name.mid(1, name.size() - 2);
        }
        if (name.isEmpty()) continue;
        QString quoted = name;
        // A line break would end the CSS string early: it is written as its escape.
        quoted.replace(u'\\', QStringLiteral("\\\\"))
            .replace(u'\'', QStringLiteral("\\'"))
            .replace(u'\n', QStringLiteral("\\a "))
            .replace(u'\r', QStringLiteral("\\d "))
            .replace(u'\f', QStringLiteral("\\c "));
        names.append(u'\'' + quoted + u'\'');
    }
    return names.join(u',');
}

}  // namespace glimtex
