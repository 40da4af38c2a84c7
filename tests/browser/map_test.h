#pragma once
#include <QObject>

// The Map window over the sample install: following the selection and the route, double clicks,
// labels at every zoom, clicks on a map 1e38 wide, its place kept, and the map written without a window,
// also when a system's file is missing.
class MapTest : public QObject {
    Q_OBJECT
private slots:
    void mapFollowsTheSelectionAndDoubleClicksOpenWhatTheyName();
    void aMapOpenedAfterASelectionShowsIt();
    void aSelectedRouteShowsItsPath();
    void labelsNeverOverlapAtAnyZoom();
    void aDoubleClickFindsEveryMarkOfAHugeMap();
    void theMapKeepsItsPlace();
    void exportMapWritesTheSameFileEachTime();
    void aMissingSystemFileLeavesTheOthersDrawable();
    void theLegendFollowsTheMapShown();
};
