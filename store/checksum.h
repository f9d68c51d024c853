// The checksum of the suite's own files (the journals, the run files):
// 64-bit FNV-1a, which any change of a byte, and any cut, alters.
#pragma once
#include <cstdint>
#include <string_view>

namespace daybook {

inline constexpr std::uint64_t kFnv1aStart = 14695981039346656037ull;

// The checksum of `bytes`, or of bytes that follow others whose checksum is
// `so_far`.
constexpr std::uint64_t fnv1a(std::string_view bytes, std::uint64_t so_far = kFnv1aStart) {
    std::uint64_t hash = so_far;
    for (const char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

}  // namespace daybook
