#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace tovinka::platform {

// A 64-bit hash of what a picture shows, fed word by word: looks with equal hashes share one raster.
class ContentHash {
public:
    explicit ContentHash(std::uint64_t kind) { word(kind); }
    void bytes(const void* data, size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (; size >= 8; p += 8, size -= 8) {
            std::uint64_t w = 0;
            std::memcpy(&w, p, 8);
            word(w);
        }
        std::uint64_t tail = size;
        for (size_t i = 0; i < size; ++i) tail = (tail << 8) | p[i];
        word(tail);
    }
    void add(double value) {
        std::uint64_t w = 0;
        std::memcpy(&w, &value, sizeof value);
        word(w);
    }
    void add(std::uint64_t value) { word(value); }
    void add(std::uint32_t value) { word(value); }
    void add(bool value) { word(value ? 1 : 2); }
    template <typename E>
    requires std::is_enum_v<E>
    void add(E value) { word(static_cast<std::uint64_t>(value)); }
    std::uint64_t value() const {
        // splitmix64's finaliser spreads every input bit over the result.
        std::uint64_t z = value_;
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }

private:
    void word(std::uint64_t w) { value_ = (value_ ^ w) * 0x100000001b3ULL + (value_ >> 29); }

    std::uint64_t value_ = 0xcbf29ce484222325ULL;
};

}  // namespace tovinka::platform
