#pragma once
#include "model/block_source.h"

#include <cstddef>
#include <string_view>
#include <vector>

// Bump allocator for every record text. Blocks are kept across rewinds and only returned at exit;
// they come from source when one is given, else from the heap.
class CStringArena {
public:
    static constexpr std::size_t kBlockSize = 1048576;

    explicit CStringArena(CBlockSource* source = nullptr) : source_(source) {}
    CStringArena(const CStringArena&) = delete;
    CStringArena& operator=(const CStringArena&) = delete;
    ~CStringArena();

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

    CBlockSource* source_;
    std::vector<char*> blocks_;
    std::vector<std::size_t> blockSizes_;
    std::size_t block_ = 0; // index of the current block
    std::size_t fill_ = 0;  // fill position inside it
};
