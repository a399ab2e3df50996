/*
 * Maps each style enum to its exact text and back, through one constexpr table per enum. Three
 * small templates walk a table front to back: TextOf turns a style into its text, EntryOf turns a
 * text into its style, and TextsOf lists every text in row order. The public functions only choose
 * a table and a fallback for a miss: the typed text, Unknown or None, or an empty optional. The
 * Store functions write the looked-up style into the settings and keep an unmatched text beside
 * Unknown.
 */
#include "core/StyleNames.h"

#include <array>

namespace glimtex::StyleNames {

namespace {

// Pairs a style with its text; the view points at a UTF-16 literal, so each table can be
// constexpr.
template <typename Style>
struct Name {
    Style style;
    QStringView text;
};

constexpr std::array kColorStyles{
    Name<ColorStyle>{ColorStyle::Single, u"単色"},
    Name<ColorStyle>{ColorStyle::Gradation, u"グラデーション"},
};

constexpr std::array kShapes{
    Name<SizeShape>{SizeShape::Standard, u"標準"},
    Name<SizeShape>{SizeShape::FallRight, u"右下がり"},
    Name<SizeShape>{SizeShape::FallLeft, u"左下がり"},
    Name<SizeShape>{SizeShape::Lens, u"レンズ"},
    Name<SizeShape>{SizeShape::Scrap, u"スクラップ"},
};

// "単色" names a background too.
constexpr std::array kBackgrounds{
    Name<Background>{Background::None, u"なし"},
    Name<Background>{Background::Color, u"単色"},
    Name<Background>{Background::Picture, u"画像"},
};

constexpr std::array kLinks{
    Name<LinkStyle>{LinkStyle::None, u"なし"},
    Name<LinkStyle>{LinkStyle::Address, u"リンク設定"},
};

// The first row with the style wins. A style with no row, such as Unknown, returns typed
// unchanged, so Of(ColorStyle::Unknown, "abc") gives "abc".
template <typename Style, std::size_t N>
QString TextOf(const std::array<Name<Style>, N>& names, Style style, const QString& typed) {
    for (const Name<Style>& name : names) {
        if (name.style == style) return name.text.toString();
    }
    return typed;
}

// The whole text must match exactly, case included: "rgb" finds no row. Each enum has its own
// table, so "単色" gives ColorStyle::Single or Background::Color depending on the table searched.
template <typename Style, std::size_t N>
std::optional<Style> EntryOf(const std::array<Name<Style>, N>& names, QStringView text) {
    for (const Name<Style>& name : names) {
        if (name.text == text) return name.style;
    }
    return std::nullopt;
}

template <typename Style, std::size_t N>
QStringList TextsOf(const std::array<Name<Style>, N>& names) {
    QStringList texts;
    for (const Name<Style>& name : names) texts.append(name.text.toString());
    return texts;
}

constexpr std::array kGradientSpaces{
    Name<GradientSpace>{GradientSpace::Rgb, u"RGB"},
    Name<GradientSpace>{GradientSpace::Oklab, u"OKLab"},
};

}  // namespace

QString Of(GradientSpace space) { return TextOf(kGradientSpaces, space, QString()); }

std::optional<GradientSpace> GradientSpaceNamed(QStringView text) {
    return EntryOf(kGradientSpaces, text);
}

QStringList GradientSpaceList() { return TextsOf(kGradientSpaces); }

QString Of(ColorStyle style, const QString& typed) { return TextOf(kColorStyles, style, typed); }
QString Of(SizeShape shape, const QString& typed) { return TextOf(kShapes, shape, typed); }
QString Of(Background background, const QString& typed) {
    return TextOf(kBackgrounds, background, typed);
}
QString Of(LinkStyle link) { return TextOf(kLinks, link, QString()); }

ColorStyle ColorStyleNamed(QStringView text) {
    return EntryOf(kColorStyles, text).value_or(ColorStyle::Unknown);
}
SizeShape ShapeNamed(QStringView text) {
    return EntryOf(kShapes, text).value_or(SizeShape::Unknown);
}
Background BackgroundNamed(QStringView text) {
    return EntryOf(kBackgrounds, text).value_or(Background::Unknown);
}
// LinkStyle has no Unknown, so an unmatched text falls back to None.
LinkStyle LinkNamed(QStringView text) { return EntryOf(kLinks, text).value_or(LinkStyle::None); }

// These report a miss as an empty optional, so a caller can tell it from a real entry;
// Named<LinkStyle> thus differs from LinkNamed, which turns a miss into None.
template <>
std::optional<ColorStyle> Named(QStringView text) {
    return EntryOf(kColorStyles, text);
}
template <>
std::optional<SizeShape> Named(QStringView text) {
    return EntryOf(kShapes, text);
}
template <>
std::optional<Background> Named(QStringView text) {
    return EntryOf(kBackgrounds, text);
}
template <>
std::optional<LinkStyle> Named(QStringView text) {
    return EntryOf(kLinks, text);
}

QStringList ColorStyleList() { return TextsOf(kColorStyles); }
QStringList ShapeList() { return TextsOf(kShapes); }
QStringList BackgroundList() { return TextsOf(kBackgrounds); }
QStringList LinkList() { return TextsOf(kLinks); }

// The typed text is kept only beside Unknown and cleared otherwise, so a matched text leaves no
// stale text behind; "丸" gives Unknown with "丸" kept.
void StoreColorStyle(DecorationSettings& s, const QString& text) {
    s.colorStyle = ColorStyleNamed(text);
    s.unknownColorStyle = s.colorStyle == ColorStyle::Unknown ? text : QString();
}

void StoreShape(DecorationSettings& s, const QString& text) {
    s.shape = ShapeNamed(text);
    s.unknownShape = s.shape == SizeShape::Unknown ? text : QString();
}

void StoreBackground(DecorationSettings& s, const QString& text) {
    s.background = BackgroundNamed(text);
    s.unknownBackground = s.background == Background::Unknown ? text : QString();
}

}  // namespace glimtex::StyleNames
