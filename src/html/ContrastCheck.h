#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "core/DecorationSettings.h"
#include "html/FragmentModel.h"
#include "html/ShownCharacters.h"

namespace glimtex {

// The relative luminance of an sRGB colour, 0 for black to 1 for white, as WCAG 2
// defines it: each component linearised (c / 12.92 up to 0.04045, else
// ((c + 0.055) / 1.055) ^ 2.4), then weighted 0.2126, 0.7152 and 0.0722.
double RelativeLuminance(const ColorTriple& rgb);
// WCAG's contrast ratio of two colours, from 1 (the same) to 21 (black and white):
// the lighter luminance plus 0.05 over the darker plus 0.05.
double ContrastRatio(const ColorTriple& a, const ColorTriple& b);

// The least contrast WCAG's level AA asks of text against what is behind it: 4.5:1,
// or 3:1 for large text, which is 18 points (24 pixels) and up, or 14 points (18.66
// pixels and up) when bold.
inline constexpr double kAaRatio = 4.5;
inline constexpr double kAaLargeTextRatio = 3.0;
double AaRatioFor(double pixelSize, bool bold);

// The page a fragment is pasted into: its background, and the colour it gives text
// that has no colour of its own.
struct PageColors {
    ColorTriple background = kPageBackgroundColor;
    ColorTriple text = kPageTextColor;
    bool operator==(const PageColors&) const = default;

    // The page of that background. A page that sets a dark background sets a light
    // text colour with it (a dark site's "body { color }"), or nothing on it could be
    // read: text without a colour of its own is black on a light page and white on a
    // dark one, whichever of the two stands out more against the background.
    static PageColors On(const ColorTriple& background);
};

// A colour written "#RRGGBB" or "RRGGBB" (six hexadecimal digits, either case), as a
// page colour is kept and typed; nothing for any other text. The "#" may be left out
// because a shell takes a word that starts with it for a comment.
std::optional<ColorTriple> ColorFromHex(QStringView text);
// A colour written "#RRGGBB", components kept to 0..255.
QString HexOf(const ColorTriple& rgb);

// One character against what is behind it.
struct CharacterContrast {
    qsizetype start = 0;  // in code units of the fragment's text
    int length = 1;
    ColorTriple color{};
    ColorTriple behind{};
    double ratio = 1;
    double needed = kAaRatio;
    bool Passes() const { return ratio >= needed; }
};

// Which characters of a fragment a reader may find hard to read: each visible
// character's colour against the fragment's background colour where the browser
// draws one behind it, else against the page, measured with WCAG's contrast ratio
// and held to level AA. Blanks have nothing to read and are left out. Text over a
// background picture cannot be measured: the picture is not known here.
class ContrastCheck {
  public:
    ContrastCheck(const FragmentModel& fragment, const PageColors& page);

    // True when the text stands on a background picture; then nothing is measured.
    bool OverPicture() const { return overPicture_; }
    // Every character measured, first to last.
    const std::vector<CharacterContrast>& Characters() const { return characters_; }
    // Those below AA, first to last.
    std::vector<CharacterContrast> Failures() const;
    // The check in one line of the program's language, as the preview shows it and
    // glimtex-render --check-contrast prints it: the characters below AA with their
    // ratios (neighbours of one ratio together, the list cut short with "…" when it
    // runs long), that all of them pass, or that a picture is behind them.
    QString Line() const;

  private:
    QString text_;
    bool overPicture_ = false;
    std::vector<CharacterContrast> characters_;
};

// A ratio as the line writes it: "4.48:1", two decimals, never rounded up to the
// ratio it falls short of (4.497 against 4.5 is "4.49:1", not "4.50:1").
QString RatioText(double ratio, double needed);

// What the line says when every character passes, and over a background picture.
inline const QString kContrastAllPass =
    QStringLiteral("コントラスト: すべての文字が AA を満たします");
inline const QString kContrastOverPicture =
    QStringLiteral("コントラスト: 背景画像の上の文字は確かめられません");

}  // namespace glimtex
