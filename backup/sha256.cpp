// The SHA-256 compression function and padding, as FIPS 180-4 gives them.
#include "backup/sha256.h"

#include <algorithm>
#include <cstring>

namespace daybook {

namespace {

// Digests a stream of bytes 64 at a time. What add receives is folded into the eight words of
// state_ by compress, with any incomplete block held back in block_ until more arrives. hex_digest
// pads that remainder, folds in one or two last blocks and prints state_ as text. The padding
// changes the same members add works on, so hex_digest is called once, after the last add.
constexpr std::array<std::uint32_t, 64> kRoundConstants = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2,
};

constexpr std::array<std::uint32_t, 8> kInitialState = {
    0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a, 0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19,
};

// n must lie from 1 to 31: at 0 or 32 one of the shifts would be by the full width, which C++
// leaves undefined.
constexpr std::uint32_t rotate_right(std::uint32_t x, int n) { return (x >> n) | (x << (32 - n)); }

std::uint32_t big_endian_32(const unsigned char* p) {
    // The casts come before the shifts because a bare unsigned char is promoted to signed int,
    // which cannot hold a top byte of 0x80 or more moved up 24 bits. Bytes 80 00 00 01 give
    // 0x80000001.
    return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
           static_cast<std::uint32_t>(p[2]) << 8 | static_cast<std::uint32_t>(p[3]);
}

}  // namespace

Sha256::Sha256() : state_(kInitialState) {}

void Sha256::compress(const unsigned char* block) {
    std::array<std::uint32_t, 64> w;
    for (int i = 0; i < 16; ++i) w[static_cast<std::size_t>(i)] = big_endian_32(block + 4 * i);
    // Filled upwards, since a word draws on earlier ones: w[16] needs w[0], w[1], w[9] and w[14].
    for (std::size_t i = 16; i < 64; ++i) {
        const std::uint32_t s0 = rotate_right(w[i - 15], 7) ^ rotate_right(w[i - 15], 18) ^ (w[i - 15] >> 3);
        const std::uint32_t s1 = rotate_right(w[i - 2], 17) ^ rotate_right(w[i - 2], 19) ^ (w[i - 2] >> 10);
        w[i] = w[i - 16] + s0 + w[i - 7] + s1;
    }
    std::uint32_t a = state_[0], b = state_[1], c = state_[2], d = state_[3];
    std::uint32_t e = state_[4], f = state_[5], g = state_[6], h = state_[7];
    for (std::size_t i = 0; i < 64; ++i) {
        const std::uint32_t s1 = rotate_right(e, 6) ^ rotate_right(e, 11) ^ rotate_right(e, 25);
        const std::uint32_t choice = (e & f) ^ (~e & g);
        const std::uint32_t t1 = h + s1 + choice + kRoundConstants[i] + w[i];
        const std::uint32_t s0 = rotate_right(a, 2) ^ rotate_right(a, 13) ^ rotate_right(a, 22);
        const std::uint32_t majority = (a & b) ^ (a & c) ^ (b & c);
        const std::uint32_t t2 = s0 + majority;
        // The order matters: a variable is passed on before it is overwritten, and e takes the old
        // d before d takes c.
        h = g;
        g = f;
        f = e;
        e = d + t1;
        d = c;
        c = b;
        b = a;
        a = t1 + t2;
    }
    // The rounds worked on copies, so state_ still holds the value from the blocks before; adding
    // to it chains the blocks together.
    state_[0] += a;
    state_[1] += b;
    state_[2] += c;
    state_[3] += d;
    state_[4] += e;
    state_[5] += f;
    state_[6] += g;
    state_[7] += h;
}

void Sha256::add(std::string_view bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    std::size_t left = bytes.size();
    length_ += left;
    if (filled_ > 0) {
        const std::size_t take = std::min(left, block_.size() - filled_);
        std::memcpy(block_.data() + filled_, p, take);
        filled_ += take;
        p += take;
        left -= take;
        // Without this return the copy below would set filled_ to 0 and lose the waiting bytes.
        // With 10 waiting and 100 added, 54 complete the block and 46 are left to wait.
        if (filled_ < block_.size()) return;
        compress(block_.data());
        filled_ = 0;
    }
    for (; left >= block_.size(); p += block_.size(), left -= block_.size()) compress(p);
    std::memcpy(block_.data(), p, left);
    filled_ = left;
}

std::string Sha256::hex_digest() {
    const std::uint64_t bits = length_ * 8;
    // A one bit, zeros to 56 bytes in the block, then the length in bits.
    block_[filled_++] = 0x80;
    // The length needs the last 8 bytes of a block. With 55 bytes waiting the marker makes 56 and
    // the length still fits; with 56 it makes 57, so this block is zero-filled and the length goes
    // into another.
    if (filled_ > 56) {
        std::memset(block_.data() + filled_, 0, block_.size() - filled_);
        compress(block_.data());
        filled_ = 0;
    }
    std::memset(block_.data() + filled_, 0, 56 - filled_);
    // Highest byte first: for a 3-byte message bits is 24, and just the last byte of the block is
    // non-zero.
    for (int i = 0; i < 8; ++i) block_[static_cast<std::size_t>(56 + i)] = static_cast<unsigned char>(bits >> (56 - 8 * i));
    compress(block_.data());
    constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(64);
    for (std::uint32_t word : state_) {
        for (int shift = 28; shift >= 0; shift -= 4) out += kHex[(word >> shift) & 0xF];
    }
    return out;
}

std::string sha256_hex(std::string_view bytes) {
    Sha256 hash;
    hash.add(bytes);
    return hash.hex_digest();
}

}  // namespace daybook
