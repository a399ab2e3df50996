#pragma once

#include "gui/ViewOf.h"

#include <QPointer>

#include "gui/StateDialog.h"

class QButtonGroup;
class QLineEdit;
class QRadioButton;
class QSpinBox;

namespace glimtex {
class SavePictureState;
}

namespace glimtex::gui {

// "画像として保存": the kind (PNG or SVG), the scale (1× or 2×, PNG only), the background
// (transparent, the page's colour or white), the width where long lines wrap, the
// file with "参照…", the picture's alternative text, "保存" (Enter) and "キャンセル" (Esc,
// and the close box). "保存" draws the picture and hands it to the state to write.
class SavePictureView : public StateDialog {
    Q_OBJECT
  public:
    explicit SavePictureView(SavePictureState& state, QWidget* parent = nullptr);

  private:
    QRadioButton* AddOption(QButtonGroup& group, const QString& name, const QString& text, int left,
                            int top, int id);
    void Browse();
    void Refresh();

    QPointer<SavePictureState> state_;
    QButtonGroup* kinds_ = nullptr;
    QButtonGroup* scales_ = nullptr;
    QButtonGroup* backgrounds_ = nullptr;
    QSpinBox* wrapWidth_ = nullptr;
    QLineEdit* path_ = nullptr;
    QLineEdit* altText_ = nullptr;
};

template <>
struct ViewOf<SavePictureState> {
    using type = SavePictureView;
};

}  // namespace glimtex::gui
