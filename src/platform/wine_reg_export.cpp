/*
 * Parses the bytes of a registry export and gives the values of one key. The text is checked for
 * its byte order mark, turned into UTF-8 and cut into lines; then a single pass looks for the
 * key's section and hands its lines to valueLine. Lines of other sections are passed over without
 * being parsed, while an unreadable line in the wanted section throws RegistryError. A key without
 * values gives an empty list, a key without a section gives nullopt.
 */
#include "platform/wine_reg_export.h"

#include "platform/registry.h"
#include "platform/utf16.h"
#include "platform/wine_escape.h"

namespace platform {

namespace {

constexpr std::string_view kBom = "\xFF\xFE";
constexpr std::string_view kVersionLine = "Windows Registry Editor Version 5.00";
constexpr std::string_view kRoot = "HKEY_CURRENT_USER\\";

[[noreturn]] void broken(const std::string& what)
{
    throw RegistryError("wine reg export gave " + what);
}

std::string utf8FromUtf16le(std::string_view bytes)
{
    if (bytes.size() % 2 != 0)
        broken("an odd number of bytes");
    std::u16string units(bytes.size() / 2, u'\0');
    // The low byte comes first: 41 00 gives 0x0041. The casts to unsigned char keep bytes above
    // 127 from being sign-extended into the other half.
    for (std::size_t i = 0; i < units.size(); ++i)
        units[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                         (static_cast<unsigned char>(bytes[2 * i + 1]) << 8));
    return utf16ToUtf8(units);
}

// Text in the export's quotes, from just after the opening quote: a backslash escapes a
// backslash, a quote, n (LF) and r (CR); any other backslash stands for itself. The number of
// characters used, the closing quote included; nothing without a closing quote.
std::optional<std::size_t> unquote(std::string_view text, std::string& out)
{
    out.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"')
            return i + 1;
        // A backslash at the very end has nothing to escape and is kept, but the text then lacks
        // its closing quote and the result is nullopt.
        if (c != '\\' || i + 1 == text.size()) {
            out += c;
            continue;
        }
        const char next = text[++i];
        switch (next) {
        case '\\':
        case '"':
            out += next;
            break;
        case 'n':
            out += '\n';
            break;
        case 'r':
            out += '\r';
            break;
        default:
            out += '\\';
            out += next;
        }
    }
    return std::nullopt;
}

// One "name"=data or @=data line: the name and its value; nothing for a line of another form.
std::optional<std::pair<std::string, ExportedValue>> valueLine(std::string_view line)
{
    std::string name;
    std::size_t used = 0;
    if (line.starts_with("@=")) {
        // The name stays empty for the default value, and used points at the equals sign.
        used = 1;
    } else if (line.starts_with('"')) {
        const auto quoted = unquote(line.substr(1), name);
        if (!quoted)
            return std::nullopt;
        // Counts the opening quote as well: for "ab"="x" unquote uses 3 characters, so used is 4,
        // the place of the equals sign.
        used = 1 + *quoted;
    } else {
        return std::nullopt;
    }
    if (used >= line.size() || line[used] != '=')
        return std::nullopt;
    const std::string_view data = line.substr(used + 1);
    ExportedValue value;
    // Data that does not start with a quote is of another type; isString stays false and the text
    // empty.
    if (data.starts_with('"')) {
        const auto quoted = unquote(data.substr(1), value.text);
        // The closing quote must be the last character of the data: for "x" unquote uses 2 and the
        // size is 3.
        if (!quoted || 1 + *quoted != data.size())
            broken("a broken string value " + name);
        value.isString = true;
    }
    return std::pair{std::move(name), std::move(value)};
}

} // namespace

std::optional<ExportedValues> exportedKeyValues(std::string_view bytes, std::string_view keyPath)
{
    if (!bytes.starts_with(kBom))
        broken("no UTF-16 text");
    const std::string text = utf8FromUtf16le(bytes.substr(kBom.size()));
    std::vector<std::string_view> lines;
    for (std::size_t start = 0; start < text.size();) {
        // The last line may lack its LF; find then gives npos, which min turns into the end of the
        // text.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        std::string_view line = std::string_view(text).substr(start, end - start);
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        lines.push_back(line);
        start = end + 1;
    }
    if (lines.empty() || lines.front() != kVersionLine)
        broken("no registry file");

    std::optional<ExportedValues> values;
    bool continued = false; // the last line ended in a backslash: binary data goes on
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        const bool wasContinued = continued;
        // Noted for each line, even for one that is itself a continuation, so binary data over
        // three or more lines is skipped to its end.
        continued = line.ends_with('\\');
        if (wasContinued)
            continue;
        if (line.starts_with('[')) {
            if (values)
                break; // the key's subkeys follow it
            // A header without its closing bracket gets an empty path, which is shorter than the
            // root and so cannot match.
            const std::string_view path = line.ends_with(']') ? line.substr(1, line.size() - 2) : std::string_view();
            if (path.size() >= kRoot.size() && sameIgnoringAsciiCase(path.substr(0, kRoot.size()), kRoot) &&
                sameIgnoringAsciiCase(path.substr(kRoot.size()), keyPath))
                values.emplace();
            continue;
        }
        if (!values || line.empty())
            continue;
        auto value = valueLine(line);
        // By now continuation lines, headers and blank lines are dealt with, so what remains must
        // be a value.
        if (!value)
            broken("a line that is no value: " + std::string(line));
        values->push_back(std::move(*value));
    }
    return values;
}

} // namespace platform
