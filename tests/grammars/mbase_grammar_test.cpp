/*
 * Reads [MBase] text and checks the bribe chances it leaves in each faction's rep_hacks. While a
 * base is read, its NPCs and faction lists gather in a CMBaseScratch; a bar room then turns them
 * into chances in the store. An NPC's offers share 100 percent equally, and an NPC listed under
 * its own faction is scaled by that faction's weight divided by its NPC count. The last test works
 * the scratch directly, without a lexer.
 */
#include "grammars/mbase_lexer.h"
#include "grammars/mbase_scratch.h"
#include "grammars/universe_lexer.h"
#include "support/store_fixture.h"

#include <gtest/gtest.h>

namespace {

// Bases b1 and b2 and factions f, g and h; mbases.ini is the text given.
class MBaseGrammar : public testing::Test {
protected:
    // Factions and bases have to be in the store before any mbases text, which refers to them by
    // nickname.
    void SetUp() override
    {
        addFactions(store, {"f", "g", "h"});
        CUniverseLexer universe(store);
        lexFiles(universe, {"[Base]\nnickname = b1\n[Base]\nnickname = b2\n"});
    }

    void read(std::string_view text)
    {
        CMBaseLexer lexer(store, scratch);
        lexFiles(lexer, {text});
    }

    // The chance that base offers a bribe for the faction, or -1 when it has no entry.
    float chance(std::string_view factionName, std::string_view baseName)
    {
        // Chances are kept per faction with one entry per base, so the first match is the whole
        // answer.
        for (RepHackRec* hack : faction(store, factionName)->rep_hacks)
            if (hack->base == base(store, baseName))
                return hack->probability;
        return -1;
    }

    CGameData store;
    CMBaseScratch scratch;
};

// Two bribes and two rumors make four offers, each worth 25. Rumors take their share but give no
// faction a chance.
constexpr const char* kOfficer = "[GF_NPC]\nnickname = officer\naffiliation = h\n"
                                 "bribe = f, 1200, 1\nbribe = G, 800, 1\n"
                                 "rumor = base_0_rank, mission_end, 1, 5\nrumor = base_0_rank, mission_end, 2, 6\n";

TEST_F(MBaseGrammar, ListedNpcOffersInItsFactionsShare)
{
    // The list has four npc lines but three NPCs, since pilot is repeated. A count of four would
    // give 3.75 instead of 5.
    read(std::string("[MBase]\nnickname = b1\n"
                     "[BaseFaction]\nfaction = h\nweight = 60\nnpc = officer\nnpc = pilot, 3\nnpc = Barkeep\nnpc = pilot\n") +
         kOfficer + "[MRoom]\nnickname = bar\n");
    EXPECT_FLOAT_EQ(chance("f", "b1"), 5.0f); // 100/4 offers, times 60 over 3 NPCs, percent
    EXPECT_FLOAT_EQ(chance("g", "b1"), 5.0f);
    // The NPC's own affiliation gets no entry unless a bribe names it.
    EXPECT_EQ(chance("h", "b1"), -1);
}

TEST_F(MBaseGrammar, UnlistedNpcOffersItsFullShare)
{
    // The officer is missing from his faction's list, so the weight of 60 does not touch his 25.
    read(std::string("[MBase]\nnickname = b1\n[BaseFaction]\nfaction = h\nweight = 60\nnpc = someone\n") + kOfficer +
         "[MRoom]\nnickname = bar\n");
    EXPECT_FLOAT_EQ(chance("f", "b1"), 25.0f);
    EXPECT_FLOAT_EQ(chance("g", "b1"), 25.0f);
}

TEST_F(MBaseGrammar, ChancesAddUpToAtMost100)
{
    // Each NPC makes a single offer and is alone in its list, so the chances are 70 and 50. Their
    // sum of 120 is held at 100, in one entry.
    read("[MBase]\nnickname = b1\n"
         "[BaseFaction]\nfaction = g\nweight = 70\nnpc = one\n"
         "[BaseFaction]\nfaction = h\nweight = 50\nnpc = two\n"
         "[GF_NPC]\nnickname = one\naffiliation = g\nbribe = f, 1, 1\n"
         "[GF_NPC]\nnickname = two\naffiliation = h\nbribe = f, 1, 1\n"
         "[MRoom]\nnickname = bar\n");
    ASSERT_EQ(faction(store, "f")->rep_hacks.count(), 1u);
    EXPECT_FLOAT_EQ(chance("f", "b1"), 100.0f);
}

TEST_F(MBaseGrammar, UnknownBribeFactionStillCountsAsAnOffer)
{
    read("[MBase]\nnickname = b1\n[GF_NPC]\nnickname = n\nbribe = nobody, 1, 1\nbribe = f, 1, 1\n[MRoom]\nnickname = bar\n");
    EXPECT_FLOAT_EQ(chance("f", "b1"), 50.0f);
}

TEST_F(MBaseGrammar, UnknownBaseFactionDropsItsNpcList)
{
    // The list goes with its unknown faction, so n counts as unlisted and offers the full 100
    // rather than 10.
    read("[MBase]\nnickname = b1\n[BaseFaction]\nfaction = nobody\nweight = 10\nnpc = n\n"
         "[GF_NPC]\nnickname = n\naffiliation = h\nbribe = f, 1, 1\n[MRoom]\nnickname = bar\n");
    EXPECT_FLOAT_EQ(chance("f", "b1"), 100.0f);
}

TEST_F(MBaseGrammar, EachBaseCountsOnlyItsOwnNpcs)
{
    // b1's first section never reaches a bar, and n1 must neither leak into b2 nor be there when
    // b1 comes again with a bar. Had n1 been kept for that second section, f would have a chance
    // at b1.
    read("[MBase]\nnickname = b1\n[GF_NPC]\nnickname = n1\nbribe = f, 1, 1\nrumor = x\n"
         "[MBase]\nnickname = b2\n[GF_NPC]\nnickname = n2\nbribe = f, 1, 1\n[MRoom]\nnickname = bar\n" // b1 had no bar
         "[MBase]\nnickname = b9\n[GF_NPC]\nnickname = n3\nbribe = g, 1, 1\n[MRoom]\nnickname = bar\n"
         "[MBase]\nnickname = b1\n[MRoom]\nnickname = bar\n");
    EXPECT_EQ(chance("f", "b1"), -1);
    EXPECT_FLOAT_EQ(chance("f", "b2"), 100.0f);
    EXPECT_TRUE(faction(store, "g")->rep_hacks.empty()); // an unknown base's sections are skipped
}

TEST_F(MBaseGrammar, NpcSetsHoldEachNicknameOnceAndOnlyForTheirBase)
{
    // What counts is the list of the NPC's own affiliation: b stands in g's list but belongs to h,
    // whose set was emptied, so his two offers stay at 50 each. Only a is scaled, to 100 times 80
    // over 3 percent.
    read("[MBase]\nnickname = b1\n"
         "[BaseFaction]\nfaction = g\nweight = 80\nnpc = a\nnpc = B\nnpc = a\nnpc = c\n" // three NPCs
         "[BaseFaction]\nfaction = h\nweight = 50\nnpc = b\nfaction = nobody\nnpc = d\n" // h's set emptied
         "[GF_NPC]\nnickname = a\naffiliation = g\nbribe = f\n"
         "[GF_NPC]\nnickname = b\naffiliation = h\nbribe = f\nbribe = g\n"
         "[GF_NPC]\nnickname = d\naffiliation = g\nbribe = h\n"
         "[MRoom]\nnickname = bar\n"
         "[MBase]\nnickname = b2\n[BaseFaction]\nfaction = g\nweight = 30\nnpc = x\n"
         "[GF_NPC]\nnickname = a\naffiliation = g\nbribe = f\n[MRoom]\nnickname = bar\n");
    EXPECT_FLOAT_EQ(chance("f", "b1"), 80.0f / 3 + 50);
    EXPECT_FLOAT_EQ(chance("g", "b1"), 50.0f);
    EXPECT_FLOAT_EQ(chance("h", "b1"), 100.0f);
    EXPECT_FLOAT_EQ(chance("f", "b2"), 100.0f); // b1's set listed a, b2's does not
    ASSERT_EQ(faction(store, "f")->rep_hacks.count(), 2u);
    EXPECT_EQ((*faction(store, "f")->rep_hacks.first())->base, base(store, "b1"));
}

TEST_F(MBaseGrammar, SecondBarRoomAddsNothing)
{
    // One bribe and one rumor give 50. Computing again at the second bar would add up to 100.
    read("[MBase]\nnickname = b1\n[GF_NPC]\nnickname = n\nbribe = f, 1, 1\nrumor = x\n"
         "[MRoom]\nnickname = bar\n[MRoom]\nnickname = bar\n");
    EXPECT_FLOAT_EQ(chance("f", "b1"), 50.0f);
}

struct RoomCase {
    const char* room;
    bool computes;
};

void PrintTo(const RoomCase& c, std::ostream* os) { *os << c.room; }

class MBaseRooms : public MBaseGrammar, public testing::WithParamInterface<RoomCase> {};

TEST_P(MBaseRooms, OnlyABarComputes)
{
    read(std::string("[MBase]\nnickname = b1\n[GF_NPC]\nnickname = n\nbribe = f, 1, 1\n[MRoom]\nnickname = ") +
         GetParam().room + "\n");
    // A lone unlisted offer is worth 100, and -1 means that no entry was made.
    EXPECT_EQ(chance("f", "b1"), GetParam().computes ? 100.0f : -1.0f);
}

// The room name has to begin with "bar" in any case, so barracks computes and cargo_bar does not.
// Tests are named by index because a room such as "BAR ; x" holds characters a test name may not
// have.
INSTANTIATE_TEST_SUITE_P(Cases, MBaseRooms,
                         testing::Values(RoomCase{"bar", true}, RoomCase{"Bar", true}, RoomCase{"BAR ; x", true},
                                         RoomCase{"barracks", true}, RoomCase{"deck", false},
                                         RoomCase{"cargo_bar", false}),
                         [](const testing::TestParamInfo<RoomCase>& info) { return std::to_string(info.index); });

TEST_F(MBaseGrammar, LocalFactionFillsOnlyAnEmptyFaction)
{
    // b2 has its faction before the read, so h must not replace g. The third section names no
    // base, and its faction must not land on b2, the last one read.
    base(store, "b2")->faction = faction(store, "g");
    read("[MBase]\nnickname = b1\nlocal_faction = f\n[MBase]\nnickname = b2\nlocal_faction = h\n"
         "[MBase]\nlocal_faction = h\n");
    EXPECT_EQ(base(store, "b1")->faction, faction(store, "f"));
    EXPECT_EQ(base(store, "b2")->faction, faction(store, "g"));
}

TEST(MBaseScratch, ReleaseReturnsEveryBlock)
{
    CGameData store;
    CMBaseScratch scratch;
    FactionRec* f = store.factions.append();
    MBaseNpc* npc = scratch.newNpc();
    scratch.addBribe(*npc, f);
    MBaseFaction* entry = scratch.newFaction();
    scratch.addNpc(*entry, "n", store.arena);
    scratch.addNpc(*entry, "n", store.arena);
    // The second addNpc of the same name adds nothing, which is why five calls end with four
    // blocks.
    EXPECT_EQ(CMBaseScratch::npcCount(*entry), 1u);
    EXPECT_EQ(scratch.blockCount(), 4u);

    scratch.reset();
    EXPECT_EQ(scratch.blockCount(), 4u); // kept for the next base
    MBaseNpc* reused = scratch.newNpc();
    // After a reset the blocks are handed out again from the start, so the old pointer comes back,
    // and its former bribe must be gone.
    EXPECT_EQ(reused, npc);
    EXPECT_TRUE(reused->bribes.empty());

    scratch.release();
    EXPECT_EQ(scratch.blockCount(), 0u);
}

} // namespace
