#pragma once
#include "loading/utf16_text.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One of the game's resource libraries (a Windows PE32 or PE32+ image), read from its bytes on
// any platform: the section table and the resource directory's type, name and language levels.
// The image is read once and kept; lookups return views into it and never read outside it.
// A library never changes after it is made, so any number of threads may look ids up at once.
class CResourceLibrary {
public:
    enum : uint16_t { TypeString = 6,
                      TypeInfocard = 23 };

    // The library in the file at path; null and the reason in error when the file cannot be read
    // or holds no PE image.
    static std::unique_ptr<const CResourceLibrary> open(const std::string& path, std::string& error);
    // The library made from the bytes of an image; null and the reason when they are no PE image.
    static std::unique_ptr<const CResourceLibrary> fromImage(std::vector<uint8_t> image, std::string& error);

    // String number of the string table (block number / 16 + 1, entry number % 16); empty when the
    // library has no such string.
    Utf16Text string(uint16_t number) const;

    // The bytes of the resource of the given type and number, in place; nothing when absent.
    std::optional<std::string_view> resource(uint16_t type, uint16_t number) const;

    // The numbers of the strings that are not empty, ascending.
    std::vector<uint16_t> stringNumbers() const;
    // The numbers of the resources of a type that resource() finds, ascending.
    std::vector<uint16_t> resourceNumbers(uint16_t type) const;

private:
    struct Section {
        uint32_t address; // relative virtual address
        uint32_t length;  // bytes of the section that come from the file
        uint32_t fileOffset;
    };

    explicit CResourceLibrary(std::vector<uint8_t> image) : image_(std::move(image)) {}
    bool readHeaders(std::string& error);
    // Finds every string table block once, so that a name lookup needs no directory search.
    void indexStringBlocks();

    // The file bytes behind count bytes at a relative virtual address, when they lie in one section.
    std::optional<std::string_view> bytesAt(uint64_t rva, uint64_t count) const;
    template <class T> bool readAt(uint64_t rva, T& out) const;
    // The data word of the entry with integer id in the resource directory at offset (from the
    // resource root); entries are sorted by id, as the system's own lookup expects.
    std::optional<uint32_t> findEntry(uint32_t directory, uint16_t id) const;
    // The data word of the first entry of the directory at offset.
    std::optional<uint32_t> firstEntry(uint32_t directory) const;
    // The integer ids the directory of a type lists, in its order, up to the first entry that is
    // not one; nothing when the library has no such type.
    std::vector<uint16_t> idsOfType(uint16_t type) const;

    std::vector<uint8_t> image_;
    std::vector<Section> sections_;
    // The bytes of each string table block by block number (number / 16 + 1); empty when absent.
    std::vector<std::string_view> stringBlocks_;
    uint32_t resourceRoot_ = 0; // relative virtual address; 0 when the image has no resources
};
