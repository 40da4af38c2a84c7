#pragma once
#include "maps/map_focus.h"
#include "maps/map_names.h"
#include "maps/map_scene.h"

#include <QWidget>

#include <memory>
#include <optional>
#include <string>
#include <vector>

class CGameData;
class CMapLegend;
class CMapView;
class INameSource;
class QAction;
class QLabel;
struct BaseRec;
struct TravelData;

// "Map": the universe or one system, drawn from the install's travel data. It follows what the
// main window selects (a base in its system, a route's path); a double click on a system opens
// its map, on a gate or hole the system it leads to, on a base asks the main window to select
// it. Back returns to the universe.
class CMapWindow : public QWidget {
    Q_OBJECT
public:
    CMapWindow(const CGameData& store, INameSource& names, QWidget* parent);
    ~CMapWindow() override;

    // The travel data to draw (null: none yet, and the map says it waits for it). The store's
    // names are taken again: call it after each load.
    void setData(std::shared_ptr<const TravelData> data);
    // Draws the universe, or a system by its lowercased nickname (false when the universe lacks it).
    void showUniverse();
    bool showSystem(const std::string& lowerSystem);
    // Shows a selection of the main window: a route's path (the universe, or its one system), a
    // base in its system, highlighted.
    void showFocus(const MapFocus& focus);
    // The selection went: nothing highlighted, no route; the map shown stays.
    void clearFocus();
    // Back: the universe.
    void goBack();

    CMapView& view() const { return *view_; }
    // The lowercased nickname of the system shown; empty for the universe.
    const std::string& shownSystem() const { return system_; }
    QAction* backAction() const { return back_; }
    CMapLegend& legend() const { return *legend_; }

signals:
    // A base's mark was double-clicked.
    void baseActivated(const BaseRec* base);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void redraw();
    void placeLegend();
    void activate(const MapMark& mark);

    const CGameData& store_;
    INameSource& names_;
    std::shared_ptr<const TravelData> data_;
    std::optional<CMapNames> mapNames_;
    std::optional<MapFocus> waiting_; // asked for before the data arrived
    std::string system_;
    std::string base_;        // lowercased: highlighted in its system
    std::string destination_; // lowercased: where the route ends
    std::vector<TravelLeg> route_;
    CMapView* view_;
    QLabel* title_;
    QAction* back_;
    CMapLegend* legend_;
    QAction* legendShown_;
};
