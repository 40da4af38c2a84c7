// The browser benchmark's peer: the cost of starting Qt and showing a window like the browser's
// (a main window with a tab widget and one table, maximised), closed when the event loop first runs.
#include <QApplication>
#include <QMainWindow>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    auto* tabs = new QTabWidget(&window);
    auto* table = new QTableView(tabs);
    QStandardItemModel model(0, 8);
    table->setModel(&model);
    tabs->addTab(table, QStringLiteral("Bases"));
    window.setCentralWidget(tabs);
    window.showMaximized();
    QTimer::singleShot(0, &app, &QApplication::quit);
    return app.exec();
}
