#include "loading/bini_decompressor.h"

#include "model/byte_reader.h"
#include "shell/message_sink.h"

#include <charconv>
#include <cstdio>
#include <cstring>

namespace {

void show(IMessageSink* sink, const std::string& text)
{
    if (sink)
        sink->showMessage(text, MessageIcon::None);
}

void appendInt(std::string& out, int32_t v)
{
    char buf[16];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr);
}

void appendFloat(std::string& out, float v)
{
    // The text of printf's "%f" in the C locale, without printf's cost.
    char buf[64]; // a float's widest fixed form takes 47
    const auto r = std::to_chars(buf, buf + sizeof buf, static_cast<double>(v), std::chars_format::fixed, 6);
    out.append(buf, r.ptr);
}

} // namespace

std::size_t CBiniDecompressor::outputBound(std::size_t inputSize)
{
    constexpr std::size_t kMaxGrowth = 64;
    constexpr std::size_t kMaxOutput = std::size_t(256) << 20;
    return inputSize < kMaxOutput / kMaxGrowth ? inputSize * kMaxGrowth : kMaxOutput;
}

bool CBiniDecompressor::isBini(std::string_view bytes)
{
    return bytes.size() >= 5 && std::memcmp(bytes.data(), "BINI", 4) == 0 && bytes[4] == 1;
}

bool CBiniDecompressor::Decompress(std::string_view input, std::string& out, IMessageSink* sink) const
{
    ByteReader in(input);
    std::string_view magic;
    if (!in.bytes(4, magic) || magic != "BINI") {
        show(sink, "BINI Error: this doesn't appear to be a FreeLancer compressed INI\n");
        return false;
    }
    uint32_t version = 0;
    if (!in.u32(version) || version != 1) {
        show(sink, "BINI Error: this doesn't appear to be a FreeLancer compressed INI (2)\n");
        return false;
    }
    uint32_t tableOffset = 0;
    if (!in.u32(tableOffset) || tableOffset < 12 || tableOffset > input.size())
        return false;

    // Any number of values may name one long string, so a small file could ask for text
    // without end; real files expand about three times.
    const std::size_t limit = out.size() + outputBound(input.size());
    auto tooLong = [&out, limit] { return out.size() > limit; };

    const ByteReader table(input.substr(tableOffset));
    ByteReader records(input.substr(0, tableOffset));
    records.seek(12);
    auto text = [&table](uint32_t offset, std::string_view& s) { return table.cstringAt(offset, s); };

    std::string_view name;
    while (records.left() > 0) {
        uint16_t nameOffset, entries;
        if (!records.u16(nameOffset) || !records.u16(entries) || !text(nameOffset, name))
            return false;
        out += '[';
        out += name;
        out += "]\n";
        if (tooLong())
            return false;
        for (uint32_t e = 0; e < entries; ++e) {
            uint16_t keyOffset;
            uint8_t values;
            if (!records.u16(keyOffset) || !records.u8(values) || !text(keyOffset, name))
                return false;
            out += name;
            if (values == 0) {
                out += '\n';
                if (tooLong())
                    return false;
                continue;
            }
            out += " = ";
            for (uint32_t v = 0; v < values; ++v) {
                uint8_t type;
                uint32_t raw;
                if (!records.u8(type) || !records.u32(raw))
                    return false;
                switch (type) {
                case 1:
                    appendInt(out, static_cast<int32_t>(raw));
                    break;
                case 2: {
                    float f;
                    std::memcpy(&f, &raw, sizeof f);
                    appendFloat(out, f);
                    break;
                }
                case 3:
                    if (!text(raw, name))
                        return false;
                    out += name;
                    break;
                default: {
                    char buf[96];
                    std::snprintf(buf, sizeof buf, "BINI Unrecognized type %d at %d\n", type,
                                  static_cast<int>(records.pos() - 5));
                    show(sink, buf);
                    return false;
                }
                }
                out += (v + 1 < values) ? ", " : "\n";
                if (tooLong())
                    return false;
            }
        }
        out += '\n';
    }
    return true;
}
