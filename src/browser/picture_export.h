#pragma once
#include <QString>

class QWidget;

// Writes what a widget shows, at its size, to a .png or .svg file (an SVG titled title, its texts
// kept as text); false for another extension or a failed write, with error saying why. The same
// drawing at the same size gives the same file.
bool exportPicture(QWidget& widget, const QString& title, const QString& path, QString& error);
