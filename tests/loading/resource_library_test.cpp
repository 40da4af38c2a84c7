/*
 * Exercises CResourceLibrary on the fixture DLLs, both intact and altered in memory. Helpers load
 * a DLL into a byte vector, read and patch little-endian fields, and locate the headers and
 * directory entries that lead to string 5. The tests look up strings and infocards in whole
 * images, in a PE32+ rewrite, in every shorter prefix and in a table of damaged copies. A damaged
 * or shortened image must be refused or give no text, never part of one.
 */
#include "loading/resource_library.h"

#include "support/test_support.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

std::vector<uint8_t> fixture(const char* name)
{
    const std::string bytes = readFile(std::string(ZEDRIN_FIXTURE_INSTALL) + "/EXE/" + name);
    return {bytes.begin(), bytes.end()};
}

// Returns null for a refused image and drops the error text; tests that check the text call
// fromImage themselves.
std::unique_ptr<const CResourceLibrary> make(std::vector<uint8_t> image)
{
    std::string error;
    return CResourceLibrary::fromImage(std::move(image), error);
}

std::string text(const Utf16Text& t) { return toUtf8(t.copy()); }

std::string infocard(const CResourceLibrary& library, uint16_t number)
{
    const auto bytes = library.resource(CResourceLibrary::TypeInfocard, number);
    return bytes ? text(Utf16Text(*bytes)) : "<none>";
}

// A read that the reader refuses is recorded as a test failure without ending the caller. The
// 16-bit fields are read through this too, by casting the result to its low half.
uint32_t u32(const std::vector<uint8_t>& image, uint64_t offset)
{
    uint32_t value = 0;
    EXPECT_TRUE(ByteReader(image.data(), image.size()).peekAt(offset, value)) << offset;
    return value;
}

// Writes the low byte first, as PE files store numbers. at() throws on an offset outside the
// image, so a wrong patch position cannot pass unnoticed.
void put32(std::vector<uint8_t>& image, uint64_t offset, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        image.at(offset + i) = static_cast<uint8_t>(value >> (8 * i));
}

void put16(std::vector<uint8_t>& image, uint64_t offset, uint16_t value)
{
    image.at(offset) = static_cast<uint8_t>(value);
    image.at(offset + 1) = static_cast<uint8_t>(value >> 8);
}

// File offsets of the pieces of a linker-made PE32 image that the damage cases patch.
struct Layout {
    uint32_t pe = 0;         // "PE\0\0"
    uint32_t optional = 0;   // optional header
    uint32_t sections = 0;   // section table
    uint32_t rsrcHeader = 0; // the resource section's entry in the table
    uint32_t root = 0;       // resource root directory
};

Layout layoutOf(const std::vector<uint8_t>& image)
{
    Layout l;
    // The DOS header keeps the file offset of the PE signature at 0x3C.
    l.pe = u32(image, 0x3C);
    // The signature takes 4 bytes and the COFF file header 20, so the optional header starts 24
    // bytes on.
    l.optional = l.pe + 24;
    const uint16_t count = static_cast<uint16_t>(u32(image, l.pe + 6));
    // The section table follows the optional header, whose size is the 16-bit field at pe + 20.
    l.sections = l.optional + static_cast<uint16_t>(u32(image, l.pe + 20));
    // In PE32 the data directories start at byte 96 of the optional header. Each takes 8 bytes and
    // the resource directory has index 2, hence the extra 16.
    const uint32_t rsrcRva = u32(image, l.optional + 96 + 16);
    for (uint32_t s = 0; s < count; ++s) {
        const uint32_t header = l.sections + 40 * s;
        // Matches the section whose virtual address (+12) equals the resource directory's address,
        // so this relies on the directory lying at the very start of its section. The field at +20
        // is then the root's file offset.
        if (u32(image, header + 12) == rsrcRva) {
            l.rsrcHeader = header;
            l.root = u32(image, header + 20);
        }
    }
    EXPECT_NE(l.root, 0u);
    return l;
}

// The file offset of the entry with id in the resource directory at file offset directory.
uint32_t entryOf(const std::vector<uint8_t>& image, uint32_t directory, uint32_t id)
{
    // The directory header is 16 bytes long and ends with two 16-bit counts, named entries in the
    // low half and id entries in the high half. Each entry after it takes 8 bytes.
    const uint32_t counts = u32(image, directory + 12);
    const uint32_t entries = (counts & 0xFFFF) + (counts >> 16);
    for (uint32_t i = 0; i < entries; ++i)
        if (u32(image, directory + 16 + 8 * i) == id)
            return directory + 16 + 8 * i;
    ADD_FAILURE() << "no entry " << id;
    return 0;
}

// The path to string 5 of Names.dll: type 6, block 1, language 1033, data entry.
struct StringPath {
    uint32_t typeEntry, nameDirectory, nameEntry, languageDirectory, languageEntry, dataEntry;
};

// Walks type, block and language in an intact image and keeps the file offset of each step, so
// that a damage case can patch exactly one link of the chain.
StringPath pathToFifth(const std::vector<uint8_t>& image, const Layout& l)
{
    StringPath p{};
    p.typeEntry = entryOf(image, l.root, 6);
    // The high bit marks a subdirectory and is masked off; the rest is an offset from the resource
    // root, not from the current directory.
    p.nameDirectory = l.root + (u32(image, p.typeEntry + 4) & 0x7FFFFFFF);
    // Strings are stored in blocks of 16, numbered from 1: string 5 is in block 5 / 16 + 1 = 1,
    // slot 5.
    p.nameEntry = entryOf(image, p.nameDirectory, 1);
    p.languageDirectory = l.root + (u32(image, p.nameEntry + 4) & 0x7FFFFFFF);
    p.languageEntry = entryOf(image, p.languageDirectory, 1033);
    // No mask here: a language entry leads to a data entry, so its high bit is clear.
    p.dataEntry = l.root + u32(image, p.languageEntry + 4);
    return p;
}

TEST(ResourceLibrary, ReadsStringTablesByBlock)
{
    const auto library = make(fixture("Names.dll"));
    ASSERT_TRUE(library);
    EXPECT_EQ(text(library->string(5)), "Fifth string");
    EXPECT_EQ(text(library->string(8)), "Rügen Station");
    // 16 is the first slot of block 2, and 65535 is the last slot of block 4096, so both ends of a
    // block and of the id range are covered.
    EXPECT_EQ(text(library->string(16)), "Second block");
    EXPECT_EQ(text(library->string(65535)), "Last string");
    EXPECT_TRUE(library->string(0).empty());
    EXPECT_TRUE(library->string(4).empty());
    EXPECT_TRUE(library->string(17).empty());
    EXPECT_TRUE(library->string(65534).empty());
    EXPECT_EQ(library->resource(CResourceLibrary::TypeInfocard, 1), std::nullopt);
}

TEST(ResourceLibrary, PrefersUsEnglishThenNeutralThenAnyLanguage)
{
    const auto library = make(fixture("Names.dll"));
    ASSERT_TRUE(library);
    // A language belongs to a whole block, so each case needs a block of its own: 48 is in block
    // 4, 64 in block 5 and 32 in block 3.
    EXPECT_EQ(text(library->string(48)), "English");
    EXPECT_EQ(text(library->string(64)), "Neutral");
    EXPECT_EQ(text(library->string(32)), "Nur deutsch");
}

TEST(ResourceLibrary, ReturnsInfocardBytesInPlace)
{
    const auto library = make(fixture("InfoCards.dll"));
    ASSERT_TRUE(library);
    EXPECT_EQ(infocard(*library, 1), "<RDL><PUSH/><TEXT>Plain card</TEXT><PARA/><POP/></RDL>");
    // The byte order mark is part of the resource and is handed over unchanged at this level.
    EXPECT_EQ(infocard(*library, 2), "\uFEFF<RDL><PUSH/><TEXT>Plain card</TEXT><PARA/><POP/></RDL>");
    EXPECT_EQ(infocard(*library, 7), "<none>");
    EXPECT_EQ(text(library->string(1)), "Library two, string one");
}

// The same image with a PE32+ optional header: wider fields move the data directories.
std::vector<uint8_t> toPe32Plus(const std::vector<uint8_t>& image)
{
    const Layout l = layoutOf(image);
    const uint16_t count = static_cast<uint16_t>(u32(image, l.pe + 6));
    // The first 24 bytes of the optional header are laid out alike in both formats. The next 4,
    // the base of data, exist only in PE32 and are left out.
    std::vector<uint8_t> out(image.begin(), image.begin() + l.optional + 24);
    put16(out, l.optional, 0x20B);
    auto append = [&out](uint64_t value, int width) {
        for (int i = 0; i < width; ++i)
            out.push_back(static_cast<uint8_t>(value >> (8 * i)));
    };
    append(u32(image, l.optional + 28), 8); // image base
    out.insert(out.end(), image.begin() + l.optional + 32, image.begin() + l.optional + 72);
    // These four fields grow by 4 bytes each. The wider image base makes up for the dropped field,
    // so the data directories move by 16 in total, from byte 96 to 112.
    for (int field = 0; field < 4; ++field) // stack and heap
        append(u32(image, l.optional + 72 + 4 * field), 8);
    append(u32(image, l.optional + 88), 4); // loader flags
    append(u32(image, l.optional + 92), 4); // directory count
    // Copies the data directories and the section table in one piece, since the table directly
    // follows the optional header.
    out.insert(out.end(), image.begin() + l.optional + 96, image.begin() + l.sections + 40 * count);
    // The size is whatever lies between the start of the optional header and the section table. It
    // has to be worked out before the remaining image is appended, while out still ends with that
    // table.
    put16(out, l.pe + 20, static_cast<uint16_t>(out.size() - 40 * count - l.optional));
    // The headers' padding absorbs the 16 extra bytes, so section data keeps its offsets.
    out.insert(out.end(), image.begin() + static_cast<long>(out.size()), image.end());
    EXPECT_EQ(out.size(), image.size());
    return out;
}

TEST(ResourceLibrary, ReadsPe32PlusImages)
{
    const auto library = make(toPe32Plus(fixture("Names.dll")));
    ASSERT_TRUE(library);
    EXPECT_EQ(text(library->string(5)), "Fifth string");
    EXPECT_EQ(text(library->string(65535)), "Last string");
}

TEST(ResourceLibrary, RefusesWhatIsNoPeImage)
{
    std::string error;
    EXPECT_FALSE(CResourceLibrary::fromImage({'M', 'Z'}, error));
    EXPECT_EQ(error, "The file is not a Windows library (no PE image).");
    // On Linux this is the running test program, an ELF file: a real executable that is still no
    // PE image.
    const std::string elf = readFile("/proc/self/exe");
    EXPECT_FALSE(CResourceLibrary::fromImage({elf.begin(), elf.end()}, error));
    EXPECT_FALSE(CResourceLibrary::open(std::string(ZEDRIN_FIXTURE_INSTALL) + "/EXE", error));
    EXPECT_EQ(error, "Is a directory");
}

// Every prefix of a real library: either refused, or each lookup gives the whole text or none.
// The images are copied into buffers of their exact size, so the sanitizers see any overread.
TEST(ResourceLibrary, CutShortImagesGiveWholeTextsOrNone)
{
    const auto names = fixture("Names.dll");
    const auto cards = fixture("InfoCards.dll");
    int refused = 0, found = 0;
    // The whole image is left out, so each round really lacks at least one byte.
    for (std::size_t length = 0; length < names.size(); ++length) {
        const auto library = make({names.begin(), names.begin() + static_cast<long>(length)});
        if (!library) {
            ++refused;
            continue;
        }
        const std::string fifth = text(library->string(5));
        EXPECT_TRUE(fifth.empty() || fifth == "Fifth string") << length;
        const std::string last = text(library->string(65535));
        EXPECT_TRUE(last.empty() || last == "Last string") << length;
        found += !fifth.empty();
    }
    for (std::size_t length = 0; length < cards.size(); ++length) {
        const auto library = make({cards.begin(), cards.begin() + static_cast<long>(length)});
        if (!library)
            continue;
        const std::string card = infocard(*library, 1);
        EXPECT_TRUE(card == "<none>" || card == "<RDL><PUSH/><TEXT>Plain card</TEXT><PARA/><POP/></RDL>") << length;
    }
    // Both counts must be above zero, or the loop would have proved only one of the two outcomes:
    // prefixes too short for the headers and prefixes that still hold string 5.
    EXPECT_GT(refused, 0);
    EXPECT_GT(found, 0);
}

struct Damage {
    const char* what;
    std::function<void(std::vector<uint8_t>&, const Layout&, const StringPath&)> apply;
    bool loads; // the headers still make an image (its lookups then find nothing)
};

TEST(ResourceLibrary, DamagedImagesFindNoText)
{
    // The first five cases break what is needed to accept an image at all. The others leave it
    // loadable and break the way to string 5. Offsets count from the resource root, so 0x80000000
    // means a subdirectory at offset 0, the root itself, and 0x80000000 | x a subdirectory at x.
    const Damage cases[] = {
        {"PE header offset past the end", [](auto& i, auto&, auto&) { put32(i, 0x3C, 0xFFFFFFF0); }, false},
        {"no PE signature", [](auto& i, auto& l, auto&) { put32(i, l.pe, 0x00004551); }, false},
        {"unknown optional header", [](auto& i, auto& l, auto&) { put16(i, l.optional, 0x107); }, false},
        {"65535 sections", [](auto& i, auto& l, auto&) { put16(i, l.pe + 6, 0xFFFF); }, false},
        {"optional header size past the end", [](auto& i, auto& l, auto&) { put16(i, l.pe + 20, 0xFFFF); }, false},
        {"optional header too short for the resource directory", [](auto& i, auto& l, auto&) { put16(i, l.pe + 20, 96); }, true},
        {"two data directories", [](auto& i, auto& l, auto&) { put32(i, l.optional + 92, 2); }, true},
        {"resource section data past the end", [](auto& i, auto& l, auto&) { put32(i, l.rsrcHeader + 20, 0xFFFFFFF0); }, true},
        {"resource section moved", [](auto& i, auto& l, auto&) { put32(i, l.rsrcHeader + 12, 0x100); }, true},
        {"type directory loops to the root", [](auto& i, auto&, auto& p) { put32(i, p.typeEntry + 4, 0x80000000); }, true},
        {"name directory loops to itself",
         [](auto& i, auto& l, auto& p) { put32(i, p.nameEntry + 4, 0x80000000 | (p.nameDirectory - l.root)); }, true},
        {"language entry nests deeper",
         [](auto& i, auto& l, auto& p) { put32(i, p.languageEntry + 4, 0x80000000 | (p.languageDirectory - l.root)); }, true},
        {"directory offset past the end", [](auto& i, auto&, auto& p) { put32(i, p.typeEntry + 4, 0xFFFFFFF0); }, true},
        {"data entry offset past the end", [](auto& i, auto&, auto& p) { put32(i, p.languageEntry + 4, 0x7FFFFFF0); }, true},
        {"65535 entries in the root", [](auto& i, auto& l, auto&) { put16(i, l.root + 14, 0xFFFF); }, true},
        {"65535 named entries before the ids", [](auto& i, auto& l, auto&) { put16(i, l.root + 12, 0xFFFF); }, true},
        {"named entry among the ids", [](auto& i, auto&, auto& p) { put32(i, p.typeEntry, 0x80000006); }, true},
        {"data past the end of memory", [](auto& i, auto&, auto& p) { put32(i, p.dataEntry, 0xFFFFFFF0); }, true},
        {"data larger than the image", [](auto& i, auto&, auto& p) { put32(i, p.dataEntry + 4, 0xFFFFFFFF); }, true},
        {"string longer than its bundle", [](auto& i, auto&, auto& p) {
             const uint32_t rva = u32(i, p.dataEntry);
             const Layout l = layoutOf(i);
             // Turns the data's virtual address into a file offset: the section's file offset plus
             // the distance of the data from the section's virtual start.
             const uint32_t at = u32(i, l.rsrcHeader + 20) + (rva - u32(i, l.rsrcHeader + 12));
             for (int s = 0; s < 16; ++s)
                 put16(i, at + 2 * s, 0xFFFF); // the first lengths, whatever they overwrite
         },
         true},
    };
    const auto names = fixture("Names.dll");
    // Offsets are taken once from the intact image. Each case then patches its own copy, so damage
    // does not add up from one case to the next.
    const Layout layout = layoutOf(names);
    const StringPath path = pathToFifth(names, layout);
    for (const Damage& c : cases) {
        auto image = names;
        c.apply(image, layout, path);
        const auto library = make(std::move(image));
        EXPECT_EQ(bool(library), c.loads) << c.what;
        if (library) {
            EXPECT_EQ(text(library->string(5)), "") << c.what;
        }
    }
}

} // namespace
