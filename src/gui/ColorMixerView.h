#pragma once

#include "gui/ViewOf.h"

#include <QPointer>

#include <array>
#include "gui/StateDialog.h"

class QLabel;
class QLineEdit;
class QScrollBar;

namespace glimtex {
class ColorMixerState;
}

namespace glimtex::gui {

class ColorSwatch;

// The colour mixer "色情報": three bars for red, green and blue with their values,
// the colour code field, the preview, "設定" (Enter) and "キャンセル" (Esc, and the
// close box).
class ColorMixerView : public StateDialog {
    Q_OBJECT
  public:
    ColorMixerView(ColorMixerState& state, QWidget* parent = nullptr);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Refresh();
    // Reads the code field into the bars, when it holds a code other than the colour
    // shown; true when it did (or tried and said it could not).
    bool ReadCode();

    QPointer<ColorMixerState> state_;
    std::array<QScrollBar*, 3> bars_{};
    std::array<QLabel*, 3> labels_{};
    ColorSwatch* preview_ = nullptr;
    QLineEdit* code_ = nullptr;
    QLabel* codeNotice_ = nullptr;
    QString shownCode_;  // the colour the code field last showed
};

template <>
struct ViewOf<ColorMixerState> {
    using type = ColorMixerView;
};

}  // namespace glimtex::gui
