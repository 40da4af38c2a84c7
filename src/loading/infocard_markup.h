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

// The walk over a selection's cards that both conversions share: convert for each card with
// markup, then separate unless it was the last entry (a null entry writes nothing, not even a
// separator). False when no card has markup.
template <class Convert, class Separate>
bool forEachCard(std::span<const std::optional<Utf16Text>> markup, Convert convert, Separate separate)
{
    bool any = false;
    for (std::size_t i = 0; i < markup.size(); ++i) {
        if (!markup[i])
            continue;
        any = true;
        convert(*markup[i]);
        if (i + 1 < markup.size())
            separate();
    }
    return any;
}

// Where a card's markup starts: after a byte order mark and an XML prolog with the line break
// that may follow it, so that neither changes what the card shows.
std::size_t markupStart(const Utf16Text& text);
