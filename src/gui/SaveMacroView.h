#pragma once

#include "gui/ViewOf.h"

#include <QPointer>

#include "gui/StateDialog.h"

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace glimtex {
class SaveMacroState;
}

namespace glimtex::gui {

// "マクロとして保存" and "マクロの名前の変更": the title, the description, the check box
// "対象の文字列も保存する" (saving only), "保存" or "変更" (Enter) and "キャンセル" (Esc,
// and the close box).
class SaveMacroView : public StateDialog {
    Q_OBJECT
  public:
    explicit SaveMacroView(SaveMacroState& state, QWidget* parent = nullptr);

  private:
    void Refresh();

    QPointer<SaveMacroState> state_;
    QLineEdit* title_ = nullptr;
    QPlainTextEdit* description_ = nullptr;
    QCheckBox* savesLine_ = nullptr;
    QPushButton* ok_ = nullptr;
};

template <>
struct ViewOf<SaveMacroState> {
    using type = SaveMacroView;
};

}  // namespace glimtex::gui
