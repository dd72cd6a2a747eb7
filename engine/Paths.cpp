/*
 * Turns the path text of a key buffer into a folder and a checked record name, finds the folder on
 * disk whatever its case, and matches names against wildcard patterns. SplitRecordPath leaves the
 * folder as the caller spelled it; ResolveFolder then makes it canonical, and StoreFileOf expects
 * that resolved form. An empty string from ResolveFolder means failure, so it has to be tested
 * before StoreFileOf is called.
 */
#include "engine/Paths.h"

#include "engine/btrcall.h"

#include <cctype>
#include <cstring>
#include <filesystem>

namespace engine {
namespace fs = std::filesystem;

namespace {

// The cast matters: toupper is undefined for negative values, which a plain char above 127 can
// have.
char Upper(char c) { return char(std::toupper(static_cast<unsigned char>(c))); }

bool SameIgnoringCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Upper(a[i]) != Upper(b[i]))
            return false;
    return true;
}

} // namespace

std::string PathFromKeyBuffer(const void* keyBuffer, uint8_t keyLength) {
    if (keyBuffer == nullptr)
        return {};
    const auto* bytes = static_cast<const char*>(keyBuffer);
    const void* end = std::memchr(bytes, 0, keyLength);
    return std::string(bytes, end != nullptr ? static_cast<const char*>(end) : bytes + keyLength);
}

// Lower-case letters are refused, so the name must be upper-cased first. Names made only of dots,
// such as "..", are refused too.
bool IsValidRecordName(const std::string& name) {
    if (name.empty() || name.size() > 64 || name.find_first_not_of('.') == std::string::npos)
        return false;
    for (char c : name) {
        // '~' marks a maintenance copy or backup ("BIZFEJ.BDT.~NEW", "….~03").
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '.' || c == '$' ||
                        c == '-' || c == '~';
        if (!ok)
            return false;
    }
    return true;
}

int16_t SplitRecordPath(const std::string& path, std::string& folder, std::string& name) {
    std::string normal = path;
    for (char& c : normal)
        if (c == '\\')
            c = '/';
    const size_t slash = normal.rfind('/');
    // The slash stays with the folder, so "/X.BDT" gives "/" and not the empty string, which
    // stands for the current folder.
    folder = slash == std::string::npos ? std::string() : normal.substr(0, slash + 1);
    name = slash == std::string::npos ? normal : normal.substr(slash + 1);
    for (char& c : name)
        c = Upper(c);
    return IsValidRecordName(name) ? status::kOk : status::kInvalidFileName;
}

std::string ResolveFolder(const std::string& folder) {
    std::string normal = folder.empty() ? std::string(".") : folder;
    for (char& c : normal)
        if (c == '\\')
            c = '/';
    std::error_code error;
    fs::path exact(normal);
    if (!fs::is_directory(exact, error)) {
        fs::path built = exact.is_absolute() ? fs::path("/") : fs::path(".");
        for (const fs::path& part : exact.relative_path()) {
            // A trailing slash, as SplitRecordPath leaves it, yields an empty last part.
            if (part.empty())
                continue;
            fs::path next = built / part;
            if (!fs::exists(next, error)) {
                bool found = false;
                // Reached only when the exact spelling is missing. If several entries differ only
                // in case, the first one listed wins; an unreadable folder lists nothing and ends
                // as not found.
                for (const auto& entry : fs::directory_iterator(built, error)) {
                    if (SameIgnoringCase(entry.path().filename().string(), part.string())) {
                        next = entry.path();
                        found = true;
                        break;
                    }
                }
                if (!found)
                    return {};
            }
            built = next;
        }
        exact = built;
        if (!fs::is_directory(exact, error))
            return {};
    }
    const fs::path canonical = fs::canonical(exact, error);
    return error ? std::string() : canonical.string();
}

std::string StoreFileOf(const std::string& resolvedFolder) {
    return resolvedFolder == "/" ? "/records.db" : resolvedFolder + "/records.db";
}

bool MatchesPattern(const std::string& pattern, const std::string& name) {
    size_t p = 0, n = 0, star = std::string::npos, resume = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || Upper(pattern[p]) == Upper(name[n]))) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            resume = n;
        } else if (star != std::string::npos) {
            // Backtracks by letting the last star take one more character. With "*AB" and "AAB", B
            // fails against the second A, so matching restarts at that A and succeeds.
            p = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

} // namespace engine
