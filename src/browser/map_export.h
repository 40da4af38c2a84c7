#pragma once
#include "browser/picture_export.h"

#include <QString>

class CGameData;
class INameSource;
struct TravelData;

// Writes the map of a system (by nickname, in any case) or, for an empty system, of the universe
// to file (.png or .svg) as the Map window draws it fitted, at a fixed size: the same data give
// the same file. Refused for a system the universe lacks or another extension; error says why
// when it is not written.
ExportResult exportMap(const CGameData& store, INameSource& names, const TravelData& data, const QString& system,
                       const QString& file, QString& error);
