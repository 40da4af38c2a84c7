#pragma once
#include "loading/utf16_text.h"

#include <optional>
#include <span>
#include <string>

// The HTML fragment (UTF-8) for the markup of a selection's infocards with the game's own
// formatting: each line a division (PARA ends one, an empty line stays as a blank line) aligned as
// the JUST before its text says ("c" or "center", "l" or "left", "r" or "right"), and each text
// run in the style the TRA tags before it set (PUSH saves it, POP restores it): bold, italic and
// underline, the colour, and the bigger sizes. A TRA tag sets what its mask names from its data
// (bit 1 bold, 2 italic, 4 underline, 8 or 16 big, 32 very big, bits 8 to 31 the colour as blue,
// green, red), or what its attributes bold, italic, underline ("true", "false", "1", "0") and
// color ("#RRGGBB") say. Texts are decoded (XML's entities, numeric references) and escaped: the
// fragment holds only the tags and attributes written here. Cards are separated as in the
// specified conversion; nothing when the list is empty or every entry is null.
std::optional<std::string> convertGameInfocard(std::span<const std::optional<Utf16Text>> markup);
