#pragma once
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>

// The one bounds-checked reader for outside bytes (binary INI, resource libraries, cache files).
// Every read checks the bytes left before it touches them and widens before adding, so a hostile
// offset or count can neither overflow nor read outside the buffer. A failed read leaves the
// position where it was and returns false.
class ByteReader {
public:
    ByteReader() = default;
    ByteReader(const void* data, std::size_t size)
        : data_(static_cast<const uint8_t*>(data)), size_(size) {}
    explicit ByteReader(std::string_view bytes) : ByteReader(bytes.data(), bytes.size()) {}

    std::size_t size() const { return size_; }
    std::size_t pos() const { return pos_; }
    std::size_t left() const { return size_ - pos_; }
    const uint8_t* data() const { return data_; }

    // True when count bytes starting at offset lie inside the buffer.
    bool has(uint64_t offset, uint64_t count) const
    {
        return offset <= size_ && count <= size_ - offset;
    }
    bool canRead(uint64_t count) const { return has(pos_, count); }

    bool seek(uint64_t offset)
    {
        if (offset > size_)
            return false;
        pos_ = static_cast<std::size_t>(offset);
        return true;
    }
    bool skip(uint64_t count)
    {
        if (!canRead(count))
            return false;
        pos_ += static_cast<std::size_t>(count);
        return true;
    }

    bool u8(uint8_t& out) { return little(out); }
    bool u16(uint16_t& out) { return little(out); }
    bool u32(uint32_t& out) { return little(out); }
    bool i32(int32_t& out) { return little(out); }
    bool u64(uint64_t& out) { return little(out); }
    bool f32(float& out)
    {
        uint32_t bits;
        if (!little(bits))
            return false;
        std::memcpy(&out, &bits, sizeof out);
        return true;
    }

    // A view of count bytes at the position, which then moves past them.
    bool bytes(uint64_t count, std::string_view& out)
    {
        if (!canRead(count))
            return false;
        out = std::string_view(reinterpret_cast<const char*>(data_ + pos_), static_cast<std::size_t>(count));
        pos_ += static_cast<std::size_t>(count);
        return true;
    }

    // Reads at an absolute offset without moving the position.
    template <class T> bool peekAt(uint64_t offset, T& out) const
    {
        if (!has(offset, sizeof(T)))
            return false;
        out = decode<T>(data_ + offset);
        return true;
    }

    // The NUL-terminated text starting at offset; false when no NUL follows inside the buffer.
    bool cstringAt(uint64_t offset, std::string_view& out) const
    {
        if (offset >= size_)
            return false;
        const auto* start = data_ + offset;
        const void* nul = std::memchr(start, 0, size_ - static_cast<std::size_t>(offset));
        if (!nul)
            return false;
        out = std::string_view(reinterpret_cast<const char*>(start),
                               static_cast<const uint8_t*>(nul) - start);
        return true;
    }

private:
    template <class T> static T decode(const uint8_t* p)
    {
        T value = 0;
        if constexpr (std::endian::native == std::endian::little) {
            // The bytes are already in the machine's order: one load, not one per byte.
            std::memcpy(&value, p, sizeof(T));
        } else {
            for (std::size_t i = 0; i < sizeof(T); ++i)
                value = static_cast<T>(value | (static_cast<T>(p[i]) << (8 * i)));
        }
        return value;
    }
    template <class T> bool little(T& out)
    {
        if (!canRead(sizeof(T)))
            return false;
        using U = std::make_unsigned_t<T>;
        out = static_cast<T>(decode<U>(data_ + pos_));
        pos_ += sizeof(T);
        return true;
    }

    const uint8_t* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t pos_ = 0;
};
