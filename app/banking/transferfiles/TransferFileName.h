// The name of a run's output file by the mode of "Utalások módja", and the
// numbering of the OTP pair of files.
#pragma once

#include <QDate>
#include <QString>

#include <optional>

// company: the last component of the company's data folder; dateSeparator:
// the locale's. Characters a file name cannot carry become "_"; the folder is
// not part of the name and is never touched. Empty for the printed order.
QString TransferFileName(int mode, const QString& company, const QDate& today,
                         QChar dateSeparator);
// Modes 1, 2, 4, 6, 12 and 16 add to an existing file; the others rewrite it.
bool TransferFileAppends(int mode);
// The number of the next OTP pair in the folder: 0 when it holds no
// "C??.DAT", else one above the greatest, so that no earlier file is
// overwritten or removed; none past 99.
std::optional<int> NextOtpNumber(const QString& folder);
// "C" or "T", the number in two digits, ".DAT".
QString OtpFileName(QChar letter, int number);
