#pragma once
#include "views/table_output.h"
#include "views/view_lists.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class IInfocardSource;

// One record that a search found: where it lives, its texts, which of them hold the text
// ("name", "nickname", "infocard"; for a number, the keys that name it as a resource id, such as
// "ids_name", and "nickname hash" when it is the game's id of the nickname; joined by ", ") and,
// for an infocard hit, a short excerpt.
struct SearchHit {
    ListId list;
    const void* record;
    std::string name;
    std::string nickname;
    std::string where;
    std::string excerpt;
};

// Finds a text, ignoring case as the list filter does (platform::foldCase), in the display names,
// nicknames and infocard texts of every record the master lists show. The names are taken from
// the filled lists; the infocard texts are read separately (they take long), once, on whatever
// thread the caller chooses.
class CRecordSearch {
public:
    // Takes the rows of the filled master lists, in their order. Forgets the texts read before.
    void collect(CViewLists& lists);
    std::size_t recordCount() const { return entries_.size(); }

    bool textsRead() const { return textsRead_; }
    // Reads each record's own infocards as plain text. Returns false, leaving the texts unread,
    // when cancel is set before the end.
    bool readTexts(IInfocardSource& source, const std::atomic<bool>* cancel = nullptr);

    // The records whose texts hold text, in the master lists' order; none for an empty text.
    // Infocards are searched only once their texts are read. A decimal or 0x hexadecimal number
    // also finds the records whose resource ids or whose nickname's id it is.
    std::vector<SearchHit> find(std::string_view text) const;

private:
    struct Entry {
        ListId list;
        const void* record;
        std::string name;
        std::string nickname;
        std::vector<uint32_t> infocardIds;
        std::vector<std::pair<const char*, uint32_t>> namedIds; // each resource id and its key
        std::string folded;                                     // name and nickname case-folded, for the search
        std::size_t nameSize;
    };
    std::vector<Entry> entries_;
    std::vector<std::string> texts_;  // per entry, once read
    std::vector<std::string> folded_; // the texts case-folded
    bool textsRead_ = false;
};

// Search hits as a table: kind (the master list's name), name, nickname, match, excerpt.
ListTable searchTable(const std::vector<SearchHit>& hits);

// The plain text of an infocard fragment as the pane shows it: tags dropped (a line break becomes
// a blank), numeric and HTML 4's named character references decoded, runs of blanks made one.
std::string infocardPlainText(std::string_view html);
