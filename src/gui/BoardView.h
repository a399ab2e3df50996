#pragma once

#include "gui/ViewOf.h"

#include <QList>
#include <QPointer>

#include "gui/StateDialog.h"
#include "html/BoardSummary.h"

class QLabel;

namespace glimtex {
class ConfirmationBoardState;
}

namespace glimtex::gui {

// The picture area of the board: the summary printed line by line from the top
// left, in the text colour, a red line in red, at the window's own font size however
// long the summary is. A line wider than the area wraps, its further rows under the
// text after its arrow. Its height is that of all its lines: the board scrolls it.
class SummaryPicture : public QWidget {
    Q_OBJECT
  public:
    explicit SummaryPicture(QWidget* parent = nullptr);
    void SetLines(const QList<SummaryLine>& lines);
    const QList<SummaryLine>& Lines() const { return lines_; }
    // The rectangle of printed line i, all its rows, for tests and for the eye.
    QRect LineRect(int i) const;
    // The pixel size the lines are printed at.
    int PrintedPixelSize() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    int LinePitch() const;
    // How many rows line i takes at the given width.
    int Rows(int i, int width) const;
    QList<SummaryLine> lines_;
};

// The confirmation board "情報結果", not modal: "完了" (Enter) generates,
// "キャンセル" (Esc) and the close box close it.
class BoardView : public StateDialog {
    Q_OBJECT
  public:
    BoardView(ConfirmationBoardState& state, QWidget* parent = nullptr);

  private:
    QPointer<ConfirmationBoardState> state_;
    SummaryPicture* picture_ = nullptr;
    QLabel* closingWords_ = nullptr;
};

template <>
struct ViewOf<ConfirmationBoardState> {
    using type = BoardView;
};

}  // namespace glimtex::gui
