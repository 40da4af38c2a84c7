/*
 * Checks how the scanners for loadouts, systems, NPC ships, faction properties, goods and
 * equipment link their records through one store. Each test puts the items or factions it needs
 * into the fixture's store, reads one or more kinds of ini text into it and follows the pointers
 * from record to record. Names that lead nowhere are part of the texts, to show what is kept, what
 * stays null and what is dropped. Lists are compared whole, so the order of their lines counts
 * too.
 */
#include "grammars/equipment_lexer.h"
#include "grammars/faction_prop_lexer.h"
#include "grammars/good_lexer.h"
#include "grammars/loadout_lexer.h"
#include "grammars/npc_ship_lexer.h"
#include "grammars/system_lexer.h"
#include "support/store_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// GoogleTest builds a new fixture object for each TEST_F, so the store starts empty every time and
// nothing carries over between tests.
class FleetGrammar : public testing::Test {
protected:
    // The scanner lives for this one call; what it read remains in the store, where the next call
    // with another scanner type finds it.
    template <class Lexer> void read(std::initializer_list<std::string_view> files)
    {
        Lexer lexer(store);
        lexFiles(lexer, files);
    }
    LoadoutRec* loadout(std::string_view nickname) { return store.loadoutMap.get(nickname); }
    NpcShipRec* npc(std::string_view nickname) { return store.npcShipMap.get(nickname); }

    // A copy of an EquipLineRec that can be compared as a value. The texts are std::string so that
    // equality goes by content, while item compares as a pointer: it must be the very record in
    // the store, or null. The expected rows are filled by position, so the order of the fields
    // matters.
    struct Line {
        std::string nickname;
        const EquipmentRec* item;
        std::string hardpoint;
        int32_t count;
        uint32_t cargo;
        bool operator==(const Line&) const = default;
    };
    static std::vector<Line> lines(const CChunkList<EquipLineRec>& list)
    {
        std::vector<Line> out;
        for (const EquipLineRec& l : list)
            out.push_back({l.nickname, l.item, l.hardpoint, l.count, l.cargo});
        return out;
    }

    CGameData store;
};

TEST_F(FleetGrammar, LoadoutLinesKeepItemHardpointAndCount)
{
    GunRec* gun = addItem(store, store.guns, KIND_GUN, "mx_gun");
    PowerRec* power = addItem(store, store.powers, KIND_POWER, "mx_power");
    CommodityRec* ore = addItem(store, store.commodities, KIND_COMMODITY, "ore");
    // Nicknames come out in lower case, while hardpoints keep theirs. A count that is absent or no
    // number becomes 1, as for "many" and for the second ore line; "ore, 12" gives 12. Cargo lines
    // share the list with equip lines and are marked by cargo = 1. The blank field in "mx_scanner,
    // , 1" is an empty hardpoint, and the line under [Other] is left out.
    read<CLoadoutLexer>({"; ships\r\n"
                         "[Loadout]\r\n"
                         "nickname = MX_Fighter_Loadout\r\n"
                         "Archetype = MX_Fighter\r\n"
                         "equip = MX_Gun, HpWeapon01   ; left wing\r\n"
                         "  EQUIP = mx_gun , HpWeapon02 , 1\r\n"
                         "equip = mx_power\r\n"
                         "equip = mx_scanner, , 1\r\n"
                         "cargo = ore, 12\r\n"
                         "cargo = ore\r\n"
                         "equip = mx_gun, HpWeapon03, many\r\n"
                         "[Other]\r\n"
                         "equip = mx_gun, HpWeapon04\r\n",
                         "[Loadout]\nequip = mx_gun, HpTurret01\nnickname = mx_station\n[loadout]\nnickname = mx_empty"});

    // The two sections of the second text add to the first: fighter, station and mx_empty, whose
    // nickname ends the text without a newline.
    ASSERT_EQ(store.loadouts.count(), 3u);
    const LoadoutRec* fighter = loadout("mx_fighter_loadout");
    ASSERT_TRUE(fighter);
    EXPECT_STREQ(fighter->archetype, "mx_fighter");
    EXPECT_EQ(lines(fighter->items), (std::vector<Line>{{"mx_gun", gun, "HpWeapon01", 1, 0},
                                                        {"mx_gun", gun, "HpWeapon02", 1, 0},
                                                        {"mx_power", power, "", 1, 0},
                                                        {"mx_scanner", nullptr, "", 1, 0}, // no such record: kept
                                                        {"ore", ore, "", 12, 1},
                                                        {"ore", ore, "", 1, 1},
                                                        {"mx_gun", gun, "HpWeapon03", 1, 0}}));
    // A line before the nickname belongs to the section's loadout all the same.
    EXPECT_EQ(lines(loadout("mx_station")->items), (std::vector<Line>{{"mx_gun", gun, "HpTurret01", 1, 0}}));
    EXPECT_STREQ(loadout("mx_empty")->archetype, "");
    EXPECT_EQ(loadout("mx_empty")->items.count(), 0u);
}

TEST_F(FleetGrammar, SystemObjectsCountTheLoadoutsTheyName)
{
    // The objects are read before the loadouts they name exist, and the uses must still arrive at
    // the loadout once it is read. MX_Station and mx_station count as one name, and the second
    // object counts although it has no nickname.
    read<CSystemLexer>({"[Object]\nnickname = a\nloadout = MX_Station\n[Object]\nloadout = mx_station ; again\n"
                        "[Zone]\nloadout = mx_station\n[Object]\nloadout = mx_buoy\n"});
    read<CLoadoutLexer>({"[Loadout]\nnickname = mx_station\n[Loadout]\nnickname = mx_unused\n"});
    EXPECT_EQ(loadout("mx_station")->solar_uses, 2u); // a zone's key is no object's
    EXPECT_EQ(loadout("mx_unused")->solar_uses, 0u);
}

TEST_F(FleetGrammar, NpcShipsFindTheirShipLoadoutAndFactions)
{
    // The ship, gun and factions go in first, then loadouts, NPC ships and faction properties, so
    // that a name which can be found is already in the store when a line refers to it.
    ShipRec* ship = addItem(store, store.ships, KIND_SHIP, "mx_fighter");
    addItem(store, store.guns, KIND_GUN, "mx_gun");
    addFactions(store, {"mx_guard", "mx_traders"});
    read<CLoadoutLexer>({"[Loadout]\nnickname = mx_fighter_loadout\n"});
    read<CNpcShipLexer>({"[NPCShipArch]\n"
                         "Nickname = MX_Guard_D5\n"
                         "loadout = MX_Fighter_Loadout\n"
                         "level = D5\n"
                         "ship_archetype = mx_fighter\n"
                         "npc_class = Lawful, class_fighter, d5   ; escort\n"
                         "[NPCShipArch]\n"
                         "  nickname = mx_lost\n"
                         "  loadout = mx_no_loadout\n"
                         "  level = 12\n"
                         "  ship_archetype = mx_gun\n"}); // a gun is no ship
    // The first section names mx_guard_d5 twice, which must link mx_guard once. mx_nobody is no
    // NPC ship and mx_unknown no faction, so neither gives a link. That leaves mx_guard and
    // mx_traders for mx_guard_d5, in the order of the sections, and mx_traders alone for mx_lost.
    read<CFactionPropLexer>({"[FactionProps]\naffiliation = MX_Guard\nnpc_ship = mx_guard_d5\nnpc_ship = mx_guard_d5\n"
                             "npc_ship = mx_nobody\n"
                             "[FactionProps]\naffiliation = mx_traders\nnpc_ship = MX_GUARD_D5\nnpc_ship = mx_lost\n"
                             "[FactionProps]\naffiliation = mx_unknown\nnpc_ship = mx_lost\n"});

    const NpcShipRec* guard = npc("mx_guard_d5");
    ASSERT_TRUE(guard);
    EXPECT_EQ(guard->ship, ship);
    EXPECT_EQ(guard->loadout, loadout("mx_fighter_loadout"));
    // The letter before the number is dropped: D5 gives 5, and the plain 12 of mx_lost stays 12.
    EXPECT_EQ(guard->level, 5);
    // The value is kept as one text, commas included, in lower case and without the comment and
    // the blanks before it.
    EXPECT_STREQ(guard->npc_class, "lawful, class_fighter, d5");
    std::vector<const FactionRec*> factions(guard->factions.begin(), guard->factions.end());
    EXPECT_EQ(factions, (std::vector<const FactionRec*>{faction(store, "mx_guard"), faction(store, "mx_traders")}));

    const NpcShipRec* lost = npc("mx_lost");
    ASSERT_TRUE(lost);
    EXPECT_EQ(lost->ship, nullptr);
    EXPECT_EQ(lost->loadout, nullptr);
    // The name is kept even though no loadout was found for it, so a null loadout can still be
    // told from a ship that names none.
    EXPECT_STREQ(lost->loadout_name, "mx_no_loadout");
    EXPECT_EQ(lost->level, 12);
    EXPECT_EQ(lost->factions.count(), 1u);
}

TEST_F(FleetGrammar, PackageAddonLinesAreKeptBesideTheAddons)
{
    ShipRec* ship = addItem(store, store.ships, KIND_SHIP, "mx_fighter");
    PowerRec* power = addItem(store, store.powers, KIND_POWER, "mx_power");
    // The package reaches the ship through its hull: mx_fighter_package names mx_fighter_hull, and
    // that good names mx_fighter.
    read<CGoodLexer>({"[Good]\nnickname = mx_fighter_hull\ncategory = shiphull\nship = mx_fighter\nprice = 100\n"
                      "[Good]\nnickname = mx_fighter_package\ncategory = ship\nhull = mx_fighter_hull\n"
                      "addon = mx_power, internal, 1\n"
                      "addon = mx_scanner, internal, 1 ; not an item of the store\n"
                      "addon = MX_Power, HpSpare, 3\n"});
    ASSERT_TRUE(ship->package);
    // The second field of an addon line lands in hardpoint, whether it is "internal" or a real
    // mount such as HpSpare.
    EXPECT_EQ(lines(ship->package->lines), (std::vector<Line>{{"mx_power", power, "internal", 1, 0},
                                                              {"mx_scanner", nullptr, "internal", 1, 0},
                                                              {"mx_power", power, "HpSpare", 3, 0}}));
    // The addons of the store's own list stay the known items only, as the price sum needs them.
    EXPECT_EQ(ship->package->addons.count(), 2u);
    EXPECT_EQ(ship->package->power, power);
}

TEST_F(FleetGrammar, PowerPlantsKeepTheirOwnNames)
{
    read<CEquipmentLexer>({"[Power]\nnickname = mx_power\nids_name = 263\nids_info = 264\ncapacity = 800\ncharge_rate = 120\n"});
    // The cast is unchecked and holds because mx_power comes from a [Power] section. A null result
    // stays null through it, so the assertion below still catches a failed lookup.
    const PowerRec* power = static_cast<const PowerRec*>(store.goods.get("mx_power"));
    ASSERT_TRUE(power);
    EXPECT_EQ(power->plant_ids_name, 263u);
    EXPECT_EQ(power->plant_ids_info, 264u);
    EXPECT_EQ(power->ids_name, 0u); // the goods' name, as the market lists show it
    EXPECT_EQ(power->capacity, 800);
}

} // namespace
