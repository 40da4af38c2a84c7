#include "identity/key_file.h"

#include <cctype>

namespace korvane {

std::string formatKeyFile(std::string_view accountName, std::string_view accountNameSig)
{
    std::string text = "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\";
    text += kIdentityKey;
    text += "]\r\n";
    for (const auto& [name, value] : {std::pair{kAccountName, accountName}, std::pair{kAccountNameSig, accountNameSig}}) {
        text += '"';
        text += name;
        text += "\"=\"";
        text += value;
        text += "\"\r\n";
    }
    return text;
}

std::vector<std::string_view> splitLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
        if (text[end] == '\r' && start < text.size() && text[start] == '\n')
            ++start;
    }
    return lines;
}

namespace {

// Drops count characters from the front; an over-long count empties the text.
void dropFront(std::string_view& text, std::size_t count)
{
    text.remove_prefix(count < text.size() ? count : text.size());
}

std::string_view upToQuote(std::string_view text)
{
    return text.substr(0, text.find('"'));
}

} // namespace

std::pair<std::string, std::string> takeApartValueLine(std::string_view line)
{
    dropFront(line, 1);
    const std::string_view name = upToQuote(line);
    dropFront(line, name.size());
    dropFront(line, 3);
    return {std::string(name), std::string(upToQuote(line))};
}

std::vector<std::pair<std::string, std::string>> keyFileValues(std::string_view text)
{
    std::vector<std::pair<std::string, std::string>> values;
    for (std::string_view line : splitLines(text))
        if (line.find('=') != std::string_view::npos)
            values.push_back(takeApartValueLine(line));
    return values;
}

std::string keyFileName(std::string_view typed, std::string_view fallback)
{
    std::string name(typed.empty() ? fallback : typed);
    std::string tail = name.size() >= 4 ? name.substr(name.size() - 4) : std::string();
    for (char& c : tail)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (tail != ".reg")
        name += ".reg";
    return name;
}

} // namespace korvane
