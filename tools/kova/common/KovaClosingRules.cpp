/*
 * Decides whether an event's form fields hold the values required for closing. CheckFormForClose
 * walks the query's rows and hands each to CheckClosingRow, which turns the stored value into text
 * by field type and compares it through MatchesClosingValue, or MatchesClosingDate for dates. The
 * first mismatch ends the walk and supplies the message.
 */
#include "tools/kova/common/KovaClosingRules.h"

#include "tools/kova/common/KovaFormControls.h"
#include "tools/kova/data/KovaForms.h"
#include "tools/kova/data/KovaTextBlob.h"
#include "tools/kova/data/KovaTimeTexts.h"
#include "tools/kova/data/TKovaDM.h"

namespace kova::common {

namespace {

bool ClosingDateIsSet(const QDateTime& value)
{
    // The store's NoDate placeholder is a valid QDateTime but counts as unset; only the day is
    // compared, so its time does not matter.
    return value.isValid() && value.date() != data::NoDate().date();
}

QString ClosingUnequal(const QString& closingValue, const QString& value)
{
    return QStringLiteral("\"%1\" <> \"%2\"").arg(closingValue, value);
}

// One row of OpenCloseCheckFields: FdType, ClVal, DefValue, ValInt, ValStr,
// ValFloat, ValDate, ValBlob, the value's ID (null without a value).
TFormCloseCheck CheckClosingRow(const data::TKovaQuery& row)
{
    const QString closingValue = data::TextOfBlob(row.Blob(1));
    const int type = row.Int(0);
    // Without a stored value a field is compared as empty, which fails for either kind of closing
    // value: an empty one asks for some content, and another differs from the empty text.
    if (row.IsNull(8)) {
        if (type == data::ftLabel || type > data::LastFormFieldType || type < 0)
            return {};
        if (type == data::ftDate ? MatchesClosingDate(closingValue, QDateTime())
                                 : MatchesClosingValue(closingValue, QString()))
            return {};
        return {false, ClosingUnequal(closingValue, QString())};
    }
    QString value;
    switch (type) {
    case data::ftText: value = row.Text(4); break;
    case data::ftMemo: value = data::TextOfBlob(row.Blob(7)); break;
    case data::ftInteger:
    // Numbers are compared as text, so closing value "5" matches 5 but "05" does not. A list field
    // is compared by its number.
    case data::ftList: value = QString::number(row.Int(3)); break;
    case data::ftFloat: value = FieldFloatText(row.Double(5)); break;
    // Dates return from within the case because they are matched as days, not as text.
    case data::ftDate: {
        const QDateTime date = row.DateTime(6);
        if (MatchesClosingDate(closingValue, date))
            return {};
        return {false, ClosingUnequal(closingValue, data::DateToListText(date))};
    }
    case data::ftTime: value = data::KovaTimeToText(row.DateTime(6)); break;
    default: return {};
    }
    if (MatchesClosingValue(closingValue, value))
        return {};
    return {false, ClosingUnequal(closingValue, value)};
}

} // namespace

bool MatchesClosingValue(const QString& closingValue, const QString& value)
{
    if (closingValue.isEmpty())
        return !value.isEmpty();
    return closingValue == value;
}

bool MatchesClosingDate(const QString& closingText, const QDateTime& value)
{
    if (closingText.isEmpty())
        return ClosingDateIsSet(value);
    const QDateTime closingDate = data::EditTextToDate(closingText);
    // A closing text that yields no valid date matches nothing, so the field fails. The time of
    // day is ignored.
    return closingDate.isValid() && ClosingDateIsSet(value) && closingDate.date() == value.date();
}

TFormCloseCheck CheckFormForClose(data::TKovaDM& dm, data::TKovaCaches& caches, int reportId)
{
    data::KovaQueryPtr rows = data::TKovaForms(dm, caches).OpenCloseCheckFields(reportId);
    rows->Open();
    // The check starts as passed, so an event without rows may be closed.
    TFormCloseCheck check;
    for (; !rows->Eof() && check.Passes; rows->Next())
        check = CheckClosingRow(*rows);
    rows->Close();
    return check;
}

} // namespace kova::common
