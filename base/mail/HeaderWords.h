// Decoding of mail header words (RFC 2047 encoded words, "Q" or Base64) and
// of quoted-printable text, for the mail receiver.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// The header with every encoded word replaced by its text, decoded by the
// word's own character set (UTF-8, ISO-8859-x, Windows-125x, ...). Words
// separated by exactly three blanks join; a word without its closing "?=" or
// in a character set this system cannot read stays as it stands. Text
// outside the words is UTF-8, or Latin-1 when it is no valid UTF-8.
QString DecodeHeaderWords(QByteArrayView header);

// Every "=" with two hexadecimal digits after it becomes that byte; any
// other "=" stays.
QByteArray DecodeQuotedPrintable(QByteArrayView text);
