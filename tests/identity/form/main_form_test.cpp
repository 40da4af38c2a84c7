#include "identity/identity_texts.h"
#include "identity/key_file.h"
#include "identity/link_label.h"
#include "identity/main_form.h"
#include "identity/qt_path.h"
#include "identity/russian_qt.h"
#include "platform/memory_registry.h"

#include <algorithm>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

using namespace korvane;
using namespace platform;

class MainFormTest : public QObject {
    Q_OBJECT

private slots:
    void componentsHaveTheirCaptionsAndPlaces()
    {
        QTemporaryDir dir;
        MemoryRegistry registry;
        TMainForm form(registry, dir.path().toStdString());
        QCOMPARE(form.windowTitle(), QString("Korvane v1.1"));
        const int column = form.findChild<QPushButton*>("VButton1")->width();
        QCOMPARE(form.width(), 160 + column + 8);

        const struct {
            const char* name;
            const char* caption;
            QRect place;
        } buttons[] = {
            {"VButton1", "Сохранить текущий ключ", {160, 8, 145, 25}},
            {"VButton2", "Создать новый ключ", {160, 40, 145, 25}},
            {"VButton3", "Загрузить ключ", {160, 72, 145, 25}},
            {"VButton4", "Удалить ключ", {160, 104, 145, 25}},
            {"Button1", "Обновить список", {160, 136, 145, 25}},
            {"Button2", "О программе", {160, 176, 145, 25}},
        };
        for (const auto& b : buttons) {
            const auto* button = form.findChild<QPushButton*>(b.name);
            QVERIFY2(button, b.name);
            QCOMPARE(button->text(), QString::fromUtf8(b.caption));
            QCOMPARE(button->pos(), b.place.topLeft());
            QCOMPARE(button->height(), b.place.height());
            // At least the width of the layout, wider where the font in use needs it.
            QVERIFY(button->width() >= b.place.width());
            QVERIFY2(button->sizeHint().width() <= button->width(), b.caption);
            QVERIFY2(button->fontMetrics().horizontalAdvance(button->text()) < button->width(), b.caption);
        }
        QCOMPARE(form.findChild<QLineEdit*>("Edit")->geometry(), QRect(8, 8, 145, 21));
        QCOMPARE(form.findChild<QListWidget*>("FileListBox")->geometry(), QRect(8, 32, 145, 169));
        const auto* label1 = form.findChild<LinkLabel*>("Label1");
        const auto* label2 = form.findChild<LinkLabel*>("Label2");
        QCOMPARE(label1->pos(), QPoint(104, 208));
        QCOMPARE(label2->pos(), QPoint(64, 224));
        QVERIFY(label1->width() >= 92 && label2->width() >= 176);
        QVERIFY(QUrl::fromUserInput(label1->text()).isValid());
        QCOMPARE(label2->cursor().shape(), Qt::PointingHandCursor);
    }

    void saveSelectAndDeleteThroughTheForm()
    {
        QTemporaryDir dir;
        MemoryRegistry registry;
        registry.setValue(kIdentityKey, kAccountName, "acc");
        registry.setValue(kIdentityKey, kAccountNameSig, "sig");
        TMainForm form(registry, dir.path().toStdString());
        auto* edit = form.findChild<QLineEdit*>("Edit");
        auto* list = form.findChild<QListWidget*>("FileListBox");
        QCOMPARE(list->count(), 0);

        edit->setText("main");
        QTest::mouseClick(form.findChild<QPushButton*>("VButton1"), Qt::LeftButton);
        {
            // Closed before the delete below: Windows deletes no file that is open.
            QFile saved(dir.filePath("main.reg"));
            QVERIFY(saved.open(QIODevice::ReadOnly));
            QCOMPARE(saved.readAll().toStdString(), formatKeyFile("acc", "sig"));
        }
        QCOMPARE(list->count(), 1);

        edit->clear();
        form.show();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
        QCOMPARE(edit->text(), QString("main.reg"));

        QTest::mouseClick(form.findChild<QPushButton*>("VButton4"), Qt::LeftButton);
        QVERIFY(!QFile::exists(dir.filePath("main.reg")));
        QCOMPARE(list->count(), 0);
    }

    void focusAloneChoosesNothingAndArrowsFillTheName()
    {
        QTemporaryDir dir;
        for (const char* name : {"a.reg", "b.reg"}) {
            QFile file(dir.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        MemoryRegistry registry;
        TMainForm form(registry, dir.path().toStdString());
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        auto* edit = form.findChild<QLineEdit*>("Edit");
        auto* list = form.findChild<QListWidget*>("FileListBox");
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), list);
        QTest::mouseClick(form.findChild<QPushButton*>("VButton4"), Qt::LeftButton);
        QVERIFY(QFile::exists(dir.filePath("a.reg")));
        QVERIFY(QFile::exists(dir.filePath("b.reg")));
        QCOMPARE(edit->text(), QString());

        list->setFocus();
        QTest::keyClick(list, Qt::Key_Down);
        const QString first = edit->text();
        QVERIFY2(first == "a.reg" || first == "b.reg", qPrintable(first));
        QTest::keyClick(list, first == "a.reg" ? Qt::Key_Down : Qt::Key_Up);
        QCOMPARE(edit->text(), QString(first == "a.reg" ? "b.reg" : "a.reg"));
    }

    void aNameThatIsNotTextIsDeletedByItsRealName()
    {
        QTemporaryDir dir;
        const QByteArray name("\xCF\xF0.reg"); // code page 1251, as made on Windows
        {
            QFile file(QFile::decodeName(dir.path().toUtf8() + "/" + name));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        MemoryRegistry registry;
        TMainForm form(registry, dir.path().toStdString());
        auto* list = form.findChild<QListWidget*>("FileListBox");
        QCOMPARE(list->count(), 1);
        QVERIFY(list->item(0)->text().endsWith(".reg"));
        list->item(0)->setSelected(true);
        QTest::mouseClick(form.findChild<QPushButton*>("VButton4"), Qt::LeftButton);
        QCOMPARE(list->count(), 0);
        QVERIFY(QDir(dir.path()).isEmpty());
    }

    // The program's folder and the dialog's choice come from Qt: a name Windows allows (a lone
    // surrogate) must not throw on its way to a path, and text names go over unchanged.
    void qtNamesBecomePathsWithoutThrowing()
    {
        const QString text = QString::fromUtf8("/tmp/\xD0\x9A\xD0\xBB\xD1\x8E\xD1\x87.reg");
        QCOMPARE(QString::fromStdU16String(pathFromQt(text).u16string()), text);
        const QString loneSurrogate = QStringLiteral("/tmp/") + QChar(0xD800) + QStringLiteral(".reg");
        std::filesystem::path path;
        QVERIFY_THROWS_NO_EXCEPTION(path = pathFromQt(loneSurrogate));
        QCOMPARE(path.extension(), std::filesystem::path(".reg"));
    }

    void linksAreBlueAndUnderlined()
    {
        QTemporaryDir dir;
        MemoryRegistry registry;
        TMainForm form(registry, dir.path().toStdString());
        form.show();
        for (const char* name : {"Label1", "Label2"}) {
            auto* label = form.findChild<LinkLabel*>(name);
            QVERIFY(label->font().underline());
            const QImage image = label->grab().toImage();
            int blue = 0, other = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x) {
                    const QColor c = image.pixelColor(x, y);
                    if (c.blue() > 150 && c.red() < 100 && c.green() < 100)
                        ++blue;
                    else if (c.red() < 100 && c.green() < 100 && c.blue() < 100)
                        ++other;
                }
            QVERIFY2(blue > 20, name);
            QCOMPARE(other, 0);
        }
    }

    void qtsOwnTextsAreRussian()
    {
        QVERIFY(installRussianQtTexts());
        QMessageBox box(QMessageBox::Question, "t", "x", QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(box.button(QMessageBox::Yes)->text().remove('&'), QString::fromUtf8("Да"));
        QCOMPARE(box.button(QMessageBox::No)->text().remove('&'), QString::fromUtf8("Нет"));
        QFileDialog dialog;
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        const auto buttons = dialog.findChildren<QPushButton*>();
        QVERIFY(std::any_of(buttons.begin(), buttons.end(), [](const QPushButton* b) {
            return b->text().remove('&') == QString::fromUtf8("Отмена");
        }));
    }
};

QTEST_MAIN(MainFormTest)
#include "main_form_test.moc"
