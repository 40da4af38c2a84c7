#pragma once
#include "grammars/lexer.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CGameData;
struct HardpointRec;
struct HpTypeRec;
struct ShipHardpointRec;
struct ShipRec;

// Reads the ship files: one ShipRec per [Ship] section with its turning values derived from the
// steering keys, and the ship's hardpoints with the classes each can mount. The catalogues of
// classes (HpTypeRec) and hardpoint names (HardpointRec) are shared by all ships.
class CShipLexer : public CLexer {
public:
    enum Condition { Outside = 0,
                     InShip = 1 };
    // The rules of the grammar's .re file, in its order: match returns one, action carries it out.
    enum Rule {
        Comment = 1,
        ShipHeader,
        OtherHeader,
        Nickname,
        IdsName,
        IdsInfo,
        IdsInfo1,
        ShipClass,
        Type,
        HoldSize,
        NanobotLimit,
        ShieldBatteryLimit,
        HitPts,
        NudgeForce,
        StrafeForce,
        SteeringTorque,
        AngularDrag,
        RotationInertia,
        HpType,
    };

    explicit CShipLexer(CGameData& store) : CLexer(kGrammar), store_(store) {}

    // The category code of a mountable class, from its lowercased name and class number.
    static uint32_t categoryOf(std::string_view name, uint32_t classNumber);

    static const Grammar kGrammar;

protected:
    static int match(const char*& cursor, const char* limit, int state);
    static int conditionAfter(int rule, int state);
    void action(int rule) override;

private:
    void beginShip();
    void readSteering(float& input);
    void addHardpoints();
    HpTypeRec* hpTypeNamed(std::string_view name);
    HardpointRec* hardpointNamed(std::string_view name);
    ShipHardpointRec* shipHardpoint(HardpointRec* hardpoint);

    CGameData& store_;
    ShipRec* ship_ = nullptr;
    std::string scratch_;
    float steeringTorque_ = 0;
    float rotationInertia_ = 0;
    float angularDrag_ = 0;

    // The ship entry of each hardpoint, by the hardpoint's key; an entry counts only for the ship
    // that made it, so nothing needs emptying between ships.
    struct Slot {
        const ShipRec* ship;
        ShipHardpointRec* entry;
    };
    std::vector<Slot> slots_;
};
