#pragma once
#include <QObject>

// One list's widget: the right-click copy of one cell, Ctrl+C, and header clicks.
class ListViewTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void copyTakesExactlyTheRightClickedCell();
    void menuOffersCopyOnlyOverARow();
    void headerClickTwiceReversesAndKeepsTheSelection();
    void filterAndSortKeepTheSelectionInViewElseGoToTheTop();
    void modelPassesTheItemModelTester();
};
