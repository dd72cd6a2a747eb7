// Record-file definitions as the engine's Create reads them from its data
// buffer (a damaged template or a program's own bytes), through BTRCALL as
// the record-file layer calls it. A definition the engine takes must make a
// file that opens, takes records, finds them and closes.
#include "engine/FileSpec.h"
#include "engine/btrcall.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace op = engine::op;

std::string FuzzFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "fuzz-engine-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr)
        std::abort();
    return pattern;
}

struct TFile {
    uint8_t block[engine::kPosBlockSize] = {};
    uint8_t key[engine::kMaxKeyLength] = {};

    int16_t Call(uint16_t operation, void* data, uint32_t length, int8_t keyNum)
    {
        return BTRCALL(operation, block, data, &length, key, sizeof key, keyNum);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string path = FuzzFolder() + "/FUZZ.DAT";
    TFile file;
    std::memcpy(file.key, path.c_str(), path.size() + 1);
    std::vector<uint8_t> definition(data, data + size);
    if (file.Call(op::kCreate, definition.data(), uint32_t(definition.size()), 0) != engine::status::kOk)
        return 0;
    engine::FileSpec spec;
    if (engine::DecodeFileSpec(data, size, spec) != engine::status::kOk)
        std::abort();  // Create took what its own reader refuses

    std::memset(file.key, 0, sizeof file.key);
    std::memcpy(file.key, path.c_str(), path.size() + 1);
    if (file.Call(op::kOpen, nullptr, 0, 0) != engine::status::kOk)
        std::abort();  // a file just made must open
    // Three records: all zero, all ones, counting bytes; any status will do.
    std::vector<uint8_t> record(spec.recordLength);
    for (int fill = 0; fill < 3; ++fill) {
        for (size_t i = 0; i < record.size(); ++i)
            record[i] = uint8_t(fill == 0 ? 0 : fill == 1 ? 0xFF : i);
        file.Call(op::kInsert, record.data(), uint32_t(record.size()), 0);
    }
    std::vector<uint8_t> buffer(size_t(spec.recordLength) + 1024);
    for (int8_t keyNum = 0; keyNum < int8_t(spec.keys.size()); ++keyNum) {
        std::memset(file.key, 0, sizeof file.key);
        for (int16_t status = file.Call(op::kGetFirst, buffer.data(), uint32_t(buffer.size()), keyNum);
             status == engine::status::kOk;
             status = file.Call(op::kGetNext, buffer.data(), uint32_t(buffer.size()), keyNum)) {
        }
    }
    std::vector<uint8_t> stat(4096);
    file.Call(op::kStat, stat.data(), uint32_t(stat.size()), 0);
    file.Call(op::kClose, nullptr, 0, 0);
    return 0;
}
