#pragma once
#include "loading/tools.h"
#include "model/game_data.h"
#include "views/list_sources.h"

#include <QString>
#include <QStringList>

#include <memory>

// The sample install loaded once from its INI files, with its names and infocards.
struct SampleSession {
    SampleSession();
    CGameData store;
    CTools tools{store};
    std::unique_ptr<INameSource> names;
    std::unique_ptr<IInfocardSource> infocards;
    bool loaded = false;
};
SampleSession& sampleSession();

// zedrin-cli on the sample install (no cache, no status texts); its standard output.
QString cliOutput(const QStringList& args, int* status = nullptr);

class CListModel;
// A model's titles and cells as zedrin-cli writes a list in TSV.
QString modelTsv(const CListModel& model);
