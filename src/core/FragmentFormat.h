#pragma once

#include <QString>
#include <array>
#include <cstddef>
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

// Each value's text, in the order of the values; and the value a text names, exactly,
// or nothing for any other text.
namespace statement_texts {
template <typename Value, std::size_t N>
std::optional<Value> Named(const std::array<const QString*, N>& texts, const QString& text) {
    for (std::size_t k = 0; k < N; ++k) {
        if (*texts[k] == text) return static_cast<Value>(k);
    }
    return std::nullopt;
}
inline const std::array<const QString*, 4> kFormats{&FormatText::kHtml, &FormatText::kLegacy,
                                                    &FormatText::kCss, &FormatText::kBbcode};
}  // namespace statement_texts

// The text a statement gives the format.
inline QString FormatStatementText(FragmentFormat format) {
    return *statement_texts::kFormats[static_cast<std::size_t>(format)];
}

// The format a statement's text names, exactly; nothing for any other text.
inline std::optional<FragmentFormat> FormatNamed(const QString& text) {
    return statement_texts::Named<FragmentFormat>(statement_texts::kFormats, text);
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

namespace statement_texts {
inline const std::array<const QString*, 4> kBbcodeSizes{
    &BbcodeSizeText::kLevels, &BbcodeSizeText::kPercent, &BbcodeSizeText::kPixels,
    &BbcodeSizeText::kPoints};
}  // namespace statement_texts

// The text a statement gives the dialect.
inline QString BbcodeSizesStatementText(BbcodeSizes sizes) {
    return *statement_texts::kBbcodeSizes[static_cast<std::size_t>(sizes)];
}

// The dialect a statement's text names, exactly; nothing for any other text.
inline std::optional<BbcodeSizes> BbcodeSizesNamed(const QString& text) {
    return statement_texts::Named<BbcodeSizes>(statement_texts::kBbcodeSizes, text);
}

}  // namespace glimtex
