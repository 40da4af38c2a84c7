/*
 * Turns a left-button drag into positions for the border. The press notes where along the moving
 * axis the handle was taken, and each move takes that off the mouse's place in the parent.
 */
#include "browser/split_handle.h"

#include <QMouseEvent>

CSplitHandle::CSplitHandle(Qt::Orientation orientation, QWidget* parent) : QWidget(parent), orientation_(orientation)
{
    setCursor(orientation == Qt::Vertical ? Qt::SplitHCursor : Qt::SplitVCursor);
}

void CSplitHandle::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    const QPoint at = event->position().toPoint();
    grip_ = orientation_ == Qt::Vertical ? at.x() : at.y();
    event->accept();
}

void CSplitHandle::mouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return QWidget::mouseMoveEvent(event);
    const QPoint at = mapToParent(event->position().toPoint());
    // Less the grip this is the handle's near edge, and kThickness / 2 leads to its middle: 203
    // with a grip of 3 gives 200 + 2 = 202.
    emit dragged((orientation_ == Qt::Vertical ? at.x() : at.y()) - grip_ + kThickness / 2);
    event->accept();
}
