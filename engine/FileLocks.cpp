#include "engine/FileLocks.h"

#include "engine/btrcall.h"

#include <fcntl.h>
#include <unistd.h>

namespace engine {
namespace {

// One byte per file name, spread over the positive 62-bit range so that
// two names of one folder practically never share a byte.
off_t ByteOf(const std::string& name) {
    uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : name)
        hash = (hash ^ c) * 1099511628211ull;
    return off_t(hash & 0x3FFFFFFFFFFFFFFFull);
}

} // namespace

FileLocks::~FileLocks() {
    if (fd_ >= 0)
        close(fd_);
}

bool FileLocks::Apply(const std::string& name, const Uses& uses) {
    if (fd_ < 0 && canLock_) {
        fd_ = open(lockFile_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (fd_ < 0)
            fd_ = open(lockFile_.c_str(), O_RDONLY | O_CLOEXEC);
        // A folder where no lock file can be made (read-only media) has no
        // other process to tell.
        canLock_ = fd_ >= 0;
    }
    if (!canLock_)
        return true;
    struct flock lock {};
    lock.l_type = uses.exclusive > 0 ? F_WRLCK : (uses.shared > 0 ? F_RDLCK : F_UNLCK);
    lock.l_whence = SEEK_SET;
    lock.l_start = ByteOf(name);
    lock.l_len = 1;
    return fcntl(fd_, F_OFD_SETLK, &lock) == 0;
}

int16_t FileLocks::Take(const std::string& name, bool exclusive) {
    Uses wanted = uses_[name];
    ++(exclusive ? wanted.exclusive : wanted.shared);
    if (!Apply(name, wanted)) {
        if (uses_[name].shared == 0 && uses_[name].exclusive == 0)
            uses_.erase(name);
        return status::kFileLocked;
    }
    uses_[name] = wanted;
    return status::kOk;
}

void FileLocks::Drop(const std::string& name, bool exclusive) {
    auto found = uses_.find(name);
    if (found == uses_.end())
        return;
    Uses& uses = found->second;
    int& count = exclusive ? uses.exclusive : uses.shared;
    if (count > 0)
        --count;
    Apply(name, uses);
    if (uses.shared == 0 && uses.exclusive == 0)
        uses_.erase(found);
}

} // namespace engine
