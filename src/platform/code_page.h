#pragma once
#include <stdexcept>
#include <string>
#include <string_view>

namespace platform {

// Text that the code page cannot hold, or bytes that are not text in it.
class CodePageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The ANSI code page Wine gives a program for a Unix locale name ("ru_RU.UTF-8" gives 1251,
// "de_DE" 1252, "ja_JP.UTF-8" 932): the Windows default of the locale's language and country.
// C, POSIX and unknown names give 1252, as Wine treats them as English (United States).
int ansiCodePageOfLocale(std::string_view locale);

// The ANSI code page of this system: on Windows CP_ACP's; elsewhere the one Wine uses for the
// locale of LC_ALL, else LC_CTYPE, else LANG.
int systemAnsiCodePage();

// Strict conversions between UTF-8 and a Windows code page (65001 is UTF-8 itself): a character
// the code page cannot hold, or a byte sequence that is not text, throws CodePageError. Nothing
// is ever replaced by "?".
std::string utf8ToCodePage(std::string_view text, int codePage);
std::string codePageToUtf8(std::string_view bytes, int codePage);

#ifndef _WIN32
// UTF-8 text in the character set of the locale the environment names (LC_ALL, LC_CTYPE, LANG),
// which is how a program started with that environment reads its arguments. A locale that is not
// installed counts as C (ASCII). Throws CodePageError for what the set cannot hold.
std::string utf8ToLocaleCharset(std::string_view text);
#endif

} // namespace platform
