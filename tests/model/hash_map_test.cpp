/*
 * Pins down the hash functions and the rules of the maps built on them. The bucket is the hash
 * modulo the current bucket count, yet walking follows insertion order, so neither the buckets nor
 * growth affects what a caller sees. set() replaces the value of an existing key in place, and
 * lookup() returns null for a missing one.
 */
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
    // Every length, past the overflow of 32 bits, against the plain recurrence.
    std::string text;
    // The check comes before the push, so lengths 0 to 39 are covered. Every third byte is 0x80 or
    // above to mix in negative values.
    for (int n = 0; n < 40; ++n) {
        uint32_t h = 0;
        for (char c : text)
            h = h * 33u + static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(c)));
        EXPECT_EQ(hashText(text), h) << text.size();
        text.push_back(static_cast<char>(n % 3 ? 'a' + n : 0x80 + n));
    }
    const CTextMap<int> goods(1019);
    EXPECT_EQ(goods.bucketOf("ab"), (97u * 33u + 98u) % 1019u);
}

TEST(HashMap, NumberKeysDropTheirLowFourBits)
{
    // 0x123 is 291, which falls in bucket 2 of 17.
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
    // get() gives a zero value for a missing key, just as for a stored 0; only lookup() tells them
    // apart.
    EXPECT_EQ(map.get("missing"), 0);
}

TEST(HashMap, WalksInInsertionOrderWhateverTheBuckets)
{
    CNumberMap<uint32_t, int> map(7);
    // The hashes 80, 1, 7 and 2 fall in buckets 3, 1, 0 and 2, so a walk by bucket would give 0x70
    // first instead of 0x500.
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

TEST(HashMap, BucketIsTheHashModuloTheBucketCountForEveryHash)
{
    const uint32_t hashes[] = {0, 1, 16, 1018, 1019, 1020, 0x7fffffffu, 0x80000000u, 0xfffffffeu, 0xffffffffu, 123456789u};
    for (uint32_t buckets : {1u, 2u, 17u, 127u, 1019u, 4096u, 65535u, 4294967291u}) {
        const CNumberMap<uint64_t, int> map(buckets);
        // Shifting left by four cancels the shift in hashNumber, so h itself is the hash. The key
        // needs 64 bits, or the top four bits of h would be lost.
        for (uint32_t h : hashes)
            EXPECT_EQ(map.bucketOf(uint64_t(h) << 4), h % buckets) << h << " " << buckets;
        for (uint32_t h = 1; h < 2000000000u; h += 7919u * 13u)
            ASSERT_EQ(map.bucketOf(uint64_t(h) << 4), h % buckets) << h << " " << buckets;
    }
}

TEST(HashMap, GrowsPastOneEntryPerBucketAndKeepsItsRules)
{
    CTextMap<int> map(17);
    std::vector<std::string> keys;
    for (int i = 0; i < 1000; ++i)
        keys.push_back("key" + std::to_string(i));
    for (int i = 0; i < 1000; ++i) {
        map.set(keys[static_cast<std::size_t>(i)], i);
        // The map must grow before entries outnumber buckets, and this holds after every single
        // insertion.
        EXPECT_LE(map.size(), map.bucketCount());
    }
    EXPECT_GT(map.bucketCount(), 17u);
    // Growth changes the modulus, so a bucket number is valid only until the next growth.
    EXPECT_EQ(map.bucketOf("ab"), (97u * 33u + 98u) % map.bucketCount());
    map.set(keys[500], -1); // still a replacement, not a second entry
    EXPECT_EQ(map.size(), 1000u);
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(*map.lookup(keys[static_cast<std::size_t>(i)]), i == 500 ? -1 : i) << i;
    EXPECT_EQ(map.lookup("key1000"), nullptr);
    std::vector<int> order;
    map.forEach([&](std::string_view, int v) { order.push_back(v); });
    ASSERT_EQ(order.size(), 1000u);
    EXPECT_EQ(order[0], 0);
    EXPECT_EQ(order[500], -1);
    EXPECT_EQ(order[999], 999);
    map.removeAll(); // the next load starts from the first bucket count again
    EXPECT_EQ(map.bucketCount(), 17u);
    EXPECT_EQ(map.lookup(keys[3]), nullptr);
    // Doubling and adding one from 17 gives 35, 71 and 143, the first of them that holds 100.
    map.reserve(100); // the size that inserting 100 entries reaches
    EXPECT_EQ(map.bucketCount(), 143u);
    map.set(keys[3], 3);
    EXPECT_EQ(*map.lookup(keys[3]), 3);
}

} // namespace
