/*
 * Runs a text search over the view's lists and opens the record behind a chosen result. find()
 * empties the table, notes the text in pending_ and hands it to the worker with the lists; the
 * worker answers later through resultsReady. Only an answer for the text still in pending_ reaches
 * showResults, which fills hits_ and the table in the same order. A row number is therefore an
 * index into hits_, which openResult relies on, so the two must change together.
 */
#include "browser/find_dialog.h"

#include "browser/search_worker.h"
#include "browser/zedrin_view.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <functional>

namespace {

// Enter on a result opens it, as a double click does.
class ResultsTable : public QTableWidget {
public:
    using QTableWidget::QTableWidget;
    // Must be set before the table takes keys, since calling an empty std::function throws.
    std::function<void(int)> open;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && currentRow() >= 0) {
            open(currentRow());
            event->accept();
            return;
        }
        QTableWidget::keyPressEvent(event);
    }
};

} // namespace

CFindDialog::CFindDialog(CSearchWorker& worker, CZedrinView& view, QWidget* parent)
    : QDialog(parent), worker_(worker), view_(view)
{
    setWindowTitle(QStringLiteral("Find Everything"));
    text_ = new QLineEdit(this);
    text_->setPlaceholderText(QStringLiteral("Name, nickname, infocard text, resource id or nickname hash"));
    auto* findButton = new QPushButton(QStringLiteral("&Find"), this);
    // Enter in the field already searches through returnPressed; as an auto-default button this
    // one would be clicked by the same key and search a second time.
    findButton->setAutoDefault(false);
    auto* table = new ResultsTable(0, 5, this);
    table->open = [this](int row) { openResult(row); };
    results_ = table;
    // No hits still gives the column titles. showResults reads one cell for each of the table's 5
    // columns, so every row of searchTable needs at least that many.
    const ListTable titles = searchTable({});
    QStringList headers;
    for (const std::string& title : titles.columns)
        headers.push_back(QString::fromStdString(title));
    results_->setHorizontalHeaderLabels(headers);
    results_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    results_->setSelectionBehavior(QAbstractItemView::SelectRows);
    results_->setSelectionMode(QAbstractItemView::SingleSelection);
    results_->setTabKeyNavigation(false);
    results_->verticalHeader()->hide();
    results_->horizontalHeader()->setStretchLastSection(true);
    status_ = new QLabel(this);
    // The status quotes the typed text, so markup in it has to appear literally.
    status_->setTextFormat(Qt::PlainText);

    auto* row = new QHBoxLayout;
    row->addWidget(text_, 1);
    row->addWidget(findButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(results_, 1);
    layout->addWidget(status_);
    resize(720, 420);

    text_->installEventFilter(this);
    connect(text_, &QLineEdit::returnPressed, this, &CFindDialog::find);
    connect(findButton, &QPushButton::clicked, this, &CFindDialog::find);
    connect(results_, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { openResult(row); });
    // Searches can overlap: after "a" and then "ab", pending_ is "ab" and the late hits for "a"
    // are dropped.
    connect(&worker_, &CSearchWorker::resultsReady, this, [this](const QString& text, const std::vector<SearchHit>& hits) {
        if (text == pending_)
            showResults(hits);
    });
    // Hits name records of the lists they were searched in, so a change of lists drops those
    // shown, and the emptied pending_ turns away those still on their way.
    connect(&view_, &CZedrinView::listsChanged, this, [this] {
        pending_.clear();
        clearResults();
    });
}

bool CFindDialog::eventFilter(QObject* watched, QEvent* event)
{
    // Down from the field goes on to the results, as in a combo box's list.
    if (watched == text_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Down && results_->rowCount() > 0) {
        results_->setFocus(Qt::TabFocusReason);
        if (results_->currentRow() < 0)
            results_->selectRow(0);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

QString CFindDialog::statusText() const { return status_->text(); }

void CFindDialog::clearResults()
{
    hits_.clear();
    results_->setRowCount(0);
    status_->clear();
}

void CFindDialog::find()
{
    clearResults();
    if (text_->text().isEmpty())
        return;
    pending_ = text_->text();
    if (!worker_.ready())
        status_->setText(QStringLiteral("Reading the infocards..."));
    // The lists are fetched from the view for each search, so a search after a reload covers the
    // new ones.
    worker_.search(pending_, view_.lists());
}

void CFindDialog::showResults(const std::vector<SearchHit>& hits)
{
    // Copied first because the status line below still needs the text. Emptying pending_ makes a
    // second answer for the same text be ignored.
    const QString text = pending_;
    pending_ = QString();
    hits_ = hits;
    const ListTable table = searchTable(hits_);
    // The rows have to exist before setItem, which does not add any.
    results_->setRowCount(static_cast<int>(table.rows.size()));
    for (int row = 0; row < results_->rowCount(); ++row)
        for (int column = 0; column < results_->columnCount(); ++column)
            results_->setItem(row, column, new QTableWidgetItem(QString::fromStdString(table.rows[row][column])));
    results_->resizeColumnsToContents();
    status_->setText(hits_.empty() ? QStringLiteral("Nothing holds \"%1\".").arg(text)
                                   : QStringLiteral("%1 found.").arg(hits_.size()));
    if (!hits_.empty())
        results_->selectRow(0);
    emit resultsShown();
}

bool CFindDialog::openResult(int row)
{
    // With 3 hits, rows 0 to 2 go to the view, whose answer is returned; -1 and 3 give false.
    if (row < 0 || static_cast<std::size_t>(row) >= hits_.size())
        return false;
    return view_.openRecord(hits_[row].list, hits_[row].record);
}
