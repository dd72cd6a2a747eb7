// Record operations of the voucher engine: one line per engine call, and a
// failure that aborts the save raised as ETranException. Private to
// app/vouchers.
#pragma once

#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TRst.h"
#include "base/records/FilterCompiler.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"

#include <QByteArray>
#include <QByteArrayView>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace vouchers::ops {

namespace op = engine::op;

// A stored code: cut or blank-padded to its width.
inline QByteArray FixedCode(QByteArrayView code, int width)
{
    return QByteArray(code.data(), std::min<qsizetype>(code.size(), width)).leftJustified(width, ' ');
}

// A stored code as one quoted value of a filter text; a code holding a
// quote cannot be one and raises EBorvikaException.
inline QString QuotedFilterCode(QByteArrayView code)
{
    const QString text = FromCp1250(code);
    QString quoted;
    if (!QuoteFilterValue(text, quoted))
        throw EBorvikaException(Tr(QStringLiteral("rsSzuroAposztrof=A szűrő értékében nem állhat aposztróf (')"))
                                + QStringLiteral(" (") + text.trimmed() + u')');
    return quoted;
}

// Puts the file's filter back however the walk under another one ends.
class TScopedWhere {
public:
    TScopedWhere(TTopFile& file, const QString& text) : file_(file), saved_(file.Where())
    {
        file_.SetWhere(text);
    }
    // The saved text compiled when it was set, so setting it again cannot fail.
    ~TScopedWhere() { file_.SetWhere(saved_); }
    TScopedWhere(const TScopedWhere&) = delete;
    TScopedWhere& operator=(const TScopedWhere&) = delete;

private:
    TTopFile& file_;
    const QString saved_;
};

// Get Equal on the key; false when the record is missing.
template <typename Record>
bool ReadEqual(TTopFile* file, uint8_t keyNum, const void* key, int keyLength, Record& record)
{
    uint8_t buffer[255] = {};
    std::memcpy(buffer, key, size_t(keyLength));
    return file->btrv(op::kGetEqual, &record, keyNum, buffer);
}

// Aborts the save with the status text of the file's last operation.
[[noreturn]] inline void AbortWithStatus(TTopFile* file)
{
    throw ETranException(file->StatusText());
}

template <typename Record>
void Insert(TTopFile* file, Record& record)
{
    uint8_t key[255] = {};
    if (!file->btrv(op::kInsert, &record, 0, key))
        AbortWithStatus(file);
}

// Updates the record at the file's current position.
template <typename Record>
void Update(TTopFile* file, Record& record)
{
    uint8_t key[255] = {};
    if (!file->btrv(op::kUpdate, &record, 0, key))
        AbortWithStatus(file);
}

inline void DeleteCurrent(TTopFile* file)
{
    uint8_t data[4096] = {};
    uint8_t key[255] = {};
    if (!file->btrv(op::kDelete, data, 0, key))
        AbortWithStatus(file);
}

// Deletes every record whose key 0 begins with prefix.
template <typename Record>
void DeleteByPrefix(TTopFile* file, const void* prefix, int length)
{
    for (;;) {
        Record record;
        uint8_t key[255] = {};
        std::memcpy(key, prefix, size_t(length));
        if (!file->btrv(op::kGetGreaterOrEqual, &record, 0, key))
            return;
        if (std::memcmp(&record, prefix, size_t(length)) != 0)
            return;
        DeleteCurrent(file);
    }
}

// Deletes every record whose key keyNum begins with prefix; the key's
// first bytes are the record's bytes at offset.
template <typename Record>
void DeleteByPrefixOnKey(TTopFile* file, uint8_t keyNum, const void* prefix, int length, size_t offset)
{
    for (;;) {
        Record record;
        uint8_t key[255] = {};
        std::memcpy(key, prefix, size_t(length));
        if (!file->btrv(op::kGetGreaterOrEqual, &record, keyNum, key))
            return;
        if (std::memcmp(reinterpret_cast<const uint8_t*>(&record) + offset, prefix, size_t(length)) != 0)
            return;
        DeleteCurrent(file);
    }
}

} // namespace vouchers::ops
