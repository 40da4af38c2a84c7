#pragma once
#include "views/list_ctrl.h"

#include <QObject>

#include <optional>

// What modders use beyond the lists: filter fields, jumps between linked records with Back and
// Forward, a row copied with its titles, Export List, the remembered layout, Find Everything.
class ListToolsTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void filterHidesRowsAndKeepsOrderAndSelection();
    void filterPassesTheItemModelTester();
    void filterFoldsCaseAsQtDoesForEveryCharacter();
    void ctrlFFocusesTheFilterAndEscapeClearsIt();
    void jumpFromABaseGoodAndBack();
    void rowWithoutATargetDoesNotJump();
    void copyRowPutsTitlesAndRowAsTextAndHtml();
    void exportWritesTheShownRows_data();
    void exportWritesTheShownRows();
    void exportRefusesAnUnknownExtension();
    void layoutIsRestoredByASecondWindow();
    void layoutOfChangedColumnsIsIgnored();
    void layoutOfATabNotVisitedIsKept();
    void showSourceOfAGunIsWhatZedrinCliPrints();
    void findEverythingShowsWhatZedrinCliFinds();
    void aNewerSearchReplacesARunningOne();
    void extraColumnsShowWhatZedrinCliPrintsAndAreRemembered();
    void filteredTitleCountAndHistorySurviveExtraColumnsAndReload();

private:
    // Each test starts with blank items shown and leaves the setting as it found it.
    std::optional<CFLListCtrl::ShowBlankScope> showBlank_;
};
