// Owner names of record files. The store keeps only a salted SHA-256 of the
// name, never the name itself.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// The name a caller passes: at most 8 bytes, ending at the first zero byte.
std::string OwnerFromBuffer(const void* buffer, uint32_t length);

// Salt (16 random bytes) followed by SHA-256(salt + name).
std::vector<uint8_t> HashOwner(const std::string& owner);
bool OwnerMatches(const std::vector<uint8_t>& stored, const std::string& owner);

} // namespace engine
