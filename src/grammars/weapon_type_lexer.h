#pragma once
#include "grammars/lexer.h"

#include <string>

class CGameData;
struct WeaponTypeRec;

// Reads the weapon-type files: one WeaponTypeRec per [WeaponType] section with its damage
// modifier against each shield type. Shield types are created at their first mention, so the
// equipment files read later find them by name.
class CWeaponTypeLexer : public CLexer {
public:
    enum Condition { Outside = 0,
                     InWeaponType = 1 };
    // The rules of the grammar's .re file, in its order: match returns one, action carries it out.
    enum Rule { Comment = 1,
                WeaponTypeHeader,
                OtherHeader,
                Nickname,
                ShieldMod };

    explicit CWeaponTypeLexer(CGameData& store) : store_(store) {}

protected:
    int match(const char*& cursor, const char* limit) override;
    void action(int rule) override;

private:
    void addShieldMod();

    CGameData& store_;
    WeaponTypeRec* weaponType_ = nullptr;
    std::string shieldTypeName_;
};
