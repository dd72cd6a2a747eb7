/*
 * Keeps one record file in a shared slot behind a mutex and builds a fixed-width key from kind,
 * code and language to read a name from it. Replacing, testing and reading take the same lock, so
 * the file is not swapped out during a lookup. TAltNamesClosed moves the file out of the slot and
 * puts it back when destroyed; until then lookups find the slot empty.
 */
#include "base/tables/AltNames.h"

#include "base/core/TPrgIni.h"
#include "base/core/TSysr.h"
#include "base/records/TTopFile.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <vector>

namespace {

constexpr int kKeyLength = 34;
constexpr int kCodeLength = 30;
constexpr int kNameLength = 40;

struct Names {
    std::mutex lock;
    std::unique_ptr<TTopFile> file;
};

Names& TheNames()
{
    static Names names;
    return names;
}

} // namespace

void OpenAltNevFile()
{
    if (Sysr().altlan[0].trimmed().isEmpty())
        return;
    constexpr int ReadOnly = -2;
    SetAltNamesFile(std::make_unique<TTopFile>(QStringLiteral("adat"),
                                               QStringLiteral("AltNev") + PrgIni().YearText + QStringLiteral(".BDT"),
                                               ReadOnly, nullptr));
}

void SetAltNamesFile(std::unique_ptr<TTopFile> file)
{
    Names& names = TheNames();
    std::lock_guard guard(names.lock);
    names.file = std::move(file);
}

bool AltNamesFileOpen()
{
    Names& names = TheNames();
    std::lock_guard guard(names.lock);
    return names.file != nullptr;
}

TAltNamesClosed::TAltNamesClosed()
{
    Names& names = TheNames();
    std::lock_guard guard(names.lock);
    file_ = std::move(names.file);
    if (file_)
        file_->Close();
}

TAltNamesClosed::~TAltNamesClosed()
{
    if (!file_)
        return;
    file_->ErrorMsg = false;
    // The lock is not held here, because SetAltNamesFile takes it and a std::mutex must not be
    // locked twice by one thread. When Open returns false the slot stays empty.
    if (file_->Open(file_->OpenedPath, file_->OpenedName, file_->OpenedOwner, file_->OpenedMode))
        SetAltNamesFile(std::move(file_));
}

QByteArray LookupAltName(uint8_t kind, const uint8_t* code, int codeLength, const QByteArray& language3)
{
    Names& names = TheNames();
    std::lock_guard guard(names.lock);
    if (!names.file)
        return {};
    uint8_t key[255] = {};
    key[0] = kind;
    std::memcpy(key + 1, code, std::min(codeLength, kCodeLength));
    std::memcpy(key + 1 + kCodeLength, language3.constData(), std::min<qsizetype>(language3.size(), 3));
    // At least 34 + 40 = 74 bytes, so copying the name out stays inside the buffer even when
    // DataLen is smaller.
    std::vector<uint8_t> record(std::max<int>(names.file->DataLen, kKeyLength + kNameLength), 0);
    if (!names.file->btrv(5, record.data(), 0, key))
        return {};
    return QByteArray(reinterpret_cast<const char*>(record.data()) + kKeyLength, kNameLength);
}
