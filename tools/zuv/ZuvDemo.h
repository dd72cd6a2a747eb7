// The demo's sheets, kept as text and made into the files a user gets.
#pragma once

#include <QString>

namespace zuv {

// vouchers.xlsx from <seed>/zuv/vouchers.txt ("{yy}" the year's two digits)
// and articles.csv copied, into the target folder; false with the reason.
bool WriteDemoSheets(const QString& seedFolder, const QString& targetFolder, const QString& yearText,
                     QString& error);

} // namespace zuv
