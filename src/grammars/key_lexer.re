#include "grammars/key_lexer.h"

int CKeyLexer::match(const char*& YYCURSOR, const char* YYLIMIT, int state)
{
    const char* YYMARKER = nullptr;
    /*!re2c
        !include "common.re";

        <*> comment                                   { return Comment; }
        <*> "[" [^\]\n\x00]* "]"                      { return Header; }
        <*> [^ \t=;[\n\x00] [^=;\n\x00]* "=" [^\n\x00]* "\n"? { return Key; }
        <*> $                                         { return NoMatch; }
        <Any> *                                       { return NoMatch; }
    */
}
