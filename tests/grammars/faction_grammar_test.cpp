/*
 * Feeds short ini texts to the group and empathy scanners and checks the faction records they
 * leave in a store. Each test starts from an empty CGameData, binds a scanner to it, passes the
 * texts to lexFiles and then looks factions up by nickname. The store is what the two scanners
 * share: [Group] sections create factions and rep entries, and [RepChangeEffects] sections set
 * events and rates on those already there. The group texts are therefore read first.
 */
#include "grammars/empathy_lexer.h"
#include "grammars/group_lexer.h"
#include "support/store_fixture.h"

#include <gtest/gtest.h>

namespace {

TEST(GroupGrammar, FactionsTakeTheirKeyWhereTheyAreFirstNamed)
{
    // The first text names factions ahead of their own sections: a_grp takes key 1, C_Grp on the
    // first rep line key 2 and b_grp on the second key 3. The third rep line and the sections of
    // the second text find these records whatever the case of the name, so the count stays at 3.
    CGameData store;
    CGroupLexer lexer(store);
    lexFiles(lexer, {"[Group]\nnickname = a_grp\nids_name = 11\nids_info = 12\nids_short_name = 13\n"
                     "rep = -0.5, C_Grp\nrep = 0.25,\tb_grp\nrep = 1, c_grp\n",
                     "[GROUP]\nNICKNAME = B_Grp\nIDS_NAME = 21\n[group]\nnickname = c_grp\nids_name = 31\n"});

    ASSERT_EQ(store.factions.count(), 3u);
    FactionRec* a = faction(store, "a_grp");
    FactionRec* b = faction(store, "b_grp");
    FactionRec* c = faction(store, "c_grp");
    // The lines below dereference these pointers, so a failed lookup has to end the test here.
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(a->key, 1u);
    EXPECT_EQ(c->key, 2u); // named on a rep line before its own [Group]
    EXPECT_EQ(b->key, 3u);
    EXPECT_STREQ(b->nickname, "b_grp");
    EXPECT_EQ(a->ids_name, 11u);
    EXPECT_EQ(a->ids_info, 12u);
    EXPECT_EQ(a->ids_short_name, 13u);
    EXPECT_EQ(b->ids_name, 21u);
    EXPECT_EQ(c->ids_name, 31u);

    // Rep lines are kept in file order, a repeated pair included.
    ASSERT_EQ(a->reps.count(), 3u);
    // Positions count from 1: this is the entry of the line "-0.5, C_Grp".
    const FactionRepRec* first = a->reps.atPosition(1);
    EXPECT_EQ(first->faction, c);
    EXPECT_FLOAT_EQ(first->rep, -0.5f);
    EXPECT_EQ(first->empathy_rate, 0.0f);
    EXPECT_EQ(a->reps.atPosition(2)->faction, b);
    EXPECT_EQ(a->reps.atPosition(3)->faction, c);
    EXPECT_FLOAT_EQ(a->reps.atPosition(3)->rep, 1.0f);
}

// The cases below fill this struct by position, so the order of its fields matters.
struct GroupCase {
    const char* name;
    const char* text;
    uint32_t idsName;  // of a_grp
    uint32_t reps;     // entries of a_grp
    uint32_t factions; // in the store
};

// GoogleTest finds this through the namespace of GroupCase, so the two must stay together. Without
// it a failure would print the struct as raw bytes.
void PrintTo(const GroupCase& c, std::ostream* os) { *os << c.name; }

class GroupLines : public testing::TestWithParam<GroupCase> {};

TEST_P(GroupLines, ReadOrSkipped)
{
    const GroupCase& c = GetParam();
    CGameData store;
    CGroupLexer lexer(store);
    lexFiles(lexer, {c.text});
    EXPECT_EQ(store.factions.count(), c.factions);
    FactionRec* a = faction(store, "a_grp");
    // No faction means no a_grp, and the checks below need a record to read.
    if (c.factions == 0)
        return;
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->ids_name, c.idsName);
    EXPECT_EQ(a->reps.count(), c.reps);
}

// A skipped rep line does not create the faction it names either: "0.5 , b_grp" leaves 1 faction,
// not 2. A new header ends the current faction, so the 5 in KeysAfterANewHeader does not reach
// a_grp. The lambda makes the case name part of the test name, so names must be unique and hold
// just letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, GroupLines,
    testing::Values(
        GroupCase{"IdsBeforeNickname", "[Group]\nids_name = 5\nrep = 0.5, b_grp\nnickname = a_grp\n", 0, 0, 1},
        GroupCase{"BlankBeforeComma", "[Group]\nnickname = a_grp\nrep = 0.5 , b_grp\n", 0, 0, 1},
        GroupCase{"CommentsAfterValues", "[Group]\nnickname = a_grp ; the A\nids_name = 5\t; x\nrep = 0.5, b_grp ;b\n", 5, 1, 2},
        GroupCase{"IndentedHeaderAndKeys", "  [Group]\n\tnickname = a_grp\n    ids_name = 5\n", 5, 0, 1},
        GroupCase{"KeysOfAnotherSection", "[Group]\nnickname = a_grp\n[Other]\nids_name = 5\nrep = 1, b_grp\n", 0, 0, 1},
        GroupCase{"HeaderAfterText", "x [Group]\nnickname = a_grp\n", 0, 0, 0},
        GroupCase{"LettersForIds", "[Group]\nnickname = a_grp\nids_name = abc\nids_info = 12abc\n", 0, 0, 1},
        GroupCase{"NoFinalNewline", "[Group]\nnickname = a_grp\nids_name = 5", 5, 0, 1},
        GroupCase{"KeysAfterANewHeader", "[Group]\nnickname = a_grp\n[group]\nids_name = 5\n", 0, 0, 1}),
    [](const testing::TestParamInfo<GroupCase>& info) { return info.param.name; });

TEST(EmpathyGrammar, AttachesEventsAndRatesToEarlierFactions)
{
    CGameData store;
    CGroupLexer groups(store);
    lexFiles(groups, {"[Group]\nnickname = a_grp\nrep = 0.5, b_grp\nrep = 0.1, c_grp\nrep = 0.2, c_grp\n"
                      "[Group]\nnickname = b_grp\n[Group]\nnickname = c_grp\n[Group]\nnickname = d_grp\n"});
    CEmpathyLexer empathy(store);
    lexFiles(empathy, {"[RepChangeEffects]\n"
                       "group = A_GRP\n"
                       "event = object_destruction, -0.03\n"
                       "EVENT = Random_Mission_Success,   0.05 ; comment\n"
                       "event = random_mission_failure, -0.04\n"
                       "event = random_mission_abortion, -.06\n"
                       "empathy_rate = b_grp, 0.2\n"
                       "empathy_rate = c_grp, 0.7\n"
                       "empathy_rate = d_grp, 0.4\n" // no rep for this pair
                       "empathy_rate = x_grp, 0.9\n" // no such faction
                       "[RepChangeEffects]\n"
                       "group = nobody\n"
                       "event = object_destruction, -0.9\n"
                       "empathy_rate = b_grp, 0.9\n"
                       "[repchangeeffects]\n"
                       "group = b_grp\n"
                       "event = object_destruction, -0.01\n"});

    FactionRec* a = faction(store, "a_grp");
    EXPECT_FLOAT_EQ(a->object_destruction, -0.03f);
    EXPECT_FLOAT_EQ(a->random_mission_success, 0.05f);
    EXPECT_FLOAT_EQ(a->random_mission_failure, -0.04f);
    EXPECT_FLOAT_EQ(a->random_mission_abortion, -0.06f);
    // The rate for d_grp added no entry, so the three rep lines still make 3.
    ASSERT_EQ(a->reps.count(), 3u);
    // Still 0.2: the 0.9 for the same b_grp stood under the unknown group and did not fall back to
    // a_grp.
    EXPECT_FLOAT_EQ(a->reps.atPosition(1)->empathy_rate, 0.2f);
    // The later of two entries for a pair takes the rate.
    EXPECT_EQ(a->reps.atPosition(2)->empathy_rate, 0.0f);
    EXPECT_FLOAT_EQ(a->reps.atPosition(3)->empathy_rate, 0.7f);
    // The unknown group's section changed nothing; the section after it was read.
    FactionRec* b = faction(store, "b_grp");
    EXPECT_FLOAT_EQ(b->object_destruction, -0.01f);
    EXPECT_EQ(faction(store, "nobody"), nullptr);
    EXPECT_EQ(store.factions.count(), 4u);
}

TEST(EmpathyGrammar, LinesBeforeTheGroupLineChangeNothing)
{
    CGameData store;
    CGroupLexer groups(store);
    lexFiles(groups, {"[Group]\nnickname = a_grp\nrep = 0.5, b_grp\n"});
    CEmpathyLexer empathy(store);
    // The pair a_grp and b_grp exists by now, so it is the late group line alone that keeps the
    // rate 0.2 and the event -0.5 out.
    lexFiles(empathy, {"[RepChangeEffects]\nevent = object_destruction, -0.5\nempathy_rate = b_grp, 0.2\ngroup = a_grp\n"});
    FactionRec* a = faction(store, "a_grp");
    EXPECT_EQ(a->object_destruction, 0.0f);
    EXPECT_EQ(a->reps.first()->empathy_rate, 0.0f);
}

} // namespace
