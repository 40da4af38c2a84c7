#pragma once
#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

// Bump allocator for every record text. Blocks are kept across rewinds and only returned at exit.
class CStringArena {
public:
    static constexpr std::size_t kBlockSize = 1048576;

    // Copies source into the arena with a terminating zero; length 0 means up to source's zero.
    char* copy(const char* source, std::size_t length = 0);
    char* copy(std::string_view text);
    // Copies and lowercases (ASCII letters only).
    char* copyLower(std::string_view text);

    // Starts again at the first block without zeroing it.
    void rewind();

    std::size_t blockCount() const { return blocks_.size(); }

private:
    char* allocate(std::size_t n);

    std::vector<std::unique_ptr<char[]>> blocks_;
    std::vector<std::size_t> blockSizes_;
    std::size_t block_ = 0; // index of the current block
    std::size_t fill_ = 0;  // fill position inside it
};
