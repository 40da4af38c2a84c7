#pragma once
#include "grammars/lexer.h"

#include <string>

class CGameData;
struct EquipmentRec;
struct ShipHullRec;
struct ShipPackageRec;

// Reads the goods files: trade data for the items the equipment and ship grammars made, and the
// hulls and packages that sell ships.
class CGoodLexer : public CLexer {
public:
    enum Condition { Outside = 0,
                     InGood = 1,
                     InHull = 2,
                     InPackage = 3 };
    // The rules of the grammar's .re file, in its order: match returns one, action carries it out.
    enum Rule {
        Comment = 1,
        GoodHeader,
        GoodNickname,
        GoodCategory,
        GoodIdsName,
        GoodIdsInfo,
        GoodHitPts,
        GoodPrice,
        GoodSellPrice,
        GoodBuyPrice,
        GoodJumpDist,
        GoodLootable,
        HullShip,
        HullPrice,
        HullIdsName,
        PackageHull,
        PackageAddon,
    };

    explicit CGoodLexer(CGameData& store) : CLexer(kGrammar), store_(store) {}

    static const Grammar kGrammar;

protected:
    static int match(const char*& cursor, const char* limit, int state);
    static int conditionAfter(int rule, int state);
    void action(int rule) override;

private:
    void readNickname();
    void readCategory();
    void readHullShip();
    void readPackageHull();
    void readAddon();
    // The ship record of that nickname in the goods map, or null.
    EquipmentRec* findShip(const std::string& nickname) const;

    CGameData& store_;
    EquipmentRec* good_ = nullptr;
    ShipHullRec* hull_ = nullptr;
    ShipPackageRec* package_ = nullptr;
    std::string nickname_;
    std::string scratch_;
};
