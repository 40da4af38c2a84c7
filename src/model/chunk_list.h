#pragma once
#include "model/block_source.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <type_traits>
#include <vector>

template <class T> class CChunkPool;

// One element of a pool: the record and the link to the next element of the list it belongs to.
template <class T> struct CChunkNode {
    T value;
    CChunkNode* next;
};

// An ordered list of elements drawn from a pool. A zeroed list is an empty list, so records may
// embed lists of their entries and still start as all zero.
template <class T> class CChunkList {
public:
    class iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = T*;
        using reference = T&;

        iterator() = default;
        explicit iterator(CChunkNode<T>* node) : node_(node) {}
        T& operator*() const { return node_->value; }
        T* operator->() const { return &node_->value; }
        iterator& operator++()
        {
            node_ = node_->next;
            return *this;
        }
        iterator operator++(int)
        {
            iterator old = *this;
            node_ = node_->next;
            return old;
        }
        bool operator==(const iterator& other) const = default;

    private:
        CChunkNode<T>* node_ = nullptr;
    };

    uint32_t count() const { return count_; }
    bool empty() const { return count_ == 0; }
    T* first() const { return first_ ? &first_->value : nullptr; }
    T* last() const { return last_ ? &last_->value : nullptr; }
    iterator begin() const { return iterator(first_); }
    iterator end() const { return iterator(); }

    // The element at a 1-based position, or null for 0 or a position beyond the count.
    T* atPosition(uint32_t position) const
    {
        if (position == 0 || position > count_)
            return nullptr;
        CChunkNode<T>* node = first_;
        while (--position)
            node = node->next;
        return &node->value;
    }

    void reset()
    {
        first_ = last_ = nullptr;
        count_ = 0;
    }

private:
    friend class CChunkPool<T>;
    CChunkNode<T>* first_ = nullptr;
    CChunkNode<T>* last_ = nullptr;
    uint32_t count_ = 0;
};

// Hands out zeroed elements in blocks of a fixed number; elements never move. Rewinding keeps the
// blocks for the next load. Blocks come from source when one is given (they go with it), else
// from the heap.
template <class T> class CChunkPool {
    static_assert(std::is_trivially_copyable_v<T>, "records are plain structures");

public:
    explicit CChunkPool(std::size_t perBlock, CBlockSource* source = nullptr) : perBlock_(perBlock), source_(source) {}
    CChunkPool(const CChunkPool&) = delete;
    CChunkPool& operator=(const CChunkPool&) = delete;
    ~CChunkPool() { freeBlocks(); }

    // Takes the next element, zeroes it and appends it to list.
    T* appendTo(CChunkList<T>& list)
    {
        CChunkNode<T>* node = take();
        if (list.last_)
            list.last_->next = node;
        else
            list.first_ = node;
        list.last_ = node;
        ++list.count_;
        return &node->value;
    }

    void rewind()
    {
        block_ = 0;
        index_ = 0;
    }

    // Returns the memory of every block taken from the heap; the next element starts a new one.
    void release()
    {
        freeBlocks();
        blocks_.clear();
        blocks_.shrink_to_fit();
        rewind();
    }

    std::size_t perBlock() const { return perBlock_; }
    std::size_t blockCount() const { return blocks_.size(); }

private:
    CChunkNode<T>* take()
    {
        if (block_ < blocks_.size() && index_ == perBlock_) {
            ++block_;
            index_ = 0;
        }
        if (block_ == blocks_.size()) {
            reserveOneMore(blocks_);
            blocks_.push_back(source_ ? static_cast<CChunkNode<T>*>(source_->take(perBlock_ * sizeof(CChunkNode<T>)))
                                      : new CChunkNode<T>[perBlock_]);
        }
        CChunkNode<T>* node = &blocks_[block_][index_++];
        node->value = T{};
        node->next = nullptr;
        return node;
    }

    void freeBlocks()
    {
        if (!source_)
            for (CChunkNode<T>* block : blocks_)
                delete[] block;
    }

    std::size_t perBlock_;
    CBlockSource* source_;
    std::vector<CChunkNode<T>*> blocks_;
    std::size_t block_ = 0;
    std::size_t index_ = 0;
};

// A list of one record kind together with the pool that owns its elements.
template <class T> class CKindList : public CChunkList<T> {
public:
    explicit CKindList(std::size_t perBlock, CBlockSource* source = nullptr) : pool_(perBlock, source) {}
    T* append() { return pool_.appendTo(*this); }
    void clear()
    {
        this->reset();
        pool_.rewind();
    }
    const CChunkPool<T>& pool() const { return pool_; }

private:
    CChunkPool<T> pool_;
};
