// The invoice mask a new installation starts with: form "Számla" with a
// final-page layout (header, 10 item rows, VAT rows, totals, the amount in
// words, the note block) and a layout for the pages before it (header and
// 20 item rows), on an A4 page without a background picture.
#pragma once

#include <QString>

// Creates the mask file at path from the template folder's MASZK.WMS (any
// file there is replaced) and writes the form; raises on failure.
void WriteDefaultInvoiceMask(const QString& templateFolder, const QString& path);

constexpr int kDefaultMaskFinalLines = 10;
constexpr int kDefaultMaskOtherLines = 20;
