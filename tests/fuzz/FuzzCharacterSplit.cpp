// The characters a line is split into, on any line: the input is UTF-16 (little
// endian, unpaired surrogates and all), and a code unit of U+F800..U+F8FF stands for
// one of what troubles a splitter, so that the fuzzer finds each in one step: a lone
// joiner (U+200D), a lone skin-tone modifier, a regional indicator, a variation
// selector, an unpaired surrogate, a combining or prepended mark, a keycap, a tag, a
// Hangul jamo or a half-width voiced mark. Either way of splitting walks the line from
// its start to its end in pieces that are never empty, Count() of them; code points
// are whole code points, and the characters a reader sees lie between Qt's grapheme
// boundaries, with or without the short cut for lines of plain characters, but never
// end inside a surrogate pair, where Qt's boundaries sometimes fall.

#include <QTextBoundaryFinder>

#include "FuzzSupport.h"
#include "html/CharacterSplit.h"

using namespace glimtex;

namespace {

void AppendCodePoint(QString& text, char32_t c) {
    if (c >= 0x10000) {
        text += QChar(QChar::highSurrogate(c));
        text += QChar(QChar::lowSurrogate(c));
    } else {
        text += QChar(static_cast<char16_t>(c));
    }
}

// What a code unit of U+F800..U+F8FF stands for: its low byte picks the kind and the
// code point within it.
char32_t Troublesome(uint8_t code) {
    const char32_t n = code >> 4;  // 16 kinds
    const char32_t k = code & 0x0F;
    switch (n) {
        case 0:
            return 0x200D;  // zero width joiner
        case 1:
            return 0x1F3FB + k % 5;  // skin-tone modifiers
        case 2:
            return 0x1F1E6 + k;  // regional indicators A..P
        case 3:
            return 0x1F1F0 + k % 10;  // regional indicators Q..Z
        case 4:
            return 0xFE00 + k;  // variation selectors
        case 5:
            return 0xE0100 + k;  // more variation selectors
        case 6:
            return 0xD800 + k * 0x40;  // an unpaired high surrogate
        case 7:
            return 0xDC00 + k * 0x40;  // an unpaired low surrogate
        case 8:
            return 0x0300 + k * 7;  // combining marks
        case 9:
            return 0x0600 + k % 6;  // prepended concatenation marks
        case 10:
            return k % 2 ? 0x20E3 : 0x1F600 + k;  // keycap, emoji
        case 11:
            return 0xE0020 + k * 6;  // tags
        case 12:
            return 0x1100 + k * 9;  // Hangul leading jamo
        case 13:
            return 0x1160 + k * 4;  // Hangul vowel and trailing jamo
        case 14:
            return (k % 2 ? 0xFF9E : 0x3099) + k / 8;  // voiced marks
        default:
            return k % 2 ? u'\r' : u'\n';
    }
}

QString Line(const uint8_t* data, size_t size) {
    QString text;
    for (size_t i = 0; i + 1 < size; i += 2) {
        const auto unit = static_cast<char16_t>(data[i] | data[i + 1] << 8);
        if (unit >= 0xF800 && unit <= 0xF8FF) {
            AppendCodePoint(text, Troublesome(static_cast<uint8_t>(unit & 0xFF)));
        } else {
            text += QChar(unit);
        }
    }
    return text;
}

// Walks the split; fails unless it covers the line exactly in Count() non-empty pieces.
QList<qsizetype> Walk(const QString& text, CharacterSplit::Unit unit) {
    CharacterSplit split(text, unit);
    const qsizetype count = split.Count();
    QList<qsizetype> ends;
    qsizetype pos = 0;
    while (pos < text.size()) {
        const qsizetype length = split.LengthAt(pos);
        if (length < 1) fuzz::Fail("an empty character");
        if (pos + length > text.size()) fuzz::Fail("a character runs past the line");
        pos += length;
        if (pos < text.size() && text[pos - 1].isHighSurrogate() && text[pos].isLowSurrogate()) {
            fuzz::Fail("a character ends inside a surrogate pair");
        }
        ends.append(pos);
        if (ends.size() > count) fuzz::Fail("more characters than Count() says");
    }
    if (ends.size() != count) fuzz::Fail("fewer characters than Count() says");
    return ends;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qInstallMessageHandler(fuzz::Silence);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = Line(data, size);

    const QList<qsizetype> points = Walk(text, CharacterSplit::Unit::CodePoint);
    qsizetype start = 0;
    for (const qsizetype end : points) {
        const qsizetype length = end - start;
        const bool pair = text[start].isHighSurrogate() && start + 1 < text.size() &&
                          text[start + 1].isLowSurrogate();
        if (length != (pair ? 2 : 1)) fuzz::Fail("a code point split or joined");
        start = end;
    }

    const QList<qsizetype> clusters = Walk(text, CharacterSplit::Unit::Cluster);
    QList<qsizetype> boundaries;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    for (qsizetype at = finder.toNextBoundary(); at != -1; at = finder.toNextBoundary()) {
        const bool insidePair =
            at < text.size() && text[at - 1].isHighSurrogate() && text[at].isLowSurrogate();
        if (!insidePair) boundaries.append(at);
    }
    if (clusters != boundaries) fuzz::Fail("the characters a reader sees are split otherwise");
    if (clusters.size() > points.size()) fuzz::Fail("more characters than code points");
    return 0;
}
