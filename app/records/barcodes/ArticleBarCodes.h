// The bar codes of the articles (CTORZS.vonalkod, key 6): the EAN check
// digit, the in-house numbering under the SYSTEM prefix "vonal" and the
// search for another article with the same code.
#pragma once

#include <QByteArray>
#include <QString>

class TTopFile;

namespace schema {
struct CTORZS_Record;
}

namespace barcodes {

// The GS1 check digit of the code's digits but the last (weights 1, 3, ...
// for 13 digits, 3, 1, ... for 8); -1 for another length or a non-digit.
int EanCheckDigit(const QString& code);

// The check of "vonalean13": the code up to its first blank must be 8 or 13
// long and end in its check digit. expected is the digit the code should end
// in, a blank for a wrong length. A code beginning with a blank passes.
bool EanCheckHolds(const QString& code, QString& expected);

// The next in-house bar code: the prefix, the sequence number after the
// greatest code of the prefix as four digits and, for a prefix of 3 or 8
// characters, the EAN-8 or EAN-13 check digit. Raises EBorvikaException when
// the sequence is used up: a code is never cut nor given twice.
QString NextInHouseBarCode(TTopFile& articles, const QString& prefix);

// The code of another article (not ownCode) that carries the bar code;
// empty when none does.
QString OtherArticleWithBarCode(TTopFile& articles, const QString& barCode, const QByteArray& ownCode);

// The text of a bar-code reader's bytes (at most 255) up to the first
// control character. With Shift held down the bytes are shown first, as
// text and in hexadecimal, to see what the reader sends.
QString ReaderText(const QByteArray& bytes);

// The reader's bytes as the item rows take them: every CR LF ends a field
// (a TAB), so a multi-code reading is code, quantity, code, ...; a control
// character at the end is dropped.
QString ReaderFields(const QByteArray& bytes);

// Whether a reader's quantity can be counted: the 4-byte number a count is
// stored in holds it (finite, within the float range). A reading of "inf",
// "nan" or a number past the range is no quantity.
bool ReaderQuantityFits(double quantity);

// The article of a scanned code: by its own 20-character bar code, else,
// given the supplier lines, by a supplier's 30-character bar code (SZALIT
// key 6).
bool ArticleOfBarCode(TTopFile& articles, TTopFile* supplierLines, const QString& code,
                      schema::CTORZS_Record& article);

} // namespace barcodes
