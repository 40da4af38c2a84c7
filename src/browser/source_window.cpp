/*
 * Shows the INI sections that define a record as one plain text, and maps between its blocks and
 * the lines of the files. expect empties the window and names the record; showSections then fills
 * it, dropping answers for other records. firstBlocks_ ties it together: the highlighter colours
 * by it, sectionAtCursor turns the cursor into a section and a line with it, and goToLine goes the
 * other way. The buttons follow the cursor through updateButtons.
 */
#include "browser/source_window.h"

#include "views/record_sources.h"

#include <algorithm>

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QShortcut>
#include <QSyntaxHighlighter>
#include <QVBoxLayout>

namespace {

// The file lines bold, section headers and keys in colours, comments grey: as INI files read in
// an editor. It only colours: the text is never taken as markup.
class CIniHighlighter : public QSyntaxHighlighter {
public:
    CIniHighlighter(QTextDocument* document, const std::vector<int>& fileBlocks)
        : QSyntaxHighlighter(document), fileBlocks_(fileBlocks)
    {
        file_.setFontWeight(QFont::Bold);
        header_.setForeground(QColor(0x80, 0x00, 0x80));
        header_.setFontWeight(QFont::Bold);
        key_.setForeground(QColor(0x00, 0x00, 0xC0));
        comment_.setForeground(QColor(0x70, 0x70, 0x70));
    }

protected:
    void highlightBlock(const QString& text) override
    {
        // File lines are known by block number and not by their look, so a path with a semicolon,
        // bracket or equals sign in it stays bold throughout.
        if (std::find(fileBlocks_.begin(), fileBlocks_.end(), currentBlock().blockNumber()) != fileBlocks_.end()) {
            setFormat(0, static_cast<int>(text.size()), file_);
            return;
        }
        // The comment is cut off first, so that a bracket or equals sign within it counts for
        // nothing. In "hold = 100 ; small" the comment starts at 11 and the key colour covers the
        // 5 characters before the equals sign.
        const qsizetype comment = text.indexOf(QLatin1Char(';'));
        const qsizetype end = comment < 0 ? text.size() : comment;
        if (comment >= 0)
            setFormat(static_cast<int>(comment), static_cast<int>(text.size() - comment), comment_);
        const QString line = text.left(end);
        if (line.trimmed().startsWith(QLatin1Char('['))) {
            setFormat(0, static_cast<int>(end), header_);
            return;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // A line without an equals sign is coloured as a key up to its comment; blank lines stay
        // plain.
        const qsizetype keyEnd = equals < 0 ? line.size() : equals;
        if (keyEnd > 0 && !line.left(keyEnd).trimmed().isEmpty())
            setFormat(0, static_cast<int>(keyEnd), key_);
    }

private:
    // Refers to the window's own vector, so refills are seen here at once. It has to be filled
    // before the text it describes is set.
    const std::vector<int>& fileBlocks_;
    QTextCharFormat file_, header_, key_, comment_;
};

// The editor the user named, with its arguments, else the desktop's application for the file.
bool startEditor(const QString& file, int line)
{
    const QString command = qEnvironmentVariable("ZEDRIN_EDITOR");
    if (command.trimmed().isEmpty())
        return QDesktopServices::openUrl(QUrl::fromLocalFile(file));
    // Split before the file is put in, so a path with spaces stays one argument.
    QStringList arguments = QProcess::splitCommand(command);
    if (arguments.isEmpty())
        return false;
    bool named = false;
    for (QString& argument : arguments) {
        named = named || argument.contains(QStringLiteral("%f"));
        argument.replace(QStringLiteral("%l"), QString::number(line)).replace(QStringLiteral("%f"), file);
    }
    if (!named)
        arguments.push_back(file);
    const QString program = arguments.takeFirst();
    return QProcess::startDetached(program, arguments);
}

} // namespace

CSourceWindow::CSourceWindow(QWidget* parent)
    : QDialog(parent), openUrl(&QDesktopServices::openUrl), openEditor(&startEditor)
{
    setWindowTitle(QStringLiteral("Source"));
    text_ = new QPlainTextEdit(this);
    text_->setReadOnly(true);
    text_->setLineWrapMode(QPlainTextEdit::NoWrap);
    text_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    new CIniHighlighter(text_->document(), firstBlocks_);
    find_ = new QLineEdit(this);
    find_->setObjectName(QStringLiteral("find"));
    find_->setClearButtonEnabled(true);
    auto* findLabel = new QLabel(QStringLiteral("Fi&nd:"), this);
    findLabel->setBuddy(find_);
    auto* findBar = new QHBoxLayout;
    findBar->addWidget(findLabel);
    findBar->addWidget(find_, 1);
    status_ = new QLabel(this);
    // The status repeats what the user typed and file names, which the label could otherwise take
    // for rich text.
    status_->setTextFormat(Qt::PlainText);
    openEditor_ = new QPushButton(QStringLiteral("Open in &Editor"), this);
    openEditor_->setEnabled(false);
    openFolder_ = new QPushButton(QStringLiteral("&Open Containing Folder"), this);
    openFolder_->setEnabled(false);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(status_, 1);
    buttons->addWidget(openEditor_);
    buttons->addWidget(openFolder_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(findBar);
    layout->addWidget(text_, 1);
    layout->addLayout(buttons);
    resize(720, 480);
    connect(openEditor_, &QPushButton::clicked, this, &CSourceWindow::openInEditor);
    connect(openFolder_, &QPushButton::clicked, this, &CSourceWindow::openContainingFolder);
    connect(text_, &QPlainTextEdit::cursorPositionChanged, this, &CSourceWindow::updateButtons);
    // Typing finds from where the last find began; Enter the next, Shift+Enter the one before.
    connect(find_, &QLineEdit::textEdited, this, [this] {
        // A forward find starts after the selection. With "ca" found and selected, typing "r"
        // would pass over the "car" just reached, so the cursor goes back to the selection's start
        // first.
        QTextCursor cursor = text_->textCursor();
        cursor.setPosition(cursor.selectionStart());
        text_->setTextCursor(cursor);
        findNext();
    });
    connect(find_, &QLineEdit::returnPressed, this,
            [this] { findNext(QApplication::keyboardModifiers() & Qt::ShiftModifier); });
    auto* findKey = new QShortcut(QKeySequence::Find, this);
    connect(findKey, &QShortcut::activated, this, [this] {
        find_->setFocus(Qt::ShortcutFocusReason);
        find_->selectAll();
    });
}

bool CSourceWindow::findNext(bool backwards)
{
    const QString wanted = find_->text();
    if (wanted.isEmpty())
        return false;
    const QTextDocument::FindFlags flags = backwards ? QTextDocument::FindBackward : QTextDocument::FindFlags();
    bool found = text_->find(wanted, flags);
    if (!found) {
        // The first try ran from the cursor to the end of the text (or the start, backwards). The
        // second runs from the opposite end, and the cursor and selection are put back when that
        // finds nothing either.
        const QTextCursor kept = text_->textCursor();
        text_->moveCursor(backwards ? QTextCursor::End : QTextCursor::Start);
        found = text_->find(wanted, flags);
        if (!found)
            text_->setTextCursor(kept);
    }
    status_->setText(found ? summary_ : QStringLiteral("\"%1\" is not in the source.").arg(wanted));
    return found;
}

std::optional<std::pair<std::size_t, std::size_t>> CSourceWindow::sectionAtCursor() const
{
    if (sections_.empty())
        return std::nullopt;
    const int block = text_->textCursor().blockNumber();
    std::size_t at = 0;
    while (at + 1 < firstBlocks_.size() && firstBlocks_[at + 1] <= block)
        ++at;
    // The file line comes first; the section's text after it.
    const int textLine = std::max(block - firstBlocks_[at] - 1, 0);
    return std::pair(at, static_cast<std::size_t>(textLine));
}

std::optional<std::pair<QString, int>> CSourceWindow::currentPlace() const
{
    const auto at = sectionAtCursor();
    if (!at || sections_[at->first].binary)
        return std::nullopt;
    const SourceSection& section = sections_[at->first];
    const std::size_t lines = static_cast<std::size_t>(std::count(section.text.begin(), section.text.end(), '\n')) + 1;
    // The gap after a section still belongs to it, so the line is held to the last one of its
    // text: in a section of two lines, 2 becomes 1.
    return std::pair(QString::fromStdString(section.file), static_cast<int>(section.fileLine(std::min(at->second, lines - 1))));
}

bool CSourceWindow::goToLine(const QString& file, int line)
{
    for (std::size_t s = 0; s < sections_.size(); ++s) {
        const SourceSection& section = sections_[s];
        if (QString::fromStdString(section.file) != file)
            continue;
        const std::size_t lines = static_cast<std::size_t>(std::count(section.text.begin(), section.text.end(), '\n')) + 1;
        // Tries each text line, as fileLine only maps from text to file. A file may have several
        // sections here, so a miss goes on to the next one. The block is the section's first, plus
        // 1 for the file line, plus l.
        for (std::size_t l = 0; l < lines; ++l)
            if (section.fileLine(l) == static_cast<std::size_t>(line)) {
                QTextCursor cursor(text_->document()->findBlockByNumber(firstBlocks_[s] + 1 + static_cast<int>(l)));
                text_->setTextCursor(cursor);
                text_->centerCursor();
                return true;
            }
    }
    return false;
}

void CSourceWindow::openInEditor()
{
    const auto place = currentPlace();
    if (!place)
        return;
    const QString file = QDir::toNativeSeparators(place->first);
    // Success means the editor or the desktop accepted the request, not that the file is on
    // screen.
    status_->setText(openEditor(file, place->second)
                         ? QStringLiteral("Opened %1 at line %2.").arg(file).arg(place->second)
                         : QStringLiteral("No editor could open %1.").arg(file));
}

void CSourceWindow::updateButtons()
{
    openEditor_->setEnabled(currentPlace().has_value());
    // With sections shown, currentPlace gives nothing only for a binary one, so a disabled button
    // has just this reason.
    openEditor_->setToolTip(!sections_.empty() && !openEditor_->isEnabled()
                                ? QStringLiteral("The file is in the binary form: its lines here are of its decoding")
                                : QString());
}

void CSourceWindow::expect(const QString& record)
{
    record_ = record;
    // Emptied before firstBlocks_ and the text: clearing the text can move the cursor and so call
    // updateButtons, and sectionAtCursor must then stop at the empty sections_ before it indexes
    // firstBlocks_.
    sections_.clear();
    firstBlocks_.clear();
    text_->clear();
    openFolder_->setEnabled(false);
    updateButtons();
    setWindowTitle(QStringLiteral("Source of %1").arg(record));
    summary_ = QStringLiteral("Reading the INI files...");
    status_->setText(summary_);
}

void CSourceWindow::showSections(const QString& record, std::vector<SourceSection> sections)
{
    if (record != record_)
        return; // an older request's answer
    sections_ = std::move(sections);
    firstBlocks_.clear();
    int block = 0;
    for (const SourceSection& section : sections_) {
        firstBlocks_.push_back(block);
        // Newlines + 1 lines of text, one file line and one separating block make the + 3. A text
        // with one newline takes 4 blocks, so the next section starts at block 4. This has to
        // agree with the layout of sourcesText.
        block += static_cast<int>(std::count(section.text.begin(), section.text.end(), '\n')) + 3;
    }
    // Comes after firstBlocks_ is filled, since the highlighter and the cursor's signal both read
    // it.
    text_->setPlainText(QString::fromStdString(sourcesText(sections_)));
    text_->moveCursor(QTextCursor::Start);
    openFolder_->setEnabled(!sections_.empty());
    updateButtons();
    // Kept apart from the label, so that a successful find can bring it back after a failed one.
    summary_ = sections_.empty()       ? QStringLiteral("No section of the INI files defines %1.").arg(record)
               : sections_.size() == 1 ? QStringLiteral("1 section.")
                                       : QStringLiteral("%1 sections.").arg(sections_.size());
    status_->setText(summary_);
    emit sectionsShown();
}

QString CSourceWindow::statusText() const { return status_->text(); }

QString CSourceWindow::currentFolder() const
{
    // Asks for the section and not for currentPlace, so the folder is also given for a binary
    // file.
    const auto at = sectionAtCursor();
    return at ? QDir::toNativeSeparators(QFileInfo(QString::fromStdString(sections_[at->first].file)).absolutePath())
              : QString();
}

void CSourceWindow::openContainingFolder()
{
    const QString folder = currentFolder();
    if (!folder.isEmpty())
        openUrl(QUrl::fromLocalFile(folder));
}
