/*
 * Plots two numeric columns of a list view in a dialog and keeps the plot in step with the list.
 * refresh() reads the chosen columns and the shown rows and hands the points to the chart; after a
 * change in the list fillChoosers() runs first, so that the choosers match its columns. Points
 * carry the list's own row numbers, which lets a click select a row and a selection ring a point.
 * Bursts of model signals are gathered into one new plot.
 */
#include "browser/plot_window.h"

#include "browser/list_model.h"
#include "browser/list_view.h"
#include "browser/picture_export.h"
#include "browser/plot_chart.h"
#include "views/list_ctrl.h"

#include <QChartView>
#include <QComboBox>
#include <QCursor>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>

CPlotWindow::CPlotWindow(CFLListView& list, const QString& listTitle, QWidget* parent)
    : QDialog(parent), list_(list), listTitle_(listTitle), chart_(new CPlotChart)
{
    setWindowTitle(QStringLiteral("Plot Columns - %1").arg(listTitle));
    // A public member, so a caller can put in another way to choose the file than this dialog.
    exportPicker = [this](const QString& suggested) {
        return QFileDialog::getSaveFileName(this, QStringLiteral("Export Plot"), suggested,
                                            QStringLiteral("PNG (*.png)"));
    };
    x_ = new QComboBox(this);
    x_->setObjectName(QStringLiteral("plotX"));
    y_ = new QComboBox(this);
    y_->setObjectName(QStringLiteral("plotY"));
    auto* xLabel = new QLabel(QStringLiteral("&X:"), this);
    xLabel->setBuddy(x_);
    auto* yLabel = new QLabel(QStringLiteral("&Y:"), this);
    yLabel->setBuddy(y_);
    auto* exportButton = new QPushButton(QStringLiteral("&Export..."), this);
    // Keeps Enter in a chooser from pressing Export, as push buttons in a dialog are auto-default
    // otherwise.
    exportButton->setAutoDefault(false);
    chartView_ = new QChartView(chart_, this); // owns the chart
    chartView_->setRenderHint(QPainter::Antialiasing);

    auto* top = new QHBoxLayout;
    top->addWidget(xLabel);
    top->addWidget(x_, 1);
    top->addWidget(yLabel);
    top->addWidget(y_, 1);
    top->addWidget(exportButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(chartView_, 1);
    resize(820, 600);

    fillChoosers();
    connect(x_, &QComboBox::currentIndexChanged, this, &CPlotWindow::refresh);
    connect(y_, &QComboBox::currentIndexChanged, this, &CPlotWindow::refresh);
    connect(exportButton, &QPushButton::clicked, this, &CPlotWindow::OnExport);
    connect(chart_, &CPlotChart::pointHovered, this, [](const PlotPoint& point, bool entered) {
        if (entered)
            QToolTip::showText(QCursor::pos(), QString::fromStdString(point.name));
        else
            QToolTip::hideText();
    });
    connect(chart_, &CPlotChart::pointClicked, this, [this](const PlotPoint& point) {
        list_.selectListRow(static_cast<int>(point.row));
    });
    connect(list_.selectionModel(), &QItemSelectionModel::selectionChanged, this, &CPlotWindow::ringSelection);
    // The plot follows what the list shows; several changes at once plot once.
    const auto later = [this] {
        // A filter may remove rows in several ranges, one signal each. The first starts the timer
        // and the rest return here; the timer fires from the event loop, after the model has
        // finished changing.
        if (refreshPending_)
            return;
        refreshPending_ = true;
        QTimer::singleShot(0, this, [this] {
            // Cleared before the work, so that a change during it schedules another plot.
            refreshPending_ = false;
            fillChoosers();
            refresh();
        });
    };
    QAbstractItemModel* shown = &list_.filter();
    connect(shown, &QAbstractItemModel::modelReset, this, later);
    connect(shown, &QAbstractItemModel::rowsInserted, this, later);
    connect(shown, &QAbstractItemModel::rowsRemoved, this, later);
    connect(shown, &QAbstractItemModel::layoutChanged, this, later);
    // Draws the first plot; filling the choosers did not.
    refresh();
}

void CPlotWindow::fillChoosers()
{
    CFLListCtrl& list = list_.listModel().list();
    QStringList titles;
    for (int c = 0; c < list.columnCount(); ++c)
        if (list.isNumericColumn(c))
            titles.push_back(QString::fromStdString(list.columns()[c].title));
    // Both choosers hold the same items, so comparing with x_ is enough. Equal titles leave the
    // choice untouched.
    QStringList before;
    for (int i = 0; i < x_->count(); ++i)
        before.push_back(x_->itemText(i));
    if (titles == before)
        return;
    // Read before clear() below wipes the texts.
    const QString x = x_->currentText();
    const QString y = y_->currentText();
    for (QComboBox* chooser : {x_, y_}) {
        // Half-filled choosers must not plot; the caller refreshes once both are ready.
        const QSignalBlocker quiet(chooser);
        chooser->clear();
        for (int c = 0; c < list.columnCount(); ++c)
            if (list.isNumericColumn(c))
                chooser->addItem(QString::fromStdString(list.columns()[c].title), c);
    }
    const QSignalBlocker quietX(x_);
    const QSignalBlocker quietY(y_);
    // A title that is gone gives -1, which becomes 0, the first numeric column.
    x_->setCurrentIndex(std::max(0, x_->findText(x)));
    // On the first fill y is empty and the second item is taken, so that a column is not plotted
    // against itself. With a single column min(1, 0) falls back to it.
    y_->setCurrentIndex(std::max(0, y.isEmpty() ? std::min(1, y_->count() - 1) : y_->findText(y)));
}

// Looks the columns up by their number in the list. One that is not numeric is in no chooser,
// which leaves that chooser without a choice and the plot without points.
void CPlotWindow::setColumns(int x, int y)
{
    const QSignalBlocker quiet(x_);
    x_->setCurrentIndex(x_->findData(x));
    y_->setCurrentIndex(y_->findData(y));
    refresh();
}

void CPlotWindow::refresh()
{
    // -1 stands for no choice; the chart then gets an empty set, which also clears the old points.
    const int x = x_->currentData().isValid() ? x_->currentData().toInt() : -1;
    const int y = y_->currentData().isValid() ? y_->currentData().toInt() : -1;
    std::vector<std::size_t> rows;
    const int shown = list_.filter().rowCount();
    rows.reserve(static_cast<std::size_t>(shown));
    for (int r = 0; r < shown; ++r)
        rows.push_back(static_cast<std::size_t>(list_.listRow(r)));
    std::vector<PlotPoint> points =
        x < 0 || y < 0 ? std::vector<PlotPoint>() : plotPoints(list_.listModel().list(), rows, x, y);
    chart_->setPoints(std::move(points), x_->currentText(), y_->currentText());
    // The chart rings the row it remembers, but a sort or reload may have changed the selection,
    // so it is read again.
    ringSelection();
    chart_->setTitle(plotTitle(listTitle_, x_->currentText(), y_->currentText()));
    // Sent last, when points, ring and title are all in place.
    emit plotted();
}

void CPlotWindow::ringSelection()
{
    const int row = list_.selectedRow();
    chart_->setSelectedRow(row >= 0 ? std::optional<std::size_t>(static_cast<std::size_t>(row)) : std::nullopt);
}

// A list titled "guns" suggests "guns-plot.png".
void CPlotWindow::OnExport()
{
    const QString path = exportPicker(listTitle_ + QStringLiteral("-plot.png"));
    if (!path.isEmpty())
        exportTo(path);
}

// Writes the chart view alone, at its present size, without the choosers. A refused file type and
// a failed write both end in the message box with the text from error.
bool CPlotWindow::exportTo(const QString& path)
{
    QString error;
    if (exportPicture(*chartView_, chart_->title(), path, error) == ExportResult::Written)
        return true;
    presentBox(error, MessageIcon::Exclamation);
    return false;
}
