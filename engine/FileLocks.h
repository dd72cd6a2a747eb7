// Which record files of one store this process uses, told to every other
// process (on any workstation that shares the folder) through byte-range
// locks on a lock file beside the store: a shared lock while a file is
// open, an exclusive one for an exclusive open or a whole-file verb. They
// are open-file-description locks, so the kernel drops them with the
// process: a killed process never leaves a file locked.
#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace engine {

class FileLocks {
public:
    explicit FileLocks(std::string lockFile) : lockFile_(std::move(lockFile)) {}
    ~FileLocks();
    FileLocks(const FileLocks&) = delete;
    FileLocks& operator=(const FileLocks&) = delete;

    // 0, or 85 when another process's use of the file conflicts.
    int16_t Take(const std::string& name, bool exclusive);
    void Drop(const std::string& name, bool exclusive);

private:
    struct Uses {
        int shared = 0;
        int exclusive = 0;
    };
    bool Apply(const std::string& name, const Uses& uses);

    std::string lockFile_;
    int fd_ = -1;
    bool canLock_ = true;
    std::map<std::string, Uses> uses_;
};

} // namespace engine
