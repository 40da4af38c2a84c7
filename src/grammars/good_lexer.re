#include "grammars/good_lexer.h"

int CGoodLexer::match(const char*& YYCURSOR, const char* YYLIMIT, int state)
{
    const char* YYMARKER = nullptr;
    /*!re2c
        !include "common.re";

        <*> comment                                   { return Comment; }
        <*> '[good]'                                  { return GoodHeader; }
        <InGood> 'nickname' eq name                   { return GoodNickname; }
        <InGood> 'category' eq name                   { return GoodCategory; }
        <InGood> 'ids_name' eq integer                { return GoodIdsName; }
        <InGood> 'ids_info' eq integer                { return GoodIdsInfo; }
        <InGood> 'hit_pts' eq integer                 { return GoodHitPts; }
        <InGood> 'price' eq udecimal                  { return GoodPrice; }
        <InGood> 'good_sell_price' eq udecimal        { return GoodSellPrice; }
        <InGood> 'good_buy_price' eq udecimal         { return GoodBuyPrice; }
        <InGood> 'jump_dist' eq integer               { return GoodJumpDist; }
        <InGood> 'lootable' eq name                   { return GoodLootable; }
        <InHull> 'ship' eq name                       { return HullShip; }
        <InHull> 'price' eq udecimal                  { return HullPrice; }
        <InHull> 'ids_name' eq integer                { return HullIdsName; }
        <InPackage> 'hull' eq name                    { return PackageHull; }
        <InPackage> 'addon' eq name [^;\n\x00]*       { return PackageAddon; }
        <*> $                                         { return NoMatch; }
        <Outside, InGood, InHull, InPackage> *        { return NoMatch; }
    */
}
