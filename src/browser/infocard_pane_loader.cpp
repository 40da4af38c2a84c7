#include "browser/infocard_pane.h"

#include <QCoreApplication>
#include <QLibrary>

IInfocardPane* loadInfocardPane(QWidget* parent, QString& error)
{
    // Looked for only beside the program, never on a search path; never unloaded, as its widgets
    // live as long as the window.
    static QLibrary module(QCoreApplication::applicationDirPath() + QStringLiteral("/zedrin_infocard"));
    const auto create = reinterpret_cast<CreateInfocardPane>(module.resolve(kCreateInfocardPane));
    if (!create) {
        error = module.errorString();
        return nullptr;
    }
    return create(parent);
}
