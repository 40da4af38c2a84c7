/*
 * Turns INI text into one binary block in two passes. The first splits the text into sections,
 * keys and values, held as views into the caller's text; the second writes them as numbers and
 * string offsets. The strings gather in a table while the body is written, so the table, and the
 * header field that says where it starts, can be put together only after the last value.
 */
#include "bini_encoder.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <vector>

namespace {

std::string_view trim(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

bool isInteger(std::string_view s)
{
    if (!s.empty() && s.front() == '-')
        s.remove_prefix(1);
    // Nine digits stay within 32 bits; a longer number is left to isDecimal and stored as a float.
    if (s.empty() || s.size() > 9)
        return false;
    for (char c : s)
        if (c < '0' || c > '9')
            return false;
    return true;
}

bool isDecimal(std::string_view s)
{
    if (s.empty())
        return false;
    // strtod needs a terminated string, which a view doesn't promise. The value counts only if
    // strtod consumes it all, so 20e3 is a decimal and 20mm is not.
    const std::string copy(s);
    char* end = nullptr;
    std::strtod(copy.c_str(), &end);
    return end == copy.c_str() + copy.size();
}

class Writer {
public:
    void u8(uint8_t v) { out_.push_back(static_cast<char>(v)); }
    void u16(uint16_t v)
    {
        u8(v & 0xff);
        u8(v >> 8);
    }
    void u32(uint32_t v)
    {
        u16(v & 0xffff);
        u16(v >> 16);
    }
    std::string& out() { return out_; }

private:
    std::string out_;
};

} // namespace

std::string encodeBini(std::string_view text)
{
    std::string table;
    std::map<std::string, uint32_t> offsets;
    // Gives the offset of s within the table, adding it with a closing zero only the first time it
    // is seen.
    auto stringOffset = [&](std::string_view s) {
        auto [it, fresh] = offsets.try_emplace(std::string(s), static_cast<uint32_t>(table.size()));
        if (fresh) {
            table.append(s);
            table.push_back('\0');
        }
        return it->second;
    };

    struct Entry {
        std::string_view key;
        std::vector<std::string_view> values;
        bool hasValues;
    };
    struct Section {
        std::string_view name;
        std::vector<Entry> entries;
    };
    std::vector<Section> sections;

    while (!text.empty()) {
        const std::size_t nl = text.find('\n');
        std::string_view line = text.substr(0, nl);
        text = nl == std::string_view::npos ? std::string_view() : text.substr(nl + 1);
        if (const std::size_t semi = line.find(';'); semi != std::string_view::npos)
            line = line.substr(0, semi);
        line = trim(line);
        if (line.empty())
            continue;
        if (line.front() == '[' && line.back() == ']') {
            sections.push_back({line.substr(1, line.size() - 2), {}});
            continue;
        }
        // Keys ahead of the first section have nowhere to go and are dropped.
        if (sections.empty())
            continue;
        Entry entry{line, {}, false};
        if (const std::size_t eq = line.find('='); eq != std::string_view::npos) {
            entry.key = trim(line.substr(0, eq));
            entry.hasValues = true;
            std::string_view rest = line.substr(eq + 1);
            while (true) {
                const std::size_t comma = rest.find(',');
                // An empty piece is kept as an empty string value, so "k = a, b," gives three
                // values and "k =" gives one.
                entry.values.push_back(trim(rest.substr(0, comma)));
                if (comma == std::string_view::npos)
                    break;
                rest = rest.substr(comma + 1);
            }
        }
        sections.back().entries.push_back(entry);
    }

    Writer body;
    for (const Section& s : sections) {
        body.u16(static_cast<uint16_t>(stringOffset(s.name)));
        body.u16(static_cast<uint16_t>(s.entries.size()));
        for (const Entry& e : s.entries) {
            body.u16(static_cast<uint16_t>(stringOffset(e.key)));
            body.u8(static_cast<uint8_t>(e.values.size()));
            for (std::string_view v : e.values) {
                if (isInteger(v)) {
                    body.u8(1);
                    body.u32(static_cast<uint32_t>(std::strtol(std::string(v).c_str(), nullptr, 10)));
                } else if (isDecimal(v)) {
                    const float f = std::strtof(std::string(v).c_str(), nullptr);
                    uint32_t bits;
                    std::memcpy(&bits, &f, sizeof bits);
                    body.u8(2);
                    body.u32(bits);
                } else {
                    body.u8(3);
                    body.u32(stringOffset(v));
                }
            }
        }
    }

    Writer file;
    file.out() = "BINI";
    file.u32(1);
    // The header is 12 bytes. For a section A with the line "k = 1, x" the body takes 17 bytes, so
    // the table starts at 29 and holds A, k and x.
    file.u32(static_cast<uint32_t>(12 + body.out().size()));
    return file.out() + body.out() + table;
}
