#include "browser/source_window.h"

#include "views/record_sources.h"

#include <algorithm>

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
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
        if (std::find(fileBlocks_.begin(), fileBlocks_.end(), currentBlock().blockNumber()) != fileBlocks_.end()) {
            setFormat(0, static_cast<int>(text.size()), file_);
            return;
        }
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
        const qsizetype keyEnd = equals < 0 ? line.size() : equals;
        if (keyEnd > 0 && !line.left(keyEnd).trimmed().isEmpty())
            setFormat(0, static_cast<int>(keyEnd), key_);
    }

private:
    const std::vector<int>& fileBlocks_;
    QTextCharFormat file_, header_, key_, comment_;
};

} // namespace

CSourceWindow::CSourceWindow(QWidget* parent) : QDialog(parent), openUrl(&QDesktopServices::openUrl)
{
    setWindowTitle(QStringLiteral("Source"));
    text_ = new QPlainTextEdit(this);
    text_->setReadOnly(true);
    text_->setLineWrapMode(QPlainTextEdit::NoWrap);
    text_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    new CIniHighlighter(text_->document(), firstBlocks_);
    status_ = new QLabel(this);
    status_->setTextFormat(Qt::PlainText);
    openFolder_ = new QPushButton(QStringLiteral("&Open Containing Folder"), this);
    openFolder_->setEnabled(false);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(status_, 1);
    buttons->addWidget(openFolder_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text_, 1);
    layout->addLayout(buttons);
    resize(720, 480);
    connect(openFolder_, &QPushButton::clicked, this, &CSourceWindow::openContainingFolder);
}

void CSourceWindow::expect(const QString& record)
{
    record_ = record;
    sections_.clear();
    firstBlocks_.clear();
    text_->clear();
    openFolder_->setEnabled(false);
    setWindowTitle(QStringLiteral("Source of %1").arg(record));
    status_->setText(QStringLiteral("Reading the INI files..."));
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
        block += static_cast<int>(std::count(section.text.begin(), section.text.end(), '\n')) + 3;
    }
    text_->setPlainText(QString::fromStdString(sourcesText(sections_)));
    text_->moveCursor(QTextCursor::Start);
    openFolder_->setEnabled(!sections_.empty());
    status_->setText(sections_.empty() ? QStringLiteral("No section of the INI files defines %1.").arg(record)
                     : sections_.size() == 1
                         ? QStringLiteral("1 section.")
                         : QStringLiteral("%1 sections.").arg(sections_.size()));
    emit sectionsShown();
}

QString CSourceWindow::statusText() const { return status_->text(); }

QString CSourceWindow::currentFolder() const
{
    if (sections_.empty())
        return {};
    const int block = text_->textCursor().blockNumber();
    std::size_t at = 0;
    while (at + 1 < firstBlocks_.size() && firstBlocks_[at + 1] <= block)
        ++at;
    return QDir::toNativeSeparators(QFileInfo(QString::fromStdString(sections_[at].file)).absolutePath());
}

void CSourceWindow::openContainingFolder()
{
    const QString folder = currentFolder();
    if (!folder.isEmpty())
        openUrl(QUrl::fromLocalFile(folder));
}
