// Sections of a parameter file read as plain text: the lines after the line
// that holds the section's name, up to one that begins with "[END]".
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// Every line of the file, in the record code page. A missing file raises
// EBorvikaException "<file> Az állomány nem található (2)".
QList<QByteArray> ParamFileLines(const QString& path);
// The lines of the section; empty when the file has no such section.
QList<QByteArray> SectionLines(const QList<QByteArray>& lines, QByteArrayView header, int limit = -1);
