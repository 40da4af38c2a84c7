#include "frame_test.h"
#include "list_view_test.h"
#include "view_test.h"

#include <QApplication>
#include <QTest>

int main(int argc, char** argv)
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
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
    return failed;
}
