// Decoding of mail header words (RFC 2047 encoded words, "Q" or Base64) and
// of quoted-printable text, for the mail receiver.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// The header with every encoded word replaced by its text, each word decoded
// by gmime in its own character set (UTF-8, ISO-8859-x, Windows-125x, ...).
// Words separated by exactly three blanks join, other blanks stay; a word
// without its closing "?=" or in a character set this system cannot read
// stays as it stands. Text outside the words is UTF-8, or Latin-1 when it is
// no valid UTF-8.
QString DecodeHeaderWords(QByteArrayView header);

// Every "=" with two hexadecimal digits after it becomes that byte; any
// other "=" stays, and so do line ends. This is the rule of the saved
// message text, which gmime's decoder does not keep (after a broken escape
// it leaves the next one undecoded); the parts of a message are decoded by
// gmime.
QByteArray DecodeQuotedPrintable(QByteArrayView text);
