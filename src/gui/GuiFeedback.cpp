#include "gui/GuiFeedback.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

namespace glimtex::gui {

namespace {

// The box stands over the window the user is working in.
void Prepare(QMessageBox& box, const QString& title, const QString& text) {
    box.setWindowTitle(title);
    box.setText(text);
    box.setIcon(QMessageBox::NoIcon);
    box.setTextFormat(Qt::PlainText);
    box.setObjectName(QStringLiteral("MessageBox"));
}

// Gives the keyboard back, when a box closes, to the window and the control that had
// it, which the desktop would otherwise hand to whichever window it likes.
class FocusReturn {
  public:
    FocusReturn() : window_(QApplication::activeWindow()), focus_(QApplication::focusWidget()) {}
    ~FocusReturn() {
        if (!window_ || !window_->isVisible()) return;
        window_->activateWindow();
        if (focus_ && focus_->window() == window_) focus_->setFocus(Qt::OtherFocusReason);
    }
    FocusReturn(const FocusReturn&) = delete;
    FocusReturn& operator=(const FocusReturn&) = delete;

  private:
    QPointer<QWidget> window_;
    QPointer<QWidget> focus_;
};

}  // namespace

void GuiFeedback::Beep() { QApplication::beep(); }

void GuiFeedback::ShowNotice(const QString& title, const QString& text) {
    const FocusReturn focusReturn;
    QMessageBox box(QApplication::activeWindow());
    Prepare(box, title, text);
    QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.exec();
}

bool GuiFeedback::AskYesNo(const QString& title, const QString& text) {
    const FocusReturn focusReturn;
    QMessageBox box(QApplication::activeWindow());
    Prepare(box, title, text);
    QPushButton* yes = box.addButton(QStringLiteral("はい"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("いいえ"), QMessageBox::NoRole);
    yes->setObjectName(QStringLiteral("YesButton"));
    no->setObjectName(QStringLiteral("NoButton"));
    box.setDefaultButton(yes);
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes;
}

}  // namespace glimtex::gui
