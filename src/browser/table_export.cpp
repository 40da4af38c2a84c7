#include "browser/table_export.h"

#include <QDir>
#include <QSaveFile>

#include <sstream>

bool exportTable(const QString& path, std::string_view listName, const ListTable& table, const BoxPresenter& tell)
{
    const std::optional<TableFormat> format = tableFormatForPath(path.toStdString());
    if (!format) {
        tell(QStringLiteral("Choose a file name that ends in .csv, .tsv or .json."), MessageIcon::Exclamation);
        return false;
    }
    std::ostringstream text;
    writeTable(text, listName, table, *format);
    const std::string bytes = text.str();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size()) ||
        !file.commit()) {
        tell(QStringLiteral("Could not write %1: %2").arg(QDir::toNativeSeparators(path), file.errorString()),
             MessageIcon::Exclamation);
        return false;
    }
    return true;
}
