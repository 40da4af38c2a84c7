#pragma once
#include "views/list_ctrl.h"

#include <QObject>

#include <optional>

// The view: which lower list and which infocards follow a selection, tab switches, focus, the
// show-blank and infocard toggles, the layout, and the lists against zedrin-cli.
class ViewTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void selectionFillsTheLowerListAndAsksForTheCards_data();
    void selectionFillsTheLowerListAndAsksForTheCards();
    void baseAsksForItsFiveIds();
    void shipWithoutPackageEmptiesRelatedBases();
    void tabSwitchRefreshesTheSharedLowerList();
    void gotFocusAsksAgainWithoutRefilling();
    void showBlankEmptiesAndRefills();
    void paneShowsOnlyASelectedRecordsCard();
    void titlesAndFirstCellsFitTheirColumns_data();
    void titlesAndFirstCellsFitTheirColumns();
    void hiddenInfocardGivesTheTabsTheFullWidth();
    void everyListModelPassesTheModelTester();
    void masterListsShowWhatZedrinCliPrints_data();
    void masterListsShowWhatZedrinCliPrints();
    void loadoutsAndNpcShipsShowTheirLinesPaneAndLinks();

private:
    // Each test starts with blank items shown and leaves the setting as it found it.
    std::optional<CFLListCtrl::ShowBlankScope> showBlank_;
};
