/*
 * Brings Qt widgets in line with a value without echoing the change back: each function compares
 * first and writes only on a difference. The text, combo and check setters block the widget's
 * signals while writing, so its change handlers do not fire.
 */
#include "gui/WidgetSync.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>

namespace glimtex::gui {

void Sync(QLineEdit* edit, const QString& text) {
    // Returning before anything is written leaves the caret and selection where the user put them,
    // when the box already shows this text.
    if (edit->text() == text) return;
    const QSignalBlocker block(edit);
    edit->setText(text);
    // A box narrower than its text shows the start of it, not the end.
    edit->setCursorPosition(0);
}

void Sync(QComboBox* combo, const QString& text, const QStringList& items) {
    const QSignalBlocker block(combo);
    // The lists are compared item by item, and the combo is rebuilt only when they differ, because
    // clear() drops the current item.
    bool sameItems = combo->count() == items.size();
    for (int i = 0; sameItems && i < combo->count(); ++i) {
        sameItems = combo->itemText(i) == items[i];
    }
    if (!sameItems) {
        combo->clear();
        combo->addItems(items);
    }
    const bool sameText = combo->currentText() == text;
    if (!sameText) combo->setEditText(text);
    // The caret is reset only after something was rewritten, and only when the combo is editable
    // and so has a line edit.
    if ((!sameItems || !sameText) && combo->lineEdit()) combo->lineEdit()->setCursorPosition(0);
}

void SyncChecked(QAbstractButton* button, bool checked) {
    if (button->isChecked() == checked) return;
    const QSignalBlocker block(button);
    button->setChecked(checked);
}

void SyncChecked(QAction* action, bool checked) {
    if (action->isChecked() == checked) return;
    const QSignalBlocker block(action);
    action->setChecked(checked);
}

void SyncVisible(QWidget* widget, bool visible) {
    // isVisibleTo(parent) reads the widget's own shown flag whatever its window is doing, so a
    // widget inside a hidden window still compares correctly.
    if (widget->isVisibleTo(widget->parentWidget()) != visible) widget->setVisible(visible);
}

}  // namespace glimtex::gui
