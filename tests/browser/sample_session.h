#pragma once
#include "browser/infocard_worker.h"
#include "browser/zedrin_view.h"
#include "loading/tools.h"
#include "model/game_data.h"
#include "views/list_sources.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

// The sample install's folder, and the browser program of this build.
QString sampleInstall();
QString zedrinProgram();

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

// zedrin-cli on an install, by default the sample (no cache, no status texts); its standard output.
QString cliOutput(const QStringList& args, int* status = nullptr,
                  const QString& install = sampleInstall());
// What zedrin-cli prints for a list or infocard command on the sample install, as kept in the
// sample's expected files (tests/samples/expected); a text naming the file when it is missing.
QString expectedOutput(const QStringList& args);

class CListModel;
// A model's titles and cells as zedrin-cli writes a list in TSV.
QString modelTsv(const CListModel& model);

// The records of a store (by default the session's) by nickname; null when there is none.
const void* base(const char* key, const CGameData& store = sampleSession().store);
const void* faction(const char* key, const CGameData& store = sampleSession().store);
const void* good(const char* key, const CGameData& store = sampleSession().store);

class RecordingWorker : public IInfocardWorker {
public:
    void RequestInfocards(std::vector<uint32_t> ids) override { requests.push_back(std::move(ids)); }
    void SetEnabled(bool on) override { enabled.push_back(on); }
    std::vector<std::vector<uint32_t>> requests;
    std::vector<bool> enabled;
};

// The sample's view, shown and filled.
struct SampleView {
    SampleView() : view(sampleSession().store, *sampleSession().names)
    {
        view.setInfocardWorker(&worker);
        view.resize(1000, 600);
        view.show();
        view.Load();
    }
    CListModel& model(ListId id);
    int rows(ListId id);
    // Selects the row that shows record, as a click would.
    void select(ListId id, const void* record);
    CZedrinView view;
    RecordingWorker worker;
};
