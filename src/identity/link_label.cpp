#include "link_label.h"

#include <QMouseEvent>

LinkLabel::LinkLabel(const QString& address, QWidget* parent)
    : QLabel(address, parent)
{
    setCursor(Qt::PointingHandCursor);
    QFont linkFont = font();
    linkFont.setUnderline(true);
    setFont(linkFont);
    // Set as a style sheet: a palette of the label's own did not reach the painted text.
    setStyleSheet(QStringLiteral("color: #0000ff;"));
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QLabel::mouseReleaseEvent(event);
}
