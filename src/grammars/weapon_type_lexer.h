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

    explicit CWeaponTypeLexer(CGameData& store) : CLexer(kGrammar), store_(store) {}

    static const Grammar kGrammar;

protected:
    static int match(const char*& cursor, const char* limit, int state);
    static int conditionAfter(int rule, int state);
    void action(int rule) override;

private:
    void addShieldMod();

    CGameData& store_;
    WeaponTypeRec* weaponType_ = nullptr;
    std::string shieldTypeName_;
};
