/*
 * Holds the form's controls (c_) beside a reference to the shared settings (s_) and keeps them in
 * step. Setters change a control, and the Apply methods make a style combo show its own inputs,
 * falling back to the list's first entry for an unknown text. The colour methods keep the swatches
 * and the gradation strip in line with the stops in the settings. Most controls reach the settings
 * only through CaptureInto, used by Capture, CaptureForRun, WouldCapture and Reset, while the
 * text, the position and CheckEmphasis write at once. Public operations that change state open a
 * ChangeBatch, so nested calls emit changed() once.
 */
#include "engine/DecorationForm.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/StyleNames.h"
#include "engine/ColorMapStrip.h"
#include "engine/ShapePreview.h"

namespace glimtex {

const QString kSizeTextMessage =
    QStringLiteral("文字サイズには -32768 から 32767 までの数値を入力してください");

std::optional<int16_t> ConvertSizeText(const QString& text) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);  // C notation, no group separators
    if (!ok || !std::isfinite(value)) return std::nullopt;
    const double rounded = std::nearbyint(value);  // halves go to the even neighbour
    // The range is tested on the rounded value, so 32767.4 passes.
    if (rounded < std::numeric_limits<int16_t>::min() ||
        rounded > std::numeric_limits<int16_t>::max()) {
        return std::nullopt;
    }
    return static_cast<int16_t>(rounded);
}

namespace {

// A style as the settings keep it: the entry, or the Unknown style with the text as typed
// beside it for the confirmation board.
template <typename Style>
void CaptureChoice(const StyleChoice<Style>& choice, Style unknown, Style& style, QString& typed) {
    // A matched entry clears typed, so the board prints no stale text; only a miss keeps the text.
    style = choice.Entry().value_or(unknown);
    typed = choice.Entry() ? QString() : choice.Text();
}

}  // namespace

// The depth counts open batches, and only the outermost one emits. Reset calls several Apply
// methods, each with its own batch, yet changed() fires once.
DecorationForm::ChangeBatch::~ChangeBatch() {
    if (--form_.batchDepth_ == 0) emit form_.changed();
}

DecorationForm::DecorationForm(DecorationSettings& settings, Feedback& feedback)
    : s_(settings), feedback_(feedback) {}

void DecorationForm::Load() {
    // Each style is applied right after its list is filled, inside this one batch.
    ChangeBatch batch(*this);
    for (int i = 0; i <= 7; ++i) c_.MojiSizeCombo.items.append(QString::number(i));
    c_.FontSelectCombo.items.append(StyleNames::kNoFace);
    c_.ColorStyleCombo.items << StyleNames::ColorStyleList();
    ApplyColorStyle();
    c_.BackStyleCombo.items << StyleNames::BackgroundList();
    ApplyBackgroundStyle();
    s_.colors[0] = {0, 0, 0};
    s_.colors[1] = {0, 0, 0};
    s_.backgroundColor = {0, 0, 0};
    c_.MojiShapeCombo.items << StyleNames::ShapeList();
    ApplyShape();
    c_.LinkStyleCombo.items << StyleNames::LinkList();
    ApplyLinkStyle();
}

// ---- What the user types or picks ----

void DecorationForm::SetText(const QString& text) {
    ChangeBatch batch(*this);
    c_.EditBox = text;
    s_.text = text;
}

// Only the string changes; nothing is applied or captured, so the settings see it at the next
// capture.
void DecorationForm::Put(QString& input, const QString& text) {
    ChangeBatch batch(*this);
    input = text;
}

template <typename Style>
void DecorationForm::Enter(StyleChoice<Style>& choice, const QString& text) {
    // No Apply method runs here; the inputs a style shows stay as they were until the caller
    // applies it.
    ChangeBatch batch(*this);
    choice.Enter(text);
}

void DecorationForm::SetSizeText(const QString& text) { Put(c_.MojiSizeCombo.text, text); }

void DecorationForm::SetFaceText(const QString& text) { Put(c_.FontSelectCombo.text, text); }

void DecorationForm::AddFace(const QString& face) {
    ChangeBatch batch(*this);
    c_.FontSelectCombo.items.append(face);
}

void DecorationForm::SetColorStyleText(const QString& text) {
    Enter(c_.ColorStyleCombo.choice, text);
}

void DecorationForm::SetShapeText(const QString& text) { Enter(c_.MojiShapeCombo.choice, text); }

void DecorationForm::SetBackgroundStyleText(const QString& text) {
    Enter(c_.BackStyleCombo.choice, text);
}

void DecorationForm::SetLinkStyleText(const QString& text) {
    Enter(c_.LinkStyleCombo.choice, text);
}

void DecorationForm::SetBackgroundPictureText(const QString& text) {
    Put(c_.BackPictureEdit, text);
}

void DecorationForm::SetLinkAddressText(const QString& text) { Put(c_.LinkDataEdit, text); }

// Only the box changes; the settings' emphasis takes it at the next capture, unlike CheckEmphasis.
void DecorationForm::SetEmphasisChecked(int index, bool checked) {
    if (index < 0 || index >= static_cast<int>(c_.SpGroup_Check.size())) return;
    ChangeBatch batch(*this);
    c_.SpGroup_Check[static_cast<size_t>(index)] = checked;
}

void DecorationForm::CheckEmphasis(int index) {
    if (index < 0 || index >= static_cast<int>(c_.SpGroup_Check.size())) return;
    ChangeBatch batch(*this);
    c_.SpGroup_Check[static_cast<size_t>(index)] = true;
    // The member pointers follow the boxes' order, so index 2 ticks the third box and sets
    // underline.
    constexpr bool Emphasis::*kChecks[] = {&Emphasis::bold, &Emphasis::italic, &Emphasis::underline,
                                           &Emphasis::strikeThrough};
    s_.emphasis.*kChecks[index] = true;
}

// The index is cast straight to Position, so the buttons and the enum must keep the same order.
// Every button is cleared first, so exactly the chosen one stays set.
void DecorationForm::ChoosePosition(int index) {
    if (index < 0 || index >= static_cast<int>(c_.OptionGroup.size())) return;
    ChangeBatch batch(*this);
    s_.position = static_cast<Position>(index);
    c_.OptionGroup.fill(false);
    c_.OptionGroup[static_cast<size_t>(index)] = true;
}

void DecorationForm::PaintSwatch(int index, PaintedColor color) {
    if (index < 0 || index >= static_cast<int>(c_.ColorBox.size())) return;
    ChangeBatch batch(*this);
    c_.ColorBox[static_cast<size_t>(index)].color = color;
}

void DecorationForm::PaintBackgroundSwatch(PaintedColor color) {
    ChangeBatch batch(*this);
    c_.BackColorBox.color = color;
}

void DecorationForm::PaintSwatchFromSettings(int index) {
    // The second swatch shows where the gradation ends: its last stop.
    const ColorTriple& shown = index == 1 && !s_.moreStops.isEmpty()
                                   ? s_.moreStops.last()
                                   : s_.colors[static_cast<size_t>(index)];
    c_.ColorBox[static_cast<size_t>(index)].color = PackColor(shown);
}

// ---- Styles: each shows the inputs it uses ----

void DecorationForm::ApplyBackgroundStyle() {
    ChangeBatch batch(*this);
    // Both inputs are hidden first, so each case only shows the one it uses.
    c_.BackPictureVisible = false;
    c_.BackColorBox.visible = false;
    switch (c_.BackStyleCombo.choice.Entry().value_or(Background::Unknown)) {
        case Background::None:
            return;
        case Background::Color:
            c_.BackColorBox.visible = true;
            return;
        case Background::Picture:
            c_.BackPictureVisible = true;
            return;
        // A missing entry lands here: None is picked and the method runs again, this time leaving
        // both inputs hidden.
        case Background::Unknown:
            c_.BackStyleCombo.choice.Pick(Background::None);
            ApplyBackgroundStyle();
            return;
    }
}

void DecorationForm::ApplyLinkStyle() {
    ChangeBatch batch(*this);
    // A text outside the list reads as no link, and the combo says so.
    const LinkStyle link = c_.LinkStyleCombo.choice.Entry().value_or(LinkStyle::None);
    // For a matched entry this picks the same one again; for an unmatched text it writes None into
    // the combo.
    c_.LinkStyleCombo.choice.Pick(link);
    c_.LinkDataVisible = link == LinkStyle::Address;
}

void DecorationForm::ApplyColorStyle() {
    ChangeBatch batch(*this);
    // Starts from the Single layout, with the second swatch and the swap button hidden.
    c_.ColorBox[1].visible = false;
    c_.ChangeButtonVisible = false;
    const ColorStyle style = c_.ColorStyleCombo.choice.Entry().value_or(ColorStyle::Unknown);
    // Recorded so that RepaintStrip follows the style last applied, not a text entered since
    // without an Apply.
    colorStyle_ = style;
    if (style == ColorStyle::Single) {
        // One colour: the second swatch shows the button face and the strip is
        // painted over in the first swatch's colour, erasing any gradation.
        c_.ColorBox[1].color = std::nullopt;
        PaintSwatchFromSettings(0);
        c_.ColorMap.fill(c_.ColorBox[0].color);
        c_.ColorStopsStrip.clear();
    } else if (style == ColorStyle::Gradation) {
        c_.ColorBox[1].visible = true;
        c_.ChangeButtonVisible = true;
        PaintSwatchFromSettings(1);
        PaintGradationStrip();
    } else {
        // Any other text falls back to Single and the method runs again, so colorStyle_ ends as
        // Single.
        c_.ColorStyleCombo.choice.Pick(ColorStyle::Single);
        ApplyColorStyle();
    }
}

void DecorationForm::PaintGradationStrip() {
    ChangeBatch batch(*this);
    // Each of the 101 rectangle colours is packed into ColorMap at the same index.
    const auto colors = GradationStripColors(s_);
    for (size_t k = 0; k < colors.size(); ++k) c_.ColorMap[k] = PackColor(colors[k]);
    c_.ColorStopsStrip.clear();
    // The stop strip is filled only when there are more than two stops; a two-colour gradation
    // leaves it empty.
    if (!s_.moreStops.isEmpty()) {
        for (const ColorTriple& stop : ColorStops(s_)) c_.ColorStopsStrip.append(PackColor(stop));
    }
}

void DecorationForm::ApplyShape() {
    ChangeBatch batch(*this);
    c_.TestLabel.fill(PreviewLetter{28, 1200});
    const SizeShape shape = c_.MojiShapeCombo.choice.Entry().value_or(SizeShape::Unknown);
    // When no letters come for the shape, Standard is picked and the method runs again.
    if (const auto letters = ShapePreviewLetters(shape)) {
        c_.TestLabel = *letters;
    } else {
        c_.MojiShapeCombo.choice.Pick(SizeShape::Standard);
        ApplyShape();
    }
}

void DecorationForm::SwapColors() {
    ChangeBatch batch(*this);
    // The whole gradation turns round: the last stop comes first.
    QList<ColorTriple> stops = ColorStops(s_);
    std::reverse(stops.begin(), stops.end());
    // With stops A, B, C, the reversed C, B, A stores C and B as the two colours and A as the
    // extra stop, so the second swatch shows A.
    StoreColorStops(s_, stops);
    PaintSwatchFromSettings(0);
    PaintSwatchFromSettings(1);
    PaintGradationStrip();
}

// ---- Colours ----

void DecorationForm::StoreColor(int slot, const ColorTriple& rgb) {
    ChangeBatch batch(*this);
    // The swatch is repainted from the settings, so slot 1 still shows the last extra stop when
    // there is one.
    if (slot == 0 || slot == 1) {
        s_.colors[static_cast<size_t>(slot)] = rgb;
        PaintSwatchFromSettings(slot);
    } else if (slot == kBackColorSlot) {
        s_.backgroundColor = rgb;
        c_.BackColorBox.color = PackColor(rgb);
    }
    // This runs for every slot, kBackColorSlot and unknown slots included.
    RepaintStrip();
}

void DecorationForm::RepaintStrip() {
    ChangeBatch batch(*this);
    if (colorStyle_ == ColorStyle::Single) {
        c_.ColorMap.fill(c_.ColorBox[0].color);
    } else {
        PaintGradationStrip();
    }
}

bool DecorationForm::AddColorStop(const ColorTriple& rgb) {
    // The two colours count toward the limit. With 14 extra stops the test 14 + 2 >= 16 refuses,
    // so there are at most 16 stops in all. The test comes before the batch, so a refusal emits
    // nothing.
    if (s_.moreStops.size() + 2 >= kMaxColorStops) return false;
    ChangeBatch batch(*this);
    s_.moreStops.append(rgb);
    // The second swatch repaints only while visible, that is, after the gradation style was
    // applied.
    RepaintLastSwatch();
    RepaintStrip();
    return true;
}

void DecorationForm::ClearColorStops() {
    ChangeBatch batch(*this);
    s_.moreStops.clear();
    RepaintLastSwatch();
    RepaintStrip();
}

void DecorationForm::RepaintLastSwatch() {
    if (c_.ColorBox[1].visible) PaintSwatchFromSettings(1);
}

bool DecorationForm::SetColorStops(const QList<ColorTriple>& stops) {
    // Checked before the batch, so a refused count changes nothing and signals nothing.
    if (stops.size() < 2 || stops.size() > kMaxColorStops) return false;
    ChangeBatch batch(*this);
    StoreColorStops(s_, stops);
    // Swatch 0 shows the first stop under either style; swatch 1 repaints only while visible.
    PaintSwatchFromSettings(0);
    RepaintLastSwatch();
    RepaintStrip();
    return true;
}

void DecorationForm::SetGradientSpace(GradientSpace space) {
    ChangeBatch batch(*this);
    s_.gradientSpace = space;
    RepaintStrip();
}

ColorTriple DecorationForm::SlotColor(int slot) const {
    // Any slot other than 0 or 1, not only kBackColorSlot, reads the background colour.
    if (slot == 0 || slot == 1) return s_.colors[static_cast<size_t>(slot)];
    return s_.backgroundColor;
}

// ---- Capture and reset ----

bool DecorationForm::CaptureInto(DecorationSettings& s) const {
    // The size is converted first, so a failure leaves s wholly untouched.
    const auto size = ConvertSizeText(c_.MojiSizeCombo.text);
    if (!size) return false;
    s.text = c_.EditBox;
    s.size = *size;
    // The four boxes map in order to bold, italic, underline and strike-through.
    s.emphasis = Emphasis{c_.SpGroup_Check[0], c_.SpGroup_Check[1], c_.SpGroup_Check[2],
                          c_.SpGroup_Check[3]};
    CaptureChoice(c_.ColorStyleCombo.choice, ColorStyle::Unknown, s.colorStyle,
                  s.unknownColorStyle);
    CaptureChoice(c_.MojiShapeCombo.choice, SizeShape::Unknown, s.shape, s.unknownShape);
    s.linkAddress = c_.LinkDataEdit;
    // The link keeps no typed text: an unmatched link text is captured as None.
    s.link = c_.LinkStyleCombo.choice.Entry().value_or(LinkStyle::None);
    s.face = c_.FontSelectCombo.text;
    CaptureChoice(c_.BackStyleCombo.choice, Background::Unknown, s.background, s.unknownBackground);
    s.backgroundPicture = c_.BackPictureEdit;
    return true;
}

bool DecorationForm::Capture() {
    // Converting before the batch means a failing size emits no changed(). CaptureInto converts
    // the same text again, so it cannot fail there.
    if (!ConvertSizeText(c_.MojiSizeCombo.text)) return false;
    ChangeBatch batch(*this);
    return CaptureInto(s_);
}

// A size text that is no 16-bit number stops the run with a notice and leaves the
// settings as they were.
bool DecorationForm::CaptureForRun() {
    if (Capture()) return true;
    feedback_.ShowNotice(kNoticeTitle, kSizeTextMessage);
    return false;
}

void DecorationForm::Reset() {
    ChangeBatch batch(*this);
    // The colours go to black before ApplyColorStyle, so the swatch and strip it paints show them.
    s_.colors[0] = {0, 0, 0};
    s_.colors[1] = {0, 0, 0};
    s_.moreStops.clear();
    s_.gradientSpace = GradientSpace::Rgb;
    s_.backgroundColor = {0, 0, 0};
    c_.ColorStyleCombo.choice.Pick(ColorStyle::Single);
    ApplyColorStyle();
    // The background swatch is painted here; ApplyBackgroundStyle below only shows or hides it.
    c_.BackColorBox.color = PackColor(s_.backgroundColor);
    s_.emphasis = Emphasis{};
    c_.SpGroup_Check.fill(false);
    SetText(QString());
    // Set directly rather than through SetSizeText; "0" always converts, so the closing Capture
    // succeeds.
    c_.MojiSizeCombo.text = QStringLiteral("0");
    ChoosePosition(0);
    c_.MojiShapeCombo.choice.Pick(SizeShape::Standard);
    ApplyShape();
    c_.LinkDataEdit.clear();
    s_.linkAddress.clear();
    c_.LinkStyleCombo.choice.Pick(LinkStyle::None);
    ApplyLinkStyle();
    c_.FontSelectCombo.text = StyleNames::kNoFace;
    c_.BackStyleCombo.choice.Pick(Background::None);
    ApplyBackgroundStyle();
    c_.BackPictureEdit.clear();
    // Brings the settings in line with the reset controls: text, size, emphasis, styles, face,
    // picture and address.
    Capture();
}

bool DecorationForm::DiffersFromReset() const {
    // A reset made on a copy, so that "what the reset gives" is the reset itself.
    DecorationSettings reset = s_;
    // The trial works on a copy of the settings and shares only the feedback; its changed() is
    // emitted on the temporary, not on this form.
    DecorationForm trial(reset, feedback_);
    // The controls are copied so that the trial keeps this form's lists, which Reset does not
    // refill.
    trial.c_ = c_;
    trial.Reset();
    // The captured settings follow the controls; the colours and stops are held only
    // in the settings.
    return trial.c_ != c_ || reset.colors != s_.colors || reset.moreStops != s_.moreStops ||
           reset.gradientSpace != s_.gradientSpace || reset.backgroundColor != s_.backgroundColor;
}

void DecorationForm::PutBack(const FormInputs& inputs) {
    ChangeBatch batch(*this);
    // Snapshots are taken first because c_ and s_ are overwritten whole below.
    const FormControls now = c_;
    const DecorationSettings kept = s_;
    c_ = inputs.controls;
    // The lists are kept from now, so faces added by AddFace after the inputs were taken stay
    // offered.
    c_.MojiSizeCombo.items = now.MojiSizeCombo.items;
    c_.FontSelectCombo.items = now.FontSelectCombo.items;
    c_.ColorStyleCombo.items = now.ColorStyleCombo.items;
    c_.MojiShapeCombo.items = now.MojiShapeCombo.items;
    c_.BackStyleCombo.items = now.BackStyleCombo.items;
    c_.LinkStyleCombo.items = now.LinkStyleCombo.items;
    // Re-derived from the restored combo without calling ApplyColorStyle, so the swatches and
    // strip stay as the restored controls hold them.
    colorStyle_ = c_.ColorStyleCombo.choice.Entry().value_or(ColorStyle::Unknown);
    s_ = inputs.settings;
    // Only these two settings survive from before; everything else comes from inputs.
    s_.format = kept.format;
    s_.bbcodeSizes = kept.bbcodeSizes;
}

}  // namespace glimtex
