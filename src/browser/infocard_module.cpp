// The web engine's part of the browser, loaded by the program once its lists are shown.
#include "browser/web_infocard_pane.h"

extern "C" Q_DECL_EXPORT IInfocardPane* zedrinCreateInfocardPane(QWidget* parent)
{
    return new CWebInfocardPane(parent);
}
