#pragma once
#include "loading/source_sections.h"

#include <QDialog>
#include <QUrl>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// "Show Source": the sections of the INI files that define a record, read-only, each after its
// file (as found on disk) and line, with the keys coloured; a find field; "Open in Editor" opens
// the file the cursor is in at the cursor's line, "Open Containing Folder" its folder.
class CSourceWindow : public QDialog {
    Q_OBJECT
public:
    explicit CSourceWindow(QWidget* parent = nullptr);

    // The record the sections are being read for: the window says so until they come.
    void expect(const QString& record);
    void showSections(const QString& record, std::vector<SourceSection> sections);

    QPlainTextEdit* textView() const { return text_; }
    QLineEdit* findField() const { return find_; }
    QString statusText() const;
    // The folder of the section at the cursor; empty without sections.
    QString currentFolder() const;
    void openContainingFolder();
    // Opens a folder in the desktop's file manager; tests replace it.
    std::function<bool(const QUrl&)> openUrl;

    // The file of the section at the cursor, as found on disk, and the cursor's line in it (from
    // 1); nothing without sections or in a decoded binary file, whose lines are not the file's.
    std::optional<std::pair<QString, int>> currentPlace() const;
    // Puts the cursor on the text that shows a line of a file shown; false when none does.
    bool goToLine(const QString& file, int line);
    void openInEditor();
    // Opens a file at a line in an editor: the command in ZEDRIN_EDITOR (its arguments with %f
    // standing for the file and %l for the line, the file last when no %f), else the desktop's
    // application for the file, which is given no line. Tests replace it.
    std::function<bool(const QString& file, int line)> openEditor;
    // Finds the find field's text from the cursor on (backwards: before it), round the end.
    bool findNext(bool backwards = false);

signals:
    void sectionsShown();

private:
    // The section at the cursor and the cursor's line in its text, from 0.
    std::optional<std::pair<std::size_t, std::size_t>> sectionAtCursor() const;
    void updateButtons();

    QPlainTextEdit* text_;
    QLineEdit* find_;
    QLabel* status_;
    QPushButton* openEditor_;
    QPushButton* openFolder_;
    QString record_;
    QString summary_; // what the status says when no find says otherwise
    std::vector<SourceSection> sections_;
    std::vector<int> firstBlocks_; // per section, the block of its file line
};
