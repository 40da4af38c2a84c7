/*
 * Asks for the install folder in a modal-style form: a read-only field shows the folder and a
 * button runs the picker given to the constructor, BrowseForFolder by default. OnBrowse stores a
 * pick at once, before OK or Cancel, so a caller has to look at the dialog's result before using
 * folder() and folderChanged().
 */
#include "browser/location_dialog.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

std::optional<QString> BrowseForFolder(QWidget* owner, const QString& initial)
{
    const QString chosen = QFileDialog::getExistingDirectory(
        owner, QStringLiteral("Please select the folder where Freelancer mod files are located:"), initial);
    // Qt returns an empty string when the user cancels; it becomes nullopt so that callers never
    // take it for a folder.
    if (chosen.isEmpty())
        return std::nullopt;
    return chosen;
}

CLocationDlg::CLocationDlg(QWidget* parent, const QString& folder, FolderPicker picker)
    : QDialog(parent), picker_(std::move(picker)), folder_(folder), edit_(new QLineEdit(folder, this))
{
    setWindowTitle(QStringLiteral("Freelancer Location"));
    edit_->setReadOnly(true);
    // Wide enough for about 50 characters in the current font.
    edit_->setMinimumWidth(edit_->fontMetrics().horizontalAdvance(QLatin1Char('x')) * 50);
    auto* browse = new QPushButton(QStringLiteral("..."), this);
    browse->setFixedWidth(browse->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 20);
    connect(browse, &QPushButton::clicked, this, &CLocationDlg::OnBrowse);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* row = new QHBoxLayout;
    row->addWidget(edit_, 1);
    row->addWidget(browse);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Please specify Freelancer install directory:"), this));
    layout->addLayout(row);
    layout->addWidget(buttons);
}

void CLocationDlg::OnBrowse()
{
    // The picker starts at the last pick, not at the folder the dialog opened with.
    const std::optional<QString> chosen = picker_(this, folder_);
    // The same folder again is no change: OK then starts no load.
    if (!chosen || *chosen == folder_)
        return;
    folder_ = *chosen;
    // The flag is never cleared: picking B and then the first folder A again ends with A shown and
    // the flag still true.
    folderChanged_ = true;
    edit_->setText(folder_);
}
