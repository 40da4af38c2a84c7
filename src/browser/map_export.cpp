#include "browser/map_export.h"

#include "browser/map_items.h"
#include "browser/map_view.h"
#include "browser/picture_export.h"
#include "maps/map_names.h"
#include "routes/travel_data.h"

#include <QCoreApplication>

namespace {

constexpr QSize kMapSize(1200, 900);

} // namespace

ExportResult exportMap(const CGameData& store, INameSource& names, const TravelData& data, const QString& system,
                       const QString& file, QString& error)
{
    const CMapNames mapNames(store, names);
    std::optional<MapScene> scene;
    if (system.isEmpty())
        scene = universeMap(data, mapNames);
    else
        scene = systemMap(data, lowerText(system.toStdString()), mapNames);
    if (!scene) {
        error = QStringLiteral("The universe has no system %1").arg(system);
        return ExportResult::Refused;
    }
    CMapView view;
    view.setFrameShape(QFrame::NoFrame);
    view.resize(kMapSize);
    // The view fits the map to its size only once it is laid out.
    view.setAttribute(Qt::WA_DontShowOnScreen);
    view.show();
    QCoreApplication::processEvents();
    view.setMap(*scene);
    // Drawn afresh, not from the pictures a window keeps for panning: an SVG keeps its texts.
    for (CMapMarkItem* item : view.markItems())
        item->setCacheMode(QGraphicsItem::NoCache);
    return exportPicture(view, QString::fromStdString(scene->title), file, error);
}
