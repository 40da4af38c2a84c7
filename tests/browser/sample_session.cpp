#include "sample_session.h"

#include "browser/list_model.h"
#include "views/tools_sources.h"

#include <QProcess>

SampleSession::SampleSession()
    : names(makeNameSource(tools)), infocards(makeInfocardSource(tools))
{
    loaded = tools.Load(ZEDRIN_SAMPLE_INSTALL, true);
}

SampleSession& sampleSession()
{
    static SampleSession session;
    return session;
}

QString cliOutput(const QStringList& args, int* status)
{
    QProcess cli;
    cli.start(QStringLiteral(ZEDRIN_CLI_PATH),
              QStringList{"--install", ZEDRIN_SAMPLE_INSTALL, "--no-cache", "--quiet"} + args);
    cli.waitForFinished(30000);
    if (status)
        *status = cli.exitCode();
    return QString::fromUtf8(cli.readAllStandardOutput());
}

QString modelTsv(const CListModel& model)
{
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
