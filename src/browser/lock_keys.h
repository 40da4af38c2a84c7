#pragma once
#include <optional>

struct LockKeys {
    bool caps = false;
    bool num = false;
    bool scroll = false;
};

// The state of the three lock keys, where the window system tells it (X11 and Windows);
// nothing elsewhere (Wayland, the offscreen platform).
std::optional<LockKeys> readLockKeys();
