#pragma once
#include "checks/check_table.h"
#include "checks/install_files.h"

#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// Nicknames compare without regard to case, as the game compares them: maps keyed by the values
// as written, with no lowered copies.
struct CaselessHash {
    std::size_t operator()(std::string_view text) const;
};
struct CaselessEqual {
    bool operator()(std::string_view a, std::string_view b) const;
};
template <class V> using CaselessMap = std::unordered_map<std::string_view, V, CaselessHash, CaselessEqual>;

// The records of one kind by nickname, each with where it is defined; the first definition
// answers a lookup, and the nicknames defined again are kept with all their places. The nicknames
// are views of the files' values, which outlive this.
class CNicknames {
public:
    explicit CNicknames(std::string words) : words_(std::move(words)) {}

    void add(std::string_view nickname, const Place& place);
    const Place* find(std::string_view nickname) const;
    // What the records are, as a problem names them ("the equipment sections").
    const std::string& words() const { return words_; }
    // Every nickname defined more than once, in the order of its second definition, each with its
    // definitions in read order.
    std::vector<std::vector<Place>> repeated() const;

private:
    std::string words_;
    CaselessMap<Place> first_;
    CaselessMap<std::vector<Place>> again_;
    std::vector<std::string_view> againOrder_;
};

// What one system file defines.
struct SystemContents {
    const IndexedFile* file = nullptr;
    CNicknames objects{"the objects of this system"};
    CNicknames zones{"the zones of this system"};
};

// Every record that references can name, gathered from the files read.
class CCollections {
public:
    explicit CCollections(const std::deque<IndexedFile>& files);

    // Whether target holds the nickname (in any case); in is the file of the reference, for the
    // targets of its own system. Not for file targets.
    bool holds(Target target, std::string_view nickname, const IndexedFile& in) const;

    const CNicknames& bases() const { return bases_; }
    const CNicknames& systems() const { return systems_; }
    // The contents of a system by its nickname; null when its file was not read.
    const SystemContents* system(std::string_view nickname) const;
    // Every kind whose nicknames must differ, for the check of nicknames defined twice.
    std::vector<const CNicknames*> kinds() const;

private:
    void addEquipment(const IndexedFile& file);

    CNicknames equipment_{"the equipment sections"};
    CaselessMap<std::string_view> equipmentSection_; // nickname -> its section's name
    CNicknames goods_{"the goods"};
    CaselessMap<std::string_view> goodCategory_;
    CNicknames ships_{"the ships"};
    CNicknames bases_{"the universe's bases"};
    CNicknames systems_{"the universe's systems"};
    CNicknames factions_{"the factions"};
    CNicknames loadouts_{"the loadouts"};
    CNicknames solars_{"the solar archetypes"};
    CaselessMap<SystemContents> systemContents_;
};

// A value of a key, lowercased.
std::string lowered(std::string_view text);
