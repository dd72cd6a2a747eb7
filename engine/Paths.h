// Record-file names as callers give them ("folder\NAME.BDT"): the folder is
// found without regard to case, the name upper-cased and checked, because it
// becomes a table name of the folder's store.
#pragma once

#include <cstdint>
#include <string>

namespace engine {

// The text of a key buffer up to its zero byte.
std::string PathFromKeyBuffer(const void* keyBuffer, uint8_t keyLength);

// Splits a path into its folder (empty for the current one) and its upper-cased
// file name; 11 when the name is empty or holds a character outside [A-Z0-9_.$-].
int16_t SplitRecordPath(const std::string& path, std::string& folder, std::string& name);
bool IsValidRecordName(const std::string& upperName);

// The absolute path of an existing folder, matching each part of the name
// case-insensitively when the exact spelling does not exist; empty when none.
std::string ResolveFolder(const std::string& folder);

// The store of a resolved folder.
std::string StoreFileOf(const std::string& resolvedFolder);

// "??" and "*" patterns, case-insensitive.
bool MatchesPattern(const std::string& pattern, const std::string& name);

} // namespace engine
