/*
 * Runs the list and infocard commands in-process against a small set of records that is built anew
 * for each test. The fixture fills the store, and its two helpers pass the arguments through
 * checkCommand first and run the command only when that accepts them. A test therefore sees either
 * a usage error or the command's own status, output and messages, and compares them as whole lines
 * or as parsed JSON records. The ids, names and row counts expected in the tests follow from the
 * records made in the set-up, so a change to one of those can touch several tests.
 */
#include "cli/commands.h"
#include "output_reader.h"
#include "support/list_store.h"

#include <sstream>

namespace {

using Lines = std::vector<std::string>;

class ListCommand : public ListStore {
protected:
    void SetUp() override
    {
        // GoogleTest calls only the most derived SetUp, so the base class's part has to be called
        // by hand, before any record is added.
        ListStore::SetUp();
        FactionRec* guard = faction("mx_guard", "Guard");
        guard->ids_info = 131090;
        BaseRec* prime = base("mx01_01_base", "Prime Station", nullptr, guard, guard);
        prime->ids_info = 131080;
        // With nothing but a nickname, this base is listed as "[mx02_01_base]" with both ids 0,
        // and it is the row that hideBlank drops.
        base("mx02_01_base");
        CommodityRec* ore = good(d.commodities, KIND_COMMODITY, "commodity_ore", "Ore");
        ore->ids_info = 131073;
        ore->good_sell_price = 1;
        sell(prime, ore);
        ShipRec* sparrow = good(d.ships, KIND_SHIP, "mx_sparrow", "Sparrow");
        // Two different ids let the infocard test see their order: 131201 is asked for before
        // 131200.
        sparrow->ids_info = 131200;
        sparrow->ids_info1 = 131201;
        // The base sells the package, not the ship record, so a lookup by the ship's nickname has
        // to find its way to the package.
        sell(prime, package(sparrow, "mx_sparrow_package"));
        // Has neither a name nor a package: hideBlank drops it from the ships, and no base is
        // related to it.
        good(d.ships, KIND_SHIP, "mx_heron");
        GunRec* gun = good(d.guns, KIND_GUN, "mx_pulse_gun_01", "Pulse Gun");
        gun->ids_info = 131300;
        GunRec* launcher = good(d.guns, KIND_GUN, "mx_missile_launcher");
        launcher->projectile = good(d.munitions, KIND_MUNITION, "mx_missile_ammo");
        // The motor on its munition goes with the launcher not being a gun: the last test expects
        // it to be refused under guns, where the pulse gun is accepted.
        launcher->projectile->motor = d.motors.append();
    }

    struct Run {
        int status;
        std::string out, err;
    };
    // The options are taken by value, so a test can pass the same set to several runs without
    // seeing the command and arguments filled in here.
    Run list(std::vector<std::string> args, CliOptions options = {})
    {
        options.command = "list";
        options.args = std::move(args);
        std::string usage;
        // Refused arguments never reach runList; the text from checkCommand then stands in for the
        // error output.
        if (!checkCommand(options, usage))
            return {ExitUsage, "", usage};
        std::ostringstream out, err;
        const int status = runList(d, names, options, out, err);
        return {status, out.str(), err.str()};
    }
    Run infocard(std::vector<std::string> args, CliOptions options = {})
    {
        options.command = "infocard";
        options.args = std::move(args);
        std::string usage;
        if (!checkCommand(options, usage))
            return {ExitUsage, "", usage};
        std::ostringstream out, err;
        const int status = runInfocard(d, names, infocards, options, out, err);
        return {status, out.str(), err.str()};
    }

    // Keeps the ids a run asked for in asked and answers with html. As long as html is not set,
    // the command prints its "not found" text.
    FakeInfocards infocards;
};

// A newline at the end adds no empty line, so the size of the result is the title line plus the
// rows.
Lines lines(const std::string& text)
{
    Lines out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    return out;
}

TEST_F(ListCommand, ArgumentsAreCheckedBeforeLoading)
{
    // In turn: no list at all, an unknown list, a key for a list that takes none, a missing key,
    // and one key too many.
    for (const auto& args : std::vector<Lines>{{}, {"planets"}, {"bases", "mx01_01_base"}, {"base-goods"}, {"ship-details", "a", "b"}}) {
        CliOptions options;
        options.command = "list";
        options.args = args;
        std::string error;
        // The first case has no arguments, so args[0] may only be read after the check for empty.
        EXPECT_FALSE(checkCommand(options, error)) << (args.empty() ? "" : args[0]);
        EXPECT_FALSE(error.empty());
    }
    CliOptions options;
    options.command = "infocard";
    options.args = {"gun-modifiers", "mx_pulse_gun_01"};
    std::string error;
    EXPECT_FALSE(checkCommand(options, error));
    EXPECT_EQ(error, "no infocard for list gun-modifiers");
    options.args = {"base-goods", "commodity_ore"};
    EXPECT_TRUE(checkCommand(options, error));
}

TEST_F(ListCommand, MasterListsPrintTitlesThenRows)
{
    const Run run = list({"bases"});
    EXPECT_EQ(run.status, ExitOk);
    EXPECT_EQ(lines(run.out), (Lines{"Base\tOwner - Faction*\tSystem\tSystem Nickname\tBase Nickname\tBase Name ID\tBase Info ID",
                                     "Prime Station\tGuard\t\t\tmx01_01_base\t65538\t131080",
                                     "[mx02_01_base]\t\t\t\tmx02_01_base\t0\t0"}));
    CliOptions hide;
    // Of two ships and two bases one each has no name, which leaves the titles and one row.
    hide.hideBlank = true;
    hide.sortColumn = 4;
    hide.sortDescending = true;
    EXPECT_EQ(lines(list({"ships"}, hide).out).size(), 2u);
    EXPECT_EQ(lines(list({"bases"}, hide).out).size(), 2u);
    CliOptions show;
    // Columns count from 0, so 4 is the base nickname; in descending order mx02_01_base comes
    // before mx01_01_base.
    show.sortColumn = 4;
    show.sortDescending = true;
    EXPECT_EQ(lines(list({"bases"}, show).out)[1].substr(0, 14), "[mx02_01_base]");
}

TEST_F(ListCommand, KeysAreLookedUpLowercasedAndAShipStandsForItsPackage)
{
    // Three lines are the titles, the ore and the ship package that the set-up sells at this base.
    const Run goods = list({"base-goods", "MX01_01_Base"});
    EXPECT_EQ(goods.status, ExitOk) << goods.err;
    EXPECT_EQ(lines(goods.out).size(), 3u);

    CliOptions json;
    json.format = TableFormat::Json;
    const Run related = list({"related-bases", "MX_Sparrow"}, json);
    EXPECT_EQ(related.status, ExitOk);
    // Record 0 is the list name and record 1 the titles, so the only row is record 2.
    const Records records = readJson(related.out);
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0], (Lines{"related-bases"}));
    EXPECT_EQ(records[2][7], "mx01_01_base");
    EXPECT_EQ(records[2][8], "mx_sparrow_package");

    // A ship without a package is sold nowhere.
    EXPECT_EQ(lines(list({"related-bases", "mx_heron"}).out).size(), 1u);
    // A gun whose munition has no weapon type has no modifiers.
    const Run modifiers = list({"gun-modifiers", "mx_pulse_gun_01"});
    EXPECT_EQ(modifiers.status, ExitOk);
    EXPECT_EQ(lines(modifiers.out), (Lines{"Gun Technology\tShield Type\tShield Damage Modifier"}));
    EXPECT_EQ(list({"ship-details", "mx_sparrow"}).status, ExitOk);
}

TEST_F(ListCommand, KeysThatNameNoRecordOfTheListExitWithThree)
{
    // Some of these keys do exist, but as another kind: commodity_ore is no gun and
    // mx_pulse_gun_01 is no ship. Nothing goes to the output then, not even the titles.
    for (const auto& args : std::vector<Lines>{{"base-goods", "mx09_base"}, {"faction-reps", "mx_nobody"}, {"gun-modifiers", "commodity_ore"}, {"ship-details", "mx_pulse_gun_01"}, {"related-bases", "nothing"}}) {
        const Run run = list(args);
        EXPECT_EQ(run.status, ExitNoRecord) << args[0];
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "zedrin-cli: " + args[1] + " names no record for " + args[0] + "\n");
    }
}

TEST_F(ListCommand, SortColumnsBeyondTheListAreUsageErrors)
{
    CliOptions options;
    // The seven columns are numbered 0 to 6, so 7 is the first value refused and 6, tried below,
    // the last one accepted.
    options.sortColumn = 7;
    const Run run = list({"bases"}, options);
    EXPECT_EQ(run.status, ExitUsage);
    EXPECT_EQ(run.err, "zedrin-cli: --sort 7: bases has 7 columns\n");
    options.sortColumn = 6;
    EXPECT_EQ(list({"bases"}, options).status, ExitOk);
}

TEST_F(ListCommand, InfocardsAskForTheIdsOfTheSelection)
{
    // The base's info id 131080 is followed by the next number, 131081, and later by the owner's
    // 131090.
    const Run none = infocard({"bases", "mx01_01_base"});
    EXPECT_EQ(none.status, ExitOk);
    EXPECT_EQ(none.out, "\n\nInfocard not found :(\n");
    // The owner is also the second faction: its card is asked for once.
    EXPECT_EQ(infocards.asked, (std::vector<uint32_t>{131080, 131081, 0, 131090, 0}));

    infocards.html = "<b>Sparrow</b>";
    EXPECT_EQ(infocard({"ships", "mx_sparrow"}).out, "<b>Sparrow</b>\n");
    EXPECT_EQ(infocards.asked, (std::vector<uint32_t>{131201, 131200}));
    // The package leads to the cards of the ship in it, with the same ids in the same order as for
    // the ship itself.
    infocard({"base-goods", "mx_sparrow_package"});
    EXPECT_EQ(infocards.asked, (std::vector<uint32_t>{131201, 131200}));
    infocard({"commodities", "commodity_ore"});
    EXPECT_EQ(infocards.asked, (std::vector<uint32_t>{131073}));
    infocard({"faction-reps", "mx_guard"});
    EXPECT_EQ(infocards.asked, (std::vector<uint32_t>{131090}));
    // Without an info id or an owner the ids are still asked for: 0, then 0 + 1 = 1, then zeros,
    // which are not merged.
    infocard({"rep-hacks", "mx02_01_base"});
    EXPECT_EQ(infocards.asked, (std::vector<uint32_t>{0, 1, 0, 0, 0}));

    // Only what the list shows can be selected in it.
    EXPECT_EQ(infocard({"missiles", "mx_pulse_gun_01"}).status, ExitNoRecord);
    EXPECT_EQ(infocard({"guns", "mx_missile_launcher"}).status, ExitNoRecord);
    EXPECT_EQ(infocard({"guns", "mx_pulse_gun_01"}).status, ExitOk);
    // Hiding blank names also narrows what can be selected: this base exists but is not in the
    // list shown.
    CliOptions hide;
    hide.hideBlank = true;
    EXPECT_EQ(infocard({"bases", "mx02_01_base"}, hide).status, ExitNoRecord);
}

} // namespace
