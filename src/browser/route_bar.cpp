/*
 * A strip of fields that together make up a route request: a ship or a hold size, speeds, delays
 * and two switches. An edit by the user ends in changed(), and request() reads the fields. While a
 * ship is chosen, hold_ is disabled and mirrors that ship's hold, so request() can read hold_ in
 * either case. setShips() and restore() write the fields silently. The ship's nickname in
 * chosenShip_ links a saved choice to a list of ships that may be filled later.
 */
#include "browser/route_bar.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QSignalBlocker>
#include <QSpinBox>

namespace {

QDoubleSpinBox* numberBox(QWidget* parent, double value, double minimum, double maximum, const QString& suffix)
{
    auto* box = new QDoubleSpinBox(parent);
    // The range goes before the value, since the box cuts a value to its current range: 300 would
    // become 99.99, the default maximum.
    box->setRange(minimum, maximum);
    box->setDecimals(0);
    box->setValue(value);
    box->setSuffix(suffix);
    // Reports a number when typing ends; otherwise 300 would arrive as 3, 30 and 300, with a
    // changed() for each.
    box->setKeyboardTracking(false);
    return box;
}

} // namespace

CRouteBar::CRouteBar(QWidget* parent) : QWidget(parent)
{
    // Narrower than its fields the bar scrolls: a field squeezed would lose its text.
    scroll_ = new QScrollArea(this);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setWidgetResizable(true);
    auto* fields = new QWidget(scroll_);
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll_);

    // The fields start from the defaults of TravelSettings, so an untouched bar asks for the same
    // travel as a default request.
    const TravelSettings defaults;
    ship_ = new QComboBox(fields);
    ship_->setObjectName(QStringLiteral("routeShip"));
    // Item 0 means a hold typed by hand; the tests for an index above 0 elsewhere rely on it
    // staying first.
    ship_->addItem(QStringLiteral("Hold size:"));
    hold_ = new QSpinBox(fields);
    hold_->setObjectName(QStringLiteral("routeHold"));
    // Before setValue(), as the spin box's default maximum of 99 would cut the 100.
    hold_->setRange(0, 1000000);
    hold_->setValue(100);
    hold_->setKeyboardTracking(false);
    cruise_ = numberBox(fields, defaults.cruise, 1, kMostSpeed, QStringLiteral(" m/s"));
    lane_ = numberBox(fields, defaults.lane, 1, kMostSpeed, QStringLiteral(" m/s"));
    laneEntry_ = numberBox(fields, defaults.laneEntry, 0, kMostDelay, QStringLiteral(" s"));
    jump_ = numberBox(fields, defaults.jump, 0, kMostDelay, QStringLiteral(" s"));
    dock_ = numberBox(fields, defaults.dock, 0, kMostDelay, QStringLiteral(" s"));
    gatesOnly_ = new QCheckBox(QStringLiteral("&Gates only"), fields);
    includeLocked_ = new QCheckBox(QStringLiteral("Loc&ked gates"), fields);

    auto* row = new QHBoxLayout(fields);
    row->setContentsMargins(0, 0, 0, 0);
    // Alt and the underlined letter goes to each field; the menus keep S, V, L and H.
    const std::pair<const char*, QWidget*> labelled[] = {{"Shi&p", ship_}, {nullptr, hold_}, {"&Cruise", cruise_}, {"La&ne", lane_}, {"Lane &entry", laneEntry_}, {"&Jump", jump_}, {"&Dock", dock_}};
    for (const auto& [text, box] : labelled) {
        // hold_ has no label of its own, because the "Hold size:" item of ship_ stands right
        // before it.
        if (text) {
            auto* label = new QLabel(QString::fromLatin1(text), fields);
            label->setBuddy(box);
            row->addWidget(label);
        }
        // With its preferred width as the minimum, a field cannot be squeezed by the layout, and
        // the area scrolls instead.
        box->setMinimumWidth(box->sizeHint().width());
        row->addWidget(box);
    }
    row->addWidget(gatesOnly_);
    row->addWidget(includeLocked_);
    row->addStretch();
    // After the layout is filled, since a scroll area wants the widget's layout set before it
    // takes the widget over.
    scroll_->setWidget(fields);
    setFocusProxy(ship_);
    // A field reached by Tab or its letter is scrolled into sight.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        // The signal covers the whole application: now is null when the focus leaves it, and may
        // be a widget outside this bar.
        if (now && scroll_->widget()->isAncestorOf(now))
            scroll_->ensureWidgetVisible(now, 8, 0);
    });

    connect(ship_, &QComboBox::currentIndexChanged, this, [this](int index) {
        // Back at item 0 the field opens again and keeps the last ship's hold as a starting value.
        hold_->setEnabled(index <= 0);
        if (index > 0) {
            // Without this, choosing a ship would send changed() twice, the first time before
            // chosenShip_ is up to date.
            const QSignalBlocker quiet(hold_);
            hold_->setValue(ship_->currentData().toInt());
        }
        // The item carries the hold in Qt::UserRole, which currentData() reads, and the nickname
        // in the role after it.
        chosenShip_ = index > 0 ? ship_->itemData(index, Qt::UserRole + 1).toString().toStdString() : std::string();
        emit changed();
    });
    connect(hold_, &QSpinBox::valueChanged, this, &CRouteBar::changed);
    for (QDoubleSpinBox* box : {cruise_, lane_, laneEntry_, jump_, dock_})
        connect(box, &QDoubleSpinBox::valueChanged, this, &CRouteBar::changed);
    connect(gatesOnly_, &QCheckBox::toggled, this, &CRouteBar::changed);
    connect(includeLocked_, &QCheckBox::toggled, this, &CRouteBar::changed);
}

// Replaces the ships and picks the former one again by nickname, without sending changed(). If the
// list lacks it, item 0 is chosen but chosenShip_ is kept, so a later list that has the ship
// selects it again.
void CRouteBar::setShips(const std::vector<Ship>& ships)
{
    // clear() would otherwise run the handler of ship_ with no item chosen, which empties
    // chosenShip_ and loses the choice.
    const QSignalBlocker quiet(ship_);
    ship_->clear();
    ship_->addItem(QStringLiteral("Hold size:"));
    int chosen = 0;
    for (const Ship& ship : ships) {
        // The nickname tells apart two ships of one name.
        ship_->addItem(QStringLiteral("%1 (%2), hold %3").arg(ship.name, QString::fromStdString(ship.nickname)).arg(ship.hold),
                       ship.hold);
        ship_->setItemData(ship_->count() - 1, QString::fromStdString(ship.nickname), Qt::UserRole + 1);
        if (ship.nickname == chosenShip_)
            chosen = ship_->count() - 1;
    }
    ship_->setCurrentIndex(chosen);
    // The blocked handler did not run, so its work on hold_ is repeated here.
    hold_->setEnabled(chosen == 0);
    if (chosen > 0) {
        const QSignalBlocker quietHold(hold_);
        hold_->setValue(ship_->currentData().toInt());
    }
}

QSize CRouteBar::sizeHint() const
{
    const QSize fields = scroll_->widget()->sizeHint();
    // Leaves room for the scroll bar below the fields, since vertical scrolling is off: fields 24
    // high and a bar of 14 give 38.
    return {fields.width(), fields.height() + scroll_->horizontalScrollBar()->sizeHint().height()};
}

RouteRequest CRouteBar::request() const
{
    RouteRequest request;
    request.hold = hold_->value();
    request.travel.cruise = cruise_->value();
    request.travel.lane = lane_->value();
    request.travel.laneEntry = laneEntry_->value();
    request.travel.jump = jump_->value();
    request.travel.dock = dock_->value();
    request.travel.gatesOnly = gatesOnly_->isChecked();
    request.travel.includeLocked = includeLocked_->isChecked();
    return request;
}

void CRouteBar::save(QSettings& settings) const
{
    // Takes the values through request(), so what is saved is what a search would be given. The
    // hold is saved beside the ship and serves when that ship is not found later.
    const RouteRequest r = request();
    settings.beginGroup(QStringLiteral("TradeRoutes"));
    settings.setValue(QStringLiteral("ship"), QString::fromStdString(chosenShip_));
    settings.setValue(QStringLiteral("hold"), r.hold);
    settings.setValue(QStringLiteral("cruise"), r.travel.cruise);
    settings.setValue(QStringLiteral("lane"), r.travel.lane);
    settings.setValue(QStringLiteral("laneEntry"), r.travel.laneEntry);
    settings.setValue(QStringLiteral("jump"), r.travel.jump);
    settings.setValue(QStringLiteral("dock"), r.travel.dock);
    settings.setValue(QStringLiteral("gatesOnly"), r.travel.gatesOnly);
    settings.setValue(QStringLiteral("includeLocked"), r.travel.includeLocked);
    settings.endGroup();
}

// Sets the nickname but not ship_ itself: the saved ship gets selected by the next setShips(),
// which therefore has to come after this call.
void CRouteBar::restore(QSettings& settings)
{
    settings.beginGroup(QStringLiteral("TradeRoutes"));
    // The blockers last until the function returns, so none of the fields sends changed() while it
    // is filled.
    const QSignalBlocker a(hold_), b(cruise_), c(lane_), d(laneEntry_), e(jump_), f(dock_), g(gatesOnly_),
        h(includeLocked_);
    chosenShip_ = settings.value(QStringLiteral("ship")).toString().toStdString();
    // A missing key keeps the value the field has. A stored number outside the range is cut to it:
    // 2000000 becomes 1000000.
    hold_->setValue(settings.value(QStringLiteral("hold"), hold_->value()).toInt());
    const std::pair<const char*, QDoubleSpinBox*> numbers[] = {
        {"cruise", cruise_}, {"lane", lane_}, {"laneEntry", laneEntry_}, {"jump", jump_}, {"dock", dock_}};
    for (const auto& [key, box] : numbers)
        box->setValue(settings.value(QString::fromLatin1(key), box->value()).toDouble());
    // Unlike the numbers, a switch without a stored value is turned off, whatever it showed
    // before.
    gatesOnly_->setChecked(settings.value(QStringLiteral("gatesOnly"), false).toBool());
    includeLocked_->setChecked(settings.value(QStringLiteral("includeLocked"), false).toBool());
    settings.endGroup();
}
