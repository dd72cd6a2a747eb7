// Field texts of the item window's records: a fixed-width field as trimmed
// text, and a text as a blank-padded field.
#pragma once

#include "base/core/CodePage.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <algorithm>
#include <cstddef>

namespace itemtext {

template <size_t N>
QString Text(const char (&field)[N])
{
    return FromCp1250(QByteArrayView(field, N)).trimmed();
}

// The code page gives one byte a letter, so the first N letters give the
// field; a plain ASCII text (codes, accounts) is its own bytes.
template <size_t N>
QByteArray Padded(const QString& text)
{
    const QStringView letters = QStringView(text).trimmed().left(qsizetype(N));
    QByteArray field{qsizetype(N), ' '};
    char* out = field.data();
    for (QChar letter : letters) {
        if (letter.unicode() >= 0x80) {
            const QByteArray bytes = ToCp1250(letters);
            std::copy(bytes.begin(), bytes.end(), field.begin());
            return field;
        }
        *out++ = char(letter.unicode());
    }
    return field;
}

} // namespace itemtext
