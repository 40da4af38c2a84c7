#pragma once
#include <filesystem>

#include <QFile>
#include <QString>

namespace korvane {

// A file name Qt gave us as a path, in the platform's own form: Windows' names go over as they
// are (a lone surrogate included), elsewhere as Qt's own file-name bytes. A conversion through
// UTF-16 would throw on a lone surrogate.
inline std::filesystem::path pathFromQt(const QString& name)
{
#ifdef _WIN32
    return std::filesystem::path(name.toStdWString());
#else
    return std::filesystem::path(QFile::encodeName(name).toStdString());
#endif
}

} // namespace korvane
