/*
 * Reads Caps, Num and Scroll Lock from Windows or from the X server, with the way chosen at
 * compile time. An empty result means the state cannot be known, which differs from three keys
 * that are off.
 */
#include "browser/lock_keys.h"

#include <QGuiApplication>

#if defined(Q_OS_WIN)
#include "platform/process.h"
#elif defined(ZEDRIN_HAVE_X11)
#include <X11/XKBlib.h>
#endif

#if defined(ZEDRIN_HAVE_X11)
namespace {

bool indicator(Display* display, const char* name)
{
    // True asks only for an existing atom, so a name the server does not know gives None and reads
    // as off.
    const Atom atom = XInternAtom(display, name, True);
    Bool on = False;
    if (atom == None || !XkbGetNamedIndicator(display, atom, nullptr, &on, nullptr, nullptr))
        return false;
    return on;
}

} // namespace
#endif

std::optional<LockKeys> readLockKeys()
{
#if defined(Q_OS_WIN)
    const platform::LockKeyStates keys = platform::lockKeyStates();
    return LockKeys{keys.caps, keys.num, keys.scroll};
#elif defined(ZEDRIN_HAVE_X11)
    // Both pointers can be null: there may be no application object yet, or Qt may be running on a
    // platform other than X11. The display belongs to Qt and is not closed here.
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display* display = x11 ? x11->display() : nullptr;
    if (!display)
        return std::nullopt;
    return LockKeys{indicator(display, "Caps Lock"), indicator(display, "Num Lock"), indicator(display, "Scroll Lock")};
#else
    return std::nullopt;
#endif
}
