#pragma once

#include <QString>
#include <optional>

namespace glimtex {

// What kind of HTML a fragment is written as.
enum class FragmentFormat {
    // Every tag the fragment opens is closed before it ends, innermost first, and a
    // background table holds its text in a cell: the fragment changes nothing after it.
    Html,
    // "旧形式": one "</Font>" however many font tags were opened, the style tags
    // closed in their opening order, the text straight inside the table.
    Legacy,
    // HTML5 with inline styles: one <span style> around the whole line, one around each
    // character that has a colour or size of its own; text and addresses escaped.
    Css,
    // Forum markup: [color], [size=1..7], [b], [i], [u], [s] and [url]; superscript,
    // subscript, face and background have no common tag and are left out.
    Bbcode,
};

// The texts of the statement Set.OutputFormat.
namespace FormatText {
inline const QString kHtml = QStringLiteral("HTML");
inline const QString kLegacy = QStringLiteral("旧形式");
inline const QString kCss = QStringLiteral("CSS");
inline const QString kBbcode = QStringLiteral("BBCode");
}  // namespace FormatText

// The text a statement gives the format.
inline QString FormatStatementText(FragmentFormat format) {
    switch (format) {
        case FragmentFormat::Legacy:
            return FormatText::kLegacy;
        case FragmentFormat::Css:
            return FormatText::kCss;
        case FragmentFormat::Bbcode:
            return FormatText::kBbcode;
        case FragmentFormat::Html:
            break;
    }
    return FormatText::kHtml;
}

// The format a statement's text names, exactly; nothing for any other text.
inline std::optional<FragmentFormat> FormatNamed(const QString& text) {
    if (text == FormatText::kHtml) return FragmentFormat::Html;
    if (text == FormatText::kLegacy) return FragmentFormat::Legacy;
    if (text == FormatText::kCss) return FragmentFormat::Css;
    if (text == FormatText::kBbcode) return FragmentFormat::Bbcode;
    return std::nullopt;
}

// How the BBCode format writes a size: forums read [size=N] in different units. Each
// dialect writes the size that browsers give the same level of "<Font Size=N>".
enum class BbcodeSizes {
    Levels,   // [size=1] to [size=7], the levels of <font size>: vBulletin, XenForo
    Percent,  // [size=150]: a percentage of the text's size, as phpBB reads it
    Pixels,   // [size=24px]: Simple Machines Forum and others that take a unit
    Points,   // [size=18pt]
};

// The texts of the statement Set.BBCodeSize.
namespace BbcodeSizeText {
inline const QString kLevels = QStringLiteral("段階");
inline const QString kPercent = QStringLiteral("パーセント");
inline const QString kPixels = QStringLiteral("ピクセル");
inline const QString kPoints = QStringLiteral("ポイント");
}  // namespace BbcodeSizeText

// The text a statement gives the dialect.
inline QString BbcodeSizesStatementText(BbcodeSizes sizes) {
    switch (sizes) {
        case BbcodeSizes::Percent:
            return BbcodeSizeText::kPercent;
        case BbcodeSizes::Pixels:
            return BbcodeSizeText::kPixels;
        case BbcodeSizes::Points:
            return BbcodeSizeText::kPoints;
        case BbcodeSizes::Levels:
            break;
    }
    return BbcodeSizeText::kLevels;
}

// The dialect a statement's text names, exactly; nothing for any other text.
inline std::optional<BbcodeSizes> BbcodeSizesNamed(const QString& text) {
    if (text == BbcodeSizeText::kLevels) return BbcodeSizes::Levels;
    if (text == BbcodeSizeText::kPercent) return BbcodeSizes::Percent;
    if (text == BbcodeSizeText::kPixels) return BbcodeSizes::Pixels;
    if (text == BbcodeSizeText::kPoints) return BbcodeSizes::Points;
    return std::nullopt;
}

}  // namespace glimtex
