#include "loading/tools.h"
#include "model/game_data.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

namespace {

// One resource id that a record of the sample carries, with the record and key it came from.
struct IdUse {
    std::string owner;
    uint32_t id;
};

struct SampleIds {
    std::vector<IdUse> names;
    std::vector<IdUse> cards;

    void name(const char* nickname, const char* key, uint32_t id)
    {
        if (id != 0)
            names.push_back({std::string(nickname) + ' ' + key, id});
    }
    void card(const char* nickname, const char* key, uint32_t id)
    {
        if (id != 0)
            cards.push_back({std::string(nickname) + ' ' + key, id});
    }
    template <typename List>
    void equipment(const List& list)
    {
        for (const EquipmentRec& r : list) {
            name(r.nickname, "ids_name", r.ids_name);
            card(r.nickname, "ids_info", r.ids_info);
        }
    }
};

// Every name and infocard id of every record in the store, as the lists and the infocard pane
// ask for them (a base also shows the card after its own).
SampleIds collect(const CGameData& d)
{
    SampleIds ids;
    ids.equipment(d.commodities);
    ids.equipment(d.munitions);
    ids.equipment(d.mines);
    ids.equipment(d.guns);
    ids.equipment(d.mineDroppers);
    ids.equipment(d.shields);
    ids.equipment(d.thrusters);
    ids.equipment(d.shipHulls);
    ids.equipment(d.powers);
    ids.equipment(d.engines);
    ids.equipment(d.shipPackages);
    ids.equipment(d.ships);
    for (const ShipRec& r : d.ships)
        ids.card(r.nickname, "ids_info1", r.ids_info1);
    for (const FactionRec& r : d.factions) {
        ids.name(r.nickname, "ids_name", r.ids_name);
        ids.name(r.nickname, "ids_short_name", r.ids_short_name);
        ids.card(r.nickname, "ids_info", r.ids_info);
    }
    for (const SystemRec& r : d.systems) {
        ids.name(r.nickname, "strid_name", r.strid_name);
        ids.card(r.nickname, "ids_info", r.ids_info);
    }
    for (const BaseRec& r : d.bases) {
        ids.name(r.nickname, "strid_name", r.strid_name);
        ids.card(r.nickname, "ids_info", r.ids_info);
        if (r.ids_info != 0)
            ids.card(r.nickname, "ids_info + 1", r.ids_info + 1);
    }
    return ids;
}

// Two records sharing an id would show each other's text.
void expectDistinct(const std::vector<IdUse>& uses)
{
    std::map<uint32_t, std::string> first;
    for (const IdUse& use : uses) {
        const auto [at, added] = first.emplace(use.id, use.owner);
        EXPECT_TRUE(added) << use.owner << " reuses " << use.id << " of " << at->second;
    }
}

// The sample's INI files and its resource sources were written apart; every id a record carries
// must reach its text: names in the first library, infocards in the second.
TEST(SampleResourceIds, EveryNameAndInfocardIdOfTheSampleHasItsText)
{
    CGameData store;
    RecordingSink sink;
    CTools tools(store);
    tools.setSink(&sink);
    // The binary misc file goes through the temporary file; a private one keeps parallel runs apart.
    const TempDir scratch;
    tools.tempFilePath = scratch.str() + "/zdrini.tmp";
    ASSERT_TRUE(tools.Load(sampleInstall().c_str(), true)) << ::testing::PrintToString(sink.texts());
    const SampleIds ids = collect(store);
    ASSERT_GT(ids.names.size(), 30u);
    ASSERT_GT(ids.cards.size(), 30u);

    for (const IdUse& use : ids.names) {
        std::string text;
        EXPECT_EQ(use.id >> 16, 1u) << use.owner << " = " << use.id;
        EXPECT_TRUE(tools.loadString(use.id, text)) << use.owner << " = " << use.id << " has no name";
    }
    for (const IdUse& use : ids.cards) {
        EXPECT_EQ(use.id >> 16, 2u) << use.owner << " = " << use.id;
        EXPECT_TRUE(tools.loadInfocard(0, std::span(&use.id, 1)).has_value())
            << use.owner << " = " << use.id << " has no infocard";
    }
    expectDistinct(ids.names);
    expectDistinct(ids.cards);
    EXPECT_TRUE(sink.messages.empty()) << ::testing::PrintToString(sink.texts());
}

} // namespace
