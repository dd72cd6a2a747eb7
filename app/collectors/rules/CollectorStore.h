// The voucher collectors of a company (tours, work sheets, service sheets,
// production contracts) in BIZGYU.BDT, one file for every business year.
// A new collector takes the file's next code inside the transaction that
// inserts it; when another workstation has stored that code meanwhile, the
// next free code is taken and the insert runs again, so a save never ends
// without its record.
#pragma once

#include "schema/records/BIZGYU.h"

#include <QList>
#include <QString>

#include <memory>

class TTopFile;

namespace collectors {

using TCollector = schema::BIZGYU_Record;

// The kinds one installation keeps (the SYSTEM parameter gyujtotip); the
// freight summaries of the transport window share the file as kind 7.
enum TCollectorKind : int { ckTour = 0, ckWorkSheet = 1, ckServiceSheet = 4, ckContract = 6, ckFreightSummary = 7 };
enum TCollectorState : int { csActive = 1, csClosed = 2, csMarked = 3 };

// BIZGYU.BDT of the current company, open; a failed open raises.
std::unique_ptr<TTopFile> OpenCollectorFile();

// The name of the kind in captions and messages.
QString CollectorKindName(int kind);
// The kinds this window lists.
bool IsListedKind(int kind);

// A cleared record of the kind: active, by the current user, today, in the
// current business year, texts blank. Its code is not taken yet.
TCollector NewCollector(int kind);
// The last code of the file plus 1; 1 for an empty file.
int NextCollectorCode();
// The same of an open BIZGYU file: one above the greatest code, 1 for none.
int NextCollectorCode(TTopFile& file);
// Takes the next code and inserts the collector under it, in one
// transaction; the code it was stored under. Raises when it cannot store it.
int InsertNewCollector(TCollector& collector);
// Inserts under the code the caller took; a code another workstation has
// stored meanwhile moves to the next free one. The code stored under.
int InsertCollectorUnder(TCollector& collector, int code);

bool ReadCollector(int code, TCollector& collector);
// Rewrites the stored collector of the record's code with its fields, in one
// transaction; false when it is gone.
bool UpdateCollector(const TCollector& collector);
// Gives a collector whose name is still blank this name, in one
// transaction; false when it has one already or is gone.
bool NameCollectorIfBlank(int code, const QString& name);
// Closing takes only an active collector, reopening only a closed one; false
// when the collector is not in that state.
bool CloseCollector(int code);
bool ReopenCollector(int code);

// The lists' filters and the collectors they show, in code order: the active
// ones of the listed kinds (state 1 or 3) and the closed ones.
inline constexpr const char* kActiveFilter = "(stat=1) or (stat=3)";
inline constexpr const char* kClosedFilter = "(stat=2)";
QList<TCollector> ActiveCollectors();
QList<TCollector> ClosedCollectors();

// Field texts of a record, trimmed, and set blank-filled.
QString CollectorText(const char* field, int width);
void SetCollectorText(char* field, int width, const QString& text);

} // namespace collectors
