#pragma once
#include "loading/utf16_text.h"

#include <optional>
#include <span>
#include <string>

// The HTML fragment (UTF-8) that the infocard pane shows for the markup of a selection's
// infocards, in order, separated by "<BR>". A null entry stands for an id without a resource and
// writes nothing. Nothing when the list is empty or every entry is null.
std::optional<std::string> convertInfocard(std::span<const std::optional<Utf16Text>> markup);

// Which conversion the pane's HTML comes from: the specified one, or the game's own formatting.
enum class InfocardStyle { Specified,
                           Game };

// Where a card's markup starts: after a byte order mark and an XML prolog with the line break
// that may follow it, so that neither changes what the card shows.
std::size_t markupStart(const Utf16Text& text);
