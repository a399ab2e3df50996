#pragma once

#include <QString>
#include <QStringView>
#include <cstdint>
#include <cstring>

#include "core/DecorationSettings.h"
#include "html/FragmentStyle.h"

namespace glimtex {

// The pieces of markup that the format writers share: sizes, colours, escaping and
// addresses. The writers put tags together in small UTF-16 buffers; the Write
// functions here fill one and return the position after what they wrote.

// The size a line or a character is written at, by the levels of "<Font Size=N>".
struct SizeLook {
    int level = 0;       // 1..7; 0 for none of its own
    bool small = false;  // one step smaller than the level, as "<SMALL>" makes it
};

// The size level a "<Font Size=N>" shows: a number with a minus sign is relative to
// 3, any other is the level itself; both are clamped into 1..7.
int FontSizeLevel(int sizeAttribute);

// A forum's "smaller": the level under, never under 1.
inline int SmallerLevel(int level) { return level > 1 ? level - 1 : 1; }

// The value of a BBCode [size=...] for a size level in a forum's dialect: the level
// itself, or the browsers' pixels of that level as a whole percentage of the
// medium 16 pixels, as pixels, or as points.
QString BbcodeSizeValue(int level, BbcodeSizes sizes);
// The pixels a forum shows for that value.
double BbcodeShownPixels(int level, BbcodeSizes sizes);

// The level that Standard writes once for the whole line, or 0: a size set on a line
// in its normal position.
int LineSizeLevel(const DecorationSettings& s);

inline char16_t* WriteText(char16_t* out, QStringView text) {
    std::memcpy(out, text.utf16(), static_cast<std::size_t>(text.size()) * sizeof(char16_t));
    return out + text.size();
}

// A literal's length is known when it is compiled: no count at run time.
template <std::size_t N>
char16_t* WriteText(char16_t* out, const char16_t (&literal)[N]) {
    std::memcpy(out, literal, (N - 1) * sizeof(char16_t));
    return out + (N - 1);
}

// "#rrggbb", as a browser reads the "HTML" format's colour text.
char16_t* WriteCssColor(char16_t* out, const ColorTriple& written);
// The pixels of a size level as CSS, "smaller" for a look without a level.
char16_t* WriteCssSize(char16_t* out, SizeLook size);

// Text for an element or an attribute: & < > " as references, and the characters a
// page may not hold (controls, unpaired surrogates, noncharacters) as U+FFFD.
void AppendEscaped(QString& out, QStringView text);
// The same for one character of the line, which may be several code units long.
void AppendEscapedCharacter(QString& out, QStringView character);

// An address as a URL that checkers accept and browsers resolve alike: blanks around
// it dropped; characters no URL may hold percent-encoded (UTF-8); a "%" that starts
// no escape and every "#" after the first written as escapes too.
QString CleanAddress(const QString& address);

// The face list of "<Font Face>" as a CSS font-family value: each name quoted, empty
// names dropped.
QString CssFamilies(const QString& face);

}  // namespace glimtex
