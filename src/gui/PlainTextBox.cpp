/*
 * Paste keys and pasted or dropped MIME data only ever add plain text to this QPlainTextEdit. Any
 * formatting, images or files in the source are left out.
 */
#include "gui/PlainTextBox.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QPointer>

namespace glimtex::gui {

void PlainTextBox::keyPressEvent(QKeyEvent* event) {
    // The paste is handled here instead of by the base class. The event is accepted even in a
    // read-only box, so it does not travel on to the parent widget.
    if (event->matches(QKeySequence::Paste)) {
        event->accept();
        if (isReadOnly()) return;
        const QPointer<PlainTextBox> self(this);
        const QString text = QGuiApplication::clipboard()->text(QClipboard::Clipboard);
        if (self && !text.isEmpty()) insertPlainText(text);
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

bool PlainTextBox::canInsertFromMimeData(const QMimeData* source) const {
    // Only data that holds text is accepted, so a paste or drop without text does nothing.
    return source != nullptr && source->hasText();
}

void PlainTextBox::insertFromMimeData(const QMimeData* source) {
    if (source != nullptr && source->hasText()) insertPlainText(source->text());
}

}  // namespace glimtex::gui
