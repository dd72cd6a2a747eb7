/*
 * Builds, presets and reads the date fields that the period dialogs share. A dialog creates two
 * fields, fills them through SetBusinessYear and calls TypedDate on each before it starts a run.
 */
#include "app/orders/reservations/TypedPeriod.h"

#include "base/controls/TSuperIO.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdDates.h"
#include "base/core/TRst.h"
#include "base/tables/BusinessYear.h"

namespace orders {

TSuperIO* PeriodDateField(QWidget* parent, const char* name, const QString& caption)
{
    auto* field = new TSuperIO(parent);
    field->setObjectName(QString::fromLatin1(name));
    field->SetEditEnabled(true);
    field->SetCaptionEnabled(!caption.isEmpty());
    field->SetCaption(caption);
    field->SetCaptionWidth(caption.isEmpty() ? 0 : 150);
    field->SetEditWidth(80);
    // The captioned field takes 150 for the caption and 80 for the edit, plus 10; without a
    // caption the same sum gives 90.
    field->setFixedWidth(caption.isEmpty() ? 90 : 240);
    field->SetMaxLength(10);
    field->SetValueType(u'y');
    field->setFixedHeight(22);
    return field;
}

void SetBusinessYear(TSuperIO& from, TSuperIO& to)
{
    PackedDate first{}, last{};
    TPrfStdBusinessYear::YearStartDatum(first);
    TPrfStdBusinessYear::YearEndDatum(last);
    from.SetDate(first);
    to.SetDate(last);
}

bool TypedDate(TSuperIO& field, QDate& day)
{
    PackedDate typed{};
    try {
        typed = field.GetDate();
    } catch (const Exception&) {
        // An all-zero date has month 0 and day 0, which QDate finds invalid, so unreadable input
        // takes the same refusal path as an impossible date.
        typed = PackedDate{};
    }
    // Century 20 and year 24 give 2024. The caller's day is overwritten even when false is
    // returned.
    day = QDate(typed.Century * 100 + typed.Year, typed.Month, typed.Day);
    if (day.isValid())
        return true;
    PrfStd().Alert(Tr(QStringLiteral("rsHibasDatum=Hibás dátum: \"%1\"")).arg(field.Text().trimmed()));
    field.setFocus();
    return false;
}

} // namespace orders
