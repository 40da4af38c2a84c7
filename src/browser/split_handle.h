#pragma once
#include <QWidget>

// A thin bar that the mouse drags to move the border between two areas the view places itself
// (the lists and the pane, the upper and the lower list); it reports where the border goes.
class CSplitHandle : public QWidget {
    Q_OBJECT
public:
    CSplitHandle(Qt::Orientation orientation, QWidget* parent);

    // The handle's thickness across the border.
    static constexpr int kThickness = 5;

signals:
    // The border is dragged to pos, in the parent's coordinates (x for a vertical border, else y).
    void dragged(int pos);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    Qt::Orientation orientation_;
    int grip_ = 0; // where in the handle the mouse took it
};
