#include "browser/picture_export.h"

#include <QFileInfo>
#include <QImage>
#include <QPainter>
#ifdef ZEDRIN_HAVE_SVG
#include <QSvgGenerator>
#endif
#include <QWidget>

bool exportPicture(QWidget& widget, const QString& title, const QString& path, QString& error)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix != QStringLiteral("png") && suffix != QStringLiteral("svg")) {
        error = QStringLiteral("%1: the file must end in .png or .svg").arg(path);
        return false;
    }
    const QSize size = widget.size();
    if (suffix == QStringLiteral("png")) {
        QImage image(size, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        widget.render(&painter);
        painter.end();
        if (!image.save(path, "PNG")) {
            error = QStringLiteral("%1 could not be written").arg(path);
            return false;
        }
        return true;
    }
#ifndef ZEDRIN_HAVE_SVG
    error = QStringLiteral("%1: SVG pictures need Qt SVG, which this build of Zedrin lacks; write a .png").arg(path);
    return false;
#else
    QSvgGenerator svg;
    svg.setFileName(path);
    svg.setSize(size);
    svg.setViewBox(QRect(QPoint(0, 0), size));
    svg.setTitle(title);
    QPainter painter;
    if (!painter.begin(&svg)) {
        error = QStringLiteral("%1 could not be written").arg(path);
        return false;
    }
    widget.render(&painter);
    return painter.end();
#endif
}
