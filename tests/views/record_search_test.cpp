/*
 * Checks searching the records of the view lists by name, nickname, infocard text and id.
 * CRecordSearch::collect takes the records from loaded lists, readTexts then fetches their
 * infocards, and find returns hits that say where the match was, with an excerpt for a card. The
 * order matters: after records are added, the lists are loaded and collected again before
 * searching, and card text is not searched until readTexts has succeeded. The last test leaves the
 * search aside and follows the links from lower list rows to the records they open.
 */
#include "support/list_store.h"

#include "routes/nickname_hash.h"
#include "views/list_catalog.h"
#include "views/record_search.h"
#include "views/view_lists.h"

#include <cstdio>
#include <map>
#include <set>

namespace {

TEST(InfocardPlainText, DropsTagsDecodesEntitiesAndJoinsBlanks)
{
    // A line break tag leaves a blank, and runs of blanks shrink to one, with none at the ends.
    // &#0; becomes the replacement character U+FFFD, while an unknown name or a lone & stays as
    // written. A tag cut off by the end of the text is dropped.
    const std::pair<const char*, const char*> cases[] = {
        {"<center>Title</center><BR>Body", "Title Body"},
        {"x &amp; y &lt;z&gt; &quot;q&quot; &#252; &#x41;", "x & y <z> \"q\" \xC3\xBC A"},
        {"odd &bogus; &#0; & alone", "odd &bogus; \xEF\xBF\xBD & alone"},
        // HTML 4's names, case-sensitive: é, É, «, », —, €, ♥.
        {"Caf&eacute; &Eacute;t&eacute; &laquo;Mx&raquo; &mdash; 5&euro; &hearts; &EACUTE;",
         "Caf\xC3\xA9 \xC3\x89t\xC3\xA9 \xC2\xABMx\xC2\xBB \xE2\x80\x94 5\xE2\x82\xAC \xE2\x99\xA5 &EACUTE;"},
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
    std::optional<std::string> loadInfocard(const std::vector<uint32_t>& ids, InfocardStyle) override
    {
        // Counted before the lookup, so an id without a card counts too; a test uses this to see
        // when and how often cards are read.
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
        // Records must be in the store before Load, and in the lists before collect.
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
    // A search by itself reads no cards: the word traders stands only in a card and stays unfound
    // until readTexts has run.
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
    // Only 28 bytes come before this match, so the excerpt starts with the card and has no leading
    // dots; the forty bytes after it end inside "outer". For "far from" it is the other way round,
    // with just 12 bytes after the match.
    EXPECT_EQ(search.find("traders")[0].excerpt,
              "A busy station where R\xC3\xBCgen traders meet the long-haul freighters of the ou...");
    const ListTable table = searchTable(hits);
    EXPECT_EQ(table.rows, (std::vector<std::vector<std::string>>{
                              {"bases", "Prime Station", "mx01_01_base", "infocard", hits[0].excerpt}}));
}

// Case is ignored in every script, as the list filter ignores it; a card's named references are
// searched as the pane shows them; an excerpt is cut from the text as it is, however the folding
// changed the length of what comes before the match.
TEST_F(RecordSearch, IgnoresCaseInEveryScriptAndSearchesCardsAsShown)
{
    BaseRec* outpost = base("mx01_03_base", "\xD0\x97\xD0\xB0\xD1\x81\xD1\x82\xD0\xB0\xD0\xB2\xD0\xB0"); // Застава
    outpost->ids_info = 700;
    cards.cards[700] = "Caf&eacute; &laquo;\xD0\xA1\xD0\xB5\xD0\xB2\xD0\xB5\xD1\x80&raquo;"; // Café «Север»
    GunRec* cryo = good(d.guns, KIND_GUN, "mx_cryo_gun", "Cryo Gun");
    cryo->ids_info = 800;
    std::string kelvins;
    for (int i = 0; i < 20; ++i)
        kelvins += "\xE2\x84\xAA"; // the Kelvin sign, three bytes, folded to one
    // Folded, the twenty signs take 20 bytes and marker starts at byte 21; in the card they take
    // 60 and it starts at 61. An offset found in one is wrong in the other.
    cards.cards[800] = kelvins + " marker";
    lists.Load();
    // Replaces what SetUp collected rather than adding to it, as the single hit for the first base
    // below shows.
    search.collect(lists);
    ASSERT_TRUE(search.readTexts(cards));

    using Found = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(found("R\xC3\x9CGEN"), (Found{{"mx01_01_base", "infocard"}}));
    EXPECT_EQ(found("r\xC3\xBCgen"), found("R\xC3\x9CGEN"));
    EXPECT_EQ(found("\xD0\x97\xD0\x90\xD0\xA1\xD0\xA2\xD0\x90\xD0\x92\xD0\x90"), (Found{{"mx01_03_base", "name"}})); // ЗАСТАВА
    EXPECT_EQ(found("\xD0\xB7\xD0\xB0\xD1\x81\xD1\x82\xD0\xB0\xD0\xB2\xD0\xB0"), (Found{{"mx01_03_base", "name"}})); // застава
    const std::vector<SearchHit> cafe = search.find("CAF\xC3\x89 \xC2\xAB\xD0\xA1\xD0\x95\xD0\x92\xD0\x95\xD0\xA0"); // CAFÉ «СЕВЕР
    ASSERT_EQ(cafe.size(), 1u);
    EXPECT_EQ(cafe[0].excerpt, "Caf\xC3\xA9 \xC2\xAB\xD0\xA1\xD0\xB5\xD0\xB2\xD0\xB5\xD1\x80\xC2\xBB");
    const std::vector<SearchHit> marker = search.find("MARKER");
    ASSERT_EQ(marker.size(), 1u);
    // Forty bytes before the match in the card's own text: the last thirteen signs.
    std::string expected = "...";
    // The match is at byte 61, so forty bytes back is byte 21, just after the seventh sign: 13
    // signs of 3 bytes and the blank make 40.
    for (int i = 0; i < 13; ++i)
        expected += "\xE2\x84\xAA";
    EXPECT_EQ(marker[0].excerpt, expected + " marker");
}

// A number finds the records whose keys name it as a resource id, saying which keys, and the
// record whose nickname's id it is, written in decimal or hexadecimal; never an id of 0.
TEST_F(RecordSearch, ANumberFindsTheKeysThatNameItAndTheNicknameOfItsHash)
{
    FactionRec* guard = faction("mx_guard", "Guard");
    guard->ids_info = 600;
    guard->ids_short_name = 600;
    good(d.guns, KIND_GUN, "mx_nameless"); // ids 0: none
    lists.Load();
    search.collect(lists);

    using Found = std::vector<std::pair<std::string, std::string>>;
    const Found byId = {{"mx_guard", "ids_short_name, ids_info"}, {"mx_pulse_gun_01", "ids_info"}};
    EXPECT_EQ(found("600"), byId);
    // 0x258 is 2 * 256 + 5 * 16 + 8 = 600, and blanks around the number do not matter.
    EXPECT_EQ(found(" 0x258 "), byId);
    EXPECT_EQ(found("500"), (Found{{"mx01_01_base", "ids_info"}}));
    const uint32_t hash = nicknameId("MX01_01_BASE");
    char hex[16];
    std::snprintf(hex, sizeof hex, "0x%08X", static_cast<unsigned>(hash));
    // hex + 2 skips the 0x, so the third spelling differs from the second only in its capital X.
    for (const std::string& text : {std::to_string(hash), std::string(hex), "0X" + std::string(hex + 2)})
        EXPECT_EQ(found(text), (Found{{"mx01_01_base", "nickname hash"}})) << text;
    EXPECT_EQ(found("0x00000000"), Found{}) << "records without an id";
    EXPECT_EQ(found("601"), Found{});
    // This is 2 to the power 32; cut down to 32 bits it would turn into 0.
    EXPECT_EQ(found("4294967296"), Found{}) << "past 32 bits";
    EXPECT_EQ(found("0x"), Found{});
}

TEST_F(RecordSearch, CancelledReadingLeavesTheTextsUnread)
{
    // Already set before the call, so readTexts gives up and returns false; patrol, a word from
    // the first base's card, is then not found.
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
    // Gathers the records that a list's rows link to. Being a set, it ignores row order and
    // repeated links, so only which records are linked is compared.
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
    // An empty SourceRecord selects no ship, which leaves the detail list without rows.
    EXPECT_EQ(lists.list(ListId::ShipDetails).rowCount(), 0u);
    EXPECT_TRUE(listDef(ListId::ShipDetails).opens.empty());
    EXPECT_EQ(tabOf(ListId::Guns), int(TabGuns));
    EXPECT_EQ(tabOf(ListId::Factions), int(TabFactions));
}

} // namespace
