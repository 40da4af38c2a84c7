/*
 * Drives the browser's view over the sample install and checks what follows from a selection, a
 * tab switch, a filter, a focus change or a toggle. Most tests build a fresh SampleView, whose
 * RecordingWorker keeps each request for cards instead of answering it, so the last request tells
 * which cards the pane is waiting for. Lists are compared as TSV with the command-line program's
 * output. The show-blank setting is not tied to one view, so init sets it before each test and
 * cleanup releases it.
 */
#include "view_test.h"

#include "browser/filter_edit.h"
#include "browser/infocard_worker.h"
#include "browser/list_model.h"
#include "browser/list_view.h"
#include "browser/zedrin_view.h"
#include "model/game_data.h"
#include "sample_session.h"
#include "views/infocard_ids.h"
#include "views/npc_ship_list.h"

#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>

// Lets ListId be the type of a test data column, which addColumn and QFETCH store in a QVariant.
Q_DECLARE_METATYPE(ListId)

void ViewTest::init()
{
    showBlank_.emplace(true);
    // When a check in init fails, Qt Test does not run the test function, so no test works on an
    // install that did not load.
    QVERIFY(sampleSession().loaded);
}

void ViewTest::cleanup() { showBlank_.reset(); }

// In each row, key is the nickname of the record to select, and the two names are the command-line
// names of the upper and lower lists. They also lead to the expected files: "base" compares with
// list/base-goods/mx02_01_base.tsv and infocard/bases/mx02_01_base.html. Tabs that share an upper
// list, such as Guns and Gun Modifiers, have a row each because their lower lists differ.
void ViewTest::selectionFillsTheLowerListAndAsksForTheCards_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("masterName");
    QTest::addColumn<QString>("lowerName");
    QTest::newRow("base") << int(TabBases) << "mx02_01_base"
                          << "bases"
                          << "base-goods";
    QTest::newRow("faction reps") << int(TabFactions) << "mx_guard"
                                  << "factions"
                                  << "faction-reps";
    QTest::newRow("rep hacks") << int(TabRepHacks) << "mx_traders"
                               << "factions"
                               << "rep-hacks";
    QTest::newRow("commodity") << int(TabCommodities) << "commodity_ore"
                               << "commodities"
                               << "related-bases";
    QTest::newRow("gun") << int(TabGuns) << "mx_pulse_gun_01"
                         << "guns"
                         << "related-bases";
    QTest::newRow("gun modifiers") << int(TabGunModifiers) << "mx_pulse_gun_02"
                                   << "guns"
                                   << "gun-modifiers";
    QTest::newRow("missile") << int(TabMissiles) << "mx_missile_launcher"
                             << "missiles"
                             << "related-bases";
    QTest::newRow("mine") << int(TabMines) << "mx_mine_dropper"
                          << "mines"
                          << "related-bases";
    QTest::newRow("shield") << int(TabShields) << "mx_shield_light"
                            << "shields"
                            << "related-bases";
    QTest::newRow("thruster") << int(TabThrusters) << "mx_thruster_01"
                              << "thrusters"
                              << "related-bases";
    QTest::newRow("ship") << int(TabShips) << "mx_heron"
                          << "ships"
                          << "related-bases";
    QTest::newRow("ship details") << int(TabShipDetails) << "mx_kestrel"
                                  << "ships"
                                  << "ship-details";
    QTest::newRow("power plant") << int(TabPower) << "mx_power_light"
                                 << "power"
                                 << "related-bases";
    QTest::newRow("ship package") << int(TabShipPackage) << "mx_kestrel"
                                  << "ships"
                                  << "ship-package";
}

void ViewTest::selectionFillsTheLowerListAndAsksForTheCards()
{
    QFETCH(int, tab);
    QFETCH(QString, key);
    QFETCH(QString, masterName);
    QFETCH(QString, lowerName);
    SampleView s;
    s.view.selectTab(tab);
    const QByteArray nickname = key.toLatin1();
    const ListId master = kTabs[tab].upper;
    // Bases and factions have maps of their own; the records of the other tabs used here are found
    // among the goods.
    const void* record = master == ListId::Bases      ? base(nickname)
                         : master == ListId::Factions ? faction(nickname)
                                                      : good(nickname);
    QVERIFY(record);
    // Opening a tab can itself send a request, so earlier ones are dropped and the count of 1
    // below belongs to this selection alone.
    s.worker.requests.clear();
    s.select(master, record);

    QCOMPARE(modelTsv(s.model(kTabs[tab].lower)), expectedOutput({"list", lowerName, key}));
    QVERIFY(s.rows(kTabs[tab].lower) > 0);
    QCOMPARE(s.worker.requests.size(), std::size_t(1));
    // The recorded ids are turned into text by the same session's infocard source. The
    // command-line output ends in a line break that the pane's text lacks, hence the added "\n".
    const std::string pane = infocardPaneText(*sampleSession().infocards, s.worker.requests.back());
    QCOMPARE(QString::fromStdString(pane) + "\n", expectedOutput({"infocard", masterName, key}));
}

void ViewTest::baseAsksForItsFiveIds()
{
    SampleView s;
    const auto* haven = static_cast<const BaseRec*>(base("mx02_02_base"));
    s.select(ListId::Bases, haven);
    QCOMPARE(s.worker.requests.size(), std::size_t(1));
    // The request has a fixed order: the base's own card, the id after it, its system, its owner,
    // then a second faction. A slot with nothing to ask for holds 0 rather than being left out, so
    // the size stays five.
    const std::vector<uint32_t> expected = {haven->ids_info, haven->ids_info + 1, haven->system->ids_info,
                                            haven->reputation->ids_info, 0};
    QCOMPARE(s.worker.requests.back(), expected); // its second faction is its owner: asked for once

    // A row of the lower list asks for its good's card, and fills nothing.
    QVERIFY(s.rows(ListId::BaseGoods) > 0);
    // The spy starts after the base has filled this list, so it counts only resets caused by
    // selecting a row in it.
    QSignalSpy resets(&s.model(ListId::BaseGoods), &QAbstractItemModel::modelReset);
    s.view.listView(ListId::BaseGoods).selectRow(1);
    QCOMPARE(s.worker.requests.size(), std::size_t(2));
    // The row's record is a market entry, not a good; the card comes from the good it points to.
    const auto* entry = static_cast<const MarketGoodRec*>(s.model(ListId::BaseGoods).record(1));
    QCOMPARE(s.worker.requests.back(), marketGoodInfocardIds(*entry->good));
    QCOMPARE(resets.count(), 0);
}

void ViewTest::shipWithoutPackageEmptiesRelatedBases()
{
    // The session's store is not a const object, so the record may be written through this cast.
    // It is the very record the view reads.
    auto* heron = static_cast<ShipRec*>(const_cast<void*>(good("mx_heron")));
    SampleView s;
    s.view.selectTab(TabShips);
    s.select(ListId::Ships, heron);
    // Shows that the ship has related bases to begin with, so the 0 below can only come from the
    // missing package.
    QVERIFY(s.rows(ListId::RelatedBases) > 0);

    ShipPackageRec* package = heron->package;
    heron->package = nullptr;
    // Without this the second select would pick the row that is already selected, which is no
    // change of selection.
    s.view.listView(ListId::Ships).clearSelection();
    s.select(ListId::Ships, heron);
    // The package goes back before the checks, because a failed QCOMPARE returns at once and would
    // leave the shared store changed for later tests.
    heron->package = package;
    QCOMPARE(s.rows(ListId::RelatedBases), 0);
    QCOMPARE(s.worker.requests.back(), shipInfocardIds(*heron)); // the cards are still asked for
}

void ViewTest::tabSwitchRefreshesTheSharedLowerList()
{
    SampleView s;
    // Guns -> Gun Modifiers -> Guns: the lower list follows the same gun.
    s.view.selectTab(TabGuns);
    s.select(ListId::Guns, good("mx_pulse_gun_01"));
    // Several tabs share the RelatedBases model, so its text is kept here to be compared once the
    // Guns tab is open again.
    const QString gunBases = modelTsv(s.model(ListId::RelatedBases));
    s.view.selectTab(TabGunModifiers);
    QCOMPARE(s.view.currentTab(), int(TabGunModifiers));
    QCOMPARE(modelTsv(s.model(ListId::GunModifiers)), expectedOutput({"list", "gun-modifiers", "mx_pulse_gun_01"}));
    QVERIFY(s.view.listView(ListId::GunModifiers).isVisible());
    QVERIFY(!s.view.listView(ListId::RelatedBases).isVisible());
    s.view.selectTab(TabGuns);
    QCOMPARE(modelTsv(s.model(ListId::RelatedBases)), gunBases);

    // A tab whose master list has no selection empties the lower list it shares.
    s.view.selectTab(TabMissiles);
    QCOMPARE(s.rows(ListId::RelatedBases), 0);

    // "Bases" keeps its base goods as they are.
    s.view.selectTab(TabBases);
    s.select(ListId::Bases, base("mx01_01_base"));
    const QString goods = modelTsv(s.model(ListId::BaseGoods));
    // Equal text alone would not tell an untouched list from one refilled with the same rows; the
    // count of resets does.
    QSignalSpy resets(&s.model(ListId::BaseGoods), &QAbstractItemModel::modelReset);
    s.view.selectTab(TabFactions);
    s.view.selectTab(TabBases);
    QCOMPARE(resets.count(), 0);
    QCOMPARE(modelTsv(s.model(ListId::BaseGoods)), goods);
}

void ViewTest::gotFocusAsksAgainWithoutRefilling()
{
    SampleView s;
    // A second widget in the same window to take the focus, so that the list can lose it and get
    // it back with its selection unchanged.
    QLineEdit elsewhere(&s.view);
    elsewhere.show();
    // Widgets get keyboard focus only while their window is active.
    s.view.activateWindow();
    s.select(ListId::Bases, base("mx01_02_base"));
    // A copy, not a reference: the next request can make the vector of requests grow and move its
    // elements.
    const auto asked = s.worker.requests.back();
    const std::size_t count = s.worker.requests.size();
    QSignalSpy resets(&s.model(ListId::BaseGoods), &QAbstractItemModel::modelReset);
    elsewhere.setFocus();
    s.view.listView(ListId::Bases).setFocus();
    // Focus events may arrive later through the event loop, so this check keeps processing events
    // until the request comes or the time runs out.
    QTRY_COMPARE(s.worker.requests.size(), count + 1);
    QCOMPARE(s.worker.requests.back(), asked);
    QCOMPARE(resets.count(), 0);
}

void ViewTest::showBlankEmptiesAndRefills()
{
    SampleView s;
    s.view.selectTab(TabGuns);
    s.select(ListId::Guns, good("mx_pulse_turret_01"));
    QVERIFY(s.rows(ListId::RelatedBases) > 0);
    QCOMPARE(s.rows(ListId::Guns), 3);
    // The spy is set after the turret's selection, so it counts only the signals that the toggle
    // sends.
    QSignalSpy html(&s.view, &CZedrinView::infocardHtmlChanged);

    s.view.OnShowBlank(); // off: the turret has no display name
    QVERIFY(!CFLListCtrl::showBlank());
    QCOMPARE(s.rows(ListId::Guns), 2);
    QCOMPARE(s.rows(ListId::RelatedBases), 0);
    QCOMPARE(s.view.listView(ListId::Guns).selectedRow(), -1);
    // The selected turret is among the rows that go, taking the list from 3 to 2, so the pane is
    // emptied, by a single signal with an empty text.
    QCOMPARE(html.count(), 1);
    QCOMPARE(html.front().front().toString(), QString());
    // The program runs here with --hide-blank and must list the same two guns as the view.
    QCOMPARE(modelTsv(s.model(ListId::Guns)), cliOutput({"--hide-blank", "list", "guns"}));

    s.view.OnShowBlank();
    QCOMPARE(s.rows(ListId::Guns), 3);
}

void ViewTest::paneShowsOnlyASelectedRecordsCard()
{
    SampleView s;
    s.view.selectTab(TabGuns);
    s.select(ListId::Guns, good("mx_pulse_gun_01"));
    // The gun did ask for cards, so the empty request after the tab switch is a real change.
    QVERIFY(!s.worker.requests.back().empty());
    QSignalSpy html(&s.view, &CZedrinView::infocardHtmlChanged);

    // A tab whose upper list has no selection: the gun's card goes, and a text on its way with it.
    s.view.selectTab(TabMissiles);
    QCOMPARE(html.count(), 1);
    QCOMPARE(html.back().front().toString(), QString());
    QVERIFY(s.worker.requests.back().empty());

    // A filter that hides the selected row empties the pane and the lower list, also when
    // type-ahead moved the selection there.
    s.view.selectTab(TabGuns);
    s.select(ListId::Guns, good("mx_pulse_gun_01"));
    CFLListView& guns = s.view.listView(ListId::Guns);
    guns.setFocus();
    // The turret has no display name, and typing its bracketed text moves the selection to its
    // row, as the next check confirms.
    QTest::keyClicks(&guns, QStringLiteral("[mx"));
    QCOMPARE(s.model(ListId::Guns).record(guns.selectedRow()), good("mx_pulse_turret_01"));
    QVERIFY(s.rows(ListId::RelatedBases) > 0);
    QSignalSpy hidden(&s.view, &CZedrinView::selectionHidden);
    // Drops the signals sent so far, so the count of 1 below belongs to the filter alone.
    html.clear();
    s.view.filterEdit(ListId::Guns).setText(QStringLiteral("Mk"));
    QCOMPARE(guns.selectedRow(), -1);
    QCOMPARE(html.count(), 1);
    QCOMPARE(html.back().front().toString(), QString());
    QVERIFY(s.worker.requests.back().empty());
    QCOMPARE(s.rows(ListId::RelatedBases), 0);
    QCOMPARE(hidden.count(), 1);

    // A lower row hidden by its filter gives the pane back to the upper record.
    s.view.filterEdit(ListId::Guns).clear();
    s.view.selectTab(TabBases);
    const auto* haven = static_cast<const BaseRec*>(base("mx02_02_base"));
    s.select(ListId::Bases, haven);
    s.view.listView(ListId::BaseGoods).selectRow(0);
    // The good's cards differ from the base's, so the equality after filtering shows that the
    // request went back to the base.
    QVERIFY(s.worker.requests.back() != baseInfocardIds(*haven));
    s.view.filterEdit(ListId::BaseGoods).setText(QStringLiteral("no good holds this"));
    QCOMPARE(s.worker.requests.back(), baseInfocardIds(*haven));
}

// One data row for each master list, tagged with its name so that a failure tells which list it
// was.
void ViewTest::titlesAndFirstCellsFitTheirColumns_data()
{
    QTest::addColumn<ListId>("id");
    for (ListId id : kMasterListIds)
        QTest::newRow(listName(id)) << id;
}

void ViewTest::titlesAndFirstCellsFitTheirColumns()
{
    QFETCH(ListId, id);
    SampleView s;
    s.view.selectTab(tabOf(id));
    CFLListView& view = s.view.listView(id);
    QHeaderView* header = view.horizontalHeader();
    for (int c = 0; c < view.model()->columnCount(); ++c) {
        const QString title = view.model()->headerData(c, Qt::Horizontal).toString();
        QVERIFY2(view.columnWidth(c) >= header->sectionSizeHint(c), qPrintable(title));
        // The tooltip repeats the title, so a title can still be read when the user narrows its
        // column.
        QCOMPARE(view.model()->headerData(c, Qt::Horizontal, Qt::ToolTipRole).toString(), title);
        // Every row is measured in every column, not just the first cells, so one long value
        // further down also fails the test, and the message names its column and text.
        for (int row = 0; row < view.model()->rowCount(); ++row)
            QVERIFY2(view.columnWidth(c) >= view.sizeHintForIndex(view.model()->index(row, c)).width(),
                     qPrintable(title + ": " + view.model()->index(row, c).data().toString()));
    }
}

void ViewTest::hiddenInfocardGivesTheTabsTheFullWidth()
{
    SampleView s;
    QVERIFY(!s.view.pageReady());
    s.view.setPageReady();
    QCOMPARE(s.view.tabControl()->geometry(), QRect(0, 12, 800, 588));
    // QRect's bottom() is the last row of pixels inside the tab, so the space below starts one
    // further down. The value is relative to the tab control, which itself starts 12 down in the
    // view; that is why the infocard area begins at b + 12.
    const int b = s.view.tabBar()->tabRect(0).bottom() + 1;
    QCOMPARE(s.view.infocardArea()->geometry(), QRect(800, b + 12, 200, 600 - b - 12));
    // Lists inside the tab control: the upper half and the lower half, each below its filter field.
    const int top = b + 2;
    // With b = 20, top is 22 and half is (586 - 22) >> 1 = 282. The upper filter and list then
    // fill 22 to 302, a gap of 2 follows, and the lower pair fills 304 to 586, leaving 2 at the
    // bottom of the 588. The height f of a filter field is taken from its list, so it does not
    // move these borders.
    const int half = ((588 - 2) - top) >> 1;
    const int f = s.view.filterEdit(ListId::Bases).sizeHint().height();
    QCOMPARE(s.view.filterEdit(ListId::Bases).geometry(), QRect(2, top, 796, f));
    QCOMPARE(s.view.listView(ListId::Bases).geometry(), QRect(2, top + f, 796, half - 2 - f));
    QCOMPARE(s.view.filterEdit(ListId::BaseGoods).geometry(), QRect(2, top + half, 796, f));
    QCOMPARE(s.view.listView(ListId::BaseGoods).geometry(), QRect(2, top + half + f, 796, 588 - half - top - 2 - f));

    s.view.OnInfocard();
    QVERIFY(!s.view.infocardShown());
    // The worker is told of each toggle once and in order: false on hiding, then true on showing.
    QCOMPARE(s.worker.enabled, std::vector<bool>{false});
    QCOMPARE(s.view.tabControl()->width(), 1000);
    QVERIFY(!s.view.infocardArea()->isVisible());
    QCOMPARE(s.view.infocardArea()->width(), 0);
    s.view.OnInfocard();
    QCOMPARE(s.view.tabControl()->width(), 800);
    QCOMPARE(s.worker.enabled, (std::vector<bool>{false, true}));
}

void ViewTest::everyListModelPassesTheModelTester()
{
    CZedrinView view(sampleSession().store, *sampleSession().names);
    view.resize(1000, 600);
    view.show();
    // Declared after the view, so the testers are destroyed before the models they watch.
    std::vector<std::unique_ptr<QAbstractItemModelTester>> testers;
    for (int i = 0; i < kListCount; ++i)
        testers.push_back(std::make_unique<QAbstractItemModelTester>(
            &view.listModel(static_cast<ListId>(i)), QAbstractItemModelTester::FailureReportingMode::QtTest));
    // Loading comes after the testers are attached, so they also watch the lists being filled.
    // This view has no infocard worker, so the selections below must work without one.
    view.Load();
    // Each tab with its first and last upper rows selected, then every column sorted both ways.
    for (int tab = 0; tab < kTabCount; ++tab) {
        view.selectTab(tab);
        CFLListView& upper = view.listView(kTabs[tab].upper);
        // In a list with a single row both values are 0, and that row is selected twice.
        for (int row : {0, view.listModel(kTabs[tab].upper).rowCount() - 1})
            upper.selectRow(row);
        for (ListId id : {kTabs[tab].upper, kTabs[tab].lower})
            for (int column = 0; column < view.listModel(id).columnCount(); ++column) {
                view.listModel(id).columnClicked(column);
                view.listModel(id).columnClicked(column);
            }
    }
    // The testers are still attached, so emptying the lists has to keep the model rules too.
    view.clearLists();
    for (int i = 0; i < kListCount; ++i)
        QCOMPARE(view.listModel(static_cast<ListId>(i)).rowCount(), 0);
}

void ViewTest::masterListsShowWhatZedrinCliPrints_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("tab");
    // listName serves both as the tag of the data row and as the list's name on the command line.
    for (ListId id : kMasterListIds)
        QTest::newRow(listName(id)) << QString(listName(id)) << tabOf(id);
}

void ViewTest::masterListsShowWhatZedrinCliPrints()
{
    QFETCH(QString, name);
    QFETCH(int, tab);
    SampleView s;
    const QString tsv = modelTsv(s.model(kTabs[tab].upper));
    QCOMPARE(tsv, expectedOutput({"list", name}));
    // The titles alone make one line, so more than one line break means that the list holds at
    // least one record.
    QVERIFY(tsv.count(QLatin1Char('\n')) > 1);
}

// A loadout has no card: the pane says what its figures mean, as zedrin-cli's infocard prints it;
// its lines are those zedrin-cli lists. An NPC ship shows the same lines and opens its ship from
// the Ship cell and its loadout from any other.
void ViewTest::loadoutsAndNpcShipsShowTheirLinesPaneAndLinks()
{
    SampleView s;
    const CGameData& store = sampleSession().store;
    s.view.selectTab(TabLoadouts);
    // Set after the tab is open, so the signals it holds come from the selection. A loadout's text
    // is read from the signal, not from the worker's requests.
    QSignalSpy html(&s.view, &CZedrinView::infocardHtmlChanged);
    const LoadoutRec* heron = store.loadoutMap.get("mx_heron_loadout_miner");
    QVERIFY(heron);
    s.select(ListId::Loadouts, heron);
    QCOMPARE(modelTsv(s.model(ListId::LoadoutItems)), expectedOutput({"list", "loadout-items", "mx_heron_loadout_miner"}));
    QVERIFY(!html.isEmpty());
    const QString pane = html.last().at(0).toString();
    QCOMPARE(pane + "\n", expectedOutput({"infocard", "loadouts", "mx_heron_loadout_miner"}));
    QVERIFY(pane.contains(QStringLiteral("continuous")));

    s.view.selectTab(TabNpcShips);
    const NpcShipRec* trader = store.npcShipMap.get("mx_trader_kestrel_d4");
    QVERIFY(trader);
    s.select(ListId::NpcShips, trader);
    // Both tabs fill the same LoadoutItems model. The expected file goes by the nickname of the
    // trader's loadout, not by that of the NPC ship.
    QCOMPARE(modelTsv(s.model(ListId::LoadoutItems)),
             expectedOutput({"list", "loadout-items", "mx_kestrel_loadout_trader"}));
    CFLListView& npcs = s.view.listView(ListId::NpcShips);
    const int row = npcs.selectedRow();
    QVERIFY(row >= 0);
    // The signal is sent directly in place of a user's action on the row. Its second argument is
    // the column, which decides whether the ship or the loadout opens.
    emit npcs.rowActivated(row, CFLNpcShipLst::Ship);
    QCOMPARE(s.view.currentTab(), int(TabShips));
    // Compares addresses, so the selected row must be the very ship that the NPC record points to,
    // not one that looks the same.
    QCOMPARE(s.model(ListId::Ships).record(s.view.listView(ListId::Ships).selectedRow()),
             static_cast<const void*>(trader->ship));
    s.view.goBack();
    QCOMPARE(s.view.currentTab(), int(TabNpcShips));
    emit npcs.rowActivated(row, CFLNpcShipLst::Level);
    QCOMPARE(s.view.currentTab(), int(TabLoadouts));
    QCOMPARE(s.model(ListId::Loadouts).record(s.view.listView(ListId::Loadouts).selectedRow()),
             static_cast<const void*>(trader->loadout));
    // A loadout line opens its item's tab.
    const int lines = s.rows(ListId::LoadoutItems);
    for (int r = 0; r < lines; ++r) {
        const auto* line = static_cast<const EquipLineRec*>(s.model(ListId::LoadoutItems).record(r));
        // A line may have no item, so the pointer is tested before its kind.
        if (line->item && line->item->kind == KIND_POWER) {
            QVERIFY(s.view.openLinked(ListId::LoadoutItems, r));
            QCOMPARE(s.view.currentTab(), int(TabPower));
            // One power plant is enough. Returning here passes over the QFAIL below, which is
            // reached only when no line has one.
            return;
        }
    }
    QFAIL("the trader's loadout has no power plant");
}
