#pragma once
#include "views/list_sources.h"

#include <memory>

class CTools;

// The sources of display names and infocards that zedrin-cli gives the lists and the pane.
std::unique_ptr<INameSource> makeNameSource(CTools& tools);
std::unique_ptr<IInfocardSource> makeInfocardSource(CTools& tools);
