#pragma once
#include "views/list_sources.h"

#include <memory>

class CTools;

// The install's resource libraries as the sources of the lists' display names and the pane's infocards.
std::unique_ptr<INameSource> makeNameSource(CTools& tools);
std::unique_ptr<IInfocardSource> makeInfocardSource(CTools& tools);
