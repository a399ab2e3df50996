/*
 * Appends the upper-case tags that the "HTML" format and the old format share: the position and
 * emphasis openings, their ends, the colour table and colour font tags, and a run of "</Font>"
 * closings. Each function only appends to out, and the callers choose the order.
 * AppendEmphasisEnds's mirrored flag lets the ends nest inside their openings.
 */
#include "html/FontTags.h"

#include "html/TagText.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <utility>

namespace glimtex {

namespace {

void AppendTagWithColor(QString& out, QLatin1StringView start, const ColorTriple& color) {
    // WriteHexColor writes the colour text into this buffer and returns where it ends.
    char16_t hex[12];
    out += start;
    out.append(QStringView(hex, WriteHexColor(hex, color) - hex));
    out += QLatin1Char('>');
}

}  // namespace

void AppendColorTable(QString& out, const ColorTriple& color) {
    AppendTagWithColor(out, QLatin1StringView("<TABLE BGCOLOR=#"), color);
}

void AppendColorFont(QString& out, const ColorTriple& color) {
    AppendTagWithColor(out, QLatin1StringView("<Font Color=#"), color);
}

void AppendPositionAndEmphasis(QString& out, const FragmentStyle& style) {
    // Superscript and subscript exclude each other, so at most one of them is opened.
    if (style.position == Position::Superscript) {
        out += QLatin1StringView("<SUP>");
    } else if (style.position == Position::Subscript) {
        out += QLatin1StringView("<SUB>");
    }
    if (style.emphasis.bold) out += QLatin1StringView("<B>");
    if (style.emphasis.italic) out += QLatin1StringView("<I>");
    if (style.emphasis.underline) out += QLatin1StringView("<U>");
    if (style.emphasis.strikeThrough) out += QLatin1StringView("<S>");
}

void AppendEmphasisEnds(QString& out, const FragmentStyle& style, bool mirrored) {
    const std::array<std::pair<bool, QLatin1StringView>, 4> ends{
        std::pair{style.emphasis.bold, QLatin1StringView("</B>")},
        std::pair{style.emphasis.italic, QLatin1StringView("</I>")},
        std::pair{style.emphasis.underline, QLatin1StringView("</U>")},
        std::pair{style.emphasis.strikeThrough, QLatin1StringView("</S>")}};
    for (std::size_t k = 0; k < ends.size(); ++k) {
        // Mirrored walks the list backwards: bold with underline gives "</U></B>", and unmirrored
        // gives "</B></U>".
        const auto& [opened, tag] = ends[mirrored ? ends.size() - 1 - k : k];
        if (opened) out += tag;
    }
}

void AppendPositionAndLinkEnds(QString& out, const FragmentStyle& style) {
    if (style.position == Position::Superscript) {
        out += QLatin1StringView("</SUP>");
    } else if (style.position == Position::Subscript) {
        out += QLatin1StringView("</SUB>");
    }
    if (style.link) out += QLatin1StringView("</a>");
}

// In one block: the first copy, then the block doubled onto itself, so that the
// thousands of ends of a long line in the old format cost one copy each.
void AppendFontEnds(QString& out, qsizetype count) {
    static constexpr char16_t kCloseFont[] = u"</Font>";
    constexpr qsizetype kLength = std::size(kCloseFont) - 1;
    const qsizetype start = out.size();
    const qsizetype total = count * kLength;
    const qsizetype needed = start + total + 64;
    // Growing to at least twice the current size keeps repeated calls from reallocating every
    // time.
    if (needed > out.capacity()) out.reserve(std::max(needed, 2 * start));
    out.resize(start + total);
    char16_t* written = reinterpret_cast<char16_t*>(out.data()) + start;
    if (total > 0) std::copy_n(kCloseFont, kLength, written);
    // Each pass copies what is already written. For five ends (35 units), the passes copy 7, then
    // 14, then the last 7. A count of 0 writes nothing.
    for (qsizetype done = kLength; done < total; done *= 2) {
        std::copy_n(written, std::min(done, total - done), written + done);
    }
}

}  // namespace glimtex
