#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <optional>

#include "core/DecorationSettings.h"
#include "html/ContrastCheck.h"

namespace glimtex {

class UserSettingsFile;

// The colour of the page that the preview and the output window's "表示" draw the
// fragments on: one choice for both windows, white until the user picks another,
// whatever colours the desktop gives its own windows. The list "ページの色" offers
// white, a dark page and any colour from the mixer "色情報".
class PageColorChoice : public QObject {
    Q_OBJECT
  public:
    static constexpr ColorTriple kWhite{255, 255, 255};
    static constexpr ColorTriple kDark{0x20, 0x21, 0x24};

    // The entries of the list, in order; kChosen stands only while the colour is
    // neither white nor dark.
    enum class Entry { White, Dark, Chosen, Mixer };
    Q_ENUM(Entry)

    PageColorChoice() = default;

    const ColorTriple& Color() const { return color_; }
    // The page of that colour, with the text colour it gives uncoloured text.
    PageColors Page() const { return PageColors::On(color_); }

    // The entries the list shows now, and the one it stands on.
    QList<Entry> Entries() const;
    Entry Current() const;
    // What an entry says: "白", "黒に近い灰色", "選んだ色 #RRGGBB", "色を選ぶ…".
    QString EntryText(Entry entry) const;

    // Picks an entry of the list: a colour takes effect at once; "色を選ぶ…" opens the
    // mixer on the page's colour, whose "設定" chooses it.
    void Pick(Entry entry);
    // Makes the page this colour (components outside 0..255 taken as the nearest end).
    void Choose(const ColorTriple& rgb);

  signals:
    // "色を選ぶ…": the mixer opens on the page colour.
    void mixerRequested(const ColorTriple& color);
    void changed();

  private:
    ColorTriple color_ = kWhite;
};

// The page colour chosen last time, kept in the user's settings beside the main
// window's place; nothing when none was, or the value kept is no colour.
std::optional<ColorTriple> SavedPageColor(const UserSettingsFile& settings);
void SavePageColor(UserSettingsFile& settings, const ColorTriple& rgb);

}  // namespace glimtex
