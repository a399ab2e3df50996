#pragma once

#include <QPlainTextEdit>

namespace glimtex::gui {

// A box of plain text that the user edits: the output window's source and the
// description of "マクロとして保存". What is pasted into it is taken as the clipboard's
// text and nothing else, read first and inserted only if the box is still there
// afterwards: fetching the clipboard on X11 turns the event loop, in which the window
// can be closed. Nothing is inserted when the clipboard holds no text, which also
// keeps clear of Qt 6.4's text boxes, which end the program when a clipboard without
// any data (as after the program that copied has ended) is pasted into them.
class PlainTextBox : public QPlainTextEdit {
    Q_OBJECT
  public:
    using QPlainTextEdit::QPlainTextEdit;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
};

}  // namespace glimtex::gui
