#include "bini_encoder.h"
#include "loading/tools.h"
#include "model/game_data.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A file that cannot be read is reported and fails its loader; the rest of its list and the
// loaders after it still run, and the later kinds still find the records of the earlier ones.
TEST(Loaders, MissingFileIsReportedAndTheOtherFilesGoOn)
{
    TempDir install;
    install.write("EXE/freelancer.ini",
                  "[Freelancer]\ndata path = ..\\data\n[Data]\n"
                  "weaponmoddb = equipment\\missing_mods.ini\nweaponmoddb = equipment\\mods.ini\n"
                  "ships = ships\\missing_ships.ini\nships = ships\\ships.ini\n"
                  "equipment = equipment\\missing_equip.ini\nequipment = equipment\\equip.ini\n");
    install.write("DATA/MISSIONS/Empathy.ini", "");
    install.write("DATA/MISSIONS/mbases.ini", "");
    install.write("DATA/EQUIPMENT/Mods.ini", "[WeaponType]\nnickname = w_laser\nshield_mod = s_light, 1\n");
    install.write("DATA/SHIPS/Ships.ini", "[Ship]\nnickname = mx_ship\nhp_type = hp_gun_special_1, HpWeapon01\n");
    install.write("DATA/EQUIPMENT/Equip.ini",
                  "[Munition]\nnickname = ammo\nweapon_type = w_laser\n"
                  "[ShieldGenerator]\nnickname = shield\nshield_type = s_light\n");

    CGameData store;
    RecordingSink sink;
    CTools tools(store);
    tools.setSink(&sink);
    EXPECT_FALSE(tools.Load(install.str().c_str(), true));

    const std::string data = install.str() + nativeSeparators("/data/");
    EXPECT_EQ(sink.texts(), (std::vector<std::string>{
                                "Failed to parse " + data + nativeSeparators("equipment/missing_mods.ini"),
                                "Failed to parse " + data + nativeSeparators("ships/missing_ships.ini"),
                                "Failed to parse " + data + nativeSeparators("equipment/missing_equip.ini"),
                            }));
    EXPECT_EQ(store.weaponTypes.count(), 1u);
    EXPECT_EQ(store.ships.count(), 1u);
    ASSERT_EQ(store.munitions.count(), 1u);
    EXPECT_EQ(store.munitions.first()->weapon_type, store.weaponTypes.first());
    ASSERT_EQ(store.shields.count(), 1u);
    EXPECT_EQ(store.shields.first()->shield_type, store.shieldTypes.first());
}

// A binary file may name one long string from any number of values; one that would decode to
// more than 64 times its size is refused like any broken file, and the next file goes on.
TEST(Loaders, BinaryFileExpandingPastItsBoundFailsToParse)
{
    const std::string text(1000, 'x');
    std::string values = text;
    for (int i = 1; i < 255; ++i)
        values += ", " + text;
    std::string bomb = "[Ship]\nnickname = mx_bomb\n";
    for (int i = 0; i < 4; ++i)
        bomb += "type = " + values + "\n"; // 1,020 references to one string: 1 MB from 6 kB
    TempDir install;
    install.write("EXE/freelancer.ini", "[Freelancer]\ndata path = ..\\data\n[Data]\n"
                                        "ships = ships\\bomb.ini\nships = ships\\ships.ini\n");
    install.write("DATA/MISSIONS/Empathy.ini", "");
    install.write("DATA/MISSIONS/mbases.ini", "");
    install.write("DATA/SHIPS/Bomb.ini", encodeBini(bomb));
    install.write("DATA/SHIPS/Ships.ini",
                  encodeBini("[Ship]\nnickname = mx_ship\ntype = " + text + ", " + text + "\n"));

    CGameData store;
    RecordingSink sink;
    CTools tools(store);
    tools.setSink(&sink);
    EXPECT_FALSE(tools.Load(install.str().c_str(), true));
    EXPECT_EQ(sink.texts(), std::vector<std::string>{"Failed to parse " + install.str() + nativeSeparators("/data/ships/bomb.ini")});
    ASSERT_EQ(store.ships.count(), 1u);
    EXPECT_STREQ(store.ships.first()->nickname, "mx_ship");
}

} // namespace
