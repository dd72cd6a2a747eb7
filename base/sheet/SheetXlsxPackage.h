// The xlsx reader's guard: the spreadsheet library trusts the package it
// reads and fails hard on a damaged one. Every part is unpacked here with
// libzip, checked by Qt's XML reader and written afresh into a new package
// that holds only well-formed XML the library can read.
#pragma once

#include <QByteArray>

// image: the bytes of an xlsx file. Returns the package to hand to the
// library; a damaged file raises EBorvikaException in the system's words.
QByteArray SheetCleanXlsxPackage(const QByteArray& image);
