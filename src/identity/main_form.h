#pragma once
#include "identity/key_manager.h"
#include "identity/korvane_ui.h"

#include <QRect>
#include <QWidget>

#include <vector>

class LinkLabel;
class QFileDialog;
class QLineEdit;
class QListWidget;
class QPushButton;

// The program's one window: the key name, the list of key files, the buttons and two links.
// The work itself is KeyManager's; the form shows its questions and messages.
class TMainForm : public QWidget, public korvane::IKorvaneUi {
    Q_OBJECT
public:
    TMainForm(korvane::IRegistry& registry, std::filesystem::path programFolder, QWidget* parent = nullptr);

    void showMessage(const std::string& text) override;
    bool askYesNo(const std::string& text) override;
    bool askOkCancel(const std::string& text) override;
    void showError(const std::string& text) override;
    void showWarning(const std::string& text) override;
    std::filesystem::path chooseGenerator() override;
    void refreshList() override;

private slots:
    void FileListBoxClick();
    void VButton1Click();
    void VButton2Click();
    void VButton3Click();
    void VButton4Click();
    void Button1Click();
    void Button2Click();
    void Label1Click();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QPushButton* addButton(const char* name, const char* caption, int y, void (TMainForm::*handler)());
    LinkLabel* addLink(const char* name, const char* address, QRect place);
    // The full path of the file selected in the list; empty when none is (an item that only
    // has the focus frame is not chosen).
    std::filesystem::path selectedFile() const;

    QLineEdit* Edit;
    QListWidget* FileListBox;
    LinkLabel* Label1;
    LinkLabel* Label2;
    QFileDialog* OpenDialog;
    // The real names of the list's items, row by row; the items show them decoded.
    std::vector<std::filesystem::path> listed_;
    korvane::KeyManager keys_;
};
