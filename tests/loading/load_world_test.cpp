/*
 * Loads a small but complete world from a temporary install and checks how records from different
 * files are joined: factions, systems, bases, ship packages and markets. The fixture writes the
 * files and sets the install folder on the tools, so a test can call Load with null or run single
 * loaders in turn. Loaders run singly need loadIni first for the file lists, then loadGroups, so
 * that loadBases finds the factions it refers to. The failure tests take one file away and check
 * both the report and what was still read.
 */
#include "loading/tools.h"
#include "model/game_data.h"
#include "support/store_fixture.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// [Data] is the last section, so a test can add another list entry by appending a line to this
// text.
constexpr const char* kFreelancerIni = "[Freelancer]\ndata path = ..\\data\n"
                                       "[Data]\ngroups = initialworld.ini\nuniverse = universe\\universe.ini\n"
                                       "goods = equipment\\goods.ini\nmarkets = equipment\\market.ini\n";

// A small install: two factions, two systems (the second named first, by a base), three bases.
class WorldInstall : public testing::Test {
protected:
    void SetUp() override
    {
        dir.write("EXE/freelancer.ini", kFreelancerIni);
        dir.write("DATA/InitialWorld.ini", "[Group]\nnickname = f1\nrep = 0.5, f2\n[Group]\nnickname = f2\n");
        dir.write("DATA/MISSIONS/Empathy.ini", "[RepChangeEffects]\ngroup = f1\nempathy_rate = f2, 0.25\n");
        // s2_base names its system before the [System] section of s2 appears, so s2 comes before
        // s1 in the reading order. lone_base refers to s3, which has no section of its own but
        // still counts as a system.
        dir.write("DATA/UNIVERSE/Universe.ini",
                  "[Base]\nnickname = s2_base\nsystem = s2\nstrid_name = 20\n"
                  "[System]\nnickname = s1\nfile = systems\\s1\\s1.ini\n"
                  "[System]\nnickname = s2\nfile = systems\\s2\\s2.ini\n"
                  "[Base]\nnickname = s1_base\nsystem = s1\nstrid_name = 10\n"
                  "[Base]\nnickname = lone_base\nsystem = s3\n");
        // The object's base key ties it to a base from universe.ini, which takes its reputation
        // from here.
        dir.write("DATA/UNIVERSE/SYSTEMS/S1/S1.ini", "[Object]\nids_name = 10\narchetype = x\nbase = s1_base\nreputation = f1\n");
        dir.write("DATA/UNIVERSE/SYSTEMS/S2/s2.INI", "[Object]\nids_name = 20\narchetype = x\nbase = s2_base\nreputation = f2\n");
        // s1_base gets f2 as its faction here and f1 as its reputation from the system file, so a
        // mix-up of the two fields would show. The bribe is what gives f2 its one rep hack.
        dir.write("DATA/MISSIONS/mBases.ini", "[MBase]\nnickname = s1_base\nlocal_faction = f2\n"
                                              "[GF_NPC]\nnickname = n\nbribe = f2, 1, 1\n[MRoom]\nnickname = bar\n");
        // The package p has no price of its own; the 10 expected for it comes from its hull h.
        dir.write("DATA/EQUIPMENT/Goods.ini", "[Good]\nnickname = h\ncategory = shiphull\nprice = 10\n"
                                              "[Good]\nnickname = p\ncategory = ship\nhull = h\n");
        dir.write("DATA/EQUIPMENT/Market.ini", "[BaseGood]\nbase = s1_base\nMarketGood = p, 0, -1, 1, 1, 0, 1, 1\n");
        tools.setSink(&sink);
        tools.installDir = dir.str();
    }

    // Messages show the path as the tools build it, with "data" in lower case, not as spelled on
    // disk.
    std::string dataFile(const std::string& relative) const { return dir.str() + nativeSeparators("/data/" + relative); }

    // The file names of the "Loading " statuses, in order.
    std::vector<std::string> filesRead() const
    {
        std::vector<std::string> names;
        // The closing status does not begin with "Loading " and is left out. For the others the
        // text after the last separator is kept, so "Loading /x/data/universe/universe.ini" gives
        // "universe.ini"; without a separator, npos + 1 wraps to 0 and the whole status stays.
        for (const std::string& status : sink.statuses)
            if (status.starts_with("Loading "))
                names.push_back(status.substr(status.find_last_of("/\\") + 1));
        return names;
    }

    TempDir dir;
    RecordingSink sink;
    CGameData store;
    CTools tools{store};
};

TEST_F(WorldInstall, LoadReadsEveryFileInOrder)
{
    ASSERT_TRUE(tools.Load(nullptr, true));
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(sink.messages.empty()) << sink.messages.front().text;
    const std::vector<std::string> expected = {"freelancer.ini", "initialworld.ini", "empathy.ini", "universe.ini",
                                               "s2.ini", "s1.ini", "mbases.ini", "goods.ini", "market.ini"};
    EXPECT_EQ(filesRead(), expected);
    EXPECT_EQ(sink.statuses.back(), "Freelancer ini files succesfully loaded.");

    // The entry for f2 was made from the rep line in initialworld.ini; empathy.ini then fills in
    // its rate, which is why the groups have to be read first.
    EXPECT_FLOAT_EQ(faction(store, "f1")->reps.first()->empathy_rate, 0.25f);
    BaseRec* s1Base = base(store, "s1_base");
    EXPECT_EQ(s1Base->reputation, faction(store, "f1"));
    EXPECT_EQ(s1Base->faction, faction(store, "f2"));
    EXPECT_EQ(base(store, "s2_base")->reputation, faction(store, "f2"));
    EXPECT_EQ(faction(store, "f2")->rep_hacks.count(), 1u);
    ASSERT_NE(s1Base->market, nullptr);
    EXPECT_EQ(s1Base->market->size(), 1u);
    EXPECT_FLOAT_EQ(store.shipPackages.first()->price, 10.0f);
}

TEST_F(WorldInstall, MissingSystemFileFailsAndTheRestGoesOn)
{
    // The removal goes straight to the file system, so the name needs its exact case, unlike the
    // paths given to the tools.
    std::filesystem::remove(dir.path() / "DATA/UNIVERSE/SYSTEMS/S2/s2.INI");
    ASSERT_TRUE(tools.loadIni());
    ASSERT_TRUE(tools.loadGroups());
    EXPECT_FALSE(tools.loadBases());
    // A missing system file has its own message, different from the "Failed to parse" of the other
    // files.
    EXPECT_EQ(sink.texts(),
              std::vector<std::string>{"The system file " + dataFile("universe/systems/s2/s2.ini") + " is missing"});
    EXPECT_EQ(base(store, "s1_base")->reputation, faction(store, "f1")); // the next system file
    EXPECT_EQ(base(store, "s1_base")->faction, faction(store, "f2"));    // and mbases.ini
}

TEST_F(WorldInstall, MissingMBasesFails)
{
    std::filesystem::remove(dir.path() / "DATA/MISSIONS/mBases.ini");
    ASSERT_TRUE(tools.loadIni());
    ASSERT_TRUE(tools.loadGroups());
    EXPECT_FALSE(tools.loadBases());
    EXPECT_EQ(sink.texts(), std::vector<std::string>{"Failed to parse " + dataFile("Missions/mbases.ini")});
    // Bases and their reputations come from universe.ini and the system files, which are read
    // before mbases.ini, so its absence costs neither.
    EXPECT_EQ(store.bases.count(), 3u);
    EXPECT_EQ(base(store, "s1_base")->reputation, faction(store, "f1"));
}

TEST_F(WorldInstall, MissingEmpathyFailsAfterTheGroups)
{
    std::filesystem::remove(dir.path() / "DATA/MISSIONS/Empathy.ini");
    ASSERT_TRUE(tools.loadIni());
    EXPECT_FALSE(tools.loadGroups());
    EXPECT_EQ(sink.texts(), std::vector<std::string>{"Failed to parse " + dataFile("Missions/empathy.ini")});
    // Both factions were already stored from initialworld.ini when the second file failed.
    EXPECT_EQ(store.factions.count(), 2u);
}

TEST_F(WorldInstall, MissingGoodsFileFailsLoadButMarketsAreRead)
{
    // The extra goods file follows the good one, so the package is stored before the failure, and
    // the market, read afterwards, can still refer to it.
    dir.write("EXE/freelancer.ini", std::string(kFreelancerIni) + "goods = equipment\\gone.ini\n");
    EXPECT_FALSE(tools.Load(nullptr, true));
    EXPECT_EQ(sink.texts(), std::vector<std::string>{"Failed to parse " + dataFile("equipment/gone.ini")});
    EXPECT_EQ(store.shipPackages.count(), 1u);
    EXPECT_NE(base(store, "s1_base")->market, nullptr);
}

TEST_F(WorldInstall, ReloadGivesTheSameWorld)
{
    // Both loads fill the same store, so records kept from the first would show as doubled counts
    // after the second.
    ASSERT_TRUE(tools.Load(nullptr, true));
    ASSERT_TRUE(tools.Load(nullptr, true));
    EXPECT_EQ(store.factions.count(), 2u);
    // s1 and s2 have sections; the third is s3, named only by lone_base.
    EXPECT_EQ(store.systems.count(), 3u);
    EXPECT_EQ(store.bases.count(), 3u);
    EXPECT_EQ(faction(store, "f2")->rep_hacks.count(), 1u);
    // The list holds pointers, hence the second dereference. The probability is checked as well as
    // the count, since a bribe counted twice could change it without adding a record.
    EXPECT_FLOAT_EQ((*faction(store, "f2")->rep_hacks.first())->probability, 100.0f);
    EXPECT_EQ(base(store, "s1_base")->market->size(), 1u);
}

} // namespace
