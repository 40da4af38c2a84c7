/*
 * Checks the columns, marks, row order and class numbers that CFLShipDetailLst builds from stored
 * hardpoint types. A test appends types to the fixture's store, calls Init on a list over that
 * store, and compares titles or the renumbered keys; those that need rows then attach hardpoints
 * to a ship and call LoadBase. Init comes first because it settles the columns and the numbers the
 * marks are placed by.
 */
#include "support/list_store.h"

#include "views/ship_detail_list.h"

#include <utility>

namespace {

using Names = std::vector<std::string>;

class ShipDetails : public ListStore {
protected:
    HpTypeRec* hpType(uint32_t category, uint32_t classNumber, std::string_view name = "hp")
    {
        HpTypeRec* type = d.hpTypes.append();
        // The key starts as the 1-based place in the store. Init replaces it, so a test reads the
        // new number through the returned pointer.
        type->key = d.hpTypes.count();
        type->category = category;
        type->class_number = classNumber;
        type->name = text(name);
        return type;
    }
    ShipHardpointRec* hardpoint(ShipRec* ship, std::string_view name, std::initializer_list<HpTypeRec*> mountable)
    {
        ShipHardpointRec* entry = d.shipHardpoints.appendTo(ship->hardpoints);
        // An empty name leaves the entry without a hardpoint record, which LoadBase is expected to
        // pass over when it makes rows.
        if (!name.empty()) {
            entry->hardpoint = d.hardpoints.append();
            entry->hardpoint->name = text(name);
        }
        for (HpTypeRec* type : mountable)
            *d.hpTypeRefs.appendTo(entry->mountable) = type;
        return entry;
    }
};

TEST_F(ShipDetails, TenGunClassesThenTenTurretClassesInClassOrder)
{
    // Both lists are shuffled and interleaved so that neither the store order nor an order by text
    // can pass: as text, g10 would come before g2.
    const uint32_t guns[] = {7, 3, 10, 1, 5, 2, 9, 4, 8, 6};
    const uint32_t turrets[] = {4, 10, 1, 8, 2, 6, 3, 9, 5, 7};
    for (int i = 0; i < 10; ++i) {
        hpType(2, turrets[i]);
        hpType(1, guns[i]);
    }
    CFLShipDetailLst list(d);
    ASSERT_TRUE(list.Init());
    Names expected{"Ship Hardpoint \\ Class mountable"};
    for (const char* prefix : {"g", "t"})
        for (int n = 1; n <= 10; ++n)
            expected.push_back(prefix + std::to_string(n));
    EXPECT_EQ(titles(list), expected);
}

TEST_F(ShipDetails, TitlesByCategoryAndMarksByClass)
{
    HpTypeRec* special = hpType(0, 0, "hp_special");
    HpTypeRec* thruster = nullptr;
    // Stored from category 11 down to 6, the reverse of the columns expected below.
    for (uint32_t category = 11; category >= 6; --category) {
        HpTypeRec* type = hpType(category, 1);
        if (category == 8)
            thruster = type;
    }
    HpTypeRec* cd = hpType(5, 1);
    hpType(4, 1);
    HpTypeRec* missile = hpType(3, 1);
    hpType(2, 1);
    HpTypeRec* gun = hpType(1, 1);

    CFLShipDetailLst list(d);
    list.setTitleMeasure([](const std::string& title) { return static_cast<int>(title.size()) * 7; });
    ASSERT_TRUE(list.Init());
    EXPECT_EQ(titles(list), (Names{"Ship Hardpoint \\ Class mountable", "g1", "t1", "missile1", "T", "CD", "CM", "mine",
                                   "thruster", "shield FR1", "shield LF1", "shield HF1", "hp_special"}));
    // The gun was appended last, so its key goes from 12 to 1, while the special type goes from 1
    // to 12.
    EXPECT_EQ(gun->key, 1u);
    EXPECT_EQ(special->key, 12u);
    EXPECT_EQ(list.columns()[0].width, 170);
    EXPECT_EQ(list.columns()[0].align, Align::Left);
    // missile1 has 8 characters at 7 pixels each, plus 10, which makes 66. The first column stays
    // at 170 although its 32 characters would measure 224.
    EXPECT_EQ(list.columns()[3].width, 8 * 7 + 10);
    EXPECT_EQ(list.columns()[3].align, Align::Center);

    ShipRec* ship = good(d.ships, KIND_SHIP, "mx_kestrel");
    hardpoint(ship, "HpWeapon01", {gun, missile});
    hardpoint(ship, "HpThruster01", {thruster});
    hardpoint(ship, "", {gun}); // no hardpoint: not listed
    hardpoint(ship, "HpEmpty", {});
    hardpoint(ship, "HpSpecial", {special, cd});
    ASSERT_TRUE(list.LoadBase(ship));
    const std::vector<Names> expected{
        {"HpEmpty", "", "", "", "", "", "", "", "", "", "", "", ""},
        {"HpSpecial", "", "", "", "", "x", "", "", "", "", "", "", "x"},
        {"HpThruster01", "", "", "", "", "", "", "", "x", "", "", "", ""},
        {"HpWeapon01", "x", "", "x", "", "", "", "", "", "", "", "", ""},
    };
    EXPECT_EQ(cells(list), expected);

    // A class column puts the hardpoints that take the class first, then last.
    list.OnColumnClick(3);
    // Column 3 is missile1, which only HpWeapon01 takes; the other three stay in name order on
    // both clicks.
    EXPECT_EQ(column(list, CFLShipDetailLst::Hardpoint), (Names{"HpWeapon01", "HpEmpty", "HpSpecial", "HpThruster01"}));
    list.OnColumnClick(3);
    EXPECT_EQ(column(list, CFLShipDetailLst::Hardpoint), (Names{"HpEmpty", "HpSpecial", "HpThruster01", "HpWeapon01"}));

    // Without a way to measure titles every class column is 60 pixels wide.
    CFLShipDetailLst unmeasured(d);
    unmeasured.Init();
    EXPECT_EQ(unmeasured.columns()[5].width, 60);
}

TEST_F(ShipDetails, MarksStayUnderTheColumnOfTheirNumberWhenClassNumbersHaveGaps)
{
    HpTypeRec* g1 = hpType(1, 1);
    HpTypeRec* g3 = hpType(1, 3); // number 2 has no class; g3 and t1 share number 3
    HpTypeRec* t1 = hpType(2, 1);
    CFLShipDetailLst list(d);
    list.Init();
    // Three classes give numbers 1 to 3, and number 3 shows g3, the first stored with it. HpB
    // takes t1 alone, yet its mark lands under g3.
    EXPECT_EQ(titles(list), (Names{"Ship Hardpoint \\ Class mountable", "g1", "g3"}));
    EXPECT_EQ(g3->key, t1->key);
    ShipRec* ship = good(d.ships, KIND_SHIP, "mx_heron");
    hardpoint(ship, "HpA", {g1});
    hardpoint(ship, "HpB", {t1});
    list.LoadBase(ship);
    EXPECT_EQ(cells(list), (std::vector<Names>{{"HpA", "x", ""}, {"HpB", "", "x"}}));
}

TEST_F(ShipDetails, EachColumnShowsTheFirstClassOfItsNumberInStoredOrder)
{
    hpType(12, 0, "hp_odd"); // an unknown category keeps its number from loading: 1
    hpType(2, 1);
    HpTypeRec* g1 = hpType(1, 1); // number 1 as well, but stored after hp_odd
    hpType(1, 5);
    HpTypeRec* g40 = hpType(1, 40); // a number past the class count: no column
    CFLShipDetailLst list(d);
    list.Init();
    // Five classes leave room for numbers 1 to 5. HpA takes g1 but is marked under hp_odd, which
    // holds the column of number 1.
    EXPECT_EQ(titles(list), (Names{"Ship Hardpoint \\ Class mountable", "hp_odd", "t1", "g5"}));
    ShipRec* ship = good(d.ships, KIND_SHIP, "mx_heron");
    hardpoint(ship, "HpA", {g1});
    hardpoint(ship, "HpB", {g40});
    list.LoadBase(ship);
    EXPECT_EQ(cells(list), (std::vector<Names>{{"HpA", "x", "", ""}, {"HpB", "", "", ""}}));
}

TEST_F(ShipDetails, CountermeasureDroppersKeepTheirReadOrder)
{
    HpTypeRec* second = hpType(5, 2);
    HpTypeRec* first = hpType(5, 1);
    HpTypeRec* g2 = hpType(1, 2);
    HpTypeRec* g1 = hpType(1, 1);
    CFLShipDetailLst list(d);
    list.Init();
    // The two guns take 1 and 2 by class number; the droppers then take 3 and 4 as stored, class 2
    // before class 1.
    EXPECT_EQ(std::pair(g1->key, g2->key), std::pair(1u, 2u));
    EXPECT_EQ(std::pair(second->key, first->key), std::pair(3u, 4u));
}

TEST_F(ShipDetails, WithoutClassesOnlyTheHardpointColumn)
{
    CFLShipDetailLst list(d);
    ASSERT_TRUE(list.Init());
    EXPECT_EQ(list.columnCount(), 1);
    EXPECT_TRUE(list.LoadBase(good(d.ships, KIND_SHIP, "mx_sparrow")));
    EXPECT_EQ(list.rowCount(), 0u);
}

} // namespace
