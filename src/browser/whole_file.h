#pragma once
#include <QByteArray>
#include <QString>

// Writes bytes to a temporary file beside path and renames it over path only once it is written
// and flushed in full, so that a failed write (a full disk) never leaves a cut file nor loses the
// old one. False with error saying what failed.
bool saveWhole(const QString& path, const QByteArray& bytes, QString& error);
