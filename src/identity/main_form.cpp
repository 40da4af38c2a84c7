#include "main_form.h"

#include "identity/identity_texts.h"
#include "link_label.h"
#include "qt_path.h"

#include <algorithm>

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>

namespace fs = std::filesystem;
using namespace korvane;
using namespace korvane_texts;

namespace {

QString qtext(const std::string& text)
{
    return QString::fromStdString(text);
}

// A file name for the eye: names that are not valid text show replacement characters.
QString shown(const fs::path& name)
{
#ifdef _WIN32
    return QString::fromStdWString(name.native());
#else
    return QString::fromUtf8(name.native());
#endif
}

int ask(QWidget* parent, QMessageBox::Icon icon, const char* caption, const std::string& text, QMessageBox::StandardButtons buttons)
{
    QMessageBox box(icon, QString::fromUtf8(caption), qtext(text), buttons, parent);
    box.setTextFormat(Qt::PlainText);
    return box.exec();
}

} // namespace

TMainForm::TMainForm(IRegistry& registry, fs::path programFolder, QWidget* parent)
    : QWidget(parent, Qt::Tool), keys_(registry, *this, std::move(programFolder))
{
    setObjectName("MainForm");
    setWindowTitle(kFormCaption);
    QFont formFont(QStringLiteral("MS Sans Serif"));
    formFont.setPixelSize(11);
    setFont(formFont);
    setBackgroundRole(QPalette::Button);
    // The client area of a 321x269 tool window, placed where the program always opened.
    resize(313, 242);
    move(379, 329);

    Edit = new QLineEdit(this);
    Edit->setObjectName("Edit");
    Edit->setGeometry(8, 8, 145, 21);

    FileListBox = new QListWidget(this);
    FileListBox->setObjectName("FileListBox");
    FileListBox->setGeometry(8, 32, 145, 169);
    FileListBox->setStyleSheet(QStringLiteral("QListWidget::item { height: 13px; }"));
    connect(FileListBox, &QListWidget::itemClicked, this, &TMainForm::FileListBoxClick);
    // A selection made with the keyboard counts as a click, as in the platform's list box.
    connect(FileListBox, &QListWidget::itemSelectionChanged, this, &TMainForm::FileListBoxClick);

    QPushButton* buttons[] = {
        addButton("VButton1", kSaveButton, 8, &TMainForm::VButton1Click),
        addButton("VButton2", kCreateButton, 40, &TMainForm::VButton2Click),
        addButton("VButton3", kLoadButton, 72, &TMainForm::VButton3Click),
        addButton("VButton4", kDeleteButton, 104, &TMainForm::VButton4Click),
        addButton("Button1", kRefreshButton, 136, &TMainForm::Button1Click),
        addButton("Button2", kAboutButton, 176, &TMainForm::Button2Click),
    };
    // The form's font is seldom installed off Windows, and a wider one cuts the longest caption:
    // the button column (and the window with it) then grows to what the font in use needs.
    int columnWidth = 145;
    for (const QPushButton* button : buttons)
        columnWidth = std::max(columnWidth, button->sizeHint().width());
    for (QPushButton* button : buttons)
        button->resize(columnWidth, button->height());
    resize(width() + columnWidth - 145, height());

    Label1 = addLink("Label1", kHomePage, {104, 208, 92, 13});
    Label2 = addLink("Label2", kDownloadPage, {64, 224, 176, 13});
    connect(Label1, &LinkLabel::clicked, this, &TMainForm::Label1Click);
    connect(Label2, &LinkLabel::clicked, this, &TMainForm::Label1Click);

    OpenDialog = new QFileDialog(this, QString::fromUtf8(kOpenTitle));
    OpenDialog->setObjectName("OpenDialog");
    OpenDialog->setFileMode(QFileDialog::ExistingFile);
    OpenDialog->setNameFilter(QString::fromUtf8(kOpenFilter));
    OpenDialog->setDefaultSuffix(QStringLiteral("exe"));
    OpenDialog->selectFile(QString::fromUtf8(kGeneratorFileName));

    refreshList();
}

QPushButton* TMainForm::addButton(const char* name, const char* caption, int y, void (TMainForm::*handler)())
{
    auto* button = new QPushButton(QString::fromUtf8(caption), this);
    button->setObjectName(name);
    button->setGeometry(160, y, 145, 25);
    connect(button, &QPushButton::clicked, this, handler);
    return button;
}

LinkLabel* TMainForm::addLink(const char* name, const char* address, QRect place)
{
    auto* label = new LinkLabel(QString::fromUtf8(address), this);
    label->setObjectName(name);
    // Widened when the font in use needs more room for the whole address.
    place.setWidth(std::max(place.width(), label->sizeHint().width()));
    label->setGeometry(place);
    return label;
}

fs::path TMainForm::selectedFile() const
{
    const QList<QListWidgetItem*> chosen = FileListBox->selectedItems();
    if (chosen.isEmpty())
        return {};
    const int row = FileListBox->row(chosen.first());
    return row >= 0 && static_cast<std::size_t>(row) < listed_.size() ? keys_.ProgramFolder / listed_[static_cast<std::size_t>(row)]
                                                                      : fs::path();
}

void TMainForm::showMessage(const std::string& text)
{
    ask(this, QMessageBox::NoIcon, kTitle, text, QMessageBox::Ok);
}

bool TMainForm::askYesNo(const std::string& text)
{
    return ask(this, QMessageBox::Question, kAttention, text, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

bool TMainForm::askOkCancel(const std::string& text)
{
    return ask(this, QMessageBox::Warning, kAttention, text, QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
}

void TMainForm::showError(const std::string& text)
{
    ask(this, QMessageBox::Critical, kAttention, text, QMessageBox::Ok);
}

void TMainForm::showWarning(const std::string& text)
{
    ask(this, QMessageBox::Warning, kAttention, text, QMessageBox::Ok);
}

fs::path TMainForm::chooseGenerator()
{
    if (OpenDialog->exec() != QDialog::Accepted || OpenDialog->selectedFiles().isEmpty())
        return {};
    return pathFromQt(OpenDialog->selectedFiles().first());
}

void TMainForm::refreshList()
{
    FileListBox->clear();
    listed_ = keys_.keyFiles();
    for (const fs::path& name : listed_)
        FileListBox->addItem(shown(name));
}

void TMainForm::FileListBoxClick()
{
    const fs::path file = selectedFile();
    std::error_code ec;
    if (!file.empty() && fs::is_regular_file(file, ec))
        Edit->setText(shown(file.filename()));
}

void TMainForm::VButton1Click()
{
    keys_.saveClicked(Edit->text().toStdString());
}

void TMainForm::VButton2Click()
{
    keys_.createClicked(Edit->text().toStdString());
}

void TMainForm::VButton3Click()
{
    keys_.loadClicked(selectedFile());
}

void TMainForm::VButton4Click()
{
    keys_.deleteClicked(selectedFile());
}

void TMainForm::Button1Click()
{
    refreshList();
}

void TMainForm::Button2Click()
{
    showMessage(kAbout);
}

void TMainForm::Label1Click()
{
    if (const auto* label = qobject_cast<const LinkLabel*>(sender()))
        QDesktopServices::openUrl(QUrl::fromUserInput(label->text()));
}

void TMainForm::closeEvent(QCloseEvent* event)
{
    event->accept();
    QApplication::quit();
}
