#pragma once
#include "views/view_lists.h"

#include <QSettings>

#include <memory>

class CZedrinView;
class QMainWindow;
class QWidget;

// The browser's own layout, kept in the user's configuration folder (never in the game's
// registry key): the window's geometry and state, the current tab, the infocard pane shown or
// hidden, the extra columns on or off, and per list its column widths and sort column and direction.

// The settings file of the user's configuration folder.
std::unique_ptr<QSettings> userLayoutSettings();

void saveLayout(QSettings& settings, QMainWindow& frame, CZedrinView& view);
// The window's geometry and state; false when none is stored.
bool restoreWindowLayout(QSettings& settings, QMainWindow& frame);
// The current tab and the infocard pane.
void restoreViewLayout(QSettings& settings, CZedrinView& view);
// A list's widths and order, when its columns are those stored (a list whose columns changed
// keeps its own); true when applied. The order takes effect at the list's next fill.
bool restoreListLayout(QSettings& settings, CZedrinView& view, ListId id);

// Where a window of its own (the map) was, under its object name; false when none is stored.
void saveWindowPlace(QSettings& settings, const QWidget& window);
bool restoreWindowPlace(QSettings& settings, QWidget& window);
