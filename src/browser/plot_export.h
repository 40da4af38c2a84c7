#pragma once
#include "browser/picture_export.h"

#include <QString>

class CGameData;
class INameSource;

// Writes the plot of the columns titled xTitle and yTitle of a master list (extra columns
// included, every row) to file (.png or .svg) as the Plot Columns window draws it, at a fixed
// size: the same data give the same file. Refused for an unknown list or column, a column without
// numbers or another extension; error says why when it is not written.
ExportResult exportListPlot(CGameData& store, INameSource& names, const QString& list, const QString& xTitle,
                            const QString& yTitle, const QString& file, QString& error);
