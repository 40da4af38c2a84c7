/*
 * Runs the infocard tests as a program that returns their result.
 */
#include "infocard_test.h"

#include <QApplication>
#include <QTest>

int main(int argc, char** argv)
{
    // Qt WebEngine needs this set before the application object is made.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    InfocardTest test;
    return QTest::qExec(&test, argc, argv);
}
