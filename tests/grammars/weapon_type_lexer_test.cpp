#include "grammars/weapon_type_lexer.h"
#include "model/game_data.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Mods = std::vector<std::pair<std::string, float>>;

Mods modsOf(const WeaponTypeRec* type)
{
    Mods mods;
    for (const ShieldModRec& mod : type->shield_mods)
        mods.emplace_back(mod.shield_type ? mod.shield_type->name : "(none)", mod.modifier);
    return mods;
}

class WeaponTypeLexerTest : public ::testing::Test {
protected:
    void load(const std::string& text)
    {
        CWeaponTypeLexer lexer(store);
        runLexer(lexer, text);
    }
    CGameData store;
};

TEST_F(WeaponTypeLexerTest, ReadsModifiersAndSharesShieldTypesAcrossSections)
{
    load("shield_mod = s_stray, 1.0\n"
         "[WeaponType]\n"
         "NICKNAME = W_Laser ; comment after the value\n"
         "shield_mod = S_Light, 1.5\n"
         "shield_mod = s_light, 0.25\n"
         "  shield_mod = s_heavy, 2e-1\n"
         "shield_mod = s_heavy, -1.0\n"
         "shield_mod = s_heavy , 3.0\n"
         "[WeaponType]\n"
         "nickname = w_plasma\n"
         "shield_mod = s_light,0.75\n"
         "[Other]\n"
         "shield_mod = s_other, 1.0\n");

    ASSERT_EQ(store.weaponTypes.count(), 2u);
    const WeaponTypeRec* laser = store.weaponTypeMap.get("w_laser");
    ASSERT_NE(laser, nullptr);
    EXPECT_STREQ(laser->nickname, "w_laser");
    EXPECT_EQ(modsOf(laser), (Mods{{"s_light", 1.5f}, {"s_light", 0.25f}, {"s_heavy", 0.2f}}));
    EXPECT_EQ(modsOf(store.weaponTypeMap.get("w_plasma")), (Mods{{"s_light", 0.75f}}));

    // Only the two names inside [WeaponType] sections made shield types, each once.
    ASSERT_EQ(store.shieldTypes.count(), 2u);
    EXPECT_STREQ(store.shieldTypes.atPosition(1)->name, "s_light");
    EXPECT_STREQ(store.shieldTypes.atPosition(2)->name, "s_heavy");
    EXPECT_EQ(store.shieldTypeMap.get("s_light"), store.shieldTypes.atPosition(1));
    EXPECT_EQ(laser->shield_mods.first()->shield_type, store.weaponTypeMap.get("w_plasma")->shield_mods.first()->shield_type);
}

TEST_F(WeaponTypeLexerTest, WeaponTypeWithoutNicknameStaysUnnamedAndLaterNicknameWins)
{
    load("[WeaponType]\nshield_mod = s_light, 1\n"
         "[WeaponType]\nnickname = w_dup\n"
         "[WeaponType]\nnickname = w_dup\n");
    ASSERT_EQ(store.weaponTypes.count(), 3u);
    EXPECT_EQ(store.weaponTypes.atPosition(1)->nickname, nullptr);
    EXPECT_EQ(store.weaponTypeMap.size(), 1u);
    EXPECT_EQ(store.weaponTypeMap.get("w_dup"), store.weaponTypes.atPosition(3));
}

} // namespace
