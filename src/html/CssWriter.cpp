/*
 * Writes the "CSS" format's fragment around the characters that MergingWriter lays out. Open
 * writes, from the outside in, the superscript or subscript element, the background box span, the
 * link and one span of the line's styles, then hands over to BeginCharacters. WriteRunStart and
 * WriteRunEnd wrap each run of characters of one colour and size. Close ends the characters and
 * closes the same elements in reverse order. Open must come before Close on the same writer,
 * because Close reads the lineSpan_, boxStyleEnd_ and largestLevel_ that Open sets and the runs
 * raise.
 */
#include "html/CssWriter.h"

#include <algorithm>

#include "html/StyleMarkup.h"

namespace glimtex {

namespace {

// Covers the same cases in which LineCss writes a declaration, so the line span is opened only
// when the line has a style of its own.
bool HasLineSpan(const FragmentStyle& style, int lineLevel) {
    return style.emphasis.bold || style.emphasis.italic || style.emphasis.underline ||
           style.emphasis.strikeThrough || style.hasFace || style.singleColor || lineLevel != 0;
}

template <typename Writer>
void AppendWritten(QString& out, Writer write) {
    // The writer gets a 32-unit stack buffer and returns where it stopped, so whatever it writes
    // for one colour or size must fit in it.
    char16_t buffer[32];
    char16_t* end = write(buffer);
    out.append(QStringView(buffer, end - buffer));
}

// Each declaration ends in ';' and the last one is chopped off. For example, bold with underline
// and strike-through gives "font-weight:bold;text-decoration:underline line-through".
QString LineCss(const FragmentStyle& style, int lineLevel) {
    QString css;
    if (style.emphasis.bold) css += QLatin1StringView("font-weight:bold;");
    if (style.emphasis.italic) css += QLatin1StringView("font-style:italic;");
    if (style.emphasis.underline || style.emphasis.strikeThrough) {
        css += QLatin1StringView("text-decoration:");
        if (style.emphasis.underline) css += QLatin1StringView("underline");
        if (style.emphasis.underline && style.emphasis.strikeThrough) css += u' ';
        if (style.emphasis.strikeThrough) css += QLatin1StringView("line-through");
        css += u';';
    }
    if (style.hasFace) {
        const QString families = CssFamilies(style.face);
        if (!families.isEmpty()) css += QLatin1StringView("font-family:") + families + u';';
    }
    if (style.singleColor) {
        css += QLatin1StringView("color:");
        AppendWritten(css, [&](char16_t* b) { return WriteCssColor(b, style.color); });
        css += u';';
    }
    if (lineLevel != 0) {
        css += QLatin1StringView("font-size:");
        AppendWritten(css, [&](char16_t* b) { return WriteCssSize(b, SizeLook{lineLevel}); });
        css += u';';
    }
    css.chop(1);
    return css;
}

}  // namespace

void CssWriter::Open(QString& out, const FragmentStyle& style, const DecorationSettings& s) {
    // Superscript and subscript as the elements, which word processors and blog editors
    // read where they drop vertical-align; browsers give them the same raised or
    // lowered, one step smaller text. They stand outside the background box, which
    // then moves up or down with its text.
    if (style.position == Position::Superscript) out += QLatin1StringView("<sup>");
    if (style.position == Position::Subscript) out += QLatin1StringView("<sub>");
    // The background is an inline box with padding: blog editors' filters drop the
    // display property. An inline box's background reaches as high as its own font,
    // so it gets the line's face here and, once the characters are written, their
    // largest size.
    boxStyleEnd_ = -1;
    const int lineLevel = LineSizeLevel(s);
    // Starts at the line's own level. WriteRunStart raises it to the largest level any run writes,
    // and Close gives the box that size.
    largestLevel_ = lineLevel;
    const QString families = style.hasFace ? CssFamilies(style.face) : QString();
    if (style.background == Background::Color || style.background == Background::Picture) {
        out += QLatin1StringView("<span style=\"padding:2px 4px;");
        if (style.background == Background::Color) {
            out += QLatin1StringView("background-color:");
            AppendWritten(out,
                          [&](char16_t* b) { return WriteCssColor(b, style.backgroundColor); });
        } else {
            // Filters cut a style at every ";", even inside url(): it is written escaped.
            QString address = CleanAddress(style.backgroundPicture);
            // The address sits in single quotes inside url(), so a quote in it is percent-encoded
            // as well.
            address.replace(u'\'', QStringLiteral("%27")).replace(u';', QStringLiteral("%3B"));
            out += QLatin1StringView("background-image:url('");
            AppendEscaped(out, address);
            out += QLatin1StringView("')");
        }
        if (!families.isEmpty()) {
            out += QLatin1StringView(";font-family:");
            AppendEscaped(out, families);
        }
        // This is the position just before the style's closing quote. Close inserts the box's font
        // size here once the characters have shown which size is largest. Everything after this
        // point is appended, never inserted before it, so the offset stays valid.
        boxStyleEnd_ = out.size();
        out += QLatin1StringView("\">");
    }
    if (style.link) {
        out += QLatin1StringView("<a href=\"");
        AppendEscaped(out, CleanAddress(style.linkAddress));
        out += QLatin1StringView("\">");
    }
    lineSpan_ = HasLineSpan(style, lineLevel);
    if (lineSpan_) {
        out += QLatin1StringView("<span style=\"");
        AppendEscaped(out, LineCss(style, lineLevel));
        out += QLatin1StringView("\">");
    }
    BeginCharacters(out);
}

char16_t* CssWriter::WriteRunStart(char16_t* out, const CharacterLook& look) {
    // A small character gets a size declaration even when it holds no size of its own; its level
    // is then 0.
    const bool sized = look.sized || look.Small();
    // With no colour and no size, no span is written. WriteRunEnd tests the same condition, so
    // every start gets its end.
    if (look.color == nullptr && !sized) return out;
    out = WriteText(out, u"<span style=\"");
    if (look.color != nullptr) {
        out = WriteText(out, u"color:");
        out = WriteCssColor(out, *look.color);
        // The semicolon separates colour from size and is written only when a size follows.
        if (sized) *out++ = u';';
    }
    if (sized) {
        const int level = look.sized ? FontSizeLevel(look.heldSize) : 0;
        largestLevel_ = std::max(largestLevel_, level);
        out = WriteText(out, u"font-size:");
        out = WriteCssSize(out, SizeLook{level, look.Small()});
    }
    return WriteText(out, u"\">");
}

char16_t* CssWriter::WriteRunEnd(char16_t* out, const CharacterLook& look) {
    if (look.color == nullptr && !look.sized && !look.Small()) return out;
    return WriteText(out, u"</span>");
}

void CssWriter::AppendText(QString& out, QStringView character) {
    AppendEscapedCharacter(out, character);
}

void CssWriter::Close(QString& out, const FragmentStyle& style, const DecorationSettings& s) {
    EndCharacters(out, s.text, true);
    // These close in the reverse order of Open: the line span, the link, the box, then the
    // position element.
    if (lineSpan_) out += QLatin1StringView("</span>");
    if (style.link) out += QLatin1StringView("</a>");
    if (boxStyleEnd_ >= 0) {
        out += QLatin1StringView("</span>");
        // Only a level above 0 is inserted; at level 0 the box keeps its own size.
        if (largestLevel_ > 0) {
            QString size = QStringLiteral(";font-size:");
            AppendWritten(size,
                          [&](char16_t* b) { return WriteCssSize(b, SizeLook{largestLevel_}); });
            out.insert(boxStyleEnd_, size);
        }
    }
    if (style.position == Position::Superscript) out += QLatin1StringView("</sup>");
    if (style.position == Position::Subscript) out += QLatin1StringView("</sub>");
}

qsizetype CssWriter::RoomPerCharacter(bool colored, bool sized) const {
    // This is the room counted per character: 24 code units for a span's tags, counted once
    // whenever a colour or a size is written, plus 14 for a colour and 17 for a size. A character
    // with both takes 55; one with neither takes 0.
    return (colored || sized ? 24 : 0) + (colored ? 14 : 0) + (sized ? 17 : 0);
}

}  // namespace glimtex
