#pragma once
#include <QString>

class QWidget;

// What became of an export of a picture: written, refused (a file type, list, column or system
// it cannot draw: a usage error) or not written (the write failed; any old file is kept).
enum class ExportResult { Written,
                          Refused,
                          NotWritten };

// Writes what a widget shows, at its size, to a .png or .svg file (an SVG titled title, its texts
// kept as text), replacing the file only once the picture is written in full; error says why
// when it is not. The same drawing at the same size gives the same file.
ExportResult exportPicture(QWidget& widget, const QString& title, const QString& path, QString& error);
