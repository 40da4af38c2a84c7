#include "identity/identity_texts.h"
#include "identity/program_folder.h"
#include "main_form.h"
#include "platform/system_registry.h"
#include "qt_path.h"
#include "russian_qt.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(korvane_texts::kTitle);
    installRussianQtTexts();
    const std::filesystem::path executableFolder = korvane::pathFromQt(QCoreApplication::applicationDirPath());
    const auto registry = platform::makeSystemRegistry();
    TMainForm form(*registry, korvane::resolveProgramFolder(executableFolder));
    form.show();
    return app.exec();
}
