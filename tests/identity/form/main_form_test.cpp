#include "identity/identity_texts.h"
#include "identity/key_file.h"
#include "identity/link_label.h"
#include "identity/main_form.h"
#include "identity/memory_registry.h"

#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

using namespace korvane;

class MainFormTest : public QObject {
    Q_OBJECT

private slots:
    void componentsHaveTheirCaptionsAndPlaces()
    {
        QTemporaryDir dir;
        MemoryRegistry registry;
        TMainForm form(registry, dir.path().toStdString());
        QCOMPARE(form.windowTitle(), QString("Korvane v1.1"));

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
            QCOMPARE(button->geometry(), b.place);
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
        QFile saved(dir.filePath("main.reg"));
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll().toStdString(), formatKeyFile("acc", "sig"));
        QCOMPARE(list->count(), 1);

        edit->clear();
        form.show();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
        QCOMPARE(edit->text(), QString("main.reg"));

        QTest::mouseClick(form.findChild<QPushButton*>("VButton4"), Qt::LeftButton);
        QVERIFY(!QFile::exists(dir.filePath("main.reg")));
        QCOMPARE(list->count(), 0);
    }
};

QTEST_MAIN(MainFormTest)
#include "main_form_test.moc"
