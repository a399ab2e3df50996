#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>

#include "core/StyleNames.h"
#include "engine/StyleChoice.h"

namespace glimtex {

// The colour slots that the colour mixer edits: 0 and 1 the text colours ColorData(0)
// and ColorData(1), 2 the background colour BackColorData.
inline constexpr int16_t kBackColorSlot = 2;

// An editable combo box: the text it shows and its list.
struct ComboBoxState {
    QString text;
    QStringList items;
    bool operator==(const ComboBoxState&) const = default;
};

// A combo box of one of the style lists: the entry (or typed text) it holds, and its
// list.
template <typename Style>
struct StyleComboState {
    StyleChoice<Style> choice;
    QStringList items;
    QString Text() const { return choice.Text(); }
    bool operator==(const StyleComboState&) const = default;
};

// A colour swatch or strip rectangle: a packed colour (0x00BBGGRR), or nothing for
// the system button-face colour.
using PaintedColor = std::optional<uint32_t>;

struct SwatchState {
    bool visible = true;
    PaintedColor color = 0;  // black at start
    bool operator==(const SwatchState&) const = default;
};

// The shape panel shows the pattern on the seven letters "GLIMTEX".
inline constexpr int kPreviewLetterCount = 7;

// One preview letter of the shape panel: font size in points, top in twips.
struct PreviewLetter {
    int fontSize = 28;
    int top = 1200;
    bool operator==(const PreviewLetter&) const = default;
};

// Every input of the decoration form as plain data: what the main window's
// controls show, and what the macro statements fill in. The widgets draw this and
// nothing else; the members carry the names of the controls they stand for. A capture
// copies it into the settings, which hold the colours and take the line and the
// position at once.
struct FormControls {
    QString EditBox = QStringLiteral("Test");
    ComboBoxState MojiSizeCombo{QStringLiteral("0"), {}};
    ComboBoxState FontSelectCombo{StyleNames::kNoFace, {}};
    std::array<bool, 3> OptionGroup{true, false, false};
    std::array<bool, 4> SpGroup_Check{};
    StyleComboState<ColorStyle> ColorStyleCombo{StyleChoice(ColorStyle::Single), {}};
    std::array<SwatchState, 2> ColorBox{};
    bool ChangeButtonVisible = true;
    // The 101 rectangles of the gradation strip, left to right; rectangle 100 lies
    // beyond the right edge. Each is a colour, or the button face when erased.
    std::array<PaintedColor, 101> ColorMap{};
    // Every stop of a gradation of more than two colours, first to last, for the small
    // strip beside the swatches; empty (the strip hidden) otherwise.
    QList<uint32_t> ColorStopsStrip;
    StyleComboState<SizeShape> MojiShapeCombo{StyleChoice(SizeShape::Standard), {}};
    std::array<PreviewLetter, kPreviewLetterCount> TestLabel{};
    StyleComboState<Background> BackStyleCombo{StyleChoice(Background::None), {}};
    SwatchState BackColorBox{};
    bool BackPictureVisible = true;  // BackPicture_Label and BackPictureEdit
    QString BackPictureEdit;
    StyleComboState<LinkStyle> LinkStyleCombo{StyleChoice(LinkStyle::None), {}};
    bool LinkDataVisible = true;  // LinkData_Label and LinkDataEdit
    QString LinkDataEdit;
    bool operator==(const FormControls&) const = default;
};

}  // namespace glimtex
