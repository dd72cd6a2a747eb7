// The password of a box's mailbox. It never stands in the box record: the
// record's field holds the mark "$S1$" and the sealed text lives in PROJEL
// under the box id. A field without the mark is a password an earlier
// installation stored plainly: it is still read, and sealed at the next save.
#pragma once

#include "schema/records/PROFEJ.h"

#include <QString>

// The box's mailbox password; empty when it has none. A sealed text that
// does not open raises EBorvikaException.
QString MailboxPassword(const schema::PROFEJ_Record& box);

// Seals the password into PROJEL and marks the box's field (the box itself
// is saved by the caller); an empty password clears both. A data folder
// made before PROJEL gets it, empty, with the first password sealed.
void StoreMailboxPassword(schema::PROFEJ_Record& box, const QString& password);
