/*
 * Tests the infocard worker, the web pane, and the two together in a loaded application. In the
 * worker tests a request goes through CInfoThread to a target, which queues the text back onto the
 * test's thread. The pane tests set a fragment and read the page's division back by script. The
 * tests over real data select rows and compare what arrives with the text of zedrin-cli. Texts and
 * page changes come through the event loop, so results are waited for instead of being read
 * straight after the call.
 */
#include "infocard_test.h"

#include "browser/info_thread.h"
#include "browser/infocard_page.h"
#include "browser/job_runner.h"
#include "browser/list_model.h"
#include "browser/list_view.h"
#include "browser/main_frame.h"
#include "browser/web_infocard_pane.h"
#include "browser/zedrin_app.h"
#include "browser/zedrin_view.h"
#include "model/game_data.h"
#include "platform/memory_registry.h"
#include "sample_session.h"
#include "views/base_list.h"
#include "views/list_sources.h"

#include <QAction>
#include <QEventLoop>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <mutex>

namespace {

// Infocards from a fixed answer per first id; remembers what it was asked.
class RecordingSource : public IInfocardSource {
public:
    std::optional<std::string> loadInfocard(const std::vector<uint32_t>& ids, InfocardStyle style) override
    {
        // The lookup may run on another thread than the test that reads the list, so both sides
        // take the lock.
        std::lock_guard lock(mutex);
        // Recorded before the lookup, so a request that finds no card counts as asked too.
        asked.push_back(ids);
        // An empty list or a leading 0 has no card. {31, 32} gives "card 31"; the second id shows
        // up in asked alone.
        if (ids.empty() || ids.front() == 0)
            return std::nullopt;
        return "card " + std::to_string(ids.front());
    }
    std::vector<std::vector<uint32_t>> askedSoFar()
    {
        // Returns a copy made under the lock, so a test can compare it while lookups go on.
        std::lock_guard lock(mutex);
        return asked;
    }
    std::mutex mutex;
    // One entry per call of loadInfocard, in the order of the calls; guarded by mutex.
    std::vector<std::vector<uint32_t>> asked;
};

// The texts a worker hands over, received on this thread.
struct Texts : QObject {
    CInfoThread::Target target()
    {
        // Whichever thread calls the target, the append runs on this object's thread when its
        // events are processed, so received needs no lock. The text is captured by value because
        // the queued call runs after the target has returned.
        return [this](std::string html) {
            QMetaObject::invokeMethod(
                this, [this, html] { received.push_back(QString::fromStdString(html)); },
                Qt::QueuedConnection);
        };
    }
    QStringList received;
};

// Runs a script in the page and waits for its value.
QVariant evaluate(QWebEngineView& view, const QString& script)
{
    QVariant result;
    QEventLoop loop;
    // runJavaScript returns at once and hands the value over later, so a nested loop has to run
    // until the callback ends it.
    view.page()->runJavaScript(script, [&](const QVariant& value) {
        result = value;
        loop.quit();
    });
    // Ends the wait after ten seconds without an answer. The result is then an invalid QVariant,
    // which callers see as an empty string or 0.
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
    return result;
}

// Gives the markup as the page writes it out, not the string that was set: tags come back in lower
// case, so callers expect <br> where a card has <BR>.
QString division(QWebEngineView& view)
{
    return evaluate(view, QStringLiteral("document.getElementById('infocard').innerHTML")).toString();
}

// A pane shown and connected to its page.
struct Pane {
    Pane()
    {
        pane.resize(400, 300);
        pane.show();
        // The spy has to exist before loadPage(), or a connection made early would be missed.
        QSignalSpy connected(&pane, &CWebInfocardPane::connected);
        pane.loadPage();
        QVERIFY(connected.wait(30000));
    }
    QWebEngineView& view() { return *pane.webView(); }
    CWebInfocardPane pane;
};

} // namespace

// Qt Test calls this before each test function and skips the function when the check fails, so no
// test runs on a sample that is not loaded.
void InfocardTest::init() { QVERIFY(sampleSession().loaded); }

// Requests made while the worker is disabled replace one another without being looked up. Of {11,
// 12}, {21} and {31, 32} just the last reaches the source once the worker is enabled.
void InfocardTest::hiddenPaneShowsOnlyTheLatestRequest()
{
    RecordingSource source;
    std::shared_mutex gate;
    Texts texts;
    CJobRunner jobs;
    CInfoThread worker(source, gate, jobs);
    worker.SetTarget(texts.target(), false); // the pane hidden
    worker.RequestInfocards({11, 12});
    worker.RequestInfocards({21});
    worker.RequestInfocards({31, 32});
    // Gives a lookup that should not happen time to show itself before the list is checked.
    QTest::qWait(100);
    QVERIFY(source.askedSoFar().empty());

    worker.SetEnabled(true);
    QTRY_COMPARE(texts.received, QStringList{"card 31"});
    // QTRY_COMPARE stops at the first match, so the list is compared again after a pause to catch
    // a card that comes late.
    QTest::qWait(100);
    QCOMPARE(texts.received, QStringList{"card 31"});
    QCOMPARE(source.askedSoFar(), (std::vector<std::vector<uint32_t>>{{31, 32}}));

    // An id without a card.
    worker.RequestInfocards({0});
    // The source answers nullopt for 0 and the worker sends a text of its own, so the target still
    // hears of the request.
    QTRY_COMPARE(texts.received.size(), 2);
    QCOMPARE(texts.received.back(), QStringLiteral("\n\nInfocard not found :("));
}

// Two things hold a card back: there is no target yet, or a load holds the gate. In both cases the
// request is kept and answered later without being made again.
void InfocardTest::requestsWaitForTheTargetAndForARunningLoad()
{
    RecordingSource source;
    std::shared_mutex gate;
    Texts texts;
    CJobRunner jobs;
    CInfoThread worker(source, gate, jobs);
    // Enabled but without a target: enabling alone must not lose or answer the request.
    worker.SetEnabled(true);
    worker.RequestInfocards({41});
    QTest::qWait(100);
    QVERIFY(texts.received.isEmpty());
    worker.SetTarget(texts.target(), true); // the page is there: the pending card is shown
    QTRY_COMPARE(texts.received, QStringList{"card 41"});

    std::unique_lock load(gate); // a load runs: the libraries may change under the worker
    worker.RequestInfocards({51});
    QTest::qWait(100);
    // Still just "card 41": the request for 51 waits for the gate.
    QCOMPARE(texts.received.size(), 1);
    load.unlock();
    QTRY_COMPARE(texts.received.back(), QStringLiteral("card 51"));
}

// Selects each row of each master list in turn and holds the pane's text against zedrin-cli for
// the same record. No web page takes part: a card comes through the worker's target, a loadout's
// text through the view's signal.
void InfocardTest::paneTextEqualsZedrinCliForEverySelection()
{
    CZedrinView view(sampleSession().store, *sampleSession().names);
    std::shared_mutex gate;
    CJobRunner jobs;
    CInfoThread worker(*sampleSession().infocards, gate, jobs);
    view.setInfocardWorker(&worker);
    Texts texts;
    worker.SetTarget(texts.target(), true);
    view.resize(1000, 600);
    view.show();
    view.Load();
    int shown = 0;
    for (ListId id : kMasterListIds) {
        const char* name = listName(id);
        view.selectTab(tabOf(id));
        CListModel& model = view.listModel(id);
        for (int row = 0; row < model.rowCount(); ++row) {
            // A loadout has no card: the view shows its own text, without the worker.
            const bool ownText = model.list().rowPaneText(static_cast<std::size_t>(row)).has_value();
            QSignalSpy html(&view, &CZedrinView::infocardHtmlChanged);
            // Counted before the selection, so that an equal text left by an earlier row cannot
            // pass for this row's card.
            const int before = texts.received.size();
            view.listView(id).selectRow(row);
            QString pane;
            if (ownText) {
                // The view's own text is sent while the row is being selected, so it is there
                // without a wait.
                QVERIFY(!html.isEmpty());
                pane = html.last().at(0).toString();
            } else {
                // The next row is selected after this card has come; a newer request would replace
                // one still pending, and its text would be missed.
                QTRY_COMPARE(texts.received.size(), before + 1);
                pane = texts.received.back();
            }
            // The key: the record's nickname, as the list shows it (a loadout's is its first column).
            QString key = id == ListId::Loadouts ? model.index(row, 0).data().toString() : QString();
            // The last column with "Nickname" in its title gives the key. Titles that start with
            // "System" are passed over, since they name the system and not the record.
            for (int c = 0; c < model.columnCount(); ++c)
                if (model.headerData(c, Qt::Horizontal).toString().contains(QStringLiteral("Nickname")) &&
                    !model.headerData(c, Qt::Horizontal).toString().startsWith(QStringLiteral("System")))
                    key = model.index(row, c).data().toString();
            QVERIFY2(!key.isEmpty(), name);
            // zedrin-cli ends the card with a line feed that the pane's text does not have.
            QCOMPARE(pane + "\n", cliOutput({"infocard", name, key}));
            ++shown;
        }
    }
    // Without this, empty lists would pass, as the loops would compare nothing.
    QVERIFY(shown > 20);
}

// The first half checks the page's bytes, the second what the engine makes of them once loaded:
// the title, the bold heading, and a division that starts empty.
void InfocardTest::pageIsTheFixedTemplate()
{
    QCOMPARE(kInfocardPageText.size(), std::size_t(314));
    QCOMPARE(sizeof kInfocardPage, std::size_t(315)); // with its terminating zero
    const QString page = QString::fromLatin1(kInfocardPageText.data(), 314);
    // As many CR LF pairs as line feeds means that no line ends with a bare line feed.
    QCOMPARE(page.count(QStringLiteral("\r\n")), page.count(QLatin1Char('\n')));
    QVERIFY(page.startsWith(QStringLiteral("<TITLE>Infocard Page</TITLE>\r\n")));
    QVERIFY(page.contains(QStringLiteral("charset=UTF-8")));
    QVERIFY(page.contains(QStringLiteral("<TABLE id=\"main\" width=\"100%\" border=\"0\">")));
    QCOMPARE(page.count(QStringLiteral("<TR id=\"0\">")), 2);

    Pane p;
    QCOMPARE(evaluate(p.view(), "document.title").toString(), QStringLiteral("Infocard Page"));
    QCOMPARE(evaluate(p.view(), "document.querySelector('#main b').textContent").toString(), QStringLiteral("infocard"));
    QCOMPARE(division(p.view()), QString());
}

// A row holds the fragment given to the pane and the markup the page should give back. The two
// differ where parsing changes the fragment.
void InfocardTest::fragmentArrivesUnchanged_data()
{
    QTest::addColumn<QString>("fragment");
    QTest::addColumn<QString>("shown");
    // Characters that would end or change a script's string if the fragment were pasted into code:
    // both quotes, a backslash, a backtick, ${x} and the line separator U+2028. None of them is
    // escaped in innerHTML, so the text comes back as it was.
    const QString plain = QStringLiteral("\"double\" 'single' back\\slash `tick` ${x} \u2028 Rügen Станция 星");
    QTest::newRow("quotes, backslashes, non-ASCII") << plain << plain;
    QTest::newRow("markup") << QStringLiteral("<center>Title<br></center>Body &amp; more<br>")
                            << QStringLiteral("<center>Title<br></center>Body &amp; more<br>");
    // A stray end tag is markup the page drops; the text around it arrives.
    QTest::newRow("script end tag") << QStringLiteral("a</script>b\"c\\d") << QStringLiteral("ab\"c\\d");
    // The element stays in the division, but its code must not run. If it did, the title would
    // become "ran".
    QTest::newRow("script element is not run") << QStringLiteral("<script>document.title='ran'</script>x")
                                               << QStringLiteral("<script>document.title='ran'</script>x");
}

void InfocardTest::fragmentArrivesUnchanged()
{
    QFETCH(QString, fragment);
    QFETCH(QString, shown);
    Pane p;
    p.pane.setInfocardHtml(fragment);
    QTRY_COMPARE(division(p.view()), shown);
    // Checked after the fragment has arrived, so a script in it would have had its chance to
    // change the title.
    QCOMPARE(evaluate(p.view(), "document.title").toString(), QStringLiteral("Infocard Page"));
}

void InfocardTest::newCardStartsAtTheTop()
{
    Pane p;
    // 300 lines are far taller than the pane's 300 pixels, so there is something to scroll.
    const QString longCard = QStringLiteral("line<BR>").repeated(300);
    p.pane.setInfocardHtml(longCard);
    // The card's only capitals are in its BR tags, so lowering the whole string gives the page's
    // own spelling.
    QTRY_COMPARE(division(p.view()), longCard.toLower());
    evaluate(p.view(), "window.scrollTo(0, 2000)");
    // The page must really have scrolled, or the 0 at the end would prove nothing.
    QTRY_VERIFY(evaluate(p.view(), "window.scrollY").toDouble() > 0);
    // The prefix tells the second card from the first. It is as long as the first, so the position
    // cannot fall back to 0 merely because the page became short.
    p.pane.setInfocardHtml(QStringLiteral("next ") + longCard);
    QTRY_VERIFY(division(p.view()).startsWith(QStringLiteral("next")));
    QCOMPARE(evaluate(p.view(), "window.scrollY").toDouble(), 0.0);
}

void InfocardTest::backspaceAndF5LeaveThePage()
{
    Pane p;
    p.pane.setInfocardHtml(QStringLiteral("kept"));
    QTRY_COMPARE(division(p.view()), QStringLiteral("kept"));
    // Collects the keys that reach the page's document, for comparison with those sent to the
    // widget.
    evaluate(p.view(), "window.keys = []; document.addEventListener('keydown', function (e) { keys.push(e.key); });");
    // Made after the page has loaded, so it counts just a reload or a move to another page.
    QSignalSpy loads(p.pane.webView(), &QWebEngineView::loadStarted);
    // The web view hands its focus to an inner widget when it has one, and key events have to be
    // sent there to reach the page.
    QWidget* target = p.view().focusProxy() ? p.view().focusProxy() : &p.view();
    target->setFocus();
    // A goes last: keys arrive in order, so once "a" is seen, F5 and Backspace would have been
    // listed before it.
    for (Qt::Key key : {Qt::Key_F5, Qt::Key_Backspace, Qt::Key_A})
        QTest::keyClick(target, key);
    // The page sees the other keys, never these two.
    QTRY_COMPARE(evaluate(p.view(), "keys.join(',')").toString(), QStringLiteral("a"));
    QCOMPARE(loads.count(), 0);
    QCOMPARE(division(p.view()), QStringLiteral("kept"));
}

void InfocardTest::ccAnswersWibbleToAction1Only()
{
    Pane p;
    auto call = [&](const char* argument) {
        // cc gives a promise, so the answer is left in window.answer and fetched later. String()
        // turns null into "null", which can be told from no answer yet.
        evaluate(p.view(), QStringLiteral("window.external.cc(%1).then(function (v) { window.answer = String(v); })")
                               .arg(QString::fromLatin1(argument)));
        QString answer;
        // Asks up to 100 times with 20 ms between. If nothing comes the result is empty and the
        // caller's comparison fails.
        for (int i = 0; i < 100 && answer.isEmpty(); ++i) {
            QTest::qWait(20);
            answer = evaluate(p.view(), "window.answer === undefined ? '' : window.answer").toString();
        }
        // Otherwise the next call would read this answer before its own had come.
        evaluate(p.view(), "delete window.answer");
        return answer;
    };
    QCOMPARE(call("'action1'"), QStringLiteral("Wibble"));
    QCOMPARE(call("'x'"), QStringLiteral("null"));
    // Without inner quotes the argument is a number in the script, not a string.
    QCOMPARE(call("42"), QStringLiteral("null"));
}

void InfocardTest::outsideRequestIsRefused()
{
    // A real listener on a free local port: a request that got past the pane would show up as a
    // connection.
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost));
    Pane p;
    QSignalSpy refused(&p.pane, &CWebInfocardPane::requestRefused);
    const QString url = QStringLiteral("http://127.0.0.1:%1/spy.png").arg(server.serverPort());
    p.pane.setInfocardHtml(QStringLiteral("<img src=\"%1\">").arg(url));
    QVERIFY(refused.wait(10000));
    QCOMPARE(refused.front().front().toUrl(), QUrl(url));
    // The signal alone would not show that nothing was sent, so the server waits a little and must
    // see no connection.
    QVERIFY(!server.waitForNewConnection(300));
}

namespace {

// The sample in the browser with its web pane, loaded and connected.
void startWithPane(CZedrinApp& app)
{
    app.InitInstance(sampleInstall().toStdString(), false);
    // Set once InitInstance has made the view and before the event loop runs, so the pane is made
    // by this function.
    app.mainView->createInfocardPane = [](QWidget* parent, QString&) { return new CWebInfocardPane(parent); };
    // Swallows message boxes, which would otherwise wait for somebody to close them.
    app.frame()->presentBox = [](const QString&, MessageIcon) {};
    app.frame()->resize(1200, 700);
    app.frame()->show();
    QSignalSpy connected(app.mainView, &CZedrinView::pageConnected);
    QTRY_VERIFY_WITH_TIMEOUT(!app.doc().loading(), 30000);
    QVERIFY(connected.wait(30000));
    QVERIFY(app.mainView->pageReady());
    QVERIFY(app.frame()->action(Command::Infocard)->isEnabled());
}

} // namespace

void InfocardTest::baseSelectionShowsItsCardsInThePage()
{
    CZedrinApp app([] { return std::unique_ptr<platform::IRegistry>(); }, std::string());
    startWithPane(app);
    // A failed check in startWithPane returns from that function alone, so the test has to stop
    // here itself.
    if (QTest::currentTestFailed())
        return;
    CZedrinView& view = *app.mainView;

    // Cinder Rock: its two cards, its system's, its owner's and its second faction's.
    CListModel& bases = view.listModel(ListId::Bases);
    // The row depends on the list's sort order, so it is found by nickname; -1 means not found.
    int cinder = -1;
    for (int row = 0; row < bases.rowCount(); ++row)
        if (bases.index(row, CFLBaseLst::Nickname).data().toString() == QStringLiteral("mx02_01_base"))
            cinder = row;
    QVERIFY(cinder >= 0);
    view.listView(ListId::Bases).selectRow(cinder);
    // Two differences from the page are evened out: the line feed that ends the output and the
    // upper-case BR.
    QString expected = expectedOutput({"infocard", "bases", "mx02_01_base"}).chopped(1);
    expected.replace(QStringLiteral("<BR>"), QStringLiteral("<br>"));
    // The cast holds because startWithPane made the pane as a CWebInfocardPane.
    QWebEngineView& web = *static_cast<CWebInfocardPane*>(view.infocardPane()->widget())->webView();
    QTRY_COMPARE_WITH_TIMEOUT(division(web), expected, 10000);
    // Makes sure the expected text itself holds the second faction's card, and holds it once.
    QCOMPARE(expected.count(QStringLiteral("The Meridian Traders run the freight")), 1);

    // Meridian Station's second faction is its owner: the owner's card once.
    for (int row = 0; row < bases.rowCount(); ++row)
        if (bases.index(row, CFLBaseLst::Nickname).data().toString() == QStringLiteral("mx01_01_base"))
            view.listView(ListId::Bases).selectRow(row);
    QString station = expectedOutput({"infocard", "bases", "mx01_01_base"}).chopped(1);
    station.replace(QStringLiteral("<BR>"), QStringLiteral("<br>"));
    QTRY_COMPARE_WITH_TIMEOUT(division(web), station, 10000);
}

// Follows one ship's card through the Game Formatting command: the specified text, the formatted
// one, then the specified one again, without selecting the row anew.
void InfocardTest::gameFormattingShowsBoldItalicAndCentredText()
{
    CZedrinApp app([] { return std::unique_ptr<platform::IRegistry>(); }, std::string());
    startWithPane(app);
    if (QTest::currentTestFailed())
        return;
    CZedrinView& view = *app.mainView;
    QWebEngineView& web = *static_cast<CWebInfocardPane*>(view.infocardPane()->widget())->webView();
    view.selectTab(TabShips);
    // Rows are matched by the record's address, so the ship is looked up in this application's
    // store and not in the shared sample's.
    CListModel& ships = view.listModel(ListId::Ships);
    for (int row = 0; row < ships.rowCount(); ++row)
        if (ships.record(row) == good("mx_kestrel", app.doc().store()))
            view.listView(ListId::Ships).selectRow(row);
    QString specified = expectedOutput({"infocard", "ships", "mx_kestrel"}).chopped(1);
    specified.replace(QStringLiteral("<BR>"), QStringLiteral("<br>"));
    QTRY_COMPARE_WITH_TIMEOUT(division(web), specified, 10000);

    // On: the card shown is made again, as zedrin-cli --game-formatting writes it.
    QAction* game = app.frame()->action(Command::GameFormatting);
    QVERIFY(!game->isChecked());
    game->trigger();
    QVERIFY(game->isChecked());
    // No BR is replaced here: the formatted card has to match the page's markup as it stands.
    const QString formatted = cliOutput({"--game-formatting", "infocard", "ships", "mx_kestrel"}).chopped(1);
    QTRY_COMPARE_WITH_TIMEOUT(division(web), formatted, 10000);
    // The computed style of the first element of a kind whose text is text.
    auto style = [&](const char* element, const QString& text, const char* property) {
        // Gives an empty string when no element has exactly that text, so a missing element fails
        // the comparison. The text is put between single quotes and must not contain one.
        const QString script = QStringLiteral("(function () { for (const e of document.querySelectorAll('#infocard %1'))"
                                              " if (e.textContent === '%2') return getComputedStyle(e)['%3']; return ''; })()")
                                   .arg(QLatin1String(element), text, QLatin1String(property));
        return evaluate(web, script).toString();
    };
    // Computed weights are numbers: 700 is bold.
    QCOMPARE(style("span", QStringLiteral("Kestrel"), "fontWeight"), QStringLiteral("700"));
    QCOMPARE(style("div", QStringLiteral("Kestrel"), "textAlign"), QStringLiteral("center"));
    QCOMPARE(style("span", QStringLiteral("Meridian Guard"), "fontStyle"), QStringLiteral("italic"));
    // "start" is the default alignment, so this line is not centred as the title is.
    QCOMPARE(style("div", QStringLiteral("Class: Heavy fighter"), "textAlign"), QStringLiteral("start"));

    // Off: the specified conversion, unchanged.
    game->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(division(web), specified, 10000);
}
