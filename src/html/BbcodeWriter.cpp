/*
 * Writes one fragment as BBCode. Open emits the fragment-wide tags in the order url, b, i, u, s,
 * color, size, and Close emits their closers in reverse so the tags nest. Per-character colour and
 * size come from WriteRunStart and WriteRunEnd, which write into a raw char16_t buffer and return
 * its new end. The size values for all seven levels are filled in by Open, so Open must run before
 * any run is written.
 */
#include "html/BbcodeWriter.h"

#include "html/StyleMarkup.h"

namespace glimtex {

namespace {

// A forum's size: one level less for "smaller", never under 1.
int BbcodeLevel(const CharacterLook& look) {
    // An unsized look counts as level 3, so an unsized "smaller" character gets level 2.
    const int level = look.sized ? FontSizeLevel(look.heldSize) : 3;
    return look.Small() ? SmallerLevel(level) : level;
}

}  // namespace

void BbcodeWriter::Open(QString& out, const FragmentStyle& style, const DecorationSettings& s) {
    if (style.link) out += QLatin1StringView("[url=") + CleanAddress(style.linkAddress) + u']';
    if (style.emphasis.bold) out += QLatin1StringView("[b]");
    if (style.emphasis.italic) out += QLatin1StringView("[i]");
    if (style.emphasis.underline) out += QLatin1StringView("[u]");
    if (style.emphasis.strikeThrough) out += QLatin1StringView("[s]");
    if (style.singleColor) {
        char16_t color[8];
        out += QLatin1StringView("[color=");
        // WriteCssColor returns the end of what it wrote, so the colour's length is the end minus
        // the buffer start.
        out.append(QStringView(color, WriteCssColor(color, style.color) - color));
        out += u']';
    }
    // The array has eight entries so a level indexes it directly; index 0 stays empty.
    for (int level = 1; level <= 7; ++level) {
        sizeValues_[static_cast<std::size_t>(level)] = BbcodeSizeValue(level, style.bbcodeSizes);
    }
    const int lineLevel = LineSizeLevel(s);
    // Level 0 means no line-wide size. Close asks LineSizeLevel again, so the closer appears
    // exactly when this opener did.
    if (lineLevel != 0) {
        out +=
            QLatin1StringView("[size=") + sizeValues_[static_cast<std::size_t>(lineLevel)] + u']';
    }
    BeginCharacters(out);
}

char16_t* BbcodeWriter::WriteRunStart(char16_t* out, const CharacterLook& look) {
    // Colour opens before size here, and WriteRunEnd closes size before colour, so a run's tags
    // nest.
    if (look.color != nullptr) {
        out = WriteText(out, u"[color=");
        out = WriteCssColor(out, *look.color);
        *out++ = u']';
    }
    if (look.sized || look.Small()) {
        out = WriteText(out, u"[size=");
        out = WriteText(out, sizeValues_[static_cast<std::size_t>(BbcodeLevel(look))]);
        *out++ = u']';
    }
    return out;
}

char16_t* BbcodeWriter::WriteRunEnd(char16_t* out, const CharacterLook& look) {
    if (look.sized || look.Small()) out = WriteText(out, u"[/size]");
    if (look.color != nullptr) out = WriteText(out, u"[/color]");
    return out;
}

// Every "[" of the text is followed by an empty "[b][/b]", so that nothing after it can
// be read as a tag. A character may hold one further in: a prepended mark and the "["
// after it are one character ("\u0600[").
void BbcodeWriter::AppendText(QString& out, QStringView character) {
    // For example "a[b" becomes "a[" + "[b][/b]" + "b". The loop then searches only the remainder,
    // so it never rescans the inserted tag.
    for (qsizetype at = character.indexOf(u'['); at >= 0; at = character.indexOf(u'[')) {
        out.append(character.first(at + 1));
        out += QLatin1StringView("[b][/b]");
        character = character.sliced(at + 1);
    }
    out.append(character);
}

void BbcodeWriter::Close(QString& out, const FragmentStyle& style, const DecorationSettings& s) {
    // Runs are ended first so their tags close inside the fragment-wide ones.
    EndCharacters(out, s.text, false);
    if (LineSizeLevel(s) != 0) out += QLatin1StringView("[/size]");
    if (style.singleColor) out += QLatin1StringView("[/color]");
    if (style.emphasis.strikeThrough) out += QLatin1StringView("[/s]");
    if (style.emphasis.underline) out += QLatin1StringView("[/u]");
    if (style.emphasis.italic) out += QLatin1StringView("[/i]");
    if (style.emphasis.bold) out += QLatin1StringView("[/b]");
    if (style.link) out += QLatin1StringView("[/url]");
}

// 24 covers "[color=", a colour of up to the 8 units of Open's buffer, "]" and "[/color]". 18
// covers "[size=", "]" and "[/size]", with 4 units left for the size value.
qsizetype BbcodeWriter::RoomPerCharacter(bool colored, bool sized) const {
    return (colored ? 24 : 0) + (sized ? 18 : 0);
}

}  // namespace glimtex
