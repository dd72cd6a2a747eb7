// The fixed texts KOVA shows for an event's status, a message's status, an
// action kind's effect, a notification mask and the event trees' columns,
// and the status each status-changing action leaves.
#pragma once

#include <QString>

namespace kova::common {

// The status byte's low 7 bits: "Aktív" … "Újranyitott", else "Ismeretlen
// állapot".
QString ReportStatusText(int status);
// "Aktív", "Törölt", "Lezárt", else "Ismeretlen állapot".
QString MessageStatusText(int status);

// The status that action kind 3, 4, 6 or 7 gives the event; another kind
// raises EKovaException "Érvénytelen akciótípus (%s) ehhez a művelethez"
// with the action's name.
int ReportActionStatus(int kind);
// Whether the kind changes the event's status (3, 4, 6, 7).
bool ActionSetsStatus(int kind);
// Whether an event in the status (its low 7 bits) still takes the action
// kind: resolving and handing over an open one (0, 4, 5), reactivating a
// resolved one, closing one not closed, reopening a closed one; edits any.
bool ReportActionAccepted(int kind, int status);
// Whether the history names the responsible after the kind's verb (1, 4,
// 5, 7, 9).
bool ActionNamesResponsible(int kind);

// The actions a notification mask hears of, joined by ", "; every bit but
// the sign bit is "Bármely esemény".
QString ReportActionSetText(int mask);

// The caption of an event tree column (its low 7 bits); another column
// raises EKovaException "Hiba a program működése közben (Érvénytelen
// mezőtípus)".
QString TreeColumnCaption(int column);

} // namespace kova::common
