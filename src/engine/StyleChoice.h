#pragma once

#include <QString>
#include <optional>

#include "core/StyleNames.h"

namespace glimtex {

// What one of the style combos holds: the entry of its list, read once when the text
// was typed or picked, or else the typed text itself, which names no entry and is
// kept to be shown and captured as it was typed.
template <typename Style>
class StyleChoice {
  public:
    explicit StyleChoice(Style entry) : entry_(entry) {}

    void Enter(const QString& text) {
        entry_ = StyleNames::Named<Style>(text);
        typed_ = entry_ ? QString() : text;
    }
    void Pick(Style entry) {
        entry_ = entry;
        typed_.clear();
    }

    std::optional<Style> Entry() const { return entry_; }
    QString Text() const { return entry_ ? StyleNames::Of(*entry_) : typed_; }

    bool operator==(const StyleChoice&) const = default;

  private:
    std::optional<Style> entry_;
    QString typed_;
};

}  // namespace glimtex
