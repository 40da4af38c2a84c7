/*
 * Checks the text that the master lists put in their cells, using records built by hand in the
 * store of the ListStore fixture. A test fills the collections and links records by pointer,
 * constructs a list over the store and a name source, then calls Init for the columns and Load for
 * the rows. Cells are compared as strings, so rounding, blanks and the bracketed nickname of a
 * nameless record are part of what is checked. The last test swaps in a name source that throws,
 * to see how Load ends.
 */
#include "support/list_store.h"
#include "support/test_support.h"

#include "views/base_list.h"
#include "views/commodity_list.h"
#include "views/faction_list.h"
#include "views/gun_list.h"
#include "views/mine_list.h"
#include "views/missile_list.h"
#include "views/shield_list.h"
#include "views/ship_list.h"
#include "views/thruster_list.h"

#include <stdexcept>

namespace {

using Row = std::vector<std::string>;
using Names = std::vector<std::string>;

class MasterLists : public ListStore {};

TEST_F(MasterLists, BaseOwnerTextJoinsTwoDifferentFactionsWithADashAndAStar)
{
    FactionRec* guard = faction("mx_guard", "Guard");
    FactionRec* traders = faction("mx_traders", "Traders");
    FactionRec* pirates = faction("mx_pirates");
    SystemRec* prime = system("mx01", "Meridian Prime");
    SystemRec* drift = system("mx02");
    // The first faction is shown plain and the second with a star. The second adds nothing when it
    // is the same record as the first (b3) or missing (b4), and stands alone with its star when
    // the first is missing (b2).
    base("b1", "B1", prime, guard, traders);
    base("b2", "B2", drift, nullptr, traders);
    base("b3", "B3", nullptr, guard, guard);
    base("b4", "B4", nullptr, guard, nullptr);
    base("b5", "B5");
    base("b6", "B6", nullptr, pirates, guard);
    BaseRec* last = d.bases.last();
    // The id column prints a signed 32-bit number: 0x80000001 is 2147483649, and less 4294967296
    // that gives -2147483647.
    last->strid_name = 0x80000001u;
    last->ids_info = 131080;

    CFLBaseLst list(d, names);
    ASSERT_TRUE(list.Init());
    EXPECT_EQ(titles(list), (Names{"Base", "Owner - Faction*", "System", "System Nickname", "Base Nickname",
                                   "Base Name ID", "Base Info ID"}));
    ASSERT_TRUE(list.Load());
    const auto rows = cells(list);
    ASSERT_EQ(rows.size(), 6u);
    // The name ids count up in the order the named records were made: Guard, Traders and Meridian
    // Prime come before B1, which gets 65540, so another named record ahead of it would move these
    // numbers.
    EXPECT_EQ(rows[0], (Row{"B1", "Guard - Traders*", "Meridian Prime", "mx01", "b1", "65540", "0"}));
    EXPECT_EQ(rows[1], (Row{"B2", "Traders*", "[mx02]", "mx02", "b2", "65541", "0"}));
    EXPECT_EQ(rows[2], (Row{"B3", "Guard", "", "", "b3", "65542", "0"}));
    EXPECT_EQ(rows[3][1], "Guard");
    EXPECT_EQ(rows[4][1], "");
    // Name text is looked up through the name id, which here has none.
    EXPECT_EQ(rows[5], (Row{"[b6]", "[mx_pirates] - Guard*", "", "", "b6", "-2147483647", "131080"}));
    EXPECT_EQ(list.columns()[5].align, Align::Right);
    EXPECT_EQ(list.columns()[1].width, 230);
}

TEST_F(MasterLists, FactionsShowShortNamesAndReputationChanges)
{
    FactionRec* f = faction("mx_guard", "Meridian Guard");
    f->ids_short_name = nameId("Guard");
    // Two decimals are rounded from the stored float, not from the decimal written here: -0.025f
    // lies just beyond -0.025 and gives -0.03, while 0.105f lies just under 0.105 and gives 0.10.
    f->object_destruction = -0.025f;
    f->random_mission_success = 0.105f;
    faction("mx_miners");
    CFLFactionLst list(d, names);
    list.Init();
    list.Load();
    EXPECT_EQ(cells(list), (std::vector<Row>{{"Meridian Guard", "Guard", "-0.03", "0.10", "0.00", "0.00", "mx_guard"},
                                             {"[mx_miners]", "[mx_miners]", "0.00", "0.00", "0.00", "0.00", "mx_miners"}}));
}

TEST_F(MasterLists, CommoditiesListOnlyGoodsThatSellForSomething)
{
    CommodityRec* ore = good(d.commodities, KIND_COMMODITY, "commodity_ore", "Ore");
    // The buy and sell cells are the price times a factor, 10 * 0.8 = 8.00 and 10 * 1.5 = 15.00,
    // and the next cell is their difference, 7.00.
    ore->price = 10;
    ore->good_sell_price = 1.5f;
    ore->best_buy_factor = 0.8f;
    ore->best_sell_factor = 1.5f;
    ore->jump_dist = 3;
    ore->ids_info = 131073;
    good(d.commodities, KIND_COMMODITY, "commodity_free", "Free");
    CFLCommodityLst list(d, names);
    list.Init();
    list.Load();
    EXPECT_EQ(cells(list), (std::vector<Row>{{"Ore", "8.00", "15.00", "7.00", "3", "commodity_ore", "131073"}}));
}

TEST_F(MasterLists, GunsAndMissilesSplitOneCollection)
{
    MunitionRec* bullet = good(d.munitions, KIND_MUNITION, "mx_pulse_ammo");
    bullet->hull_damage = 100;
    bullet->energy_damage = 50;
    WeaponTypeRec* pulse = d.weaponTypes.append();
    pulse->nickname = text("w_pulse");
    bullet->weapon_type = pulse;
    MotorRec* motor = d.motors.append();
    motor->delay = 0.25f;
    motor->accel = 120;
    ExplosionRec* blast = d.explosions.append();
    blast->hull_damage = 900;
    blast->energy_damage = 450;
    MunitionRec* missile = good(d.munitions, KIND_MUNITION, "mx_missile_ammo");
    missile->motor = motor;
    missile->explosion = blast;
    // Differs from the explosion's 900, so the expected cell shows which of the two was read.
    missile->hull_damage = 1;
    missile->seeker = 1;
    missile->seeker_range = 1500;
    missile->max_range = 2345.678f;
    // Has a motor but no explosion, so its own 3000 is what the launchers that fire it show.
    MunitionRec* torpedo = good(d.munitions, KIND_MUNITION, "mx_torpedo_ammo");
    torpedo->motor = motor;
    torpedo->hull_damage = 3000;

    GunRec* gun = good(d.guns, KIND_GUN, "mx_pulse_gun_01", "Pulse Gun");
    gun->projectile = bullet;
    gun->gun_class = 2;
    gun->price = 1200;
    gun->gun_lootable = 1;
    GunRec* turret = good(d.guns, KIND_GUN, "mx_pulse_turret_01");
    turret->projectile = bullet;
    turret->type = 2;
    // Without a projectile the gun is still listed, with blank weapon type and damage cells
    // instead of zeros.
    good(d.guns, KIND_GUN, "mx_empty_gun");
    // Types 3, 4 and 5 have a word in the Type column; 7 has none and shows blank, yet its
    // launcher still belongs to the missile list.
    for (auto [nick, type, ammo] : {std::tuple{"mx_missile_launcher", 3u, missile},
                                    std::tuple{"mx_torpedo_launcher", 4u, torpedo},
                                    std::tuple{"mx_cd_launcher", 5u, torpedo},
                                    std::tuple{"mx_odd_launcher", 7u, torpedo}}) {
        GunRec* launcher = good(d.guns, KIND_GUN, nick);
        launcher->type = type;
        launcher->projectile = ammo;
    }

    CFLGunLst guns(d, names);
    guns.Init();
    // Set before Load so that the rows come out by nickname, whatever order the collection holds
    // them in.
    guns.setSortOrder(CFLGunLst::Nickname, true);
    guns.Load();
    EXPECT_EQ(cells(guns), (std::vector<Row>{
                               {"[mx_empty_gun]", "0", "gun", "", "0.00", "0.00", "", "", "0.00", "0.00", "0.00", "0", "no",
                                "mx_empty_gun"},
                               {"Pulse Gun", "2", "gun", "w_pulse", "1200.00", "0.00", "100.00", "50.00", "0.00", "0.00",
                                "0.00", "0", "yes", "mx_pulse_gun_01"},
                               {"[mx_pulse_turret_01]", "0", "turret", "w_pulse", "0.00", "0.00", "100.00", "50.00", "0.00",
                                "0.00", "0.00", "0", "no", "mx_pulse_turret_01"}}));

    CFLMissileLst missiles(d, names);
    missiles.Init();
    EXPECT_EQ(missiles.columnCount(), 24);
    EXPECT_EQ(titles(missiles)[0], "Gun");
    missiles.setSortOrder(CFLMissileLst::Nickname, true);
    missiles.Load();
    EXPECT_EQ(column(missiles, CFLMissileLst::Nickname),
              (Names{"mx_cd_launcher", "mx_missile_launcher", "mx_odd_launcher", "mx_torpedo_launcher"}));
    EXPECT_EQ(column(missiles, CFLMissileLst::Type), (Names{"CD", "missile", "", "torpedo"}));
    // The explosion's damage when there is one, else the projectile's.
    EXPECT_EQ(column(missiles, CFLMissileLst::HullDamage), (Names{"3000.00", "900.00", "3000.00", "3000.00"}));
    EXPECT_EQ(column(missiles, CFLMissileLst::ShieldDamage), (Names{"0.00", "450.00", "0.00", "0.00"}));
    EXPECT_EQ(column(missiles, CFLMissileLst::Seeker), (Names{"", "lock", "", ""}));
    // By nickname the missile launcher is second, after mx_cd_launcher. The cells read below are
    // the projectile's seeker range, its motor's delay and acceleration, and its maximum range,
    // 2345.678 rounded to 2345.68.
    const Row launcher = cells(missiles)[1];
    EXPECT_EQ(launcher[12], "1500");
    EXPECT_EQ(launcher[16], "0.25");
    EXPECT_EQ(launcher[17], "120.00");
    EXPECT_EQ(launcher[18], "2345.68");
    // Sorting by damage follows the same values.
    missiles.OnColumnClick(CFLMissileLst::HullDamage);
    // The order is numeric: compared as text, 3000.00 would come before 900.00.
    EXPECT_EQ(column(missiles, CFLMissileLst::HullDamage), (Names{"900.00", "3000.00", "3000.00", "3000.00"}));
}

TEST_F(MasterLists, ShipsWithoutAPackageShowZeroPowerAndReverse)
{
    ShipRec* sparrow = good(d.ships, KIND_SHIP, "mx_sparrow", "Sparrow");
    sparrow->type = d.sharedWord("FIGHTER");
    sparrow->ship_class = 1;
    sparrow->max_angular_speed = 1.23456f;
    sparrow->time_to_90pct = 0.5f;
    sparrow->impulse_speed = 80;
    // Power and engine figures reach the ship's row through its package, so the capacity, charge
    // rate and reverse cells below depend on this link.
    ShipPackageRec* pack = package(sparrow, "mx_sparrow_package");
    pack->power = good(d.powers, KIND_POWER, "mx_power_light");
    pack->power->capacity = 3000;
    pack->power->charge_rate = 150;
    pack->engine = good(d.engines, KIND_ENGINE, "mx_engine_light");
    pack->engine->reverse_fraction = 0.15f;
    good(d.ships, KIND_SHIP, "mx_heron");

    CFLShipLst list(d, names);
    list.Init();
    list.Load();
    const auto rows = cells(list);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], (Row{"Sparrow", "1", "FIGHTER", "0", "0", "0", "0", "1.2346", "0.0000", "0.5000", "3000", "150",
                            "80.00", "0.15", "0.00", "0.00", "mx_sparrow"}));
    EXPECT_EQ(rows[1][10], "0");
    EXPECT_EQ(rows[1][11], "0");
    // With no engine to read, the cell is a bare 0, without the two decimals of the 0.15 above.
    EXPECT_EQ(rows[1][13], "0");
    EXPECT_EQ(titles(list)[9], "Time to 90% Max Angular Speed (s)");
}

TEST_F(MasterLists, MinesShieldsAndThrustersShowTheirLinkedRecords)
{
    MineDropperRec* dropper = good(d.mineDroppers, KIND_MINE_DROPPER, "mx_mine_dropper", "Mine Dropper");
    dropper->gun_lootable = 1;
    dropper->mine = d.mines.append();
    dropper->mine->top_speed = 40;
    dropper->mine->linear_drag = 0.5f;
    dropper->mine->explosion = d.explosions.append();
    dropper->mine->explosion->hull_damage = 700;
    // Without a mine, the cells that would come from it are blank, while an unset value of an
    // existing mine, as in the first row, shows as 0.
    good(d.mineDroppers, KIND_MINE_DROPPER, "mx_bare_dropper");
    CFLMineLst mines(d, names);
    mines.Init();
    mines.Load();
    EXPECT_EQ(cells(mines), (std::vector<Row>{{"Mine Dropper", "0.00", "700.00", "0.00", "40", "0", "0", "0.00", "0",
                                               "0.50", "0", "0", "0", "yes", "mx_mine_dropper"},
                                              {"[mx_bare_dropper]", "0.00", "", "", "", "", "", "0.00", "", "", "", "",
                                               "0", "no", "mx_bare_dropper"}}));

    ShieldRec* shield = good(d.shields, KIND_SHIELD, "mx_shield_light");
    ShieldTypeRec* light = d.shieldTypes.append();
    light->name = text("s_light");
    shield->shield_type = light;
    shield->max_capacity = 2500;
    shield->lootable = 1;
    good(d.shields, KIND_SHIELD, "mx_shield_untyped");
    CFLShieldLst shields(d, names);
    shields.Init();
    shields.Load();
    EXPECT_EQ(column(shields, CFLShieldLst::Type), (Names{"s_light", ""}));
    EXPECT_EQ(column(shields, CFLShieldLst::Capacity), (Names{"2500", "0"}));
    EXPECT_EQ(column(shields, CFLShieldLst::Lootable), (Names{"yes", "no"}));

    ThrusterRec* thruster = good(d.thrusters, KIND_THRUSTER, "mx_thruster_01", "Thruster");
    thruster->max_force = 60000;
    thruster->power_usage = 12.5f;
    thruster->hit_pts = 100;
    CFLThrusterLst thrusters(d, names);
    thrusters.Init();
    thrusters.Load();
    EXPECT_EQ(cells(thrusters), (std::vector<Row>{{"Thruster", "60000", "12.50", "100", "no", "mx_thruster_01"}}));
}

// A name source that fails on its nth lookup.
class FailingNames : public INameSource {
public:
    // failAt counts from 1: with 3, two lookups succeed and the third throws. The counter then
    // goes below zero, so later lookups succeed again.
    explicit FailingNames(int failAt) : left_(failAt) {}
    bool loadString(uint32_t, std::string& out) override
    {
        if (--left_ == 0)
            throw std::runtime_error("broken library");
        out = "name";
        return true;
    }

private:
    int left_;
};

TEST_F(MasterLists, AFailedLoadIsReportedAndKeepsTheRowsSoFar)
{
    RecordingSink sink;
    setReportSink(&sink);
    base("b1");
    base("b2");
    base("b3");
    FailingNames failing(3);
    CFLBaseLst list(d, failing);
    list.Init();
    const CFLListCtrl::ShowBlankScope hidden(false); // each row's name is looked up as it is inserted
    // Load catches the exception itself and returns false. The throw comes while the third base is
    // being added, so the two finished rows stay and the third is not counted.
    EXPECT_FALSE(list.Load());
    EXPECT_EQ(list.rowCount(), 2u);
    EXPECT_EQ(sink.texts(), (Names{"CFLBaseLst::Load Exception raised std::runtime_error"}));
    // The sink is a local object, so its registration must be cleared before it goes out of scope.
    // The checks above are EXPECTs, which do not return early and so do not skip this line.
    setReportSink(nullptr);
}

} // namespace
