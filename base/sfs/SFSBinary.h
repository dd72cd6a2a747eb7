// Little-endian fields and length-prefixed Windows-1250 strings of the store
// and event files.
#pragma once

#include "base/core/CodePage.h"
#include "base/core/TPrfStdDates.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QtEndian>

#include <cstdint>
#include <cstring>

namespace sfsbinary {

template <class T>
void Put(QByteArray& bytes, T value)
{
    T little = qToLittleEndian(value);
    bytes.append(reinterpret_cast<const char*>(&little), sizeof(T));
}

inline void PutDate(QByteArray& bytes, TDateTime value)
{
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    Put<uint64_t>(bytes, bits);
}

inline void PutString(QByteArray& bytes, const QString& text)
{
    const QByteArray encoded = ToCp1250(text);
    Put<int32_t>(bytes, int32_t(encoded.size()));
    bytes.append(encoded);
}

inline qint64 StringLength(const QString& text)
{
    return ToCp1250(text).size();
}

template <class T>
T Get(const char* at)
{
    T value;
    std::memcpy(&value, at, sizeof(T));
    return qFromLittleEndian(value);
}

inline TDateTime GetDate(const char* at)
{
    const uint64_t bits = Get<uint64_t>(at);
    TDateTime value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// A length and that many bytes. Empty when the length cannot be read, is
// negative, or reaches past limit (the end of the file): a damaged length
// never makes the reader allocate more than the file holds.
inline QString ReadString(QIODevice& device, qint64 limit)
{
    char length[4];
    if (device.read(length, 4) != 4)
        return {};
    const int32_t size = Get<int32_t>(length);
    if (size <= 0 || device.pos() + size > limit)
        return {};
    const QByteArray bytes = device.read(size);
    if (bytes.size() != size)
        return {};
    return FromCp1250(bytes);
}

} // namespace sfsbinary
