// What a bar-code reader sends, as the voucher windows take it: its bytes
// as text, and the article a scanned code stands for.
#pragma once

#include "schema/records/CTORZS.h"

#include <QByteArray>
#include <QString>

class TTopFile;

namespace vouchers {

// The reader's bytes (Windows-1250) as text: each CR LF becomes a TAB, so
// the lines of a multi-code reading are its fields, and a control character
// at the end is dropped.
QString ReaderDataToText(const QByteArray& data);

// The article whose 20-character bar code (CTORZS key 6) is the code, else
// the article of the supplier line whose 30-character bar code it is.
bool FindArticleByBarCode(const QString& code, TTopFile* ctorzs, TTopFile* szalit, schema::CTORZS_Record& article);

} // namespace vouchers
