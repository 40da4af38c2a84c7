/*
 * Saves a list's table in the format that the file name's ending selects. The text is built whole
 * in memory before saveWhole gets it; a refused name or a failed save is told to the user and
 * returns false.
 */
#include "browser/table_export.h"

#include "browser/whole_file.h"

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
    QString error;
    // fromRawData does not copy, so bytes has to live until saveWhole returns.
    if (!saveWhole(path, QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size())), error)) {
        tell(error, MessageIcon::Exclamation);
        return false;
    }
    return true;
}
