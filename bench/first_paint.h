#pragma once
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QWidget>

// Sees a widget's paint events.
class CPaintWatch : public QObject {
public:
    bool painted = false;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted = true;
        return QObject::eventFilter(watched, event);
    }
};

// Shows shown and waits for painted's first paint; the milliseconds since timer started.
inline double firstPaint(QWidget& shown, QWidget& painted, const QElapsedTimer& timer)
{
    CPaintWatch watch;
    painted.installEventFilter(&watch);
    shown.show();
    while (!watch.painted)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    painted.removeEventFilter(&watch);
    return timer.nsecsElapsed() / 1e6;
}
