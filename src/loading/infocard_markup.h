#pragma once
#include "loading/utf16_text.h"

#include <optional>
#include <span>
#include <string>

// The HTML fragment (UTF-8) that the infocard pane shows for the markup of a selection's
// infocards, in order, separated by "<BR>". A null entry stands for an id without a resource and
// writes nothing. Nothing when the list is empty or every entry is null.
std::optional<std::string> convertInfocard(std::span<const std::optional<Utf16Text>> markup);
