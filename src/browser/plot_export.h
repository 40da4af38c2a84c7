#pragma once
#include <QString>

class CGameData;
class INameSource;

// Writes the plot of the columns titled xTitle and yTitle of a master list (extra columns
// included, every row) to file (.png or .svg) as the Plot Columns window draws it, at a fixed
// size: the same data give the same file. False with error saying why (an unknown list or column,
// a column without numbers, another extension, a failed write).
bool exportListPlot(CGameData& store, INameSource& names, const QString& list, const QString& xTitle,
                    const QString& yTitle, const QString& file, QString& error);
