/*
 * Reads an owner name from a caller's buffer, turns it into a salted digest for storing, and later
 * checks a name against that stored value. HashOwner draws a new salt while OwnerMatches takes it
 * from the stored bytes; both then go through Digest, so they agree on the layout of 16 salt bytes
 * followed by 32 digest bytes. Sha256 pads the message and feeds it block by block to Compress,
 * which updates the running state in place.
 */
#include "engine/OwnerName.h"

#include <array>
#include <cstring>
#include <random>

namespace engine {
namespace {

constexpr size_t kSaltSize = 16;

constexpr uint32_t kRound[64] = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

// n must lie between 1 and 31, because shifting a 32-bit value by 32 is undefined; the callers
// pass 2 to 25.
uint32_t Rotate(uint32_t x, int n) { return (x >> n) | (x << (32 - n)); }

void Compress(std::array<uint32_t, 8>& h, const uint8_t* block) {
    uint32_t w[64];
    for (int i = 0; i < 16; ++i)
        w[i] = uint32_t(block[4 * i]) << 24 | uint32_t(block[4 * i + 1]) << 16 | uint32_t(block[4 * i + 2]) << 8 |
               block[4 * i + 3];
    for (int i = 16; i < 64; ++i) {
        const uint32_t s0 = Rotate(w[i - 15], 7) ^ Rotate(w[i - 15], 18) ^ (w[i - 15] >> 3);
        const uint32_t s1 = Rotate(w[i - 2], 17) ^ Rotate(w[i - 2], 19) ^ (w[i - 2] >> 10);
        w[i] = w[i - 16] + s0 + w[i - 7] + s1;
    }
    uint32_t a = h[0], b = h[1], c = h[2], d = h[3], e = h[4], f = h[5], g = h[6], k = h[7];
    for (int i = 0; i < 64; ++i) {
        const uint32_t t1 = k + (Rotate(e, 6) ^ Rotate(e, 11) ^ Rotate(e, 25)) + ((e & f) ^ (~e & g)) + kRound[i] + w[i];
        const uint32_t t2 = (Rotate(a, 2) ^ Rotate(a, 13) ^ Rotate(a, 22)) + ((a & b) ^ (a & c) ^ (b & c));
        k = g;
        g = f;
        f = e;
        e = d + t1;
        d = c;
        c = b;
        b = a;
        a = t1 + t2;
    }
    // The working values are added to the earlier state rather than replacing it, which chains
    // each block to those before it.
    h[0] += a; h[1] += b; h[2] += c; h[3] += d; h[4] += e; h[5] += f; h[6] += g; h[7] += k;
}

std::array<uint8_t, 32> Sha256(const std::vector<uint8_t>& message) {
    std::array<uint32_t, 8> h = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                 0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
    std::vector<uint8_t> padded = message;
    padded.push_back(0x80);
    // Stops 8 bytes short of a block boundary to leave room for the bit length. A 16-byte salt
    // with an 8-byte name makes 24 bytes: 0x80 brings it to 25, zeros to 56 and the length (192)
    // to 64, one block.
    while (padded.size() % 64 != 56)
        padded.push_back(0);
    const uint64_t bits = uint64_t(message.size()) * 8;
    for (int i = 7; i >= 0; --i)
        padded.push_back(uint8_t(bits >> (8 * i)));
    for (size_t at = 0; at < padded.size(); at += 64)
        Compress(h, padded.data() + at);
    std::array<uint8_t, 32> digest{};
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 4; ++j)
            digest[size_t(4 * i + j)] = uint8_t(h[size_t(i)] >> (24 - 8 * j));
    return digest;
}

std::vector<uint8_t> Digest(const uint8_t* salt, const std::string& owner) {
    std::vector<uint8_t> message(kSaltSize + owner.size());
    std::memcpy(message.data(), salt, kSaltSize);
    std::memcpy(message.data() + kSaltSize, owner.data(), owner.size());
    const auto digest = Sha256(message);
    std::vector<uint8_t> stored(kSaltSize + digest.size());
    std::memcpy(stored.data(), salt, kSaltSize);
    std::memcpy(stored.data() + kSaltSize, digest.data(), digest.size());
    return stored;
}

} // namespace

std::string OwnerFromBuffer(const void* buffer, uint32_t length) {
    if (buffer == nullptr)
        return {};
    const auto* bytes = static_cast<const char*>(buffer);
    // A name that fills all 8 bytes needs no zero byte, and a shorter buffer is not read past its
    // length.
    const uint32_t limit = length < 8 ? length : 8;
    size_t n = 0;
    while (n < limit && bytes[n] != 0)
        ++n;
    return std::string(bytes, n);
}

// The same name gives a different result on each new salt, so stored values must be compared
// through OwnerMatches, not with each other.
std::vector<uint8_t> HashOwner(const std::string& owner) {
    std::random_device random;
    uint8_t salt[kSaltSize];
    for (uint8_t& b : salt)
        b = uint8_t(random());
    return Digest(salt, owner);
}

bool OwnerMatches(const std::vector<uint8_t>& stored, const std::string& owner) {
    // Must come before Digest, which reads 16 salt bytes from the stored value without checking
    // its size.
    if (stored.size() != kSaltSize + 32)
        return false;
    const std::vector<uint8_t> candidate = Digest(stored.data(), owner);
    uint8_t difference = 0;
    // Differences are gathered over all 48 bytes with no early exit, so the loop's length does not
    // tell where the first mismatch lies.
    for (size_t i = 0; i < stored.size(); ++i)
        difference |= uint8_t(stored[i] ^ candidate[i]);
    return difference == 0;
}

} // namespace engine
