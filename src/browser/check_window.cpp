/*
 * Runs a check of an install as a job and lists the problems it finds. A refresh sets the heading
 * and submits the job; its result comes back to showRows, which fills rows_ through the model,
 * counts errors and warnings for the title and status, and emits checked. Opening a row passes the
 * problem's file and line to the host, which also picks the export file and shows message boxes.
 */
#include "browser/check_window.h"

#include "browser/filter_edit.h"
#include "browser/job_runner.h"
#include "browser/list_model.h"
#include "browser/list_view.h"
#include "browser/table_export.h"
#include "checks/install_check.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace {

QString counted(std::size_t count, const char* one)
{
    // Adds a plain s for every count but one: 0 errors, 1 error, 2 errors.
    return QStringLiteral("%1 %2%3").arg(count).arg(QString::fromLatin1(one), count == 1 ? QString() : QStringLiteral("s"));
}

} // namespace

CCheckWindow::CCheckWindow(CJobRunner& jobs, ICheckHost& host, QWidget* parent)
    : QMainWindow(parent, Qt::Window), jobs_(jobs), host_(host)
{
    setWindowTitle(QStringLiteral("Check Install"));
    rows_.Init();
    model_ = std::make_unique<CListModel>(rows_);

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    auto* top = new QHBoxLayout;
    heading_ = new QLabel(central);
    heading_->setTextFormat(Qt::PlainText);
    auto* exportButton = new QPushButton(QStringLiteral("&Export..."), central);
    top->addWidget(heading_, 1);
    top->addWidget(exportButton);
    layout->addLayout(top);

    filter_ = new CFilterEdit(central);
    filter_->setObjectName(QStringLiteral("filter-check"));
    filter_->setPlaceholderText(QStringLiteral("Filter"));
    // The destructor deletes this view itself, because model_ would otherwise be gone before the
    // base class deletes central and its children.
    view_ = new CFLListView(*model_, central);
    layout->addWidget(filter_);
    layout->addWidget(view_, 1);
    setCentralWidget(central);
    statusBar();
    resize(1100, 560);

    connect(filter_, &QLineEdit::textChanged, this, [this](const QString& text) { view_->filter().setText(text); });
    connect(view_, &CFLListView::rowActivated, this, &CCheckWindow::openRow);
    connect(exportButton, &QPushButton::clicked, this, &CCheckWindow::OnExport);
}

// The view goes before the model it shows.
CCheckWindow::~CCheckWindow() { delete view_; }

QString CCheckWindow::statusText() const { return statusBar()->currentMessage(); }

void CCheckWindow::setStatus(const QString& text) { statusBar()->showMessage(text); }

void CCheckWindow::refresh(const QString& installDir)
{
    installDir_ = installDir;
    heading_->setText(QStringLiteral("Every reference between the files of %1").arg(QDir::toNativeSeparators(installDir)));
    setWindowTitle(QStringLiteral("Check Install (checking...)"));
    setStatus(QStringLiteral("Checking the install..."));
    // The window can be closed and deleted while the job is under way; the guarded pointer then
    // turns null and the result is dropped.
    QPointer<CCheckWindow> window = this;
    // Rows of an earlier check stay listed, and can still be opened, until showRows replaces them.
    jobs_.submit<std::vector<CheckRow>>(
        JobKind::Check,
        [install = installDir.toStdString()](const CJobRunner::Token& token) {
            // The job works on its own copy of the path and touches no member of the window; the
            // token's flag goes along into the check.
            return checkInstall(install, nullptr, token.flag());
        },
        [window](std::vector<CheckRow> rows) {
            if (window)
                window->showRows(std::move(rows));
        });
}

void CCheckWindow::showRows(std::vector<CheckRow> rows)
{
    model_->refill([&] { rows_.setRows(std::move(rows)); });
    // Counted after the refill, since errors and warnings are asked of rows_ and must describe the
    // new rows. Two errors and one warning give "2 errors, 1 warning".
    const QString counts = counted(rows_.errors(), "error") + QStringLiteral(", ") + counted(rows_.warnings(), "warning");
    setWindowTitle(QStringLiteral("Check Install: %1").arg(counts));
    setStatus(rows_.rowCount() == 0 ? QStringLiteral("No problem found.") : counts + QStringLiteral("."));
    // Emitted last, so that a listener finds the rows, title and status already in place.
    emit checked();
}

bool CCheckWindow::openRow(int row)
{
    // Guards the unchecked use of the row below; a negative row is refused before the cast could
    // make it a huge number.
    if (row < 0 || static_cast<std::size_t>(row) >= rows_.rowCount())
        return false;
    const CheckRow& problem = rows_.row(static_cast<std::size_t>(row));
    host_.showSourceAt(QString::fromStdString(problem.path), static_cast<int>(problem.line));
    return true;
}

void CCheckWindow::OnExport()
{
    const QString path = host_.pickExportFile(QStringLiteral("check.csv"));
    if (!path.isEmpty())
        exportTo(path);
}

bool CCheckWindow::exportTo(const QString& path)
{
    return exportTable(path, "check", view_->shownTable(),
                       [this](const QString& text, MessageIcon icon) { host_.showBox(text, icon); });
}
