/*
 * Turns the lines of the main ini into a data path, file lists and resource library entries. The
 * matched rule picks the target: list keys share addList, while dll lines go through addDll, which
 * cuts out the value and has dllFlags classify it. Lists and libraries go straight into the
 * caller's containers through the pointers in targets_, so those containers must live as long as
 * the reading does.
 */
#include "grammars/freelancer_ini_lexer.h"

#include "grammars/value_scanners.h"

#include <array>
#include <string_view>

namespace {

// Kept in lower case because dllFlags compares them with a lowercased line.
constexpr std::array<std::string_view, 6> kStandardDlls = {
    "infocards.dll",
    "misctext.dll",
    "nameresources.dll",
    "equipresources.dll",
    "offerbriberesources.dll",
    "misctextinfo2.dll",
};

// 1 for "equip", 2 for "ship", 3 for "name", checked in that order; 0 for none.
uint32_t kindIn(std::string_view text)
{
    if (text.find("equip") != std::string_view::npos)
        return ResourceDll::KindEquipmentNames;
    if (text.find("ship") != std::string_view::npos)
        return ResourceDll::KindShipNames;
    if (text.find("name") != std::string_view::npos)
        return ResourceDll::KindNames;
    return ResourceDll::KindNone;
}

} // namespace

uint32_t CFreelancerIniLexer::dllFlags(const std::string& lineLower, std::size_t valueLength)
{
    const std::string_view all(lineLower);
    // The comment is searched only when the value shows no kind: for "infocards.dll ; names"
    // valueLength is 14, the value holds none of the three words, and the comment gives KindNames.
    uint32_t flags = kindIn(all.substr(0, valueLength));
    if (flags == ResourceDll::KindNone)
        flags = kindIn(all.substr(valueLength));
    bool standard = false;
    // A prefix test, since the line may run on past the name with blanks or a comment.
    for (std::string_view name : kStandardDlls)
        standard = standard || all.starts_with(name);
    if (!standard)
        flags += ResourceDll::NonStandard;
    return flags;
}

const CLexer::Grammar CFreelancerIniLexer::kGrammar{&CFreelancerIniLexer::match, &CFreelancerIniLexer::conditionAfter};

int CFreelancerIniLexer::conditionAfter(int rule, int state)
{
    switch (rule) {
    case FreelancerHeader: return InFreelancer;
    case ResourcesHeader: return InResources;
    case DataHeader: return InData;
    case OtherHeader: return Outside;
    default: return state;
    }
}

void CFreelancerIniLexer::action(int rule)
{
    switch (static_cast<Rule>(rule)) {
    case Comment:
    case FreelancerHeader:
    case ResourcesHeader:
    case DataHeader:
    case OtherHeader:
        break;
    case DataPath:
        getLineValue(text, length, dataPath_);
        break;
    case Dll:
        addDll();
        break;
    case Groups: addList(targets_.groups); break;
    case Universe: addList(targets_.universe); break;
    case Ships: addList(targets_.ships); break;
    case Equipment: addList(targets_.equipment); break;
    case Goods: addList(targets_.goods); break;
    case WeaponModDb: addList(targets_.weaponModDb); break;
    case Markets: addList(targets_.markets); break;
    case Loadouts: addList(targets_.loadouts); break;
    }
}

void CFreelancerIniLexer::addList(FileList* list)
{
    if (list && getLineValue(text, length, scratch_))
        list->push_back(scratch_);
}

void CFreelancerIniLexer::addDll()
{
    if (!targets_.dlls)
        return;
    // The value runs from after "=" and its blanks to the first ";" or the end of the line; the
    // blanks before a comment stay part of it.
    const std::string_view token(text, length);
    std::size_t start = token.find('=') + 1;
    while (start < token.size() && (token[start] == ' ' || token[start] == '\t'))
        ++start;
    std::string_view rest = token.substr(start);
    if (!rest.empty() && rest.back() == '\n')
        rest.remove_suffix(1);
    // With no ";" find returns npos, so the minimum is the whole rest; an empty value adds no
    // library.
    const std::size_t valueLength = std::min(rest.find(';'), rest.size());
    if (valueLength == 0)
        return;
    // The comment is lowercased along with the value because dllFlags may need it; only the first
    // valueLength characters are stored as the name.
    scratch_.assign(rest);
    for (char& c : scratch_)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c + 32);
    targets_.dlls->push_back(ResourceDll{dllFlags(scratch_, valueLength), nullptr, scratch_.substr(0, valueLength)});
}
