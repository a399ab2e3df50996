/*
 * Decides, character by character, what a double-quoted value can carry from a macro file.
 * ForEachCharacter walks the text's code points, judges each one carried or not, and hands both
 * the character and the verdict to a visitor. Uncarried gathers the refused characters once each,
 * Carried keeps the others, and Listed names a set of characters for a person to read.
 */
#include "macro/QuotedValue.h"

#include <QStringList>

#include "macro/Cp932.h"

namespace glimtex::QuotedValue {

namespace {

// Whether the one character (a code point) goes into code page 932 and comes back as
// itself.
bool InCodePage(char32_t c, const QString& character) {
    // Below 0x80 the character counts as held without being encoded.
    if (c < 0x80) return true;
    qsizetype replaced = 0;
    const QByteArray bytes = Cp932::Encode(character, &replaced);
    // A character is held only when nothing was replaced and decoding gives the very same
    // character back.
    return replaced == 0 && Cp932::Decode(bytes) == character;
}

template <typename Visit>
void ForEachCharacter(QStringView text, QStringView refused, Visit visit) {
    char32_t previous = 0;
    // A lone surrogate reads as U+FFFD, which the code page does not hold.
    for (const char32_t c : text.toUcs4()) {
        const QString character = QString::fromUcs4(&c, 1);
        // A space is refused only when the one before it was also a space, so "a  b" carries as "a
        // b" and Uncarried reports a single space.
        const bool carried = c >= 0x20 && c != 0x7F && c != u'"' &&
                             !(c == u' ' && previous == u' ') && !refused.contains(character) &&
                             InCodePage(c, character);
        visit(character, carried);
        previous = c;
    }
}

}  // namespace

QString Uncarried(QStringView text, QStringView refused) {
    QString found;
    ForEachCharacter(text, refused, [&](const QString& character, bool carried) {
        // The contains check keeps each character once, in the order it first appears.
        if (!carried && !found.contains(character)) found += character;
    });
    return found;
}

QString Carried(QStringView text, QStringView refused) {
    QString kept;
    kept.reserve(text.size());
    ForEachCharacter(text, refused, [&](const QString& character, bool carried) {
        if (carried) kept += character;
    });
    return kept;
}

QString Listed(QStringView characters) {
    QStringList names;
    for (const char32_t c : characters.toUcs4()) {
        if (c == u' ') {
            names << QStringLiteral("連続した空白");
        } else if (c == u'\t') {
            names << QStringLiteral("タブ");
        } else if (c < 0x20 || c == 0x7F) {
            // Four hexadecimal digits padded with zeros, so 0x1B reads as U+001B.
            names << QStringLiteral("制御文字 U+%1").arg(static_cast<uint>(c), 4, 16, QChar(u'0'));
        } else {
            names << u'「' + QString::fromUcs4(&c, 1) + u'」';
        }
    }
    return names.join(u'、');
}

}  // namespace glimtex::QuotedValue
