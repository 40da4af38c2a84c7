/*
 * Paints the key to the map, one row for each entry. setUniverse() swaps the whole list of entries
 * and resizes the widget to sizeHint(), and paintEvent() walks the same list. Symbols come from
 * the map's own pens and from CMapMarkItem::paint(), so a change to how the map draws shows here
 * too.
 */
#include "browser/map_legend.h"

#include "browser/map_items.h"

#include <QFontMetrics>
#include <QPainter>

namespace {

// In pixels. sizeHint() and paintEvent() both build on these three, so the widget's size and the
// rows stay in step.
constexpr int kRow = 18;
constexpr int kSymbol = 40; // the column of the symbols
constexpr int kMargin = 6;

// Entries for a destination pass highlighted as well: destination alone changes only the colour,
// while the larger symbol and the solid ring depend on highlighted.
MapMark markOf(MarkKind kind, bool locked = false, bool highlighted = false, bool destination = false)
{
    MapMark mark{kind, {}};
    mark.locked = locked;
    mark.highlighted = highlighted;
    mark.destination = destination;
    return mark;
}

} // namespace

CMapLegend::CMapLegend(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("mapLegend"));
    setAttribute(Qt::WA_TransparentForMouseEvents); // the map under it still pans
    // Has to precede setUniverse(), whose resize measures the texts with the widget's font.
    setFont(mapLabelFont());
    setUniverse(true);
}

void CMapLegend::setUniverse(bool universe)
{
    if (universe)
        entries_ = {
            {std::nullopt, markOf(MarkKind::System), QStringLiteral("System")},
            {std::nullopt, markOf(MarkKind::System, false, true), QStringLiteral("On the route, numbered in order")},
            {std::nullopt, markOf(MarkKind::System, false, true, true), QStringLiteral("Where the route ends")},
            {LineKind::Gate, std::nullopt, QStringLiteral("Jump gates, open both ways")},
            {LineKind::OneWayGate, std::nullopt, QStringLiteral("Jump gates locked at one end: open the way of the arrow")},
            {LineKind::LockedGate, std::nullopt, QStringLiteral("Jump gates locked at both ends")},
            {LineKind::Hole, std::nullopt, QStringLiteral("Jump holes")},
            {LineKind::Route, std::nullopt, QStringLiteral("The route")},
        };
    else
        entries_ = {
            {std::nullopt, markOf(MarkKind::Base), QStringLiteral("Base")},
            {std::nullopt, markOf(MarkKind::Base, false, true), QStringLiteral("The selected base")},
            {std::nullopt, markOf(MarkKind::Base, false, true, true), QStringLiteral("Where the route ends")},
            {std::nullopt, markOf(MarkKind::Planet), QStringLiteral("Planet")},
            {std::nullopt, markOf(MarkKind::Sun), QStringLiteral("Sun")},
            {std::nullopt, markOf(MarkKind::Gate), QStringLiteral("Jump gate")},
            {std::nullopt, markOf(MarkKind::Gate, true), QStringLiteral("Locked jump gate")},
            {std::nullopt, markOf(MarkKind::Hole), QStringLiteral("Jump hole")},
            {LineKind::Lane, markOf(MarkKind::LaneRing), QStringLiteral("Trade lane and its rings")},
            {std::nullopt, markOf(MarkKind::Object), QStringLiteral("Other object")},
            {LineKind::Route, std::nullopt, QStringLiteral("The route")},
        };
    // Tells a surrounding layout of the new size hint; the resize() after it serves a legend that
    // no layout manages.
    updateGeometry();
    resize(sizeHint());
    update();
}

QStringList CMapLegend::texts() const
{
    QStringList texts;
    for (const Entry& entry : entries_)
        texts.push_back(entry.text);
    return texts;
}

QSize CMapLegend::sizeHint() const
{
    const QFontMetrics metrics(font());
    int width = 0;
    for (const Entry& entry : entries_)
        width = std::max(width, metrics.horizontalAdvance(entry.text));
    // The universe's 8 entries give a height of 12 + 18 * 8 = 156, a system's 11 give 210.
    return {kMargin * 2 + kSymbol + width, kMargin * 2 + kRow * static_cast<int>(entries_.size())};
}

void CMapLegend::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor paper = kMapPaper;
    paper.setAlpha(225);
    painter.setPen(QColor(190, 190, 180));
    painter.setBrush(paper);
    // One pixel less on the right and at the bottom, as the outline would otherwise fall outside
    // the widget there.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    const QFont font = mapLabelFont();
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const Entry& entry = entries_[i];
        // The middle of the row: 6 + 0 + 9 = 15 for the first, 33 for the second.
        const double y = kMargin + kRow * static_cast<double>(i) + kRow / 2.0;
        const double x = kMargin + kSymbol / 2.0;
        // An entry may have both a line and a mark, as the trade lane does; the line goes first so
        // that the ring lies on top of it.
        if (entry.line) {
            painter.setPen(mapLinePen(*entry.line));
            painter.drawLine(QPointF(kMargin + 2, y), QPointF(kMargin + kSymbol - 4, y));
            if (*entry.line == LineKind::OneWayGate) {
                painter.setPen(Qt::NoPen);
                painter.setBrush(kMapOneWayColour);
                painter.drawPolygon(mapArrowHead().translated(x, y));
            }
        }
        if (entry.mark) {
            // A temporary item that joins no scene and gets no label box, so only its symbol is
            // drawn. It paints around its origin, hence the translation to the row's centre.
            CMapMarkItem item(*entry.mark, {}, font);
            painter.save();
            painter.translate(x, y);
            item.paint(&painter, nullptr, nullptr);
            painter.restore();
        }
        // Set anew for each row, since the line's pen is still in force here, or no pen at all
        // after an arrowhead, which would leave the text invisible.
        painter.setPen(QColor(30, 30, 30));
        painter.drawText(QRectF(kMargin + kSymbol, y - kRow / 2.0, width(), kRow), Qt::AlignVCenter | Qt::AlignLeft,
                         entry.text);
    }
}
