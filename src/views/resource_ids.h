#pragma once
#include "loading/install_index.h"
#include "views/table_output.h"

#include <cstdint>

class CTools;
class CViewLists;

// The resource libraries' ids, as modders look them up: an id's library and number, what it
// holds, and where the install names it; and each library's ids in use.

// An id of library n (freelancer.ini's n-th DLL line) is n * 65536 + its number; number 0 is
// never used (no infocard can have it), so a library's ids run from n * 65536 + 1.
uint32_t firstIdOfLibrary(std::size_t index);

// One row per place that names id: Library, Number, String and Infocard (its texts, each cut to
// its first 200 characters, the infocard as plain text; empty when it has none), then List (the
// master list that shows the record, else the kind of section), Nickname, Key, File, Line. One row
// with the places empty when no record names it; no rows when no record names it and no library
// holds it. lists are the filled master lists; tools made the load.
ListTable idTable(CTools& tools, CViewLists& lists, const InstallIndex& index, uint32_t id);

// One row per resource library in load order: Library, First Id, Last Used Id (empty when it holds
// nothing), Next Free Id (the first id after the last used one inside the library's range; empty
// when that is full), Strings, Infocards; a library that cannot be opened has only its first id.
ListTable freeIdsTable(CTools& tools);
