#pragma once
#include "grammars/lexer.h"
#include "model/resource_dll.h"

#include <cstdint>
#include <string>
#include <vector>

// Reads freelancer.ini: the data path, the resource library list and the seven file lists.
class CFreelancerIniLexer : public CLexer {
public:
    enum Condition { Outside = 0,
                     InFreelancer = 1,
                     InResources = 2,
                     InData = 3 };
    // The rules of the grammar's .re file, in its order: match returns one, action carries it out.
    enum Rule {
        Comment = 1,
        FreelancerHeader,
        ResourcesHeader,
        DataHeader,
        OtherHeader,
        DataPath,
        Dll,
        Groups,
        Universe,
        Ships,
        Equipment,
        Goods,
        WeaponModDb,
        Markets,
        Loadouts,
    };

    using FileList = std::vector<std::string>;

    // Where the [Data] keys and the dll lines go; a null target disables its key.
    struct Targets {
        FileList* groups = nullptr;
        FileList* universe = nullptr;
        FileList* ships = nullptr;
        FileList* equipment = nullptr;
        FileList* goods = nullptr;
        FileList* weaponModDb = nullptr;
        FileList* markets = nullptr;
        FileList* loadouts = nullptr;
        std::vector<ResourceDll>* dlls = nullptr;
    };

    explicit CFreelancerIniLexer(const Targets& targets) : CLexer(kGrammar), targets_(targets) {}

    // The `data path` value, lowercased; empty when the file has none.
    const std::string& dataPath() const { return dataPath_; }

    // The flags of a dll line: the kind found in the value (else in its comment), plus 4096 for a
    // library other than the game's six. lineLower is the lowercased rest of the line from the
    // value's start, valueLength the length of the value inside it.
    static uint32_t dllFlags(const std::string& lineLower, std::size_t valueLength);

    static const Grammar kGrammar;

protected:
    static int match(const char*& cursor, const char* limit, int state);
    static int conditionAfter(int rule, int state);
    void action(int rule) override;

private:
    void addList(FileList* list);
    void addDll();

    Targets targets_;
    std::string dataPath_;
    std::string scratch_;
};
