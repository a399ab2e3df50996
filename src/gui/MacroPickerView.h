#pragma once

#include "gui/ViewOf.h"

#include <QPointer>

#include "gui/StateDialog.h"

class QCheckBox;
class QComboBox;
class QPlainTextEdit;
class QPushButton;

namespace glimtex {
class MacroPickerState;
}

namespace glimtex::gui {

// The macro picker "マクロ入力", a tool window: the registered titles, the picked
// macro's description, "確定" (Enter) and "キャンセル" (Esc, and the close box).
class MacroPickerView : public StateDialog {
    Q_OBJECT
  public:
    MacroPickerView(MacroPickerState& state, QWidget* parent = nullptr);

  private:
    void Refresh();

    QPointer<MacroPickerState> state_;
    QCheckBox* keepLine_ = nullptr;
    QComboBox* combo_ = nullptr;
    QPlainTextEdit* textPrint_ = nullptr;
    QPushButton* rename_ = nullptr;
    QPushButton* remove_ = nullptr;
};

template <>
struct ViewOf<MacroPickerState> {
    using type = MacroPickerView;
};

}  // namespace glimtex::gui
