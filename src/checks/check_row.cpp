/*
 * Supplies the report's fixed words: a name for each severity and the column titles, built on
 * first use.
 */
#include "checks/check_row.h"

const char* severityName(Severity severity)
{
    switch (severity) {
    case Severity::Error: return "error";
    case Severity::Warning: return "warning";
    }
    return "";
}

const std::vector<std::string>& checkColumns()
{
    static const std::vector<std::string> columns = {"Severity", "File", "Line", "Section", "Key", "Nickname", "Problem"};
    return columns;
}
