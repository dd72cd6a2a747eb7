#include "engine/CopyInstallation.h"

#include "engine/RecordFiles.h"
#include "engine/btrcall.h"

#include <cstring>
#include <filesystem>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;

// One record file opened read-only and stepped through in position order.
class Stepper {
public:
    explicit Stepper(const std::string& path) {
        std::memcpy(key_, path.c_str(), std::min(path.size(), sizeof key_ - 1));
        uint32_t length = 0;
        status = BTRCALL(op::kOpen, block_, nullptr, &length, key_, sizeof key_, openmode::kReadOnly);
    }
    ~Stepper() {
        if (status != status::kFileNotFound && block_[0] != 0) {
            uint32_t length = 0;
            BTRCALL(op::kClose, block_, nullptr, &length, key_, sizeof key_, 0);
        }
    }
    // 0 with the record in `record` and its position, 9 at the end.
    int16_t Step(bool first, std::vector<uint8_t>& record, int32_t& position) {
        uint32_t length = uint32_t(buffer_.size());
        const int16_t result =
            BTRCALL(first ? op::kStepFirst : op::kStepNext, block_, buffer_.data(), &length, key_, sizeof key_, 0);
        if (result != status::kOk)
            return result;
        record.assign(buffer_.begin(), buffer_.begin() + length);
        uint32_t four = 4;
        return BTRCALL(op::kGetPosition, block_, &position, &four, key_, sizeof key_, 0);
    }
    int16_t status = 0;

private:
    uint8_t block_[kPosBlockSize] = {};
    char key_[255] = {};
    // Larger than any record of the system, variable-length ones too.
    std::vector<uint8_t> buffer_ = std::vector<uint8_t>(4u << 20);
};

void RemoveCopies(const std::vector<std::string>& copied) {
    for (const std::string& path : copied)
        DeleteRecordFile(path);
}

} // namespace

bool SameRecords(const std::string& a, const std::string& b, long& records, std::string& difference) {
    Stepper left(a), right(b);
    if (left.status != status::kOk || right.status != status::kOk) {
        difference = "megnyitás: " + std::to_string(left.status) + "/" + std::to_string(right.status);
        return false;
    }
    std::vector<uint8_t> one, two;
    int32_t at = 0, atToo = 0;
    records = 0;
    for (bool first = true;; first = false) {
        const int16_t x = left.Step(first, one, at), y = right.Step(first, two, atToo);
        if (x == status::kEndOfFile && y == status::kEndOfFile)
            return true;
        if (x != status::kOk || y != status::kOk) {
            difference = x == y ? "olvasás: " + std::to_string(x) : "eltérő rekordszám";
            return false;
        }
        if (at != atToo || one != two) {
            difference = "eltérő rekord a(z) " + std::to_string(at) + ". pozíción";
            return false;
        }
        ++records;
    }
}

int CopyInstallation(const std::string& fromRoot, const std::string& toRoot, std::string& report) {
    std::error_code error;
    if (!fs::is_directory(fromRoot, error) || !fs::is_directory(toRoot, error)) {
        report = "Nem létező mappa: " + (fs::is_directory(fromRoot, error) ? toRoot : fromRoot);
        return status::kFileNotFound;
    }
    std::vector<std::string> folders{""};
    for (auto it = fs::recursive_directory_iterator(fromRoot, error); !error && it != fs::recursive_directory_iterator();
         it.increment(error))
        if (it->is_directory(error))
            folders.push_back(fs::relative(it->path(), fromRoot, error).string());
    // The target must hold no record file: a failed copy then leaves it empty.
    for (const std::string& folder : folders) {
        std::vector<std::string> names;
        const fs::path target = fs::path(toRoot) / folder;
        if (fs::is_directory(target, error) && ListRecordFiles(target.string(), "*", names) == status::kOk &&
            !names.empty()) {
            report = "A cél már tartalmaz adatállományokat: " + target.string();
            return status::kFileExists;
        }
    }
    std::vector<std::string> copied;
    long files = 0, records = 0;
    for (const std::string& folder : folders) {
        const fs::path source = fs::path(fromRoot) / folder, target = fs::path(toRoot) / folder;
        std::vector<std::string> names;
        int16_t result = ListRecordFiles(source.string(), "*", names);
        if (result == status::kOk && !names.empty())
            fs::create_directories(target, error);
        for (const std::string& name : names) {
            if (result != status::kOk)
                break;
            const std::string from = (source / name).string(), to = (target / name).string();
            result = CopyRecordFile(from, to);
            if (result == status::kOk)
                copied.push_back(to);
            long same = 0;
            std::string difference;
            if (result == status::kOk && !SameRecords(from, to, same, difference)) {
                report = "A másolat eltér az eredetitől: " + to + " (" + difference + ")";
                result = status::kIoError;
            } else if (result != status::kOk) {
                report = "Az állomány nem másolható: " + from + " (" + std::to_string(result) + ")";
            }
            ++files;
            records += same;
        }
        if (result != status::kOk) {
            if (report.empty())
                report = "A mappa nem olvasható: " + source.string() + " (" + std::to_string(result) + ")";
            RemoveCopies(copied);
            return result;
        }
    }
    report = "Átmásolva: " + std::to_string(files) + " adatállomány, " + std::to_string(records) + " rekord.";
    return status::kOk;
}

} // namespace engine
