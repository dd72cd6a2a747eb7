// "E-mail-ek fogadása": the messages of a document folder's mailbox become
// documents of the folder, one by one, each with its message file in the
// folder's target folder; only the filed messages are then deleted on the
// server.
#pragma once

#include "schema/records/PROFEJ.h"

#include <QString>

namespace processes {

class TFrmPrmMail;
class TPrM;

// The box's target folder (`celkonyvtar`) as typed, trimmed: where its
// received messages are filed and its stores lie.
QString BoxTargetFolder(const schema::PROFEJ_Record& box);

// The mail window of the process manager, made on first use and kept with it.
TFrmPrmMail& PrmMailWindow(TPrM& window);

// Receives the selected box's mail. Refusals and errors are shown; the
// documents filed before an error stay, and so do the messages after it on
// the server.
void ReceiveBoxMail(TPrM& window);

} // namespace processes
