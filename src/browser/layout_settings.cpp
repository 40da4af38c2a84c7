/*
 * Keeps the window's and the lists' layout in QSettings between runs. saveLayout writes everything
 * in one go, while restoring is split into the frame, the view and each single list. A list can be
 * restored only once it has columns, because its stored titles are compared with the present ones.
 * Missing values fall back to defaults or leave things as they are. The other windows keep just
 * their geometry, through the last two functions.
 */
#include "browser/layout_settings.h"

#include "browser/list_model.h"
#include "browser/list_view.h"
#include "browser/route_bar.h"
#include "browser/zedrin_view.h"

#include <QMainWindow>

namespace {

// For a list whose listName is X, "widths" gives the key lists/X/widths.
QString listKey(ListId id, const char* name)
{
    return QStringLiteral("lists/%1/%2").arg(QString::fromLatin1(listName(id)), QString::fromLatin1(name));
}

// The titles serve as a fingerprint of the columns: stored widths and sort column are positions,
// and mean something only for the same titles in the same order.
QStringList titlesOf(CZedrinView& view, ListId id)
{
    QStringList titles;
    for (const ListColumn& column : view.listModel(id).list().columns())
        titles.push_back(QString::fromStdString(column.title));
    return titles;
}

} // namespace

std::unique_ptr<QSettings> userLayoutSettings()
{
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Zedrin"),
                                       QStringLiteral("Zedrin"));
}

void saveLayout(QSettings& settings, QMainWindow& frame, CZedrinView& view)
{
    settings.setValue(QStringLiteral("window/geometry"), frame.saveGeometry());
    settings.setValue(QStringLiteral("window/state"), frame.saveState());
    settings.setValue(QStringLiteral("window/tab"), view.currentTab());
    settings.setValue(QStringLiteral("window/infocard"), view.infocardShown());
    settings.setValue(QStringLiteral("window/extraColumns"), view.extraColumns());
    settings.setValue(QStringLiteral("window/gameFormatting"), view.gameFormatting());
    settings.setValue(QStringLiteral("window/paneSplit"), view.paneSplit());
    settings.setValue(QStringLiteral("window/listSplit"), view.listSplit());
    view.routeBar().save(settings);
    for (int i = 0; i < kListCount; ++i) {
        const auto id = static_cast<ListId>(i);
        const CFLListCtrl& list = view.listModel(id).list();
        QVariantList widths;
        for (const int width : view.columnWidths(id))
            widths.push_back(width);
        settings.setValue(listKey(id, "columns"), titlesOf(view, id));
        settings.setValue(listKey(id, "widths"), widths);
        settings.setValue(listKey(id, "sortColumn"), list.sortColumn());
        settings.setValue(listKey(id, "ascending"), list.sortAscending());
    }
    // Writes the values out now instead of at some later turn of the event loop.
    settings.sync();
}

bool restoreWindowLayout(QSettings& settings, QMainWindow& frame)
{
    // Without a stored geometry, or with one Qt refuses, the stored window state is not applied
    // either, and false tells the caller that nothing was restored.
    const QByteArray geometry = settings.value(QStringLiteral("window/geometry")).toByteArray();
    if (geometry.isEmpty() || !frame.restoreGeometry(geometry))
        return false;
    frame.restoreState(settings.value(QStringLiteral("window/state")).toByteArray());
    return true;
}

void restoreViewLayout(QSettings& settings, CZedrinView& view)
{
    view.routeBar().restore(settings);
    const int tab = settings.value(QStringLiteral("window/tab"), 0).toInt();
    // A stored number outside 0 to kTabCount - 1 leaves the current tab selected.
    if (tab >= 0 && tab < kTabCount)
        view.selectTab(tab);
    const bool infocard = settings.value(QStringLiteral("window/infocard"), true).toBool();
    // OnInfocard takes no wanted state, so it is called only when the stored state differs from
    // the shown one.
    if (infocard != view.infocardShown())
        view.OnInfocard();
    view.setExtraColumns(settings.value(QStringLiteral("window/extraColumns"), false).toBool());
    view.setGameFormatting(settings.value(QStringLiteral("window/gameFormatting"), false).toBool());
    view.setSplits(settings.value(QStringLiteral("window/paneSplit"), CZedrinView::kPaneSplit).toDouble(),
                   settings.value(QStringLiteral("window/listSplit"), CZedrinView::kListSplit).toDouble());
}

bool restoreListLayout(QSettings& settings, CZedrinView& view, ListId id)
{
    const QStringList titles = titlesOf(view, id);
    // An absent key reads as an empty list, which would equal the titles of a list without
    // columns, hence the separate check. If "Name, Price" was stored and the list now has a third
    // column, nothing is applied.
    if (titles.isEmpty() || settings.value(listKey(id, "columns")).toStringList() != titles)
        return false;
    const QVariantList stored = settings.value(listKey(id, "widths")).toList();
    std::vector<int> widths;
    // Bounded by both counts: 2 stored widths for 3 columns pass on 2, and surplus ones are
    // ignored.
    for (int c = 0; c < stored.size() && c < titles.size(); ++c)
        widths.push_back(stored[c].toInt());
    view.setColumnWidths(id, std::move(widths));
    const int column = settings.value(listKey(id, "sortColumn"), 0).toInt();
    // An unusable sort column skips only the sorting; the widths stay applied and the result is
    // still true.
    if (column >= 0 && column < titles.size()) {
        view.listModel(id).list().setSortOrder(column, settings.value(listKey(id, "ascending"), true).toBool());
        // The order was set on the list itself, so the view is told separately to show it.
        view.showSortIndicator(id);
    }
    return true;
}

// The object name is the key's prefix, so windows saved here need distinct names or they overwrite
// each other's place.
void saveWindowPlace(QSettings& settings, const QWidget& window)
{
    settings.setValue(QStringLiteral("%1/geometry").arg(window.objectName()), window.saveGeometry());
    settings.sync();
}

bool restoreWindowPlace(QSettings& settings, QWidget& window)
{
    const QByteArray geometry = settings.value(QStringLiteral("%1/geometry").arg(window.objectName())).toByteArray();
    return !geometry.isEmpty() && window.restoreGeometry(geometry);
}
