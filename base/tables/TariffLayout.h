// The customs-tariff records (VAMTAR of the program folder) that this
// program stored before their description moved to byte 171: their text
// stood from byte 15, so none is longer than 171 bytes. They are rewritten
// once into the layout every reader expects, when the program starts.
#pragma once

#include <QString>

// Moves the description of every record of the old layout to byte 171
// (bytes 15-170 zero), all in one transaction: a failure leaves every
// record as it was, and the next start tries again. Answers the number of
// records rewritten; 0 when the folder has no such file or nothing to do.
int MoveTariffDescriptions(const QString& programDir);
