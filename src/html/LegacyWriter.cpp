/*
 * Writes the old format's tags into the output as they stand: Open writes the background table,
 * link, position and emphasis, face and single colour with the settings' values unescaped; Write
 * puts a colour tag and a size or SMALL tag before each character; Close ends with one "</Font>"
 * and the style and table ends. The generator calls Open once, Write for each character in order,
 * then Close.
 */
#include "html/LegacyWriter.h"

#include "html/FontTags.h"
#include "html/TagText.h"

namespace glimtex {

void LegacyWriter::Open(QString& out, const FragmentStyle& style, const DecorationSettings&) {
    if (style.background == Background::Color) {
        AppendColorTable(out, style.backgroundColor);
    } else if (style.background == Background::Picture) {
        out += QLatin1StringView("<TABLE BACKGROUND=\"") + style.backgroundPicture +
               QLatin1StringView("\">");
    }
    if (style.link) out += QLatin1StringView("<a href=") + style.linkAddress + QLatin1Char('>');
    AppendPositionAndEmphasis(out, style);
    if (style.hasFace) {
        out += QLatin1StringView("<Font Face=\"") + style.face + QLatin1StringView("\" > ");
    }
    if (style.singleColor) {
        AppendColorFont(out, style.color);
    }
}

// Only SMALL is closed after its character; the colour and size tags stay open, so each
// character's tags nest inside those of every character before it.
void LegacyWriter::Write(QString& out, const CharacterLook& look, QStringView character) {
    // Colour tag: "<Font Color=#" + up to 12 hex digits + ">"; size tag: "<Font Size=" +
    // up to 6 characters + ">"; "<SMALL>".
    char16_t tags[64];
    char16_t* end = tags;
    if (look.color != nullptr) {
        end = WriteLiteral(end, u"<Font Color=#");
        end = WriteHexColor(end, *look.color);
        *end++ = u'>';
    }
    // The size comes from this character's own mark, not a held size: a character whose mark is
    // neither gets no size tag, and a Size mark leaves out SMALL.
    if (look.mark.kind == SizeMark::Kind::Size) {
        end = WriteLiteral(end, u"<Font Size=");
        end = WriteDecimal(end, look.mark.size);
        *end++ = u'>';
    } else if (look.Small()) {
        end = WriteLiteral(end, u"<SMALL>");
    }
    out.append(QStringView(tags, end - tags));
    out.append(character);
    if (look.Small()) out += QLatin1StringView("</SMALL>");
}

void LegacyWriter::Close(QString& out, const FragmentStyle& style, const DecorationSettings&) {
    // One "</Font>" closes only the innermost font tag.
    out += QLatin1StringView("</Font>");
    AppendEmphasisEnds(out, style, false);
    AppendPositionAndLinkEnds(out, style);
    // "</TABLE>" follows every back style but "なし", also one that opened none.
    if (style.background != Background::None) out += QLatin1StringView("</TABLE>");
}

qsizetype LegacyWriter::RoomPerCharacter(bool colored, bool sized) const {
    return (colored ? 21 : 0) + (sized ? 14 : 0);
}

}  // namespace glimtex
