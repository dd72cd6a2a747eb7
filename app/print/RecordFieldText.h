// The text of a fixed record field as the print shows it: up to its first
// zero byte, from the records' code page, trimmed.
#pragma once

#include "base/core/CodePage.h"

#include <QByteArrayView>
#include <QString>

#include <cstddef>
#include <cstring>

inline QString FieldText(const char* field, int length)
{
    const char* end = static_cast<const char*>(std::memchr(field, 0, size_t(length)));
    return FromCp1250(QByteArrayView(field, end ? end - field : length)).trimmed();
}

template <size_t N>
QString FieldText(const char (&field)[N])
{
    return FieldText(field, int(N));
}
