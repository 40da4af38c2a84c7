#include "grammars/good_lexer.h"

int CGoodLexer::match(const char*& YYCURSOR, const char* YYLIMIT)
{
    const char* YYMARKER = nullptr;
    /*!re2c
        !include "common.re";

        <*> comment                                   { return 1; }
        <*> '[good]'                                  { return 2; }
        <InGood> 'nickname' eq name                   { return 3; }
        <InGood> 'category' eq name                   { return 4; }
        <InGood> 'ids_name' eq integer                { return 5; }
        <InGood> 'ids_info' eq integer                { return 6; }
        <InGood> 'hit_pts' eq integer                 { return 7; }
        <InGood> 'price' eq udecimal                  { return 8; }
        <InGood> 'good_sell_price' eq udecimal        { return 9; }
        <InGood> 'good_buy_price' eq udecimal         { return 10; }
        <InGood> 'jump_dist' eq integer               { return 11; }
        <InGood> 'lootable' eq name                   { return 12; }
        <InHull> 'ship' eq name                       { return 13; }
        <InHull> 'price' eq udecimal                  { return 14; }
        <InHull> 'ids_name' eq integer                { return 15; }
        <InPackage> 'hull' eq name                    { return 16; }
        <InPackage> 'addon' eq name                   { return 17; }
        <*> $                                         { return 0; }
        <Outside, InGood, InHull, InPackage> *        { return 0; }
    */
}
