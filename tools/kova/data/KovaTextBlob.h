// KOVA's text blobs (notes, texts, form values): a 32-bit little-endian
// length, then the text's bytes in the suite's stored code page
// (Windows-1250); an empty text is an empty blob.
#pragma once

#include <QByteArray>
#include <QString>

namespace kova::data {

QByteArray TextBlob(const QString& text);
// A blob of fewer than 4 bytes, or of a length of 0 or less, is an empty
// text; a length past the blob's end takes the bytes there are. Trailing
// blanks are dropped.
QString TextOfBlob(const QByteArray& blob);

} // namespace kova::data
