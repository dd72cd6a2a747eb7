// The e-invoice file of a stored voucher ("E-Szamla (XML)"): the lines of
// the template "epostinv.txt" of the data folder, in three sections (header
// up to "</HDR>", one item block per item row up to "</LIN>", one tax block
// per VAT row up to "</TAX_SPEC>") and the line after them, with the first
// "@@nnn" of a line replaced by a value of the voucher. The template names
// the elements; the program fixes the codes and the number and date forms.
//
// Values are XML-escaped, without the control characters XML cannot
// carry; the file keeps the template's bytes otherwise.
#pragma once

#include "schema/records/BIZFEJ.h"

#include <QByteArray>
#include <QList>
#include <QString>

class TTopMan;

namespace einvoice {

constexpr const char* kTemplateName = "epostinv.txt";

// The template's lines; none when the file is absent.
QList<QByteArray> ReadTemplate(const QString& dataFolder);

struct TExportRequest {
    schema::BIZFEJ_Record header{};
    // The text beside the payment-mode field (code 53).
    QString paymentText;
    QList<QByteArray> templateLines;
    // SYSTEM "ebizdir", else the data folder.
    QString folder;
};

// Writes the file and returns its path; raises EBorvikaException with the
// system's text when the template has no sections, the number cannot name
// a file, the partner is missing or the file cannot be written (nothing is
// written then).
QString Export(TTopMan& tables, const TExportRequest& request);

// The file of a voucher number in the folder: the number with its blanks
// and the extension (".xml" for the e-invoice, the EDI message's own);
// empty when the number holds a path separator or a control character.
QString FileNameInFolder(const QString& folder, const QByteArray& number, const QString& extension = QStringLiteral(".xml"));

// Writes the lines (CR LF after each) as a whole file, replacing one there;
// raises EBorvikaException "Nyitás hiba" or "Írási hiba" with the path.
void WriteFileLines(const QString& path, const QList<QByteArray>& lines);

} // namespace einvoice
