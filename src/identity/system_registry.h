#pragma once
#include "identity/registry.h"

#include <memory>

namespace korvane {

// The registry the game uses: the real one on Windows, the Wine prefix's user.reg elsewhere.
std::unique_ptr<IRegistry> makeSystemRegistry();

} // namespace korvane
