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
