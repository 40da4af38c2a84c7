#include "support/list_store.h"

#include "views/list_catalog.h"
#include "views/record_search.h"
#include "views/view_lists.h"

#include <map>
#include <set>

namespace {

TEST(InfocardPlainText, DropsTagsDecodesEntitiesAndJoinsBlanks)
{
    const std::pair<const char*, const char*> cases[] = {
        {"<center>Title</center><BR>Body", "Title Body"},
        {"x &amp; y &lt;z&gt; &quot;q&quot; &#252; &#x41;", "x & y <z> \"q\" \xC3\xBC A"},
        {"odd &bogus; &#0; & alone", "odd &bogus; \xEF\xBF\xBD & alone"},
        {"  many \t blanks\r\n<BR><BR> end  ", "many blanks end"},
        {"cut short <tag", "cut short"},
        {"", ""},
    };
    for (const auto& [html, text] : cases)
        EXPECT_EQ(infocardPlainText(html), text) << html;
}

// Infocards by the first id asked for.
class CardsById : public IInfocardSource {
public:
    std::optional<std::string> loadInfocard(const std::vector<uint32_t>& ids) override
    {
        ++reads;
        const auto it = ids.empty() ? cards.end() : cards.find(ids.front());
        return it == cards.end() ? std::nullopt : std::optional(it->second);
    }
    std::map<uint32_t, std::string> cards;
    int reads = 0;
};

class RecordSearch : public ListStore {
protected:
    void SetUp() override
    {
        ListStore::SetUp();
        BaseRec* prime = base("mx01_01_base", "Prime Station");
        prime->ids_info = 500;
        GunRec* gun = good(d.guns, KIND_GUN, "mx_pulse_gun_01", "Pulse Gun");
        gun->ids_info = 600;
        cards.cards[500] = "A busy <b>station</b> where R\xC3\xBCgen traders meet the long-haul freighters of the "
                           "outer drift, far from any patrol.";
        cards.cards[600] = "Fires pulses.";
        lists.Init();
        lists.Load();
        search.collect(lists);
    }
    std::vector<std::pair<std::string, std::string>> found(std::string_view text)
    {
        std::vector<std::pair<std::string, std::string>> out;
        for (const SearchHit& hit : search.find(text))
            out.emplace_back(hit.nickname, hit.where);
        return out;
    }

    CardsById cards;
    CViewLists lists{d, names};
    CRecordSearch search;
};

TEST_F(RecordSearch, NamesAndNicknamesFirstThenInfocardsOnceRead)
{
    using Found = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(found("PULSE"), (Found{{"mx_pulse_gun_01", "name, nickname"}}));
    EXPECT_EQ(found("traders"), Found{});
    EXPECT_EQ(found(""), Found{});
    EXPECT_EQ(cards.reads, 0);

    ASSERT_TRUE(search.readTexts(cards));
    EXPECT_EQ(cards.reads, 2);
    EXPECT_EQ(found("PULSE"), (Found{{"mx_pulse_gun_01", "name, nickname, infocard"}}));
    EXPECT_EQ(found("station"), (Found{{"mx01_01_base", "name, infocard"}}));
    const std::vector<SearchHit> hits = search.find("far from");
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].list, ListId::Bases);
    // Forty bytes either side, never inside a character.
    EXPECT_EQ(hits[0].excerpt, "...ong-haul freighters of the outer drift, far from any patrol.");
    EXPECT_EQ(search.find("traders")[0].excerpt,
              "A busy station where R\xC3\xBCgen traders meet the long-haul freighters of the ou...");
    const ListTable table = searchTable(hits);
    EXPECT_EQ(table.rows, (std::vector<std::vector<std::string>>{
                              {"bases", "Prime Station", "mx01_01_base", "infocard", hits[0].excerpt}}));
}

TEST_F(RecordSearch, CancelledReadingLeavesTheTextsUnread)
{
    std::atomic<bool> cancel{true};
    EXPECT_FALSE(search.readTexts(cards, &cancel));
    EXPECT_FALSE(search.textsRead());
    EXPECT_TRUE(search.find("patrol").empty());
}

TEST_F(ListStore, LowerRowsNameTheRecordsAJumpOpens)
{
    ShipRec* sparrow = good(d.ships, KIND_SHIP, "mx_sparrow", "Sparrow");
    ShipPackageRec* sold = package(sparrow, "mx_sparrow_package");
    GunRec* gun = good(d.guns, KIND_GUN, "mx_gun", "Gun");
    BaseRec* b = base("mx01_01_base", "Prime");
    sell(b, sold);
    sell(b, gun);
    CViewLists lists(d, names);
    ASSERT_TRUE(lists.Init());
    const auto linked = [&](ListId id) {
        std::set<const void*> records;
        const CFLListCtrl& list = lists.list(id);
        for (std::size_t row = 0; row < list.rowCount(); ++row)
            records.insert(list.linkedRecord(row));
        return records;
    };
    // A ship package opens the ship it delivers.
    lists.selectRecord(ListId::Bases, TabBases, b, true);
    EXPECT_EQ(linked(ListId::BaseGoods), (std::set<const void*>{sparrow, gun}));
    lists.selectRecord(ListId::Guns, TabGuns, gun, true);
    EXPECT_EQ(linked(ListId::RelatedBases), std::set<const void*>{b});
    // A ship is sold as its package.
    lists.selectRecord(ListId::Ships, TabShips, sparrow, true);
    EXPECT_EQ(linked(ListId::RelatedBases), std::set<const void*>{b});
    lists.selectRecord(ListId::Ships, TabShipDetails, SourceRecord(), true);
    EXPECT_EQ(lists.list(ListId::ShipDetails).rowCount(), 0u);
    EXPECT_TRUE(listDef(ListId::ShipDetails).opens.empty());
    EXPECT_EQ(tabOf(ListId::Guns), int(TabGuns));
    EXPECT_EQ(tabOf(ListId::Factions), int(TabFactions));
}

} // namespace
