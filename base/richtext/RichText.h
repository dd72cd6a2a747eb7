// Rich text as the notes and text documents store it: RTF read into a
// QTextDocument and written back from one. Qt reads no RTF, so this covers
// what notes use: Windows-1250 text with \'hh and \uN escapes, the font and
// colour tables, bold, italic, underline, strike, size, colour, highlight,
// paragraph alignment and indents, tabs, line breaks and hyperlink fields;
// pictures and the other optional destinations are skipped.
//
// The reader takes any bytes: unbalanced braces, deep nesting, huge numbers
// and cut-off input give the text read so far, never a crash.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

class QTextDocument;

// Replaces the document's contents. Bytes that do not start with "{\rtf"
// are plain Windows-1250 text.
void RtfToDocument(QByteArrayView rtf, QTextDocument& document);
// The document as RTF in Windows-1250; what the reader takes back.
QByteArray DocumentToRtf(const QTextDocument& document);
// Windows-1250 text with its line ends as a document takes them.
QString PlainText(QByteArrayView bytes);
// True when the bytes start as an RTF document does (leading blanks aside).
bool IsRtf(QByteArrayView bytes);
