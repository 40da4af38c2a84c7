#pragma once
#include <QWidget>

class QTabBar;

// A tab control in the platform's sense: a row of tabs over a framed client area whose children
// (the lists) the view places and shows itself, since several tabs share one list.
class CTabControl : public QWidget {
    Q_OBJECT
public:
    explicit CTabControl(QWidget* parent = nullptr);

    QTabBar* tabBar() const { return tabBar_; }
    // The bottom edge of the first tab's header, in this widget's coordinates.
    int headerBottom() const;
    // Lays the tab row along the top edge; resizes do it, and so does the view before it reads
    // headerBottom, since a hidden widget gets its resize events late.
    void placeTabBar();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QTabBar* tabBar_;
};
