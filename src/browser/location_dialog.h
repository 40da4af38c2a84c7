#pragma once
#include <QDialog>

#include <functional>
#include <optional>

class QLineEdit;

// Picks a folder, starting at initial; nothing when the user cancels.
using FolderPicker = std::function<std::optional<QString>(QWidget* owner, const QString& initial)>;

// The platform's folder picker, titled "Please select the folder where Freelancer mod files are located:".
std::optional<QString> BrowseForFolder(QWidget* owner, const QString& initial);

// "Freelancer Location": the install folder, read-only, and a "..." button that picks another.
class CLocationDlg : public QDialog {
    Q_OBJECT
public:
    CLocationDlg(QWidget* parent, const QString& folder, FolderPicker picker = BrowseForFolder);

    QString folder() const { return folder_; }
    // Whether a folder other than the first one was picked.
    bool folderChanged() const { return folderChanged_; }

    // The "..." button.
    void OnBrowse();

private:
    FolderPicker picker_;
    QString folder_;
    bool folderChanged_ = false;
    QLineEdit* edit_;
};
