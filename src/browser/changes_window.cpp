/*
 * Shows the differences between two installs for one chosen list. A refresh empties the table and
 * asks the session for changes; the answer comes back through the changesReady signal, and the
 * rows are taken over only if that list is still the chosen one. The rows live in changes_, the
 * model presents them and the view filters and sorts on top. Opening a row turns it into a
 * record's place for the host, which also supplies the export file and the message boxes.
 */
#include "browser/changes_window.h"

#include "browser/compare_session.h"
#include "browser/filter_edit.h"
#include "browser/list_model.h"
#include "browser/list_view.h"
#include "browser/table_export.h"

#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

CChangesWindow::CChangesWindow(CCompareSession& session, IChangesHost& host, QWidget* parent)
    : QMainWindow(parent, Qt::Window), session_(session), host_(host)
{
    setWindowTitle(QStringLiteral("Changes"));
    changes_.Init();
    model_ = std::make_unique<CListModel>(changes_);

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    auto* top = new QHBoxLayout;
    auto* label = new QLabel(QStringLiteral("&List:"), central);
    chooser_ = new QComboBox(central);
    chooser_->setObjectName(QStringLiteral("changesList"));
    for (const char* name : diffListNames())
        chooser_->addItem(QString::fromLatin1(name));
    // Chosen before the chooser's signal is connected below, so building the window asks the
    // session for nothing; the first request comes from a call to refresh.
    chooser_->setCurrentText(QStringLiteral("guns"));
    label->setBuddy(chooser_);
    heading_ = new QLabel(central);
    // The heading holds folder paths, and plain text keeps Qt from reading characters such as < or
    // & in them as markup.
    heading_->setTextFormat(Qt::PlainText);
    auto* exportButton = new QPushButton(QStringLiteral("&Export..."), central);
    top->addWidget(label);
    top->addWidget(chooser_);
    top->addWidget(heading_, 1);
    top->addWidget(exportButton);
    layout->addLayout(top);

    filter_ = new CFilterEdit(central);
    filter_->setObjectName(QStringLiteral("filter-changes"));
    filter_->setPlaceholderText(QStringLiteral("Filter"));
    // Although central owns the view, the destructor deletes it by hand: model_ is a member and
    // would be destroyed before the base class gets to its child widgets.
    view_ = new CFLListView(*model_, central);
    layout->addWidget(filter_);
    layout->addWidget(view_, 1);
    setCentralWidget(central);
    statusBar();
    resize(1020, 520);

    // A new choice compares again for the install of the last refresh, which is why installDir_ is
    // kept.
    connect(chooser_, &QComboBox::currentTextChanged, this, [this] { refresh(installDir_); });
    connect(filter_, &QLineEdit::textChanged, this, [this](const QString& text) { view_->filter().setText(text); });
    connect(view_, &CFLListView::rowActivated, this, &CChangesWindow::openRow);
    connect(exportButton, &QPushButton::clicked, this, &CChangesWindow::OnExport);
    connect(&session_, &CCompareSession::changesReady, this, &CChangesWindow::showChanges);
}

// The view goes before the model it shows.
CChangesWindow::~CChangesWindow() { delete view_; }

QString CChangesWindow::currentList() const { return chooser_->currentText(); }

QString CChangesWindow::statusText() const { return statusBar()->currentMessage(); }

void CChangesWindow::setStatus(const QString& text) { statusBar()->showMessage(text); }

void CChangesWindow::refresh(const QString& installDir)
{
    installDir_ = installDir;
    heading_->setText(QStringLiteral("What %1 changes against %2")
                          .arg(QDir::toNativeSeparators(installDir_),
                               QDir::toNativeSeparators(QString::fromStdString(session_.folder()))));
    // openRow reads a row together with the list chosen now, so rows of the former list must not
    // outlive a change of choice.
    clear();
    setStatus(QStringLiteral("Comparing the %1...").arg(currentList()));
    session_.requestChanges(currentList().toStdString());
}

void CChangesWindow::clear()
{
    model_->refill([&] { changes_.setChanges({}); });
}

void CChangesWindow::showChanges(const QString& list)
{
    // An answer can be overtaken: after guns and then markets are chosen, the one for guns is
    // ignored here and its changes are not taken.
    if (list != currentList())
        return;
    model_->refill([&] { changes_.setChanges(session_.takeChanges()); });
    setStatus(changes_.rowCount() == 1 ? QStringLiteral("1 change in the %1.").arg(list)
                                       : QStringLiteral("%1 changes in the %2.").arg(changes_.rowCount()).arg(list));
}

bool CChangesWindow::openRow(int row)
{
    // The sign is tested before the cast to an unsigned type; with an empty table every row is
    // refused.
    if (row < 0 || static_cast<std::size_t>(row) >= changes_.rowCount())
        return false;
    const ChangeRow& change = changes_.change(row);
    const QString nickname = QString::fromStdString(change.cells[1]);
    // No place means the record exists only in the other install, so there is nothing to select.
    const std::optional<RecordPlace> place = changePlace(currentList().toStdString(), change);
    if (!place) {
        setStatus(QStringLiteral("%1 was removed: it is not in this install.").arg(nickname));
        return false;
    }
    if (!host_.showRecord(*place)) {
        setStatus(QStringLiteral("%1 is not shown in the main window's list.").arg(nickname));
        return false;
    }
    setStatus(QStringLiteral("%1 is selected in the main window.").arg(nickname));
    return true;
}

void CChangesWindow::OnExport()
{
    // With guns chosen the suggested name is guns-changes.csv.
    const QString path = host_.pickExportFile(currentList() + QStringLiteral("-changes.csv"));
    if (!path.isEmpty())
        exportTo(path);
}

bool CChangesWindow::exportTo(const QString& path)
{
    return exportTable(path, currentList().toStdString(), view_->shownTable(),
                       [this](const QString& text, MessageIcon icon) { host_.showBox(text, icon); });
}
