#include "grammars/mbase_lexer.h"

#include "grammars/mbase_scratch.h"
#include "grammars/value_scanners.h"
#include "model/game_data.h"

const CLexer::Grammar CMBaseLexer::kGrammar{&CMBaseLexer::match, &CMBaseLexer::conditionAfter};

// The sections of a known base; the actions leave an unknown base's sections Outside.
int CMBaseLexer::conditionAfter(int rule, int state)
{
    switch (rule) {
    case MBaseHeader: return InMBase;
    case BaseFactionHeader: return InBaseFaction;
    case NpcHeader: return InNpc;
    case RoomHeader: return InRoom;
    case OtherHeader: return Outside;
    default: return state;
    }
}

void CMBaseLexer::action(int rule)
{
    switch (static_cast<Rule>(rule)) {
    case Comment:
        break;
    case MBaseHeader:
        base_ = nullptr;
        break;
    case BaseFactionHeader:
        if (base_)
            baseFaction_ = scratch_.newFaction();
        else
            condition = Outside;
        break;
    case NpcHeader:
        if (base_)
            npc_ = scratch_.newNpc();
        else
            condition = Outside;
        break;
    case RoomHeader:
        if (!base_)
            condition = Outside;
        break;
    case OtherHeader:
        break;
    case MBaseNickname:
        selectBase();
        break;
    case MBaseLocalFaction:
        readLocalFaction();
        break;
    case BaseFactionFaction:
        readBaseFaction();
        break;
    case BaseFactionWeight:
        if (baseFaction_)
            getUIntValue(text, baseFaction_->weight);
        break;
    case BaseFactionNpc:
        if (baseFaction_) {
            getWordValue(text, word_);
            scratch_.addNpc(*baseFaction_, word_, store_.arena);
        }
        break;
    case NpcNickname:
        getPooledWordValue(text, store_, npc_->nickname);
        npcs_.set(npc_->nickname, npc_);
        break;
    case NpcAffiliation:
        if (FactionRec* faction = findFaction())
            npc_->affiliation = faction;
        break;
    case NpcBribe:
        readBribe();
        break;
    case NpcRumor:
        ++npc_->offers;
        break;
    case RoomNickname:
        computeBar();
        break;
    }
}

FactionRec* CMBaseLexer::findFaction()
{
    getWordValue(text, word_);
    FactionRec** found = store_.factionMap.lookup(word_);
    lastFaction_ = found ? *found : nullptr;
    return lastFaction_;
}

// An unknown base skips every section up to the next [MBase].
void CMBaseLexer::selectBase()
{
    getWordValue(text, word_);
    BaseRec** found = store_.baseMap.lookup(word_);
    if (!found) {
        condition = Outside;
        return;
    }
    base_ = *found;
    resetScratch();
}

// The system files' faction wins over the local one.
void CMBaseLexer::readLocalFaction()
{
    if (!base_)
        return;
    FactionRec* faction = findFaction();
    if (faction && !base_->faction)
        base_->faction = faction;
}

void CMBaseLexer::readBaseFaction()
{
    if (!baseFaction_)
        return;
    if (FactionRec* faction = findFaction()) {
        baseFaction_->faction = faction;
        baseFactions_.set(faction, baseFaction_);
    } else {
        baseFaction_->npcs->removeAll();
        baseFaction_ = nullptr; // its weight and npc lines count for nothing
    }
}

// Every bribe line is an offer, even for a faction that does not exist.
void CMBaseLexer::readBribe()
{
    if (FactionRec* faction = findFaction())
        scratch_.addBribe(*npc_, faction);
    ++npc_->offers;
}

// Each bribing NPC offers its bribes in a share of its offers; an NPC that its affiliation's
// base faction lists is met only in that faction's share of the bar.
void CMBaseLexer::computeBar()
{
    npcs_.forEach([this](std::string_view, MBaseNpc* npc) {
        if (npc->bribes.empty())
            return;
        float chance = 100.0f / static_cast<float>(npc->offers);
        if (npc->affiliation) {
            if (MBaseFaction** entry = baseFactions_.lookup(npc->affiliation);
                entry && CMBaseScratch::holdsNpc(**entry, npc->nickname)) {
                const float share = static_cast<float>((*entry)->weight) /
                                    static_cast<float>(CMBaseScratch::npcCount(**entry));
                chance = static_cast<float>(share * chance * 0.01);
            }
        }
        for (FactionRec* faction : npc->bribes)
            addChance(*faction, chance);
    });
    resetScratch();
}

void CMBaseLexer::addChance(FactionRec& faction, float chance)
{
    for (RepHackRec* hack : faction.rep_hacks) {
        if (hack->base == base_) {
            hack->probability += chance;
            if (hack->probability > 100.0f)
                hack->probability = 100.0f;
            return;
        }
    }
    CChunkList<RepHackRec> owner; // rep hacks are reached through their factions only
    RepHackRec* hack = store_.repHacks.appendTo(owner);
    hack->base = base_;
    hack->probability = chance;
    *store_.repHackRefs.appendTo(faction.rep_hacks) = hack;
}

void CMBaseLexer::resetScratch()
{
    scratch_.reset();
    baseFactions_.removeAll();
    npcs_.removeAll();
    npc_ = nullptr;
    lastFaction_ = nullptr;
    baseFaction_ = nullptr;
}
