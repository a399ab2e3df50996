#include "html/HtmlWriter.h"

#include "html/FontTags.h"
#include "html/StyleMarkup.h"
#include "html/TagText.h"

namespace glimtex {

void HtmlWriter::Open(QString& out, const FragmentStyle& style, const DecorationSettings& s) {
    lineFontTags_ = 0;
    char16_t digits[8];
    if (style.background == Background::Color) {
        AppendColorTable(out, style.backgroundColor);
    } else if (style.background == Background::Picture) {
        // As a style: blog editors' filters drop the table's BACKGROUND attribute, and
        // cut a style at every ";", even inside url().
        QString address = CleanAddress(style.backgroundPicture);
        address.replace(u'\'', QStringLiteral("%27")).replace(u';', QStringLiteral("%3B"));
        out += QLatin1StringView("<TABLE style=\"background-image:url('");
        AppendEscaped(out, address);
        out += QLatin1StringView("')\">");
    }
    // Text straight inside a table is moved in front of it by every HTML parser, away
    // from the background: the text goes into the table's one cell.
    if (style.OpensTable()) out += QLatin1StringView("<TR><TD>");
    if (style.link) {
        // As a browser reads it: the blanks around it dropped, and what no address may
        // hold encoded, which word processors would otherwise keep as typed.
        out += QLatin1StringView("<a href=\"");
        AppendEscaped(out, CleanAddress(style.linkAddress));
        out += QLatin1StringView("\">");
    }
    AppendPositionAndEmphasis(out, style);
    if (style.hasFace) {
        out += QLatin1StringView("<Font Face=\"");
        AppendEscaped(out, style.face);
        out += QLatin1StringView("\" > ");
        ++lineFontTags_;
    }
    if (style.singleColor) {
        AppendColorFont(out, style.color);
        ++lineFontTags_;
    }
    // The standard shape's one size holds for the whole line.
    if (LineSizeLevel(s) != 0 && !s.text.isEmpty()) {
        out += QLatin1StringView("<Font Size=");
        out.append(QStringView(digits, WriteDecimal(digits, s.size) - digits));
        out += QLatin1Char('>');
        ++lineFontTags_;
    }
    BeginCharacters(out);
}

char16_t* HtmlWriter::WriteRunStart(char16_t* out, const CharacterLook& look) {
    if (look.color != nullptr) {
        out = WriteLiteral(out, u"<Font Color=#");
        out = WriteHexColor(out, *look.color);
        *out++ = u'>';
    }
    if (look.sized) {
        out = WriteLiteral(out, u"<Font Size=");
        out = WriteDecimal(out, look.heldSize);
        *out++ = u'>';
    }
    if (look.Small()) out = WriteLiteral(out, u"<SMALL>");
    return out;
}

char16_t* HtmlWriter::WriteRunEnd(char16_t* out, const CharacterLook& look) {
    if (look.Small()) out = WriteLiteral(out, u"</SMALL>");
    if (look.sized) out = WriteLiteral(out, u"</Font>");
    if (look.color != nullptr) out = WriteLiteral(out, u"</Font>");
    return out;
}

// What is typed is what is read: "&", "<" and ">" of the line as references.
void HtmlWriter::AppendText(QString& out, QStringView character) {
    for (const QChar c : character) {
        switch (c.unicode()) {
            case u'&':
                out += QLatin1StringView("&amp;");
                break;
            case u'<':
                out += QLatin1StringView("&lt;");
                break;
            case u'>':
                out += QLatin1StringView("&gt;");
                break;
            default:
                out.append(c);
        }
    }
}

void HtmlWriter::Close(QString& out, const FragmentStyle& style, const DecorationSettings& s) {
    EndCharacters(out, s.text, true);
    AppendFontEnds(out, lineFontTags_);
    AppendEmphasisEnds(out, style, true);
    AppendPositionAndLinkEnds(out, style);
    if (style.OpensTable()) out += QLatin1StringView("</TD></TR></TABLE>");
}

qsizetype HtmlWriter::RoomPerCharacter(bool colored, bool sized) const {
    return (colored ? 28 : 0) + (sized ? 21 : 0);
}

}  // namespace glimtex
