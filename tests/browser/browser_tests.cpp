#include "check_test.h"
#include "compare_test.h"
#include "frame_test.h"
#include "job_runner_test.h"
#include "list_tools_test.h"
#include "list_view_test.h"
#include "map_test.h"
#ifdef ZEDRIN_HAVE_PLOTS
#include "plot_test.h"
#endif
#include "view_test.h"

#include <QApplication>
#include <QStandardPaths>
#include <QTest>

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace {

struct TestClass {
    const char* name;
    std::unique_ptr<QObject> (*make)();
};

template <class T> std::unique_ptr<QObject> make() { return std::make_unique<T>(); }

} // namespace

// With no argument runs every class; with a class's name as the first argument, that class alone
// (the rest go to QTest); --list-classes prints the names, one a line, for ctest's entries.
int main(int argc, char** argv)
{
    const std::vector<TestClass> classes = {
        {"ListViewTest", make<ListViewTest>},
        {"ViewTest", make<ViewTest>},
        {"FrameTest", make<FrameTest>},
        {"ListToolsTest", make<ListToolsTest>},
        {"CompareTest", make<CompareTest>},
        {"CheckTest", make<CheckTest>},
        {"MapTest", make<MapTest>},
        {"JobRunnerTest", make<JobRunnerTest>},
#ifdef ZEDRIN_HAVE_PLOTS
        {"PlotTest", make<PlotTest>},
#endif
    };
    if (argc > 1 && std::strcmp(argv[1], "--list-classes") == 0) {
        for (const TestClass& c : classes)
            std::printf("%s\n", c.name);
        return 0;
    }
    const TestClass* only = nullptr;
    if (argc > 1 && argv[1][0] != '-') {
        for (const TestClass& c : classes)
            if (std::strcmp(argv[1], c.name) == 0)
                only = &c;
        if (!only) {
            std::fprintf(stderr, "no test class %s\n", argv[1]);
            return 2;
        }
        argv[1] = argv[0];
        --argc;
        ++argv;
    }
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true); // no test reads or writes the user's settings
    int failed = 0;
    for (const TestClass& c : classes) {
        if (only && only != &c)
            continue;
        const std::unique_ptr<QObject> test = c.make();
        failed += QTest::qExec(test.get(), argc, argv);
    }
    return failed;
}
