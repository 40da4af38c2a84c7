#include "grammars/system_lexer.h"
#include "grammars/universe_lexer.h"
#include "support/store_fixture.h"

#include <gtest/gtest.h>

namespace {

SystemRec* systemNamed(CGameData& store, std::string_view nickname)
{
    SystemRec** found = store.systemMap.lookup(nickname);
    return found ? *found : nullptr;
}

TEST(UniverseGrammar, SystemsAndBases)
{
    CGameData store;
    CUniverseLexer lexer(store);
    lexFiles(lexer, {"[System]\nnickname = MX01\nfile = Systems\\MX01\\mx01.ini   ; prime\nstrid_name = 7\nids_info = 8\n"
                     "[Base]\nnickname = MX01_01_Base\nsystem = mx01\nstrid_name = 70\nfile = bases\\x.ini\n"
                     "[Base]\nsystem = mx09\n" // a system no [System] defines, and no nickname
                     "[System]\nnickname = mx02\nfile =\n",
                     "  [Base]\n  nickname = mx01_01_base\n  system = MX02\n"});

    ASSERT_EQ(store.systems.count(), 3u);
    SystemRec* mx01 = systemNamed(store, "mx01");
    ASSERT_NE(mx01, nullptr);
    EXPECT_STREQ(mx01->file, "systems\\mx01\\mx01.ini");
    EXPECT_EQ(mx01->strid_name, 7u);
    EXPECT_EQ(mx01->ids_info, 8u);
    EXPECT_EQ(systemNamed(store, "mx09")->file, nullptr);
    EXPECT_EQ(systemNamed(store, "mx02")->file, nullptr); // an empty value leaves no file
    EXPECT_EQ(store.systems.atPosition(2), systemNamed(store, "mx09"));

    ASSERT_EQ(store.bases.count(), 3u);
    BaseRec* first = store.bases.atPosition(1);
    EXPECT_EQ(first->key, 1u);
    EXPECT_STREQ(first->nickname, "mx01_01_base");
    EXPECT_EQ(first->system, mx01);
    EXPECT_EQ(first->strid_name, 70u);
    BaseRec* unnamed = store.bases.atPosition(2);
    EXPECT_EQ(unnamed->key, 2u);
    EXPECT_EQ(unnamed->nickname, nullptr);
    // A later base of the same nickname takes the map entry; both stay in the list.
    BaseRec* again = store.bases.atPosition(3);
    EXPECT_EQ(base(store, "mx01_01_base"), again);
    EXPECT_EQ(again->key, 3u);
    EXPECT_EQ(again->system, systemNamed(store, "mx02"));
}

// One base b1 (strid_name 100) and factions f1 and f2; each case is the [Object] of a system file.
struct ObjectCase {
    const char* name;
    const char* object;
    uint32_t idsInfo;
    const char* reputation; // expected, or null
    const char* faction;
};

void PrintTo(const ObjectCase& c, std::ostream* os) { *os << c.name; }

class SystemObjects : public testing::TestWithParam<ObjectCase> {};

TEST_P(SystemObjects, GiveTheirBaseWhatTheyMay)
{
    const ObjectCase& c = GetParam();
    CGameData store;
    addFactions(store, {"f1", "f2"});
    CUniverseLexer universe(store);
    lexFiles(universe, {"[Base]\nnickname = b1\nstrid_name = 100\n"});
    CSystemLexer system(store);
    lexFiles(system, {std::string("[SystemInfo]\nname = x\n[Object]\n") + c.object});

    BaseRec* b1 = base(store, "b1");
    EXPECT_EQ(b1->ids_info, c.idsInfo);
    EXPECT_EQ(b1->reputation, c.reputation ? faction(store, c.reputation) : nullptr);
    EXPECT_EQ(b1->faction, c.faction ? faction(store, c.faction) : nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SystemObjects,
    testing::Values(
        ObjectCase{"Station", "nickname = st\nids_name = 100\narchetype = station\nids_info = 500\nbase = B1\nreputation = F1\n", 500, "f1", nullptr},
        ObjectCase{"RememberedUntilAttached", "ids_name = 100\nids_info = 500\nreputation = f1\nfaction = f2\narchetype = station\ndock_with = b1\n", 500, "f1", "f2"},
        ObjectCase{"BaseLineWaitsForArchetype", "ids_name = 100\nids_info = 500\nbase = b1\nreputation = f1\n", 0, nullptr, nullptr},
        ObjectCase{"AttachedByArchetype", "ids_name = 100\nbase = b1\nreputation = f1\narchetype = station\nids_info = 500\n", 500, "f1", nullptr},
        ObjectCase{"DockRing", "ids_name = 100\nreputation = f2\nbase = b1\narchetype = dock_ring\nids_info = 7\nfaction = f2\n", 0, nullptr, nullptr},
        ObjectCase{"OtherObjectRemembersInVain", "ids_name = 999\nids_info = 9\nreputation = f1\narchetype = x\nbase = b1\n", 0, nullptr, nullptr},
        ObjectCase{"OtherObjectAfterAttaching", "ids_name = 999\narchetype = x\nbase = b1\nreputation = f2\nfaction = f1\nids_info = 9\n", 0, "f2", "f1"},
        ObjectCase{"UnknownRememberedFaction", "ids_name = 100\nreputation = nobody\nfaction = f2\narchetype = x\nids_info = 5\nbase = b1\n", 5, nullptr, nullptr},
        ObjectCase{"UnknownFactionAbandons", "archetype = x\nbase = b1\nfaction = nobody\nreputation = f1\n", 0, nullptr, nullptr},
        ObjectCase{"UnknownBase", "ids_name = 100\narchetype = x\nbase = b9\nreputation = f1\n", 0, nullptr, nullptr},
        ObjectCase{"StationInfoOnlyOnce", "ids_name = 100\narchetype = x\nbase = b1\nids_info = 500\n[Object]\nids_name = 100\nids_info = 600\narchetype = x\nbase = b1\nids_info = 700\n", 500, nullptr, nullptr},
        ObjectCase{"LaterObjectOverwritesFactions", "archetype = x\nbase = b1\nreputation = f1\nfaction = f1\n[Object]\narchetype = y\ndock_with = b1\nreputation = f2\n", 0, "f2", "f1"},
        ObjectCase{"OtherSectionEndsObject", "archetype = x\nbase = b1\n[Zone]\nreputation = f1\n", 0, nullptr, nullptr}),
    [](const testing::TestParamInfo<ObjectCase>& info) { return info.param.name; });

} // namespace
