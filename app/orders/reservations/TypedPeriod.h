// The two date fields of a period as the order listings type them: each a
// date with century, entering the filters as a date. A date that is not one
// is refused with a message and gets the focus.
#pragma once

#include <QDate>

class QWidget;
class TSuperIO;

namespace orders {

// A date field of the period: caption (empty for the second field).
TSuperIO* PeriodDateField(QWidget* parent, const char* name, const QString& caption);
// The first and last day of the business year into the two fields.
void SetBusinessYear(TSuperIO& from, TSuperIO& to);
// The field's date; false, with "Hibás dátum" and the focus on the field,
// when it holds none.
bool TypedDate(TSuperIO& field, QDate& day);

} // namespace orders
