#pragma once
#include "views/list_ctrl.h"

#include <QObject>

#include <optional>

// Plot Columns: the plot window over a list, its axes, and the plot written without a window.
class PlotTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void plotFollowsTheListAndSelectsItsRows();
    void plotAxesHoldThePointsWithTicksAtRoundNumbers();
    void exportPlotWritesTheSameFileEachTime();
    void outliersAreNamedBesideTheirPoints();

private:
    // Each test starts with blank items shown and leaves the setting as it found it.
    std::optional<CFLListCtrl::ShowBlankScope> showBlank_;
};
