// mknull <folder>: creates the empty record file of every table in the folder,
// as the installation's Null templates, through the engine's Create.
#include "engine/FileSpec.h"
#include "schema/Tables.h"

#include <cstdint>
#include <iostream>
#include <string>
#include <vector>

extern "C" int16_t BTRCALL(uint16_t op, void* posBlock, void* dataBuf, uint32_t* dataLen, void* keyBuf,
                           uint8_t keyLen, int8_t keyNum);

namespace {

constexpr uint16_t kOpCreate = 14;
constexpr size_t kPositionBlockSize = 128;
constexpr size_t kMaxKeyBuffer = 255;

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: mknull <folder>\n";
        return 2;
    }
    std::string folder = argv[1];
    // An empty argument stays empty, which makes the paths relative to the current directory
    // instead of the root.
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    for (const schema::TableDef& table : schema::AllTables()) {
        std::vector<uint8_t> definition = engine::EncodeFileSpec(table.fileSpec);
        std::string path = folder + table.name;
        // The terminating zero is part of the key buffer and counts in its length, so the visible
        // path may have at most 254 characters.
        path += '\0';
        // Must precede the cast below: a size of 256 would become 0 in the uint8_t key length.
        if (path.size() > kMaxKeyBuffer) {
            std::cerr << "mknull: the path of " << table.name << " is longer than 255 bytes\n";
            return 1;
        }
        uint8_t positionBlock[kPositionBlockSize] = {};
        auto length = static_cast<uint32_t>(definition.size());
        const int16_t status = BTRCALL(kOpCreate, positionBlock, definition.data(), &length, path.data(),
                                       static_cast<uint8_t>(path.size()), 0);
        // The first failure ends the run with 1; files created for earlier tables stay in the
        // folder.
        if (status != 0) {
            std::cerr << "mknull: " << table.name << " was not created (status " << status << ")\n";
            return 1;
        }
    }
    return 0;
}
