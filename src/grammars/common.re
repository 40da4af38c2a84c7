// Included at the top of every grammar's rule block: the scanner's interface to the grammar's match
// (cursor, limit, the condition `state`; the buffer ends in a NUL) and the shapes all grammars share.
// Conditions are the grammar's own enum names; every grammar lists all of its conditions in its
// catch-all rule so that each has an entry.
re2c:api:style = free-form;
re2c:define:YYCTYPE = "unsigned char";
re2c:define:YYPEEK = "static_cast<unsigned char>(*YYCURSOR)";
re2c:define:YYSKIP = "++YYCURSOR;";
re2c:define:YYBACKUP = "YYMARKER = YYCURSOR;";
re2c:define:YYRESTORE = "YYCURSOR = YYMARKER;";
re2c:define:YYLESSTHAN = "YYLIMIT <= YYCURSOR";
re2c:define:YYGETCONDITION = "state";
re2c:define:YYGETCONDITION:naked = 1;
re2c:cond:enumprefix = "";
re2c:yyfill:enable = 0;
re2c:eof = 0;

// Shared shapes of every grammar. Keywords are written in single quotes: re2c matches them in
// either case.
blank    = [ \t];
eq       = blank* "=" blank*;
comment  = ";" [^\n\x00]* "\n"?;
namechar = [A-Za-z0-9_.\-():];
name     = namechar+;
integer  = [0-9]+;
exponent = [eE] [+\-]? [0-9]+;
udecimal = [0-9]+ ("." [0-9]+)? exponent?;
sdecimal = "-"? ([0-9]+ ("." [0-9]+)? | "." [0-9]+) exponent?;
text     = [^ \t;\n\x00] [^;\n\x00]*;
hpname   = namechar+ "_" [0-9]+;
header   = "[" name "]";
