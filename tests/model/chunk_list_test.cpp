/*
 * Tests lists whose elements live in fixed-size blocks of a pool, checking order, addresses and
 * zeroing. CKindList brings its own pool, while several CChunkList heads can share one CChunkPool
 * and stay separate. Pools and a CStringArena can in turn draw their blocks from one CBlockSource.
 */
#include "model/chunk_list.h"
#include "model/string_arena.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

struct Numbered {
    uint32_t key;
    int value;
};

std::vector<int> values(const CChunkList<Numbered>& list)
{
    std::vector<int> out;
    for (const Numbered& n : list)
        out.push_back(n.value);
    return out;
}

// Seven elements at three per block need three blocks. Positions count from 1, so 4 is the first
// element of the second block, and 0 and 8 give null.
TEST(ChunkList, AppendsAcrossBlocksInCreationOrder)
{
    CKindList<Numbered> list(3);
    for (int i = 1; i <= 7; ++i) {
        Numbered* n = list.append();
        n->key = list.count();
        n->value = i * 10;
    }
    EXPECT_EQ(list.count(), 7u);
    EXPECT_EQ(list.pool().blockCount(), 3u);
    EXPECT_EQ(values(list), (std::vector<int>{10, 20, 30, 40, 50, 60, 70}));
    EXPECT_EQ(list.atPosition(4)->value, 40);
    EXPECT_EQ(list.atPosition(0), nullptr);
    EXPECT_EQ(list.atPosition(8), nullptr);
}

// Clearing keeps the blocks, so the next append returns the first address again. Old pointers then
// refer to a new record, whose fields must be zero.
TEST(ChunkList, ClearReusesSlotsZeroed)
{
    CKindList<Numbered> list(2);
    Numbered* first = list.append();
    first->value = 99;
    list.append()->value = 98;
    list.append();
    list.clear();
    EXPECT_EQ(list.count(), 0u);
    EXPECT_EQ(list.first(), nullptr);
    Numbered* again = list.append();
    EXPECT_EQ(again, first);
    EXPECT_EQ(again->value, 0);
    EXPECT_EQ(list.pool().blockCount(), 2u);
}

TEST(ChunkList, EntryListsSharingAPoolKeepTheirOwnOrder)
{
    CChunkPool<Numbered> pool(4);
    CChunkList<Numbered> a, b; // zeroed lists are empty lists
    pool.appendTo(a)->value = 1;
    pool.appendTo(b)->value = 2;
    pool.appendTo(a)->value = 3;
    pool.appendTo(b)->value = 4;
    pool.appendTo(a)->value = 5;
    EXPECT_EQ(values(a), (std::vector<int>{1, 3, 5}));
    EXPECT_EQ(values(b), (std::vector<int>{2, 4}));
}

TEST(ChunkList, PoolsOnASourceKeepTheirElementsApartAndAligned)
{
    // Declared before the pools and the arena, so it is destroyed after them.
    CBlockSource source;
    {
        // Blocks of many sizes, some larger than a region, from pools that share the source.
        CChunkPool<Numbered> small(3, &source);
        CChunkPool<Numbered> large(300000, &source);
        CChunkList<Numbered> a, b, c;
        std::vector<Numbered*> taken;
        for (int i = 0; i < 20; ++i) {
            taken.push_back(small.appendTo(a));
            taken.push_back(large.appendTo(b));
        }
        // With the 20 elements of b, this takes 700020 slots from large, which is three blocks of
        // 300000.
        for (int i = 0; i < 700000; ++i)
            large.appendTo(c)->value = i;
        // A slot shared with c would already hold one of its numbers. The 1 written here would in
        // turn break c's sequence, checked next.
        for (Numbered* n : taken) {
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(n) % alignof(Numbered), 0u);
            EXPECT_EQ(n->value, 0);
            n->value = 1;
        }
        int expected = 0;
        for (const Numbered& n : c)
            ASSERT_EQ(n.value, expected++);
        EXPECT_EQ(values(a), std::vector<int>(20, 1));
        EXPECT_GT(source.regionCount(), 1u);
    }
    // The arena's texts, one beyond its block size among them, stay whole beside the pools' blocks.
    CStringArena arena(&source);
    const std::string huge(CStringArena::kBlockSize * 3, 'h');
    // Copied before the oversized text and checked after it, so damage by the larger copy would
    // show.
    const char* small = arena.copy("small");
    const char* big = arena.copy(huge);
    EXPECT_STREQ(small, "small");
    EXPECT_EQ(std::string(big), huge);
}

} // namespace
