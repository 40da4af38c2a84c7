#include "model/hash_map.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(HashMap, TextHashIsTimes33OverSignedBytes)
{
    EXPECT_EQ(hashText(""), 0u);
    EXPECT_EQ(hashText("a"), 97u);
    EXPECT_EQ(hashText("ab"), 97u * 33u + 98u);
    EXPECT_EQ(hashText("li01"), ((108u * 33u + 105u) * 33u + 48u) * 33u + 49u);
    // Bytes above 127 count as negative chars.
    EXPECT_EQ(hashText("\xe9"), static_cast<uint32_t>(-23));
    const CTextMap<int> goods(1019);
    EXPECT_EQ(goods.bucketOf("ab"), (97u * 33u + 98u) % 1019u);
}

TEST(HashMap, NumberKeysDropTheirLowFourBits)
{
    EXPECT_EQ(hashNumber(0x1234), 0x123u);
    const CNumberMap<uint32_t, int> byKey(17);
    EXPECT_EQ(byKey.bucketOf(0x1234), 0x123u % 17u);
}

TEST(HashMap, InsertReplacesAndLookupIsCaseSensitive)
{
    CTextMap<int> map(17);
    const std::string key = "mx_sparrow";
    map.set(key, 1);
    map.set("other", 2);
    map.set(key, 3);
    EXPECT_EQ(map.size(), 2u);
    ASSERT_NE(map.lookup("mx_sparrow"), nullptr);
    EXPECT_EQ(*map.lookup("mx_sparrow"), 3);
    EXPECT_EQ(map.lookup("MX_Sparrow"), nullptr);
    EXPECT_EQ(map.get("missing"), 0);
}

TEST(HashMap, WalksInInsertionOrderWhateverTheBuckets)
{
    CNumberMap<uint32_t, int> map(7);
    for (uint32_t key : {0x500u, 0x10u, 0x70u, 0x20u})
        map.set(key, static_cast<int>(key));
    map.set(0x10, 1); // a replacement keeps its place
    std::vector<int> order;
    map.forEach([&](uint32_t, int v) { order.push_back(v); });
    EXPECT_EQ(order, (std::vector<int>{0x500, 1, 0x70, 0x20}));
}

TEST(HashMap, RemoveAllEmptiesButKeepsTheBucketCount)
{
    CTextMap<int> map(127);
    map.set("a", 1);
    map.removeAll();
    EXPECT_EQ(map.size(), 0u);
    EXPECT_EQ(map.lookup("a"), nullptr);
    EXPECT_EQ(map.bucketCount(), 127u);
    map.set("b", 2);
    EXPECT_EQ(*map.lookup("b"), 2);
}

} // namespace
