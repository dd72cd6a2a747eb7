// The total and subtotal lines of the voucher print: the entries of the
// PARAM file's "TOTAL" section of the print language, by article code. An
// item row of such an article prints as the entry's caption and the sums of
// the rows above it (since the previous subtotal of its code for a
// subtotal line).
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <map>

struct TTotalLine {
    double net = 0, gross = 0, quantity = 0;  // running sums
    bool subtotal = false;
    QString caption;  // at most 40 characters
};

// By article code, 8 characters blank-padded.
using TTotalTable = std::map<QByteArray, TTotalLine>;

// The entries after the first line naming "TOTAL" and "/" + language, up to
// "[END]"; the file's last line is never an entry. Lines "code=value|caption"
// (captions in the DOS code page); value "subtotal" makes a subtotal line.
TTotalTable ReadTotalTable(const QList<QByteArray>& lines, const QString& language);
// The same from the company's PARAM file for the manager window's print
// language; empty without the window or the file.
TTotalTable LoadTotalTable();
