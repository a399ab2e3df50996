/*
 * Keeps the mixer's three bar values and derives everything else from them: the labels, the packed
 * preview and the colour code. Every change of a value goes through SetBar, which clamps it and,
 * only when it differs, updates the label, clears the code notice, repaints the preview and emits
 * changed. The Retarget methods choose where Confirm stores the bars: the page choice, a form
 * slot, or a gradient stop through a signal. Confirm and Cancel both end by closing through the
 * context.
 */
#include "app/ColorMixerState.h"

#include <algorithm>

#include "app/ColorPaletteState.h"
#include "app/GradientDetailsState.h"
#include "app/PageColorChoice.h"
#include "core/ColorCode.h"
#include "engine/Engine.h"
#include "html/ContrastCheck.h"

namespace glimtex {

namespace {

// Bars outside 0..2 read as 0 or an empty label, and setting them does nothing.
bool IsBar(int bar) { return bar >= 0 && bar < ColorMixerState::kBarCount; }

}  // namespace

ColorMixerState::ColorMixerState(const WindowContext& context) : context_(context) {
    // Labels are only rewritten in BarChanged, so they start as "0" to match the zero values.
    labels_.fill(QStringLiteral("0"));
}

void ColorMixerState::Load() {
    emit opened();
    PaintPreview();
}

int ColorMixerState::BarValue(int bar) const {
    return IsBar(bar) ? values_[static_cast<size_t>(bar)] : 0;
}

QString ColorMixerState::ValueLabel(int bar) const {
    return IsBar(bar) ? labels_[static_cast<size_t>(bar)] : QString();
}

void ColorMixerState::SetBar(int bar, int value) {
    if (!IsBar(bar)) return;
    // A slot set by a macro may hold a component outside the bar's range.
    const auto clamped = static_cast<int16_t>(std::clamp(value, kMinimum, kMaximum));
    int16_t& current = values_[static_cast<size_t>(bar)];
    // An unchanged value returns here, so it raises no label update, notice clearing or changed
    // signal.
    if (current == clamped) return;
    current = clamped;
    BarChanged(bar);
}

void ColorMixerState::SetBars(const ColorTriple& rgb) {
    // Each bar that changes emits changed on its own, so a colour that differs in all three bars
    // emits it three times.
    for (int bar = 0; bar < kBarCount; ++bar) SetBar(bar, rgb[static_cast<size_t>(bar)]);
}

bool ColorMixerState::SetColorCode(QStringView typed) {
    const std::optional<ColorTriple> rgb = ReadColorCode(typed);
    // On success the notice becomes empty; otherwise it becomes kUnreadableCode and the bars stay
    // as they are.
    const QString notice = rgb ? QString() : ColorMixerText::kUnreadableCode;
    if (rgb) SetBars(*rgb);
    // A code that names the colour already set moves no bar, but still takes the
    // notice away.
    if (codeNotice_ != notice) {
        codeNotice_ = notice;
        emit changed();
    }
    return rgb.has_value();
}

QString ColorMixerState::ColorCode() const { return HexOf(values_); }

void ColorMixerState::BarChanged(int bar) {
    labels_[static_cast<size_t>(bar)] = QString::number(values_[static_cast<size_t>(bar)]);
    codeNotice_.clear();
    PaintPreview();
}

void ColorMixerState::PaintPreview() {
    preview_ = PackColor(values_);
    emit changed();
}

void ColorMixerState::Retarget(int slot, const ColorTriple& rgb) {
    SetBars(rgb);
    target_ = slot;
    // Clearing the stop and page targets makes Target() report this slot again.
    targetStop_.reset();
    targetPage_ = false;
}

void ColorMixerState::RetargetStop(int stopKey, const ColorTriple& rgb) {
    SetBars(rgb);
    targetStop_ = stopKey;
    targetPage_ = false;
}

void ColorMixerState::RetargetPage(const ColorTriple& rgb) {
    SetBars(rgb);
    targetStop_.reset();
    targetPage_ = true;
}

void ColorMixerState::Unload() { emit closing(); }

// The page target is checked first, then a slot when no stop is set; otherwise the colour goes out
// by signal with the stop key.
void ColorMixerState::Confirm() {
    if (targetPage_) {
        context_.page.Choose(values_);
    } else if (!targetStop_) {
        context_.engine.Form().StoreColor(target_, values_);
    } else {
        emit stopColorChosen(*targetStop_, values_);
    }
    // Closing the mixer retires this object; nothing of it is touched afterwards.
    context_.close(this);
}

void ColorMixerState::Cancel() { context_.close(this); }

}  // namespace glimtex
