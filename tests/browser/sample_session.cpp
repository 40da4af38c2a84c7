/*
 * Loads one sample install for the whole test process and turns lists into text that can be
 * compared. modelTsv writes a model as tab-separated lines, cliOutput returns what a run of the
 * command-line program prints, and expectedOutput reads kept output from disk, so tests compare
 * plain strings. The lookups by nickname default to the shared session's store, which also feeds
 * each SampleView, so a record found here can be matched to a row by address.
 */
#include "sample_session.h"

#include "browser/list_model.h"
#include "browser/list_view.h"
#include "views/tools_sources.h"

#include <QFile>
#include <QProcess>
#include <QTest>

QString sampleInstall() { return QStringLiteral(ZEDRIN_SAMPLE_INSTALL); }
QString zedrinProgram() { return QStringLiteral(ZEDRIN_PATH); }

SampleSession::SampleSession()
    : names(makeNameSource(tools)), infocards(makeInfocardSource(tools))
{
    loaded = tools.Load(ZEDRIN_SAMPLE_INSTALL, true);
}

SampleSession& sampleSession()
{
    // Built on the first call and kept until the process ends. Tests share its records, so one
    // that changes a record must put it back.
    static SampleSession session;
    return session;
}

QString cliOutput(const QStringList& args, int* status, const QString& install)
{
    QProcess cli;
    cli.start(QStringLiteral(ZEDRIN_CLI_PATH), QStringList{"--install", install, "--no-cache", "--quiet"} + args);
    cli.waitForFinished(30000);
    if (status)
        *status = cli.exitCode();
    return QString::fromUtf8(cli.readAllStandardOutput());
}

QString expectedOutput(const QStringList& args)
{
    // The arguments become the path: {"list", "guns"} reads list/guns.tsv, and {"infocard",
    // "bases", "mx02_01_base"} reads infocard/bases/mx02_01_base.html.
    const QString path = QStringLiteral(ZEDRIN_EXPECTED_DIR "/") + args.join(QLatin1Char('/')) +
                         (args.value(0) == QStringLiteral("list") ? QStringLiteral(".tsv") : QStringLiteral(".html"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("no expected output in ") + path;
    return QString::fromUtf8(file.readAll());
}

QString modelTsv(const CListModel& model)
{
    // Tabs and line ends inside a cell become spaces; otherwise one cell could pass for two, or
    // one row for two lines.
    auto line = [](QStringList cells) {
        for (QString& cell : cells)
            cell.replace(QLatin1Char('\t'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
        return cells.join(QLatin1Char('\t')) + QLatin1Char('\n');
    };
    QStringList titles;
    for (int c = 0; c < model.columnCount(); ++c)
        titles.push_back(model.headerData(c, Qt::Horizontal).toString());
    QString tsv = line(titles);
    for (int row = 0; row < model.rowCount(); ++row) {
        QStringList cells;
        for (int c = 0; c < model.columnCount(); ++c)
            cells.push_back(model.index(row, c).data().toString());
        tsv += line(cells);
    }
    return tsv;
}

CListModel& SampleView::model(ListId id) { return view.listModel(id); }
int SampleView::rows(ListId id) { return view.listModel(id).rowCount(); }

void SampleView::select(ListId id, const void* record)
{
    CListModel& m = model(id);
    for (int row = 0; row < m.rowCount(); ++row)
        if (m.record(row) == record) {
            view.listView(id).selectRow(row);
            return;
        }
    // QFAIL leaves this function only; the calling test carries on with its next statement.
    QFAIL("the record is not in the list");
}

namespace {

template <class V> V* find(const CTextMap<V*>& map, const char* key)
{
    // The map holds pointers, so lookup gives the address of one, or null when the key is absent.
    V* const* value = map.lookup(key);
    return value ? *value : nullptr;
}

} // namespace

const void* base(const char* key, const CGameData& store) { return find(store.baseMap, key); }
const void* faction(const char* key, const CGameData& store) { return find(store.factionMap, key); }
const void* good(const char* key, const CGameData& store) { return find(store.goods, key); }
