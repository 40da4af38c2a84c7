/*
 * Builds small fleets by hand in the fixture's store `d` and compares the text of whole list rows
 * with figures worked out on paper. The fixture makes two guns, a missile launcher, a power plant
 * and a ship before each test. Helpers then join them into loadouts, NPC ships and ship packages,
 * and a list is created, given its columns by Init() and filled by Load() or fillFor(). Gun totals
 * flow from munition to gun to loadout line to loadout, and an NPC ship shows the totals of the
 * loadout it points to.
 */
#include "support/list_store.h"

#include "views/loadout_figures.h"
#include "views/loadout_item_list.h"
#include "views/loadout_list.h"
#include "views/npc_ship_list.h"
#include "views/power_list.h"
#include "views/ship_package_list.h"

namespace {

using Names = std::vector<std::string>;

// SetUp() runs afresh for each test, so a test may change the shared records, such as the plant's
// charge rate, without touching the others. The pointers below refer to records appended to `d`,
// so they are only of use while those records stay in it.
class FleetLists : public ListStore {
protected:
    void SetUp() override
    {
        MunitionRec* bolt = good(d.munitions, KIND_MUNITION, "mx_bolt");
        bolt->hull_damage = 96;
        bolt->energy_damage = 48;
        laser = good(d.guns, KIND_GUN, "mx_laser", "Laser");
        laser->projectile = bolt;
        laser->refire_delay = 4; // shots per second, as the store keeps it
        laser->power_usage = 17.6f;
        MunitionRec* slug = good(d.munitions, KIND_MUNITION, "mx_slug");
        slug->hull_damage = 100;
        slug->energy_damage = 50;
        cannon = good(d.guns, KIND_GUN, "mx_cannon", "Cannon");
        cannon->projectile = slug;
        cannon->refire_delay = 5;
        cannon->power_usage = 20;
        MunitionRec* missile = good(d.munitions, KIND_MUNITION, "mx_missile");
        // The motor is what sets this munition apart from the bolt and the slug, and the gun that
        // fires it is listed as "missile" and left out of the gun totals. Without it the
        // launcher's 900 x 1 would be added to the hull sum.
        missile->motor = d.motors.append();
        missile->hull_damage = 900;
        launcher = good(d.guns, KIND_GUN, "mx_launcher", "Launcher");
        launcher->projectile = missile;
        launcher->refire_delay = 1;
        launcher->power_usage = 500;
        plant = good(d.powers, KIND_POWER, "mx_plant");
        plant->plant_ids_name = nameId("Plant");
        plant->capacity = 800;
        plant->charge_rate = 120;
        ship = good(d.ships, KIND_SHIP, "mx_fighter", "Fighter");
    }

    // Appends one equipment line to a loadout's or a package's own list. A null item stands for
    // equipment the store does not know, and the nickname is kept apart from the item so that such
    // a line can still be shown. An empty hardpoint means that nothing is mounted, so a gun on
    // such a line adds no firepower.
    EquipLineRec* line(CChunkList<EquipLineRec>& lines, EquipmentRec* item, std::string_view nickname,
                       std::string_view hardpoint, int32_t count = 1, bool cargo = false)
    {
        EquipLineRec* l = d.equipLines.appendTo(lines);
        l->nickname = text(nickname);
        l->item = item;
        l->hardpoint = text(hardpoint);
        l->count = count;
        l->cargo = cargo ? 1 : 0;
        return l;
    }
    // Registers the loadout in the map as well as in the chunk list, under the stored copy of its
    // nickname. Left without an archetype, a loadout is shown with the kind "none".
    LoadoutRec* loadout(std::string_view nickname, std::string_view archetype = {})
    {
        LoadoutRec* l = d.loadouts.append();
        l->nickname = text(nickname);
        l->archetype = text(archetype);
        d.loadoutMap.set(l->nickname, l);
        return l;
    }
    // Two guns, a missile launcher, a power plant, a scanner the store does not know and cargo.
    LoadoutRec* armed()
    {
        LoadoutRec* l = loadout("mx_armed", "mx_fighter");
        line(l->items, laser, "mx_laser", "HpWeapon01");
        line(l->items, cannon, "mx_cannon", "HpWeapon02");
        line(l->items, launcher, "mx_launcher", "HpWeapon03");
        line(l->items, plant, "mx_plant", "");
        line(l->items, nullptr, "mx_scanner", "");
        line(l->items, laser, "mx_laser", "", 3, true);
        return l;
    }
    // The loadout may be null. There is no loader here to count uses, so the helper adds one to
    // the loadout's npc_uses itself, and a test that set that count by hand as well would count
    // twice.
    NpcShipRec* npc(std::string_view nickname, LoadoutRec* loadout, int level)
    {
        NpcShipRec* n = d.npcShips.append();
        n->nickname = text(nickname);
        n->loadout = loadout;
        n->loadout_name = loadout ? loadout->nickname : "";
        n->ship = ship;
        n->ship_name = ship->nickname;
        n->npc_class = text("lawful, class_fighter");
        n->level = level;
        if (loadout)
            ++loadout->npc_uses;
        return n;
    }

    GunRec* laser = nullptr;
    GunRec* cannon = nullptr;
    GunRec* launcher = nullptr;
    PowerRec* plant = nullptr;
    ShipRec* ship = nullptr;
};

TEST_F(FleetLists, LoadoutSumsItsMountedGunsAndHowLongItsPlantKeepsThemFiring)
{
    LoadoutRec* l = armed();
    l->solar_uses = 2;
    npc("mx_npc", l, 3);
    CFLLoadoutLst list(d, names);
    list.Init();
    list.Load();
    ASSERT_EQ(list.rowCount(), 1u);
    // Laser 96 x 4 = 384 hull, 48 x 4 = 192 shield, 17.6 x 4 = 70.4 energy; cannon 500, 250, 100.
    // The launcher is the Missiles list's and the cargo laser mounts nothing: neither counts.
    // Sustain: 800 / (170.4 - 120) = 15.87 s.
    EXPECT_EQ(cells(list)[0], (Names{"mx_armed", "mx_fighter", "ship", "6", "2", "884.00", "442.00", "170.40", "800",
                                     "120", "15.87", "3"}));
}

TEST_F(FleetLists, APlantThatKeepsUpFiresForEver)
{
    LoadoutRec* l = armed();
    // The margin is small on purpose: 171 - 170.4 leaves 0.6 to spare. The division used for a
    // draining plant would give 800 / -0.6, a negative time, so this case has to be flagged as
    // continuous and leave sustain unset.
    plant->charge_rate = 171; // more than the 170.4 the guns draw
    LoadoutFigures figures = loadoutFigures(*l);
    EXPECT_TRUE(figures.continuous);
    EXPECT_FALSE(figures.sustain);
    EXPECT_EQ(sustainText(figures), "");
    // No plant at all: no Power, no Charge, no Sustain, and nothing said about keeping up.
    LoadoutRec* bare = loadout("mx_bare");
    line(bare->items, laser, "mx_laser", "HpWeapon01");
    figures = loadoutFigures(*bare);
    EXPECT_FALSE(figures.continuous);
    EXPECT_FALSE(figures.power);
    CFLLoadoutLst list(d, names);
    list.Init();
    list.setSortOrder(CFLLoadoutLst::Name, true);
    list.Load();
    // Both cells are blank, but for different reasons: the first loadout's plant never runs down,
    // and the second has no plant to run down. The Power column tells the two apart. Sorting by
    // name puts mx_armed before mx_bare in these checks.
    EXPECT_EQ(column(list, CFLLoadoutLst::Sustain), (Names{"", ""}));
    EXPECT_EQ(column(list, CFLLoadoutLst::Power), (Names{"800", ""}));
    EXPECT_EQ(column(list, CFLLoadoutLst::Kind), (Names{"ship", "none"}));
}

TEST_F(FleetLists, LoadoutItemsShowEachLineAndOpenTheirRecord)
{
    LoadoutRec* l = armed();
    CFLLoadoutItemLst items(d, names);
    items.Init();
    items.fillFor(static_cast<const LoadoutRec*>(l));
    // By hardpoint, the lines without one first in file order.
    EXPECT_EQ(cells(items), (std::vector<Names>{
                                {"", "mx_plant", "Plant", "power", "", "", "", "1"},
                                {"", "mx_scanner", "", "other", "", "", "", "1"},
                                {"", "mx_laser", "Laser", "gun", "", "", "", "3"},
                                {"HpWeapon01", "mx_laser", "Laser", "gun", "384.00", "192.00", "70.40", "1"},
                                {"HpWeapon02", "mx_cannon", "Cannon", "gun", "500.00", "250.00", "100.00", "1"},
                                {"HpWeapon03", "mx_launcher", "Launcher", "missile", "", "", "", "1"},
                            }));
    // Row numbers follow the sorted order above, not the order in which armed() added the lines.
    // Row 4 is the cannon, and row 1 is the scanner, whose null item leaves no record to open.
    EXPECT_EQ(items.linkedRecord(4), cannon);
    EXPECT_EQ(items.linkedRecord(1), nullptr);
    // An NPC ship's row shows its loadout's lines; a record of another kind shows none.
    NpcShipRec* n = npc("mx_npc", l, 1);
    items.fillFor(static_cast<const NpcShipRec*>(n));
    EXPECT_EQ(items.rowCount(), 6u);
    items.fillFor(static_cast<const ShipRec*>(ship));
    EXPECT_EQ(items.rowCount(), 0u);
}

TEST_F(FleetLists, ALoadoutOfTenThousandLinesIsSummedWhole)
{
    LoadoutRec* l = loadout("mx_huge");
    // Odd lines carry the laser and even ones an unknown item, so 5000 x 384 gives 1920000 hull,
    // while the item count takes in all 10000. The lines share one hardpoint name, which must not
    // make them count as one.
    for (int i = 0; i < 10000; ++i)
        line(l->items, i % 2 ? laser : nullptr, i % 2 ? "mx_laser" : "mx_missing", "HpWeapon");
    CFLLoadoutLst list(d, names);
    list.Init();
    list.Load();
    EXPECT_EQ(list.cellText(0, CFLLoadoutLst::HullDps), "1920000.00");
    EXPECT_EQ(list.cellText(0, CFLLoadoutLst::Items), "10000");
    CFLLoadoutItemLst items(d, names);
    items.Init();
    items.setSortOrder(CFLLoadoutItemLst::Name, true);
    items.fillFor(static_cast<const LoadoutRec*>(l));
    EXPECT_EQ(items.rowCount(), 10000u);
    EXPECT_EQ(items.cellText(0, CFLLoadoutItemLst::Name), ""); // unknown items first, with no name
}

TEST_F(FleetLists, NpcShipsShowTheirFactionsAndFirepowerAndOpenTheirShipAndLoadout)
{
    LoadoutRec* l = armed();
    NpcShipRec* n = npc("mx_npc_d7", l, 7);
    // The faction list holds pointers, so appendTo() yields an empty slot that is then assigned.
    // The cell joins the nicknames in the order they were appended.
    for (std::string_view nickname : {"mx_guard", "mx_traders"})
        *d.npcFactionRefs.appendTo(n->factions) = faction(nickname);
    npc("mx_lost", nullptr, 2);
    CFLNpcShipLst list(d, names);
    list.Init();
    list.Load();
    // An NPC ship without a loadout keeps its ship, level and class, and its loadout, faction and
    // figure cells stay blank instead of reading zero.
    EXPECT_EQ(cells(list), (std::vector<Names>{
                               {"mx_lost", "Fighter", "2", "lawful, class_fighter", "", "", "", "", ""},
                               {"mx_npc_d7", "Fighter", "7", "lawful, class_fighter", "mx_armed", "mx_guard, mx_traders",
                                "884.00", "442.00", "15.87"},
                           }));
    EXPECT_EQ(list.openedBy(1, CFLNpcShipLst::Ship), SourceRecord(static_cast<const ShipRec*>(ship)));
    EXPECT_EQ(list.openedBy(1, CFLNpcShipLst::Loadout), SourceRecord(static_cast<const LoadoutRec*>(l)));
    // The nickname names the row itself, so there is nothing further to open and the record that
    // comes back has a null key.
    EXPECT_EQ(recordKey(list.openedBy(0, CFLNpcShipLst::Nickname)), nullptr);
}

TEST_F(FleetLists, PowerPlantsAndShipPackages)
{
    plant->price = 1500;
    plant->thrust_capacity = 600;
    plant->thrust_charge_rate = 80;
    plant->plant_ids_info = 77;
    CFLPowerLst powers(d, names);
    powers.Init();
    powers.Load();
    EXPECT_EQ(cells(powers), (std::vector<Names>{{"Plant", "800", "120", "600", "80", "1500.00", "mx_plant"}}));
    EXPECT_EQ(powers.rowInfocards(0), (std::vector<uint32_t>{77}));

    ShipPackageRec* p = package(ship, "mx_fighter_package");
    line(p->lines, plant, "mx_plant", "internal");
    line(p->lines, laser, "mx_laser", "HpWeapon01", 2);
    line(p->lines, nullptr, "mx_scanner", "internal");
    CFLShipPackageLst lines(d, names);
    lines.Init();
    lines.fillFor(static_cast<const ShipRec*>(ship));
    // An unknown item has an empty name here, not its nickname in brackets, so it sorts first and
    // pushes the laser to row 1.
    EXPECT_EQ(cells(lines), (std::vector<Names>{{"", "internal", "1", "mx_scanner"},
                                                {"Laser", "HpWeapon01", "2", "mx_laser"},
                                                {"Plant", "internal", "1", "mx_plant"}}));
    EXPECT_EQ(lines.linkedRecord(1), laser);
    // The scope lasts to the end of the test. It has to exist before fillFor() runs, because blank
    // rows are left out while the list is being filled.
    CFLListCtrl::ShowBlankScope hidden(false);
    lines.fillFor(static_cast<const ShipRec*>(ship));
    EXPECT_EQ(lines.rowCount(), 2u); // the unknown item has no name to show
}

} // namespace
