#pragma once
#include "platform/registry.h"

#include <memory>

namespace platform {

// The registry the game uses: the real one on Windows, the Wine prefix's user.reg elsewhere.
std::unique_ptr<IRegistry> makeSystemRegistry();

} // namespace platform
