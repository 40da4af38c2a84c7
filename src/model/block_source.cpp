#include "model/block_source.h"

#include <cstdint>
#include <cstdlib>
#include <new>

// GCC defines __SANITIZE_ADDRESS__; clang 14 answers only __has_feature.
#if defined(__SANITIZE_ADDRESS__)
#define ZEDRIN_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZEDRIN_ADDRESS_SANITIZER 1
#endif
#endif

#if defined(__linux__) && !defined(ZEDRIN_ADDRESS_SANITIZER)
#include <sys/mman.h>
#define ZEDRIN_HUGE_PAGE_REGIONS 1
#endif

namespace {

constexpr std::size_t kHugePage = std::size_t(2) << 20;
// Regions grow from one huge page to this, so a small install stays small.
constexpr std::size_t kLargestRegion = std::size_t(32) << 20;

std::size_t roundUp(std::size_t n, std::size_t to) { return (n + to - 1) / to * to; }

#ifdef ZEDRIN_HUGE_PAGE_REGIONS
// size bytes (a multiple of the huge page) on a huge-page boundary, advised for huge pages.
void* mapRegion(std::size_t size)
{
    void* p = mmap(nullptr, size + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED)
        throw std::bad_alloc();
    // Pointer arithmetic from p, not integers made pointers: the compiler keeps track of them.
    const auto start = reinterpret_cast<std::uintptr_t>(p);
    const std::size_t lead = roundUp(start, kHugePage) - start;
    char* const aligned = static_cast<char*>(p) + lead;
    if (lead > 0)
        munmap(p, lead);
    munmap(aligned + size, kHugePage - lead);
    madvise(aligned, size, MADV_HUGEPAGE); // a hint: refused, pages stay small
    return aligned;
}
void unmapRegion(void* base, std::size_t size) { munmap(base, size); }
#endif

} // namespace

CBlockSource::~CBlockSource()
{
    for (const Region& region : regions_) {
#ifdef ZEDRIN_HUGE_PAGE_REGIONS
        unmapRegion(region.base, region.size);
#else
        std::free(region.base);
#endif
    }
}

void* CBlockSource::take(std::size_t bytes)
{
    bytes = roundUp(bytes ? bytes : 1, alignof(std::max_align_t));
#ifdef ZEDRIN_HUGE_PAGE_REGIONS
    if (bytes > left_) {
        const std::size_t grown = regions_.empty() ? kHugePage : regions_.back().size * 2;
        const std::size_t size = roundUp(bytes > grown ? bytes : (grown < kLargestRegion ? grown : kLargestRegion), kHugePage);
        reserveOneMore(regions_);
        void* base = mapRegion(size);
        regions_.push_back({base, size});
        next_ = static_cast<char*>(base);
        left_ = size;
    }
    void* p = next_;
    next_ += bytes;
    left_ -= bytes;
    return p;
#else
    // Without huge pages (or under the address sanitizer, which then sees each block on its
    // own) every block is a heap block.
    reserveOneMore(regions_);
    void* p = std::malloc(bytes);
    if (!p)
        throw std::bad_alloc();
    regions_.push_back({p, bytes});
    return p;
#endif
}
