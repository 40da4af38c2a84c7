#pragma once
#include "routes/travel_graph.h"

#include <QWidget>

#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QScrollArea;
class QSettings;
class QSpinBox;

// What the Trade Routes tab is worked out for.
struct RouteRequest {
    TravelSettings travel;
    int hold = 100;
};

// The bar above the trade routes: a ship (or a hold size), the speeds and delays, gates only and
// locked gates. Each change asks for the routes again.
class CRouteBar : public QWidget {
    Q_OBJECT
public:
    explicit CRouteBar(QWidget* parent = nullptr);

    struct Ship {
        QString name;
        std::string nickname;
        int hold;
    };
    // The ships to choose from; the one chosen before stays chosen when it is among them.
    void setShips(const std::vector<Ship>& ships);
    RouteRequest request() const;
    QSize sizeHint() const override;

    void save(QSettings& settings) const;
    void restore(QSettings& settings);

signals:
    void changed();

private:
    QScrollArea* scroll_;
    QComboBox* ship_;
    QSpinBox* hold_;
    QDoubleSpinBox* cruise_;
    QDoubleSpinBox* lane_;
    QDoubleSpinBox* laneEntry_;
    QDoubleSpinBox* jump_;
    QDoubleSpinBox* dock_;
    QCheckBox* gatesOnly_;
    QCheckBox* includeLocked_;
    std::string chosenShip_; // kept until the ships are known
};
