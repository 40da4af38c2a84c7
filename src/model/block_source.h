#pragma once
#include <cstddef>
#include <vector>

// Room for one more element, grown by doubling: the push_back after it cannot throw, so a block
// just taken is never lost to a failed one.
template <class V> void reserveOneMore(V& v)
{
    if (v.size() == v.capacity())
        v.reserve(v.size() * 2 + 1);
}

// Memory for the store's blocks (record pools, the text arena), cut from large regions that the
// system may back with huge pages: filling a large store then costs a few page faults instead of
// one for each 4 KiB page. Blocks are not given back one by one; the regions go with the source.
class CBlockSource {
public:
    CBlockSource() = default;
    CBlockSource(const CBlockSource&) = delete;
    CBlockSource& operator=(const CBlockSource&) = delete;
    ~CBlockSource();

    // Uninitialised memory for bytes, aligned for any record.
    void* take(std::size_t bytes);

    std::size_t regionCount() const { return regions_.size(); }

private:
    struct Region {
        void* base;
        std::size_t size;
    };
    std::vector<Region> regions_;
    char* next_ = nullptr;
    std::size_t left_ = 0;
};
