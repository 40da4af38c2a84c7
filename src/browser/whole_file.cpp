#include "browser/whole_file.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <cerrno>
#include <cstring>

bool saveWhole(const QString& path, const QByteArray& bytes, QString& error)
{
    QSaveFile file(path);
    errno = 0;
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return true;
    // A write cut short by a full disk leaves Qt's own "Unknown error": the system's reason says more.
    const int reason = errno;
    QString why = file.errorString();
    if (why == QFile().errorString() && reason != 0)
        why = QString::fromLocal8Bit(std::strerror(reason));
    error = QStringLiteral("Could not write %1: %2").arg(QDir::toNativeSeparators(path), why);
    return false;
}
