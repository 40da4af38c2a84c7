#pragma once
#include "loading/install_index.h"
#include "views/table_output.h"

#include <cstdint>
#include <istream>
#include <ostream>
#include <span>
#include <string>
#include <unordered_map>

// The game's ids of nicknames (routes/nickname_hash.h), as its logs and some of its files write
// them.

// One row per nickname: Nickname, Id (decimal, as the game's files write it), Hex (0x and eight
// upper-case digits).
ListTable hashTable(std::span<const std::string> nicknames);

// The nicknames an install defines, by their ids.
class CNicknameIds {
public:
    explicit CNicknameIds(const InstallIndex& index);

    // The nickname of id, as first written; several, joined by ", ", when different nicknames
    // share it. Null for an id that no nickname has.
    const std::string* find(uint32_t id) const;

private:
    std::unordered_map<uint32_t, std::string> names_;
};

// Copies in to out byte for byte, writing " [nickname]" after each decimal or 0x hexadecimal
// number of 8 or more digits (a whole word: no letter, digit or '_' on either side) that is the id
// of a nickname of ids. Reads in blocks, so memory does not grow with the text or its lines.
// False when in could not be read to its end or out could not be written.
bool unhashStream(std::istream& in, std::ostream& out, const CNicknameIds& ids);
