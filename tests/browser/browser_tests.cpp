#include "compare_test.h"
#include "frame_test.h"
#include "list_tools_test.h"
#include "list_view_test.h"
#include "view_test.h"

#include <QApplication>
#include <QStandardPaths>
#include <QTest>

int main(int argc, char** argv)
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true); // no test reads or writes the user's settings
    int failed = 0;
    {
        ListViewTest test;
        failed += QTest::qExec(&test, argc, argv);
    }
    {
        ViewTest test;
        failed += QTest::qExec(&test, argc, argv);
    }
    {
        FrameTest test;
        failed += QTest::qExec(&test, argc, argv);
    }
    {
        ListToolsTest test;
        failed += QTest::qExec(&test, argc, argv);
    }
    {
        CompareTest test;
        failed += QTest::qExec(&test, argc, argv);
    }
    return failed;
}
