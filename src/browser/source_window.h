#pragma once
#include "loading/source_sections.h"

#include <QDialog>
#include <QUrl>

#include <functional>
#include <vector>

class QLabel;
class QPlainTextEdit;
class QPushButton;

// "Show Source": the sections of the INI files that define a record, read-only, each after its
// file (as found on disk) and line, with the keys coloured; "Open Containing Folder" opens the
// folder of the file the cursor is in.
class CSourceWindow : public QDialog {
    Q_OBJECT
public:
    explicit CSourceWindow(QWidget* parent = nullptr);

    // The record the sections are being read for: the window says so until they come.
    void expect(const QString& record);
    void showSections(const QString& record, std::vector<SourceSection> sections);

    QPlainTextEdit* textView() const { return text_; }
    QString statusText() const;
    // The folder of the section at the cursor; empty without sections.
    QString currentFolder() const;
    void openContainingFolder();
    // Opens a folder in the desktop's file manager; tests replace it.
    std::function<bool(const QUrl&)> openUrl;

signals:
    void sectionsShown();

private:
    QPlainTextEdit* text_;
    QLabel* status_;
    QPushButton* openFolder_;
    QString record_;
    std::vector<SourceSection> sections_;
    std::vector<int> firstBlocks_; // per section, the block of its file line
};
