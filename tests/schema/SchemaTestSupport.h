// Small helpers shared by the schema tests: a throw-away folder and byte
// reading of dictionary entries.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace schematest {

// Owns a new folder for the life of the object; the destructor deletes it with everything in it.
class TempDir {
public:
    TempDir()
    {
        // mkdtemp overwrites the six X in place, so the pattern must be a writable string.
        std::string pattern = (std::filesystem::temp_directory_path() / "schematest-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
    }
    ~TempDir() { std::filesystem::remove_all(path_); }
    // A copy would delete the same folder a second time.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }

    std::string Write(const std::string& name, const std::string& text) const
    {
        const std::filesystem::path file = path_ / name;
        // The temporary stream closes at the end of this statement, so the file is complete when
        // its path is returned.
        std::ofstream(file, std::ios::binary) << text;
        return file.string();
    }

private:
    std::filesystem::path path_;
};

inline std::vector<uint8_t> ReadBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Low byte first: 0x00, 0x08 gives 2048. at() throws past the end.
inline int Word(const std::vector<uint8_t>& bytes, size_t at) { return bytes.at(at) | (bytes.at(at + 1) << 8); }

inline std::string Text(const std::vector<uint8_t>& bytes, size_t at, size_t width)
{
    return std::string(bytes.begin() + at, bytes.begin() + at + width);
}

} // namespace schematest
