#pragma once
#include "maps/map_scene.h"

#include <QString>
#include <QWidget>

#include <optional>
#include <vector>

// What the symbols of the map shown mean (the universe's or a system's): each mark and line
// drawn as the map draws it, beside a few words.
class CMapLegend : public QWidget {
    Q_OBJECT
public:
    explicit CMapLegend(QWidget* parent = nullptr);

    void setUniverse(bool universe);
    // The words of each entry, in order.
    QStringList texts() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Entry {
        std::optional<LineKind> line;
        std::optional<MapMark> mark;
        QString text;
    };
    std::vector<Entry> entries_;
};
