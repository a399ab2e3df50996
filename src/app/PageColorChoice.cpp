/*
 * Keeps the single page colour shared by the preview and the output window, and maps it to the
 * list's entries and back. Current sorts the colour into white, dark or chosen, and Entries lists
 * the chosen entry only in that last case. Pick either sets a fixed colour through Choose or asks
 * for the mixer on the present colour. Choose clamps each component and emits changed only on a
 * real change, so listeners redraw once per new colour.
 */
#include "app/PageColorChoice.h"

#include <algorithm>

#include "app/UserSettingsFile.h"

namespace glimtex {

namespace {

const QString kPageColorKey = QStringLiteral("Page/color");

}  // namespace

QList<PageColorChoice::Entry> PageColorChoice::Entries() const {
    // Picking white or dark drops the chosen entry from the list, since Current no longer returns
    // Chosen.
    if (Current() == Entry::Chosen) return {Entry::White, Entry::Dark, Entry::Chosen, Entry::Mixer};
    return {Entry::White, Entry::Dark, Entry::Mixer};
}

PageColorChoice::Entry PageColorChoice::Current() const {
    if (color_ == kWhite) return Entry::White;
    if (color_ == kDark) return Entry::Dark;
    return Entry::Chosen;
}

QString PageColorChoice::EntryText(Entry entry) const {
    switch (entry) {
        case Entry::White:
            return QStringLiteral("白");
        case Entry::Dark:
            return QStringLiteral("黒に近い灰色");
        case Entry::Chosen:
            return QStringLiteral("選んだ色 ") + HexOf(color_);
        case Entry::Mixer:
            break;
    }
    return QStringLiteral("色を選ぶ…");
}

void PageColorChoice::Pick(Entry entry) {
    switch (entry) {
        case Entry::White:
            Choose(kWhite);
            break;
        case Entry::Dark:
            Choose(kDark);
            break;
        case Entry::Chosen:
            // The chosen colour is already the page colour, so picking its entry changes nothing.
            break;
        case Entry::Mixer: {
            emit mixerRequested(color_);
            break;
        }
    }
}

void PageColorChoice::Choose(const ColorTriple& rgb) {
    ColorTriple kept{};
    for (std::size_t k = 0; k < kept.size(); ++k) {
        // Each component is clamped on its own, so {300, -5, 128} becomes {255, 0, 128}.
        kept[k] = static_cast<int16_t>(std::clamp<int>(rgb[k], 0, 255));
    }
    // Re-picking the current colour returns here, so no listener recomputes for nothing.
    if (kept == color_) return;
    color_ = kept;
    emit changed();
}

std::optional<ColorTriple> SavedPageColor(const UserSettingsFile& settings) {
    return ColorFromHex(settings.Value(kPageColorKey).toString());
}

void SavePageColor(UserSettingsFile& settings, const ColorTriple& rgb) {
    settings.SetValue(kPageColorKey, HexOf(rgb));
}

}  // namespace glimtex
