/*
 * Renders a widget into memory as PNG or SVG and hands the finished bytes to saveWhole(). The
 * suffix is checked before anything is drawn, so a wrong type is refused, while a failed drawing
 * or save counts as not written. SVG is compiled in when ZEDRIN_HAVE_SVG is defined.
 */
#include "browser/picture_export.h"

#include "browser/whole_file.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#ifdef ZEDRIN_HAVE_SVG
#include <QSvgGenerator>
#endif
#include <QWidget>

namespace {

// The picture's bytes, drawn in memory: the file is written at once when they are complete.
bool draw(QWidget& widget, const QString& title, bool png, QByteArray& bytes)
{
    const QSize size = widget.size();
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (png) {
        QImage image(size, QImage::Format_ARGB32);
        // A new QImage holds undefined pixels, so whatever the widget leaves unpainted needs this
        // background.
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        widget.render(&painter);
        // The painter must let go of the image before it is saved.
        painter.end();
        return image.save(&buffer, "PNG");
    }
#ifndef ZEDRIN_HAVE_SVG
    Q_UNUSED(title);
    return false;
#else
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(size);
    svg.setViewBox(QRect(QPoint(0, 0), size));
    svg.setTitle(title);
    QPainter painter;
    if (!painter.begin(&svg))
        return false;
    widget.render(&painter);
    // The generator completes the document at end(), so the buffer is whole after this call and
    // not before.
    return painter.end();
#endif
}

} // namespace

ExportResult exportPicture(QWidget& widget, const QString& title, const QString& path, QString& error)
{
    // The last suffix counts, in either case: "guns.old.PNG" gives "png".
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix != QStringLiteral("png") && suffix != QStringLiteral("svg")) {
        error = QStringLiteral("%1: the file must end in .png or .svg").arg(path);
        return ExportResult::Refused;
    }
#ifndef ZEDRIN_HAVE_SVG
    if (suffix == QStringLiteral("svg")) {
        error = QStringLiteral("%1: SVG pictures need Qt SVG, which this build of Zedrin lacks; write a .png").arg(path);
        return ExportResult::Refused;
    }
#endif
    QByteArray bytes;
    if (!draw(widget, title, suffix == QStringLiteral("png"), bytes)) {
        error = QStringLiteral("%1 could not be drawn").arg(path);
        return ExportResult::NotWritten;
    }
    return saveWhole(path, bytes, error) ? ExportResult::Written : ExportResult::NotWritten;
}
