#include "grammars/ship_lexer.h"

#include "grammars/value_scanners.h"
#include "model/game_data.h"

#include <cmath>

namespace {

// ln 10 as the game's single-precision constant: the time constant times this is the time to
// reach 90 % of the top turning rate.
constexpr float kLn10 = 2.3025851f;

// The turning values of a ship from its steering torque T, angular drag D and rotation inertia I;
// left as they are unless all three are known.
void deriveTurning(ShipRec& ship, long double T, long double D, long double I)
{
    if (T == 0 || D == 0 || I == 0)
        return;
    ship.max_angular_speed = static_cast<float>(T / D);
    ship.time_to_90pct = static_cast<float>(I / D * kLn10);
    // Angle turned in the first half second from rest: w(t) = w_max (1 - e^(-D t / I)).
    ship.angle_in_half_second = static_cast<float>(
        (0.5L - (1.0L - std::exp(-D / (2.0L * I))) * (I / D)) * ship.max_angular_speed);
}

bool contains(std::string_view text, std::string_view part)
{
    return text.find(part) != std::string_view::npos;
}

} // namespace

uint32_t CShipLexer::categoryOf(std::string_view name, uint32_t classNumber)
{
    if (contains(name, "gun_"))
        return 1;
    if (contains(name, "turret_"))
        return 2;
    if (contains(name, "torpedo"))
        return classNumber == 1 ? 4 : 5;
    if (contains(name, "mine"))
        return 7;
    if (contains(name, "thruster"))
        return 8;
    if (contains(name, "countermeasure_"))
        return 6;
    if (contains(name, "freighter_shield_special"))
        return 9;
    if (contains(name, "fighter_shield_special"))
        return 10;
    if (contains(name, "elite_shield_special"))
        return 11;
    return 0;
}

const CLexer::Grammar CShipLexer::kGrammar{&CShipLexer::match, &CShipLexer::conditionAfter};

int CShipLexer::conditionAfter(int rule, int state)
{
    switch (rule) {
    case ShipHeader: return InShip;
    case OtherHeader: return Outside;
    default: return state;
    }
}

void CShipLexer::action(int rule)
{
    switch (static_cast<Rule>(rule)) {
    case Comment:
        break;
    case ShipHeader:
        beginShip();
        break;
    case OtherHeader:
        break;
    case Nickname:
        getPooledWordValue(text, store_, ship_->nickname);
        store_.enterGood(ship_);
        break;
    case IdsName: getUIntValue(text, ship_->ids_name); break;
    case IdsInfo: getUIntValue(text, ship_->ids_info); break;
    case IdsInfo1: getUIntValue(text, ship_->ids_info1); break;
    case ShipClass: getUIntValue(text, ship_->ship_class); break;
    case Type:
        getWordValue(text, scratch_);
        ship_->type = store_.sharedWord(scratch_);
        break;
    case HoldSize: getUIntValue(text, ship_->hold_size); break;
    case NanobotLimit: getUIntValue(text, ship_->nanobot_limit); break;
    case ShieldBatteryLimit: getUIntValue(text, ship_->shield_battery_limit); break;
    case HitPts: getUIntValue(text, ship_->hit_pts); break;
    case NudgeForce: getFloatValue(text, ship_->nudge_force); break;
    case StrafeForce: getFloatValue(text, ship_->strafe_force); break;
    case SteeringTorque: readSteering(steeringTorque_); break;
    case AngularDrag: readSteering(angularDrag_); break;
    case RotationInertia: readSteering(rotationInertia_); break;
    case HpType:
        addHardpoints();
        break;
    }
}

void CShipLexer::beginShip()
{
    ship_ = store_.ships.append();
    ship_->kind = KIND_SHIP;
    steeringTorque_ = rotationInertia_ = angularDrag_ = 0;
}

// The first of the key's three components; the turning values follow the last complete set.
void CShipLexer::readSteering(float& input)
{
    getFloatValue(text, input);
    deriveTurning(*ship_, steeringTorque_, angularDrag_, rotationInertia_);
}

// "hp_type = CLASS, HARDPOINT, HARDPOINT, ...": the class becomes mountable on each hardpoint.
void CShipLexer::addHardpoints()
{
    const char* p = getWordValue(text, scratch_);
    HpTypeRec* hpType = hpTypeNamed(scratch_);
    const char* const end = text + length;
    // The pattern guarantees that every name after the class follows a comma and its blanks.
    while (p < end && *p == ',') {
        ++p;
        while (*p == ' ' || *p == '\t')
            ++p;
        const char* start = p;
        while (p < end && *p != ',')
            ++p;
        assignLower(scratch_, std::string_view(start, static_cast<std::size_t>(p - start)));
        ShipHardpointRec* entry = shipHardpoint(hardpointNamed(scratch_));
        *store_.hpTypeRefs.appendTo(entry->mountable) = hpType;
    }
}

HpTypeRec* CShipLexer::hpTypeNamed(std::string_view name)
{
    if (HpTypeRec** found = store_.hpTypeMap.lookup(name))
        return *found;
    HpTypeRec* hpType = store_.hpTypes.append();
    hpType->key = store_.hpTypes.count();
    hpType->name = store_.arena.copy(name);
    // The first digits of the line: the class name's number, else the first hardpoint's.
    getUIntValue(text, hpType->class_number);
    hpType->category = categoryOf(name, hpType->class_number);
    store_.hpTypeMap.set({hpType->name, name.size()}, hpType);
    return hpType;
}

HardpointRec* CShipLexer::hardpointNamed(std::string_view name)
{
    if (HardpointRec** found = store_.hardpointMap.lookup(name))
        return *found;
    HardpointRec* hardpoint = store_.hardpoints.append();
    hardpoint->key = store_.hardpoints.count();
    hardpoint->name = store_.arena.copy(name);
    store_.hardpointMap.set({hardpoint->name, name.size()}, hardpoint);
    return hardpoint;
}

// The current ship's entry for a hardpoint, appended at the ship's first mention of it.
ShipHardpointRec* CShipLexer::shipHardpoint(HardpointRec* hardpoint)
{
    if (hardpoint->key >= slots_.size())
        slots_.resize(hardpoint->key + 1, Slot{nullptr, nullptr});
    Slot& slot = slots_[hardpoint->key];
    if (slot.ship != ship_) {
        slot.ship = ship_;
        slot.entry = store_.shipHardpoints.appendTo(ship_->hardpoints);
        slot.entry->hardpoint = hardpoint;
    }
    return slot.entry;
}
