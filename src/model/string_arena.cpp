#include "model/string_arena.h"

#include <cstring>

CStringArena::~CStringArena()
{
    if (!source_)
        for (char* block : blocks_)
            delete[] block;
}

char* CStringArena::allocate(std::size_t n)
{
    if (!blocks_.empty()) {
        const std::size_t left = blockSizes_[block_] - fill_;
        if (left > n) {
            char* p = blocks_[block_] + fill_;
            fill_ += n;
            return p;
        }
        // A text never spans two blocks: move on and leave the rest of this one empty.
        ++block_;
    }
    // Reuse a block kept from before the last rewind when it is large enough.
    while (block_ < blocks_.size() && blockSizes_[block_] <= n)
        ++block_;
    if (block_ >= blocks_.size()) {
        const std::size_t size = n < kBlockSize ? kBlockSize : n + 1;
        reserveOneMore(blocks_);
        reserveOneMore(blockSizes_);
        blocks_.push_back(source_ ? static_cast<char*>(source_->take(size)) : new char[size]);
        blockSizes_.push_back(size);
        block_ = blocks_.size() - 1;
    }
    fill_ = n;
    return blocks_[block_];
}

char* CStringArena::copy(const char* source, std::size_t length)
{
    if (length == 0)
        length = std::strlen(source);
    return copy(std::string_view(source, length));
}

char* CStringArena::copy(std::string_view text)
{
    char* p = allocate(text.size() + 1);
    // An empty view may carry no pointer at all, which memcpy must not see.
    if (!text.empty())
        std::memcpy(p, text.data(), text.size());
    p[text.size()] = '\0';
    return p;
}

char* CStringArena::copyLower(std::string_view text)
{
    char* p = allocate(text.size() + 1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        p[i] = (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
    }
    p[text.size()] = '\0';
    return p;
}

void CStringArena::rewind()
{
    block_ = 0;
    fill_ = 0;
}
