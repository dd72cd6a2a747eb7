// Fixed text fields of the designed-list records and the record files the
// functions read: blank-filled in the records' code page, read back trimmed.
#pragma once

#include "base/core/TPrfStd.h"

#include <QByteArray>
#include <QString>

#include <cstring>

namespace designedlists {

inline void PutDbText(char* field, int width, const QString& text)
{
    const QByteArray bytes = PrfStd().ToDbText(text).left(width);
    std::memset(field, ' ', size_t(width));
    std::memcpy(field, bytes.constData(), size_t(bytes.size()));
}

template <int Width>
void PutDbText(char (&field)[Width], const QString& text)
{
    PutDbText(field, Width, text);
}

inline QString DbTextOf(const char* field, int width)
{
    int end = width;
    while (end > 0 && (field[end - 1] == ' ' || field[end - 1] == '\0'))
        --end;
    return PrfStd().FromDbText(QByteArrayView(field, end));
}

template <int Width>
QString GetDbText(const char (&field)[Width])
{
    return DbTextOf(field, Width).trimmed();
}

} // namespace designedlists
