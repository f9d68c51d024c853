// SHA-256 (FIPS 180-4), for the checksums of a backup's manifest: each
// file's digest is taken as it is copied and again as it is read back or
// restored. Bytes may be added in pieces of any size.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace daybook {

class Sha256 {
public:
    Sha256();
    void add(std::string_view bytes);
    // The digest of everything added, as 64 lower-case hex digits. The
    // object is spent afterwards.
    std::string hex_digest();

private:
    void compress(const unsigned char* block);
    std::array<std::uint32_t, 8> state_;
    std::array<unsigned char, 64> block_{};
    std::size_t filled_ = 0;        // bytes waiting in block_
    std::uint64_t length_ = 0;      // bytes added in all
};

// The digest of one piece of bytes.
std::string sha256_hex(std::string_view bytes);

}  // namespace daybook
