#pragma once
#include <QObject>

// The infocard worker and the pane: only the latest request is shown, texts wait for the page and
// for a running load; the page's bytes, the fragment as data, the keys, the bridge, refused
// requests, and the pane's text against zedrin-cli.
class InfocardTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void hiddenPaneShowsOnlyTheLatestRequest();
    void requestsWaitForTheTargetAndForARunningLoad();
    void paneTextEqualsZedrinCliForEverySelection();
    void pageIsTheFixedTemplate();
    void fragmentArrivesUnchanged_data();
    void fragmentArrivesUnchanged();
    void newCardStartsAtTheTop();
    void backspaceAndF5LeaveThePage();
    void ccAnswersWibbleToAction1Only();
    void outsideRequestIsRefused();
    void baseSelectionShowsItsCardsInThePage();
    void gameFormattingShowsBoldItalicAndCentredText();
};
