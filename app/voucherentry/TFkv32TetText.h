// Field texts of the item window's records: a fixed-width field as trimmed
// text, and a text as a blank-padded field.
#pragma once

#include "base/core/CodePage.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstddef>

namespace itemtext {

template <size_t N>
QString Text(const char (&field)[N])
{
    return FromCp1250(QByteArrayView(field, N)).trimmed();
}

template <size_t N>
QByteArray Padded(const QString& text)
{
    return ToCp1250(text.trimmed()).leftJustified(N, ' ', true);
}

} // namespace itemtext
