/*
 * Works out which ANSI code page applies and converts text between code pages and UTF-8. On
 * Windows both jobs go to system calls. Elsewhere the page comes from a table searched by the
 * locale name found in the environment, and iconv does the converting. Conversions here are
 * strict: text that does not fit ends in a CodePageError, not in a substitute character.
 */
#include "platform/code_page.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <iconv.h>
#include <langinfo.h>
#include <locale.h>
#endif

namespace platform {

namespace {

struct LanguagePage {
    std::string_view language; // language, or language_COUNTRY, or language@modifier
    int codePage;
};

// Windows' default ANSI code pages; the first entry that matches wins, so the longer names
// come before the plain language.
constexpr std::array kPages{
    LanguagePage{"sr@latin", 1250},
    LanguagePage{"uz@cyrillic", 1251},
    LanguagePage{"az@cyrillic", 1251},
    LanguagePage{"zh_TW", 950},
    LanguagePage{"zh_HK", 950},
    LanguagePage{"zh_MO", 950},
    LanguagePage{"zh", 936},
    LanguagePage{"ja", 932},
    LanguagePage{"ko", 949},
    LanguagePage{"th", 874},
    LanguagePage{"vi", 1258},
    LanguagePage{"el", 1253},
    LanguagePage{"he", 1255},
    LanguagePage{"yi", 1255},
    LanguagePage{"tr", 1254},
    LanguagePage{"az", 1254},
    LanguagePage{"uz", 1254},
    LanguagePage{"et", 1257},
    LanguagePage{"lv", 1257},
    LanguagePage{"lt", 1257},
    LanguagePage{"ar", 1256},
    LanguagePage{"fa", 1256},
    LanguagePage{"ur", 1256},
    LanguagePage{"ps", 1256},
    LanguagePage{"ru", 1251},
    LanguagePage{"uk", 1251},
    LanguagePage{"be", 1251},
    LanguagePage{"bg", 1251},
    LanguagePage{"mk", 1251},
    LanguagePage{"sr", 1251},
    LanguagePage{"kk", 1251},
    LanguagePage{"ky", 1251},
    LanguagePage{"mn", 1251},
    LanguagePage{"tt", 1251},
    LanguagePage{"tg", 1251},
    LanguagePage{"ba", 1251},
    LanguagePage{"cs", 1250},
    LanguagePage{"sk", 1250},
    LanguagePage{"pl", 1250},
    LanguagePage{"hu", 1250},
    LanguagePage{"ro", 1250},
    LanguagePage{"hr", 1250},
    LanguagePage{"sl", 1250},
    LanguagePage{"sq", 1250},
    LanguagePage{"bs", 1250},
};

} // namespace

int ansiCodePageOfLocale(std::string_view locale)
{
    // language[_COUNTRY][.charset][@modifier]
    const std::size_t at = locale.find('@');
    const std::string_view modifier = at == std::string_view::npos ? std::string_view() : locale.substr(at + 1);
    // npos is the largest value, so min also works when one or both marks are absent.
    // "sr_RS.UTF-8@latin" gives the name "sr_RS", the language "sr" and the modifier "latin".
    std::string_view name = locale.substr(0, std::min(locale.find('.'), at));
    const std::string_view language = name.substr(0, name.find('_'));
    for (const LanguagePage& entry : kPages) {
        const std::string_view wanted = entry.language;
        const std::size_t sign = wanted.find('@');
        // An entry with a modifier needs both parts to match: "sr_RS@latin" gives 1250 here, while
        // plain "sr_RS" passes this entry and reaches "sr", 1251. For the other entries "zh_TW"
        // matches as a whole name, and "zh_CN" falls through to "zh", 936.
        if (sign != std::string_view::npos) {
            if (wanted.substr(0, sign) == language && wanted.substr(sign + 1) == modifier)
                return entry.codePage;
        } else if (wanted == name || wanted == language) {
            return entry.codePage;
        }
    }
    return 1252;
}

#ifdef _WIN32

int systemAnsiCodePage()
{
    return static_cast<int>(GetACP());
}

std::string codePageToUtf8(std::string_view bytes, int codePage)
{
    // MultiByteToWideChar fails for a length of zero, which would be taken for invalid text below.
    if (bytes.empty())
        return {};
    const auto size = static_cast<int>(bytes.size());
    // The first call only measures, in UTF-16 units. The length is passed explicitly, so no
    // terminating zero is counted or written.
    const int wide = MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, bytes.data(), size, nullptr, 0);
    if (wide <= 0)
        throw CodePageError("text that is not in code page " + std::to_string(codePage));
    std::wstring text(static_cast<std::size_t>(wide), L'\0');
    MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, bytes.data(), size, text.data(), wide);
    const int length = WideCharToMultiByte(CP_UTF8, 0, text.data(), wide, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), wide, out.data(), length, nullptr, nullptr);
    return out;
}

std::string utf8ToCodePage(std::string_view text, int codePage)
{
    if (text.empty())
        return {};
    const auto size = static_cast<int>(text.size());
    const int wide = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), size, nullptr, 0);
    if (wide <= 0)
        throw CodePageError("text that is not UTF-8");
    std::wstring unicode(static_cast<std::size_t>(wide), L'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), size, unicode.data(), wide);
    // Tested only after the decoding above, so malformed UTF-8 throws even when no conversion is
    // needed. The call below could not serve this page, since WideCharToMultiByte refuses a lossy
    // pointer for CP_UTF8.
    if (codePage == CP_UTF8)
        return std::string(text);
    BOOL lossy = FALSE;
    // Without WC_NO_BEST_FIT_CHARS a missing letter could become a similar one without setting
    // lossy. The measuring call already reports the loss, so the second call needs no flag.
    const int length = WideCharToMultiByte(codePage, WC_NO_BEST_FIT_CHARS, unicode.data(), wide, nullptr, 0, nullptr, &lossy);
    if (length <= 0 || lossy)
        throw CodePageError("text that code page " + std::to_string(codePage) + " cannot hold");
    std::string out(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(codePage, WC_NO_BEST_FIT_CHARS, unicode.data(), wide, out.data(), length, nullptr, nullptr);
    return out;
}

#else

namespace {

std::string charsetOf(int codePage)
{
    // Gives the names iconv knows: 1251 becomes "CP1251".
    return codePage == 65001 ? "UTF-8" : "CP" + std::to_string(codePage);
}

std::string convert(std::string_view text, const std::string& from, const std::string& to)
{
    iconv_t cd = iconv_open(to.c_str(), from.c_str());
    if (cd == reinterpret_cast<iconv_t>(-1)) // NOLINT(performance-no-int-to-ptr): iconv_open's failure value
        throw CodePageError("no conversion from " + from + " to " + to);
    std::string out;
    // The 16 extra bytes keep the buffer usable for very short text. Its size is no limit on the
    // result, because a full buffer is emptied into out and the loop goes on.
    std::vector<char> buffer(4 * text.size() + 16);
    char* in = const_cast<char*>(text.data());
    std::size_t inLeft = text.size();
    // The Windows code pages and the locales' sets keep no shift state, so no final flush.
    while (inLeft > 0) {
        // The output starts at the front of the buffer in each round, while in and inLeft keep the
        // position iconv reached.
        char* outAt = buffer.data();
        std::size_t outLeft = buffer.size();
        const std::size_t result = iconv(cd, &in, &inLeft, &outAt, &outLeft);
        // Saved at once, because the append below may allocate memory and change errno.
        const int error = errno;
        out.append(buffer.data(), static_cast<std::size_t>(outAt - buffer.data()));
        // E2BIG means only that the output buffer is full; what was converted is already in out.
        if (result == static_cast<std::size_t>(-1) && error == E2BIG)
            continue;
        // iconv counts the characters it could only approximate: strict means none.
        if (result != 0) {
            iconv_close(cd);
            // A positive count or EILSEQ gives the first message. The second is for the remaining
            // errors, such as EINVAL for a sequence that the end of the input cuts off.
            throw CodePageError(result != static_cast<std::size_t>(-1) || error == EILSEQ ? "text that " + to + " cannot hold"
                                                                                          : "text that is cut short in " + from);
        }
    }
    iconv_close(cd);
    return out;
}

const char* environmentLocale()
{
    // The order is the precedence POSIX gives these variables, and one set to an empty string
    // counts as unset.
    for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"})
        if (const char* value = std::getenv(name); value && *value)
            return value;
    return "C";
}

} // namespace

int systemAnsiCodePage()
{
    return ansiCodePageOfLocale(environmentLocale());
}

std::string codePageToUtf8(std::string_view bytes, int codePage)
{
    return convert(bytes, charsetOf(codePage), "UTF-8");
}

std::string utf8ToCodePage(std::string_view text, int codePage)
{
    return convert(text, "UTF-8", charsetOf(codePage));
}

std::string utf8ToLocaleCharset(std::string_view text)
{
    // The C locale's name for ASCII, kept when newlocale cannot load the locale.
    std::string charset = "ANSI_X3.4-1968";
    // A separate locale object reads the environment without changing the locale of the process.
    if (const locale_t locale = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(nullptr))) {
        // The name is copied into charset before freelocale, after which the returned pointer may
        // no longer be valid.
        charset = nl_langinfo_l(CODESET, locale);
        freelocale(locale);
    }
    return convert(text, "UTF-8", charset);
}

#endif

} // namespace platform
