/*
 * Tests the arena that packs terminated texts into blocks, moves to another block when one does
 * not fit, and starts over at the first block after rewind().
 */
#include "model/string_arena.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(StringArena, CopiesWithTerminatorAndLengthZeroMeansWholeText)
{
    CStringArena arena;
    const char* a = arena.copy("alpha");
    const char* b = arena.copy("betagamma", 4);
    EXPECT_STREQ(a, "alpha");
    EXPECT_STREQ(b, "beta");
    // "alpha" takes five bytes and its terminator one, with no padding between texts.
    EXPECT_EQ(b, a + 6); // texts follow each other in the block
    EXPECT_STREQ(arena.copyLower("MiXeD_01"), "mixed_01");
}

TEST(StringArena, TextNeverSpansTwoBlocksAndRewindReusesThem)
{
    CStringArena arena;
    const std::string big(CStringArena::kBlockSize - 11, 'x'); // leaves exactly 10 bytes
    const char* first = arena.copy(big);
    const char* exact = arena.copy(std::string(9, 'y')); // needs 10 bytes: exactly what is left
    EXPECT_EQ(arena.blockCount(), 2u);
    // A text that would fill the block exactly still goes to the next one.
    EXPECT_NE(exact, first + big.size() + 1);
    EXPECT_EQ(std::string(exact), std::string(9, 'y'));

    arena.rewind();
    // Writes over the first text, so first is used only as an address.
    EXPECT_EQ(arena.copy("again"), first);
    EXPECT_EQ(arena.blockCount(), 2u);
}

TEST(StringArena, TextLargerThanABlockGetsItsOwn)
{
    CStringArena arena;
    const std::string huge(CStringArena::kBlockSize * 2, 'h');
    EXPECT_EQ(std::string(arena.copy(huge)), huge);
    EXPECT_STREQ(arena.copy("after"), "after");
}

} // namespace
