#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>

class CGameData;
class INameSource;
struct BaseRec;

// The names a map shows: systems and bases from the store, taken once, and objects' own names
// from the resource libraries when a map asks for them.
class CMapNames {
public:
    CMapNames(const CGameData& store, INameSource& names);

    // The system's name, "[NICKNAME]" when it has none; the nickname as written for a system the
    // store does not know.
    std::string system(const std::string& asWritten) const;
    // The base's record and name by its lowercased nickname; null and "[nickname]" for a base the
    // store does not know.
    const BaseRec* base(const std::string& lowerNickname) const;
    std::string baseName(const std::string& lowerNickname) const;
    // An object's own name; empty when the id names nothing.
    std::string object(uint32_t idsName) const;

private:
    INameSource& names_;
    std::unordered_map<std::string, std::string> systems_;
    struct Base {
        const BaseRec* record;
        std::string name;
    };
    std::unordered_map<std::string, Base> bases_;
};
