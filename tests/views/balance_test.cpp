#include "support/list_store.h"

#include "views/gun_list.h"
#include "views/missile_list.h"
#include "views/plot_points.h"
#include "views/ship_list.h"

namespace {

using Names = std::vector<std::string>;

// The extra columns of one row, worked out by hand below each list.
Names extras(CFLListCtrl& list, std::size_t row, int first)
{
    Names out;
    for (int c = first; c < list.columnCount(); ++c)
        out.push_back(list.cellText(row, c));
    return out;
}

TEST_F(ListStore, GunAndMissileFiguresAreWorkedOutFromTheShownDamage)
{
    MunitionRec* bullet = good(d.munitions, KIND_MUNITION, "mx_bullet");
    bullet->hull_damage = 96;
    bullet->energy_damage = 48;
    bullet->lifetime = 1.2f;
    GunRec* gun = good(d.guns, KIND_GUN, "mx_gun");
    gun->projectile = bullet;
    gun->refire_delay = 4; // the store keeps shots per second
    gun->power_usage = 17.6f;
    gun->muzzle_velocity = 750;
    GunRec* stalled = good(d.guns, KIND_GUN, "mx_stalled"); // refire_delay 0 in the file
    stalled->projectile = bullet;
    stalled->power_usage = 10;
    stalled->muzzle_velocity = 500;
    good(d.guns, KIND_GUN, "mx_empty"); // no projectile, no power

    CFLGunLst guns(d, names);
    guns.setExtraColumns(true);
    guns.Init();
    guns.setSortOrder(CFLGunLst::Nickname, true);
    guns.Load();
    ASSERT_EQ(guns.columnCount(), CFLGunLst::Range + 1);
    EXPECT_EQ(titles(guns).back(), "Range");
    // Hull DPS 96 x 4, Shield DPS 48 x 4, Energy/s 17.6 x 4, Hull Dmg/Energy 96 / 17.6, Range 750 x 1.2.
    EXPECT_EQ(extras(guns, 1, CFLGunLst::HullDps), (Names{"384.00", "192.00", "70.40", "5.45", "900.00"}));
    // No shots per second: no rates; the rest stands. No projectile and no power: all blank.
    EXPECT_EQ(extras(guns, 2, CFLGunLst::HullDps), (Names{"", "", "", "9.60", "600.00"}));
    EXPECT_EQ(extras(guns, 0, CFLGunLst::HullDps), (Names{"", "", "", "", ""}));
    // Sorted by a figure as by any number, blank cells first.
    guns.OnColumnClick(CFLGunLst::HullDamagePerEnergy);
    EXPECT_EQ(column(guns, CFLGunLst::Nickname), (Names{"mx_empty", "mx_gun", "mx_stalled"}));

    // A missile's shot does its explosion's damage.
    ExplosionRec* blast = d.explosions.append();
    blast->hull_damage = 880;
    blast->energy_damage = 440;
    MunitionRec* missile = good(d.munitions, KIND_MUNITION, "mx_missile");
    missile->motor = d.motors.append();
    missile->explosion = blast;
    missile->lifetime = 2;
    GunRec* launcher = good(d.guns, KIND_GUN, "mx_launcher");
    launcher->projectile = missile;
    launcher->refire_delay = 0.5f;
    launcher->power_usage = 40;
    launcher->muzzle_velocity = 200;
    CFLMissileLst missiles(d, names);
    missiles.setExtraColumns(true);
    missiles.Init();
    missiles.Load();
    ASSERT_EQ(missiles.rowCount(), 1u);
    EXPECT_EQ(extras(missiles, 0, CFLMissileLst::HullDps), (Names{"440.00", "220.00", "20.00", "22.00", "400.00"}));
}

TEST_F(ListStore, ShipFiguresUseThePackagePrice)
{
    ShipRec* heron = good(d.ships, KIND_SHIP, "mx_heron");
    heron->hold_size = 150;
    heron->hit_pts = 6400;
    package(heron, "mx_heron_package")->price = 30100;
    ShipRec* empty = good(d.ships, KIND_SHIP, "mx_empty"); // a hold of 0
    empty->hit_pts = 100;
    package(empty, "mx_empty_package")->price = 5000;
    good(d.ships, KIND_SHIP, "mx_loose"); // no package

    CFLShipLst ships(d, names);
    ships.Init();
    EXPECT_EQ(ships.columnCount(), CFLShipLst::Nickname + 1); // off by default
    ships.setExtraColumns(true);
    ships.Init();
    ships.setSortOrder(CFLShipLst::Nickname, true);
    ships.Load();
    // 30100 / 150 and 6400 / 30100.
    EXPECT_EQ(extras(ships, 1, CFLShipLst::PricePerHold), (Names{"200.67", "0.2126"}));
    EXPECT_EQ(extras(ships, 0, CFLShipLst::PricePerHold), (Names{"", "0.0200"}));
    EXPECT_EQ(extras(ships, 2, CFLShipLst::PricePerHold), (Names{"", ""}));
}

TEST(PlotFit, MarksThePointsFarFromTheLine)
{
    std::vector<PlotPoint> points;
    for (int i = 1; i <= 10; ++i)
        points.push_back({double(i), double(i), std::size_t(i), ""});
    points.push_back({5, 30, 11, "far"});
    const PlotFit fit = fitLine(points);
    ASSERT_TRUE(fit.slope);
    std::vector<bool> expected(points.size(), false);
    expected.back() = true;
    EXPECT_EQ(fit.outlier, expected);

    // On a line: no outliers; a vertical set or a single point: no line.
    points.pop_back();
    EXPECT_EQ(fitLine(points).outlier, std::vector<bool>(10, false));
    EXPECT_DOUBLE_EQ(*fitLine(points).slope, 1);
    EXPECT_FALSE(fitLine({{1, 1, 0, ""}, {1, 5, 1, ""}}).slope);
    EXPECT_FALSE(fitLine({{1, 1, 0, ""}}).slope);
}

TEST(PlotPoints, CellsThatAreNotNumbersHaveNoPoint)
{
    for (const auto& [text, value] : std::vector<std::pair<std::string, std::optional<double>>>{
             {"12.50", 12.5}, {"-3", -3.0}, {"", std::nullopt}, {"yes", std::nullopt}, {"1.5x", std::nullopt}})
        EXPECT_EQ(cellNumber(text), value) << text;
}

} // namespace
