// What the partner voucher lists share: the job-number test of a voucher and
// the notes-page texts under a voucher row.
#pragma once

#include "schema/records/BIZFEJ.h"

#include <QByteArrayView>
#include <QString>

class TF1Pri;
class TTopFile;
class TTopMan;

namespace ledger {

// Whether one of the voucher's items carries exactly the job number (12
// characters, all of them compared); true for a blank job number.
bool VoucherHasJob(TTopFile& items, const schema::BIZFEJ_Record& header, QByteArrayView job);

// The voucher's notes-page texts, when it has a notes page: a bold caption
// row, then each text in column 3; blankAfter adds an empty row.
void WriteNotesPage(TF1Pri& pri, TTopFile* extensions, const schema::BIZFEJ_Record& header, const QString& caption,
                    bool blankAfter);

// The notes file, when the company has one.
TTopFile* NotesFile(TTopMan& man);

} // namespace ledger
