/*
 * Checks which infocard ids a base, a ship, a commodity or a ship package asks for, and in what
 * order, then how the pane turns a list of ids into text. A fake source records the ids it was
 * asked for, so the last test needs no real infocards.
 */
#include "support/list_store.h"

#include "views/infocard_ids.h"

namespace {

using Ids = std::vector<uint32_t>;

class InfocardIds : public ListStore {};

// The five slots keep their places: the base's own id, that id plus one, the system, the
// reputation faction and the other faction. A missing record leaves 0, and so does a second
// faction equal to the first.
TEST_F(InfocardIds, BasesAskForTheirTwoCardsTheirSystemAndTheirFactions)
{
    BaseRec* lonely = base("mx02_02_base");
    lonely->ids_info = 131080;
    EXPECT_EQ(baseInfocardIds(*lonely), (Ids{131080, 131081, 0, 0, 0}));

    FactionRec* guard = faction("mx_guard");
    guard->ids_info = 131090;
    FactionRec* traders = faction("mx_traders");
    traders->ids_info = 131091;
    SystemRec* prime = system("mx01");
    prime->ids_info = 131100;
    BaseRec* owned = base("mx01_01_base", {}, prime, guard, guard);
    owned->ids_info = 131082;
    EXPECT_EQ(baseInfocardIds(*owned), (Ids{131082, 131083, 131100, 131090, 0}));
    owned->faction = traders;
    EXPECT_EQ(baseInfocardIds(*owned), (Ids{131082, 131083, 131100, 131090, 131091}));
}

TEST_F(InfocardIds, ShipsAndTheGoodsThatDeliverThem)
{
    ShipRec* ship = good(d.ships, KIND_SHIP, "mx_sparrow");
    ship->ids_info = 131200;
    ship->ids_info1 = 131201;
    EXPECT_EQ(shipInfocardIds(*ship), (Ids{131201, 131200}));
    ShipPackageRec* pack = package(ship, "mx_sparrow_package");
    pack->ids_info = 131300;
    EXPECT_EQ(marketGoodInfocardIds(*pack), (Ids{131201, 131200}));
    // The package's own 131300 is not a fallback: with no ship to describe, the list is empty.
    pack->hull->ship = nullptr;
    EXPECT_EQ(marketGoodInfocardIds(*pack), Ids{});

    CommodityRec* ore = good(d.commodities, KIND_COMMODITY, "commodity_ore");
    ore->ids_info = 131400;
    EXPECT_EQ(marketGoodInfocardIds(*ore), (Ids{131400}));
    EXPECT_EQ(itemInfocardIds(*ore), (Ids{131400}));
}

TEST_F(InfocardIds, ThePaneShowsTheSourcesHtmlOrThatNothingWasFound)
{
    FakeInfocards source;
    EXPECT_EQ(infocardPaneText(source, {131073, 0}), "\n\nInfocard not found :(");
    EXPECT_EQ(source.asked, (Ids{131073, 0}));
    source.html = "<center>Ore</center>";
    EXPECT_EQ(infocardPaneText(source, {131073}), "<center>Ore</center>");
}

} // namespace
