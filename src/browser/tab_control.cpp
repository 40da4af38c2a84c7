/*
 * Draws a tab row with a frame below it, without managing pages. placeTabBar sets the row's
 * geometry, from which headerBottom finds the line where the tabs end, and paintEvent starts the
 * frame there.
 */
#include "browser/tab_control.h"

#include <QStyleOptionTabWidgetFrame>
#include <QStylePainter>
#include <QTabBar>

CTabControl::CTabControl(QWidget* parent) : QWidget(parent), tabBar_(new QTabBar(this))
{
    tabBar_->setExpanding(false);
    tabBar_->setUsesScrollButtons(true);
    tabBar_->setDrawBase(false);
}

int CTabControl::headerBottom() const
{
    // Without tabs there is no first header to measure, so the row's own edge serves; + 1 because
    // QRect::bottom() is the last row inside.
    if (tabBar_->count() == 0)
        return tabBar_->geometry().bottom() + 1;
    const QRect first = tabBar_->tabRect(0);
    return tabBar_->y() + first.y() + first.height(); // an exclusive edge, as the platform's rectangles
}

void CTabControl::placeTabBar()
{
    tabBar_->setGeometry(0, 0, width(), tabBar_->sizeHint().height());
}

void CTabControl::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeTabBar();
}

void CTabControl::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionTabWidgetFrame frame;
    frame.initFrom(this);
    // Starting at the headers' edge makes the frame meet the tabs.
    frame.rect = QRect(0, headerBottom(), width(), height() - headerBottom());
    frame.shape = QTabBar::RoundedNorth;
    frame.tabBarSize = tabBar_->sizeHint();
    frame.tabBarRect = tabBar_->geometry();
    painter.drawPrimitive(QStyle::PE_FrameTabWidget, frame);
}
