#include "grammars/system_lexer.h"

#include "grammars/value_scanners.h"
#include "model/game_data.h"

const CLexer::Grammar CSystemLexer::kGrammar{&CSystemLexer::match, &CSystemLexer::conditionAfter};

// The actions leave a docking ring, an unknown base or faction Outside.
int CSystemLexer::conditionAfter(int rule, int state)
{
    switch (rule) {
    case ObjectHeader: return InObject;
    case OtherHeader: return Outside;
    default: return state;
    }
}

void CSystemLexer::action(int rule)
{
    switch (static_cast<Rule>(rule)) {
    case Comment:
        break;
    case ObjectHeader:
        startObject();
        break;
    case OtherHeader:
        base_ = nullptr;
        break;
    case Nickname:
        break; // the object's own nickname names no record
    case Base:
    case DockWith:
        readBaseName();
        break;
    case Archetype:
        readArchetype();
        break;
    case IdsName:
        getUIntValue(text, idsName_);
        break;
    case IdsInfo:
        readIdsInfo();
        break;
    case Reputation:
        readFactionKey(&BaseRec::reputation, reputation_);
        break;
    case Faction:
        readFactionKey(&BaseRec::faction, faction_);
        break;
    case Loadout:
        countLoadout();
        break;
    }
}

void CSystemLexer::countLoadout()
{
    getWordValue(text, scratch_);
    if (uint32_t* uses = store_.solarLoadoutUses.lookup(scratch_))
        ++*uses;
    else
        store_.solarLoadoutUses.set(store_.arena.copy(scratch_), 1);
}

void CSystemLexer::startObject()
{
    base_ = nullptr;
    idsName_ = idsInfo_ = 0;
    archetype_.clear();
    baseName_.clear();
    reputation_.clear();
    faction_.clear();
}

void CSystemLexer::readBaseName()
{
    getWordValue(text, baseName_);
    if (!base_)
        attach();
}

// A docking ring carries its base's name but never speaks for the base.
void CSystemLexer::readArchetype()
{
    getWordValue(text, archetype_);
    if (archetype_ == "dock_ring") {
        base_ = nullptr;
        condition = Outside;
    } else if (!base_ && !baseName_.empty()) {
        attach();
    }
}

void CSystemLexer::readIdsInfo()
{
    if (!base_)
        getUIntValue(text, idsInfo_);
    else if (base_->ids_info == 0 && idsName_ == base_->strid_name)
        getUIntValue(text, base_->ids_info);
}

// After the attachment the line sets the base's field; before it the name waits for the
// attachment.
void CSystemLexer::readFactionKey(FactionRec* BaseRec::*field, std::string& remembered)
{
    if (base_) {
        getWordValue(text, scratch_);
        setFaction(field, scratch_);
    } else {
        getWordValue(text, remembered);
    }
}

void CSystemLexer::attach()
{
    if (archetype_.empty())
        return; // the archetype line attaches the object when it comes
    BaseRec** found = store_.baseMap.lookup(baseName_);
    if (!found) {
        base_ = nullptr;
        condition = Outside;
        return;
    }
    base_ = *found;
    // Only the station itself (named like its base) speaks for the base before attachment.
    if (idsName_ != base_->strid_name)
        return;
    if (idsInfo_ != 0 && base_->ids_info == 0)
        base_->ids_info = idsInfo_;
    if (!reputation_.empty())
        setFaction(&BaseRec::reputation, reputation_);
    if (base_ && !faction_.empty())
        setFaction(&BaseRec::faction, faction_);
}

// An unknown faction abandons the rest of the object.
void CSystemLexer::setFaction(FactionRec* BaseRec::*field, const std::string& nickname)
{
    FactionRec** found = store_.factionMap.lookup(nickname);
    if (!found) {
        base_ = nullptr;
        condition = Outside;
        return;
    }
    base_->*field = *found;
}
