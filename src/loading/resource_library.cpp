/*
 * Finds strings and other resources in a PE image held in memory, without having the system load
 * it. The headers give the section list and the root of the resource tree; lookups then walk that
 * tree by type, number and language, turning image addresses into file offsets through the
 * sections. String blocks are indexed once at opening, so a string lookup only steps through one
 * block. Reads are bounds-checked, and a lookup that runs into damaged data finds nothing.
 */
#include "loading/resource_library.h"

#include "loading/file_access.h"

namespace {

constexpr uint16_t kMz = 0x5A4D;
constexpr uint32_t kPeSignature = 0x00004550; // "PE\0\0"
constexpr uint16_t kPe32Magic = 0x10B;
constexpr uint16_t kPe32PlusMagic = 0x20B;
constexpr uint32_t kResourceDirectoryIndex = 2;
// In an entry's first field this bit marks a text name instead of an id; in the second, an offset
// to another directory instead of a data entry.
constexpr uint32_t kSubdirectory = 0x80000000;
// The languages the game's libraries use, in the order they are taken: US English, then neutral;
// otherwise the first language present.
constexpr uint16_t kEnglishUs = 1033;
constexpr uint16_t kNeutral = 0;

const char* const kNotPe = "The file is not a Windows library (no PE image).";
const char* const kDamaged = "The library's PE headers are damaged or cut short.";

} // namespace

std::unique_ptr<const CResourceLibrary> CResourceLibrary::open(const std::string& path, std::string& error)
{
    std::string bytes;
    if (!readWholeFile(path, bytes)) {
        error = lastSystemErrorText();
        return nullptr;
    }
    return fromImage(std::vector<uint8_t>(bytes.begin(), bytes.end()), error);
}

std::unique_ptr<const CResourceLibrary> CResourceLibrary::fromImage(std::vector<uint8_t> image, std::string& error)
{
    std::unique_ptr<CResourceLibrary> library(new CResourceLibrary(std::move(image)));
    // Headers come first: the string index below needs sections_ and resourceRoot_ to find
    // anything.
    if (!library->readHeaders(error))
        return nullptr;
    library->indexStringBlocks();
    return library;
}

bool CResourceLibrary::readHeaders(std::string& error)
{
    const ByteReader file(image_.data(), image_.size());
    uint16_t mz = 0;
    uint32_t peOffset = 0, signature = 0;
    // The order matters: peOffset is read before it is used, and a file too short for any of these
    // fields counts as no PE image, not as a damaged one.
    if (!file.peekAt(0, mz) || mz != kMz || !file.peekAt(0x3C, peOffset) ||
        !file.peekAt(peOffset, signature) || signature != kPeSignature) {
        error = kNotPe;
        return false;
    }
    // Offsets are 64-bit so that a huge peOffset cannot wrap: 0xFFFFFFFF + 4 would be 3 in 32 bits
    // and point back into the file.
    const uint64_t coff = uint64_t(peOffset) + 4;
    const uint64_t optional = coff + 20;
    uint16_t sectionCount = 0, optionalSize = 0, magic = 0;
    if (!file.peekAt(coff + 2, sectionCount) || !file.peekAt(coff + 16, optionalSize) ||
        !file.peekAt(optional, magic) || (magic != kPe32Magic && magic != kPe32PlusMagic)) {
        error = kDamaged;
        return false;
    }
    // The data directories follow the fields whose width differs between PE32 and PE32+.
    const uint32_t directories = magic == kPe32Magic ? 96 : 112;
    uint32_t directoryCount = 0, resourceRva = 0, resourceSize = 0;
    const uint64_t resourceEntry = directories + 8 * kResourceDirectoryIndex;
    // The directory count is the field just before the directories, at offset 92 for PE32 and 108
    // for PE32+.
    if (!file.peekAt(optional + directories - 4, directoryCount)) {
        error = kDamaged;
        return false;
    }
    // For PE32 the resource entry starts at 96 + 8 * 2 = 112, so the optional header must have at
    // least 120 bytes. When the entry is absent the library still opens, with a resource size of
    // 0.
    if (directoryCount > kResourceDirectoryIndex && resourceEntry + 8 <= optionalSize &&
        (!file.peekAt(optional + resourceEntry, resourceRva) || !file.peekAt(optional + resourceEntry + 4, resourceSize))) {
        error = kDamaged;
        return false;
    }

    // The section table starts where the recorded optional header size ends, whatever the magic.
    // Its whole extent is checked here, which is why the reads in the loop ignore their results.
    const uint64_t table = optional + optionalSize;
    if (!file.has(table, uint64_t(sectionCount) * 40)) {
        error = kDamaged;
        return false;
    }
    sections_.reserve(sectionCount);
    for (uint64_t header = table; header < table + uint64_t(sectionCount) * 40; header += 40) {
        uint32_t virtualSize = 0, address = 0, rawSize = 0, fileOffset = 0;
        file.peekAt(header + 8, virtualSize);
        file.peekAt(header + 12, address);
        file.peekAt(header + 16, rawSize);
        file.peekAt(header + 20, fileOffset);
        // The rest of a section past its raw data is zero-filled memory, not file bytes.
        const uint32_t length = virtualSize != 0 && virtualSize < rawSize ? virtualSize : rawSize;
        // With virtual size 0x1200 and raw size 0x2000 the length is 0x1200; with 0x3000 and
        // 0x2000 it is 0x2000; a virtual size of 0 leaves the raw size.
        sections_.push_back({address, length, fileOffset});
    }
    if (resourceSize != 0)
        resourceRoot_ = resourceRva;
    return true;
}

// The range must lie within a single section. The view returned points into image_, so it is valid
// only while image_ is alive and unchanged.
std::optional<std::string_view> CResourceLibrary::bytesAt(uint64_t rva, uint64_t count) const
{
    const ByteReader file(image_.data(), image_.size());
    for (const Section& s : sections_) {
        // Each subtraction runs only after the test before it has ruled out wrapping. In a section
        // at 0x1000 of length 0x200, address 0x11F0 leaves 0x10 bytes: a count of 16 fits, 17 does
        // not.
        if (rva < s.address || rva - s.address > s.length || count > s.length - (rva - s.address))
            continue;
        const uint64_t offset = s.fileOffset + (rva - s.address);
        if (!file.has(offset, count))
            return std::nullopt;
        return std::string_view(reinterpret_cast<const char*>(image_.data()) + offset, static_cast<std::size_t>(count));
    }
    return std::nullopt;
}

template <class T> bool CResourceLibrary::readAt(uint64_t rva, T& out) const
{
    const auto bytes = bytesAt(rva, sizeof(T));
    return bytes && ByteReader(*bytes).peekAt(0, out);
}

// Binary search, so the directory's ids must ascend. Among ids 6, 16 and 24, looking for 24 tries
// index 1, moves low to 2 and finds it there. The result is the entry's raw second field,
// kSubdirectory bit included.
std::optional<uint32_t> CResourceLibrary::findEntry(uint32_t directory, uint16_t id) const
{
    const uint64_t at = uint64_t(resourceRoot_) + directory;
    uint16_t named = 0, ids = 0;
    if (!readAt(at + 12, named) || !readAt(at + 14, ids))
        return std::nullopt;
    // A directory has a 16-byte header and then 8-byte entries, the named ones before those with
    // ids; the search skips the named ones.
    const uint64_t first = at + 16 + 8 * uint64_t(named);
    uint32_t low = 0, high = ids;
    while (low < high) {
        const uint32_t middle = low + (high - low) / 2;
        uint32_t name = 0;
        if (!readAt(first + 8 * uint64_t(middle), name) || (name & kSubdirectory))
            return std::nullopt;
        if (name == id) {
            uint32_t data = 0;
            if (!readAt(first + 8 * uint64_t(middle) + 4, data))
                return std::nullopt;
            return data;
        }
        if (name < id)
            low = middle + 1;
        else
            high = middle;
    }
    return std::nullopt;
}

std::optional<uint32_t> CResourceLibrary::firstEntry(uint32_t directory) const
{
    const uint64_t at = uint64_t(resourceRoot_) + directory;
    uint16_t named = 0, ids = 0;
    uint32_t data = 0;
    // Offset 20 is the second field of the first entry: 16 bytes of header plus 4. That entry may
    // be a named one.
    if (!readAt(at + 12, named) || !readAt(at + 14, ids) || named + ids == 0 || !readAt(at + 20, data))
        return std::nullopt;
    return data;
}

std::optional<std::string_view> CResourceLibrary::resource(uint16_t type, uint16_t number) const
{
    if (resourceRoot_ == 0)
        return std::nullopt;
    // Exactly three levels (type, name, language) and then a data entry: a directory that points
    // back at itself or nests deeper simply finds no data.
    const auto names = findEntry(0, type);
    if (!names || !(*names & kSubdirectory))
        return std::nullopt;
    const auto languages = findEntry(*names & ~kSubdirectory, number);
    if (!languages || !(*languages & kSubdirectory))
        return std::nullopt;
    const uint32_t languageDirectory = *languages & ~kSubdirectory;
    auto entry = findEntry(languageDirectory, kEnglishUs);
    if (!entry)
        entry = findEntry(languageDirectory, kNeutral);
    if (!entry)
        entry = firstEntry(languageDirectory);
    if (!entry || (*entry & kSubdirectory))
        return std::nullopt;
    uint32_t dataRva = 0, dataSize = 0;
    const uint64_t dataEntry = uint64_t(resourceRoot_) + *entry;
    if (!readAt(dataEntry, dataRva) || !readAt(dataEntry + 4, dataSize))
        return std::nullopt;
    // Directory offsets count from the resource root, but the address in a data entry is relative
    // to the image, so the root is not added here.
    return bytesAt(dataRva, dataSize);
}

std::vector<uint16_t> CResourceLibrary::idsOfType(uint16_t type) const
{
    std::vector<uint16_t> ids;
    const auto names = resourceRoot_ ? findEntry(0, type) : std::nullopt;
    if (!names || !(*names & kSubdirectory))
        return ids;
    const uint64_t at = uint64_t(resourceRoot_) + (*names & ~kSubdirectory);
    uint16_t named = 0, count = 0;
    if (!readAt(at + 12, named) || !readAt(at + 14, count))
        return ids;
    const uint64_t first = at + 16 + 8 * uint64_t(named);
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t name = 0;
        // A bad entry ends the list but keeps the ids before it; the range test makes the cast
        // below lossless.
        if (!readAt(first + 8 * uint64_t(i), name) || (name & kSubdirectory) || name > 0xFFFF)
            break;
        ids.push_back(static_cast<uint16_t>(name));
    }
    return ids;
}

void CResourceLibrary::indexStringBlocks()
{
    // The blocks are the ones resource() finds, looked up once each by the ids the type's
    // directory lists: the same language choice and the same checks.
    for (const uint16_t name : idsOfType(TypeString)) {
        const auto block = resource(TypeString, name);
        if (!block)
            continue;
        // Block ids are used as indexes, so gaps stay empty: a first block 5 makes six elements,
        // of which 0 to 4 are empty.
        if (stringBlocks_.size() <= name)
            stringBlocks_.resize(std::size_t(name) + 1);
        stringBlocks_[name] = *block;
    }
}

std::vector<uint16_t> CResourceLibrary::stringNumbers() const
{
    std::vector<uint16_t> numbers;
    // Block n holds numbers (n - 1) * 16 to (n - 1) * 16 + 15; blocks past 4096 hold none.
    for (std::size_t block = 1; block < stringBlocks_.size() && block <= 4096; ++block) {
        ByteReader reader(stringBlocks_[block]);
        for (unsigned entry = 0; entry < 16; ++entry) {
            uint16_t length = 0;
            // A block cut short still yields the strings before the cut.
            if (!reader.u16(length) || !reader.skip(uint64_t(length) * 2))
                break;
            // Zero length marks an unused slot, so such a number is not listed, and string() gives
            // empty text for it.
            if (length > 0)
                numbers.push_back(static_cast<uint16_t>((block - 1) * 16 + entry));
        }
    }
    return numbers;
}

std::vector<uint16_t> CResourceLibrary::resourceNumbers(uint16_t type) const
{
    std::vector<uint16_t> numbers;
    // An id in the type's directory may lead to no readable data; only numbers that resource() can
    // deliver are listed.
    for (const uint16_t number : idsOfType(type))
        if (resource(type, number))
            numbers.push_back(number);
    return numbers;
}

Utf16Text CResourceLibrary::string(uint16_t number) const
{
    // Number 35 is in block 35 / 16 + 1 = 3, at entry 35 % 16 = 3, so three strings are stepped
    // over first. This must stay the inverse of the numbering in stringNumbers().
    const std::size_t blockNumber = number / 16 + 1;
    if (blockNumber >= stringBlocks_.size() || stringBlocks_[blockNumber].empty())
        return {};
    ByteReader reader(stringBlocks_[blockNumber]);
    for (unsigned entry = 0;; ++entry) {
        uint16_t length = 0;
        std::string_view text;
        // The length counts UTF-16 units, hence the doubling. Running out of bytes gives empty
        // text, the same as a missing block.
        if (!reader.u16(length) || !reader.bytes(uint64_t(length) * 2, text))
            return {};
        if (entry == number % 16)
            return Utf16Text(text);
    }
}
