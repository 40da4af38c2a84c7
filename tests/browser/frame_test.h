#pragma once
#include "views/list_ctrl.h"

#include <QObject>

#include <optional>

// The application and its window: the load thread and its texts, the commands' states, Tab
// cycling, closing during a load, the Location dialog, and the program's unattended run.
class FrameTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void startLoadsTheStoredFolderAndFillsTheLists();
    void failedLoadShowsItsBoxesAndStillFillsTheLists();
    void showBlankDuringALoadWaitsForItsFill();
    void missingLibraryBoxComesAfterTheListsAreFilled();
    void missingPaneModuleIsSaidAndTheListsStay();
    void textPaneShowsTheSelectedCardAndLoadsNothing();
    void closeIsIgnoredWhileLoading();
    void endingWhileTheLoadWaitsForABoxDoesNotHang();
    void tabCyclesTheFirstElevenTabs();
    void ctrlTabReachesEveryTabAndF6EveryArea();
    void acceleratorsAreUniqueInEachMenu();
    void longWorkShowsAProgressBarAndTheWindowAnswers();
    void tradeRoutesTabShowsWhatZedrinCliPrints();
    void routesOpenByKeysAndTheirBarByKeyboard();
    void menusHaveTheirTextsAndPrompts();
    void locationDialogRules();
    void exitAfterLoadReportsTheLoad();

private:
    // Each test starts with blank items shown and leaves the setting as it found it.
    std::optional<CFLListCtrl::ShowBlankScope> showBlank_;
};
