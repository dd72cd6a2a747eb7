// The delivery-note numbers an invoice made from delivery notes carries in
// its notes record: a double quote, the chosen note text, a blank, each
// note number followed by "; ", and a closing double quote, broken into
// lines. Collective invoicing writes the text, the delivery-note listings
// read it back; both go through here so that they agree on the form.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

namespace deliverynotes {

// The lines of the text: a line ends at the first blank at or after
// position width (the blank itself is left out); width 0 keeps one line.
QStringList NoteNumbersLines(const QString& note, const QStringList& numbers, int width);

// The note numbers named by the lines, in their order: the blank-free words
// before each "; " up to the closing "; \"", after whatever note text
// follows the opening quote. Lines are read as one text, so a number or
// its "; " may be broken over two lines. A text without the opening quote
// or without the closing group after it names none.
QStringList NoteNumbersOf(const QStringList& lines);

// The same read from the text part of a notes record (its length-prefixed
// lines), each number in the Windows code page.
QList<QByteArray> NoteNumbersOfRecordText(QByteArrayView text);

} // namespace deliverynotes
