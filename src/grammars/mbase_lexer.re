#include "grammars/mbase_lexer.h"

int CMBaseLexer::match(const char*& YYCURSOR, const char* YYLIMIT, int state)
{
    const char* YYMARKER = nullptr;
    /*!re2c
        !include "common.re";

        <*> comment                                       { return Comment; }
        <*> '[mbase]'                                     { return MBaseHeader; }
        <*> '[basefaction]'                               { return BaseFactionHeader; }
        <*> '[gf_npc]'                                    { return NpcHeader; }
        <*> '[mroom]'                                     { return RoomHeader; }
        <*> header                                        { return OtherHeader; }
        <InMBase> 'nickname' eq name                      { return MBaseNickname; }
        <InMBase> 'local_faction' eq name                 { return MBaseLocalFaction; }
        <InBaseFaction> 'faction' eq name                 { return BaseFactionFaction; }
        <InBaseFaction> 'weight' eq integer               { return BaseFactionWeight; }
        <InBaseFaction> 'npc' eq name                     { return BaseFactionNpc; }
        <InNpc> 'nickname' eq name                        { return NpcNickname; }
        <InNpc> 'affiliation' eq name                     { return NpcAffiliation; }
        <InNpc> 'bribe' eq name                           { return NpcBribe; }
        <InNpc> 'rumor' eq name                           { return NpcRumor; }
        <InRoom> 'nickname' eq 'bar'                      { return RoomNickname; }
        <*> $                                             { return NoMatch; }
        <Outside, InMBase, InBaseFaction, InNpc, InRoom> * { return NoMatch; }
    */
}
