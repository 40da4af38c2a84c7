#pragma once
#include "model/chunk_list.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

// Hash of a text key: h = h * 33 + c over its bytes, each taken as a signed char. Four bytes a
// step give the same value with a quarter of the chain of dependent multiplications.
inline uint32_t hashText(std::string_view key)
{
    const auto c = [](char byte) { return static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(byte))); };
    uint32_t h = 0;
    const char* p = key.data();
    std::size_t n = key.size();
    for (; n >= 4; n -= 4, p += 4)
        h = h * (33u * 33u * 33u * 33u) + c(p[0]) * (33u * 33u * 33u) + c(p[1]) * (33u * 33u) + c(p[2]) * 33u + c(p[3]);
    for (; n > 0; --n, ++p)
        h = h * 33u + c(*p);
    return h;
}

// Number and pointer keys.
inline uint32_t hashNumber(uintptr_t key) { return static_cast<uint32_t>(key >> 4); }

struct TextKeyTraits {
    using Key = std::string_view;
    static uint32_t hash(Key k) { return hashText(k); }
};

template <class N> struct NumberKeyTraits {
    using Key = N;
    static uint32_t hash(Key k)
    {
        if constexpr (std::is_pointer_v<N>)
            return hashNumber(reinterpret_cast<uintptr_t>(k));
        else
            return hashNumber(static_cast<uintptr_t>(k));
    }
};

template <class Traits, class V> struct CHashEntry {
    typename Traits::Key key;
    V value;
    CHashEntry* chain;
};

// Chained hash map; the newest entry of a bucket comes first in its chain and inserting an existing
// key replaces its value. It starts with the bucket count it is given and, once its entries
// outnumber its buckets, moves to about twice as many (a large mod has ten times the game's
// records), so that chains stay short; removeAll returns to the first count. Text keys are stored as views, so they must
// outlive the map's entries (the store keeps them in its arena). Entries come from a pool that
// several maps may share.
template <class Traits, class V> class CHashMap {
public:
    using Key = typename Traits::Key;
    using Entry = CHashEntry<Traits, V>;
    using Pool = CChunkPool<Entry>;

    CHashMap(uint32_t buckets, Pool* sharedPool = nullptr)
        : initialBuckets_(buckets), bucketCount_(buckets), divisor_(divisorFor(buckets)), pool_(sharedPool)
    {
        if (!pool_) {
            ownPool_ = std::make_unique<Pool>(256);
            pool_ = ownPool_.get();
        }
    }
    CHashMap(const CHashMap&) = delete;
    CHashMap& operator=(const CHashMap&) = delete;

    uint32_t bucketCount() const { return bucketCount_; }
    uint32_t size() const { return size_; }
    uint32_t bucketOf(Key key) const { return remainder(Traits::hash(key)); }

    // Grows the bucket count as inserting n entries would, at once (a reader that knows how
    // many entries follow spares the map its intermediate sizes).
    void reserve(uint32_t n)
    {
        uint32_t count = bucketCount_;
        while (n > count)
            count = count * 2 + 1;
        if (count != bucketCount_)
            rechain(count);
    }

    V* lookup(Key key) const
    {
        if (buckets_.empty())
            return nullptr;
        for (Entry* e = buckets_[bucketOf(key)]; e; e = e->chain)
            if (e->key == key)
                return &e->value;
        return nullptr;
    }

    // The stored value, or a default one.
    V get(Key key) const
    {
        V* v = lookup(key);
        return v ? *v : V{};
    }

    void set(Key key, V value) { exchange(key, value); }

    // Enters value under key; returns the value it replaced, or V{} when the key is new.
    V exchange(Key key, V value)
    {
        if (buckets_.empty())
            buckets_.assign(bucketCount_, nullptr);
        Entry*& head = buckets_[bucketOf(key)];
        for (Entry* e = head; e; e = e->chain)
            if (e->key == key) {
                V old = e->value;
                e->value = value;
                return old;
            }
        Entry* e = pool_->appendTo(order_);
        e->key = key;
        e->value = value;
        e->chain = head;
        head = e;
        if (++size_ > bucketCount_)
            rechain(bucketCount_ * 2 + 1);
        return V{};
    }

    // Frees the entries and the bucket array; keeps the bucket count. The pool is rewound by its
    // owner (a shared pool serves several maps).
    void removeAll()
    {
        buckets_.clear();
        buckets_.shrink_to_fit();
        bucketCount_ = initialBuckets_;
        divisor_ = divisorFor(bucketCount_);
        order_.reset();
        size_ = 0;
        if (ownPool_)
            ownPool_->rewind();
    }

    // Walks every entry in the order of first insertion, so that walks do not depend on record
    // addresses and every output stays the same from run to run.
    template <class F> void forEach(F&& f) const
    {
        for (const Entry& e : order_)
            f(e.key, e.value);
    }

private:
    // Moves to count buckets, rechaining every entry in order of insertion so that each chain is
    // again newest first.
    void rechain(uint32_t count)
    {
        bucketCount_ = count;
        divisor_ = divisorFor(count);
        buckets_.assign(bucketCount_, nullptr);
        for (Entry& e : order_) {
            Entry*& head = buckets_[bucketOf(e.key)];
            e.chain = head;
            head = &e;
        }
    }

    // h modulo the bucket count without a division: for a 32-bit h and divisor d, with
    // m = 2^64 / d rounded up, h mod d = ((m * h mod 2^64) * d) / 2^64 exactly.
    static uint64_t divisorFor(uint32_t d) { return ~uint64_t(0) / d + 1; }
    uint32_t remainder(uint32_t h) const
    {
#if defined(__SIZEOF_INT128__)
        const uint64_t low = divisor_ * h;
        return static_cast<uint32_t>((static_cast<unsigned __int128>(low) * bucketCount_) >> 64);
#else
        return h % bucketCount_;
#endif
    }

    uint32_t initialBuckets_;
    uint32_t bucketCount_;
    uint64_t divisor_;
    uint32_t size_ = 0;
    std::vector<Entry*> buckets_;
    CChunkList<Entry> order_;
    Pool* pool_;
    std::unique_ptr<Pool> ownPool_;
};

template <class V> using CTextMap = CHashMap<TextKeyTraits, V>;
template <class K, class V> using CNumberMap = CHashMap<NumberKeyTraits<K>, V>;
