/*
 * Escape is consumed only while there is text to clear and no modifier is held; otherwise the key
 * takes QLineEdit's usual course.
 */
#include "browser/filter_edit.h"

#include <QKeyEvent>

CFilterEdit::CFilterEdit(QWidget* parent) : QLineEdit(parent)
{
    setPlaceholderText(QStringLiteral("Filter"));
    setClearButtonEnabled(true);
}

void CFilterEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && !text().isEmpty()) {
        clear();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}
