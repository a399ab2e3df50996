#pragma once

#include "gui/ViewOf.h"

#include <QPointer>

#include "gui/StateDialog.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;
class QTimer;

namespace glimtex {
class OutputWindowState;
}  // namespace glimtex

namespace glimtex::gui {

class RenderedPage;

// The output window "HTMLソース" ("BBCodeソース"): the collected source as editable
// text on the tab "ソース", wrapped unless "折り返す" is off, the same source as a page
// shows it on the tab "表示", "クリップボード", after which a note says for a few seconds
// that the text was copied, and "キャンセル" (Esc). The user sizes the window; it opens
// at the size it was left at.
class OutputView : public StateDialog {
    Q_OBJECT
  public:
    OutputView(OutputWindowState& state, QWidget* parent = nullptr);

    // How long the note "コピーしました" stays.
    static constexpr int kCopiedNoteMs = 3000;

  protected:
    void hideEvent(QHideEvent* event) override;

  private:
    void Refresh();
    // The box's text as the engine keeps it: lines end in CR LF.
    QString BoxText() const;

    void RefreshRendered();

    QPointer<OutputWindowState> state_;
    QTabWidget* tabs_ = nullptr;
    QPlainTextEdit* box_ = nullptr;
    RenderedPage* rendered_ = nullptr;
    QLineEdit* altText_ = nullptr;
    QCheckBox* wrap_ = nullptr;
    QLabel* copiedNote_ = nullptr;
    QTimer* copiedNoteTime_ = nullptr;
    bool renderedStale_ = true;
    bool userEdited_ = false;
};

template <>
struct ViewOf<OutputWindowState> {
    using type = OutputView;
};

}  // namespace glimtex::gui
