#include "browser/infocard_pane.h"

#ifdef ZEDRIN_HAVE_WEB_PANE
#include <QCoreApplication>
#include <QLibrary>
#else
#include "browser/text_infocard_pane.h"
#endif

IInfocardPane* loadInfocardPane(QWidget* parent, QString& error)
{
#ifdef ZEDRIN_HAVE_WEB_PANE
    // Looked for only beside the program, never on a search path; never unloaded, as its widgets
    // live as long as the window.
    static QLibrary module(QCoreApplication::applicationDirPath() + QStringLiteral("/zedrin_infocard"));
    const auto create = reinterpret_cast<CreateInfocardPane>(module.resolve(kCreateInfocardPane));
    if (!create) {
        error = module.errorString();
        return nullptr;
    }
    return create(parent);
#else
    return new CTextInfocardPane(parent);
#endif
}
