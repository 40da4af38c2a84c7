#pragma once
#include <QString>

#include <functional>

class QWidget;

// The infocard pane as the view sees it. The web engine behind it lives in a module of its own,
// loaded once the lists are shown, so that the window starts without mapping the engine.
class IInfocardPane {
public:
    virtual ~IInfocardPane() = default;
    // The pane's widget, owned by the parent it was made with.
    virtual QWidget* widget() = 0;
    // Puts the page into the view; onReady follows, then onConnected once the page's script has
    // found the division.
    virtual void loadPage() = 0;
    virtual void setInfocardHtml(const QString& html) = 0;

    std::function<void()> onReady;
    std::function<void()> onConnected;
};

// Makes the web pane from the module beside the program (null with error set when the module
// cannot be loaded), or, where Qt has no web engine, the rich-text pane.
IInfocardPane* loadInfocardPane(QWidget* parent, QString& error);

// The module's one entry point.
using CreateInfocardPane = IInfocardPane* (*)(QWidget* parent);
inline constexpr const char* kCreateInfocardPane = "zedrinCreateInfocardPane";
