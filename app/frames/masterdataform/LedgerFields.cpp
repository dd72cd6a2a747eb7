#include "app/frames/masterdataform/LedgerFields.h"

#include "base/core/DisplayLocale.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrgIni.h"
#include "base/core/TRst.h"

#include <cstring>

namespace ledger {

QByteArray FieldBytes(const QString& text, int length)
{
    return PrfStd().ToDbText(text).leftJustified(length, ' ', true);
}

void PutText(char* field, int length, const QString& text)
{
    std::memcpy(field, FieldBytes(text, length).constData(), size_t(length));
}

QString GetText(const char* field, int length)
{
    int end = length;
    while (end > 0 && (field[end - 1] == ' ' || field[end - 1] == '\0'))
        --end;
    return PrfStd().FromDbText(QByteArrayView(field, end)).trimmed();
}

void StampChange(uint8_t& user, uint8_t (&date)[3])
{
    user = uint8_t(PrgIni().UserNumber);
    const Date3 today = TPrfStdDates::Today3;
    date[0] = today.Year;
    date[1] = today.Month;
    date[2] = today.Day;
}

QString ChangeDateText(const uint8_t (&date)[3])
{
    return DisplayedFieldText('b', TPrfStdDates::Datum3ToStr(Date3{date[0], date[1], date[2]}));
}

QString ValidPanelText(int value)
{
    return Tr(QStringLiteral("rsErvenyes=Érvényes")) + u':' + QString::number(value);
}

QString ModifierPanelText(int user)
{
    return Tr(QStringLiteral("rsModosito=Módosító")) + u':' + QString::number(user);
}

QString ModifiedPanelText(const uint8_t (&date)[3])
{
    return Tr(QStringLiteral("rsModositva=Módosítva")) + u':' + ChangeDateText(date);
}

} // namespace ledger

#include "base/records/TTopFile.h"

namespace ledger {

void ReportFailure(TTopFile& file)
{
    // A status the file has not shown itself: one it leaves to the caller,
    // or any one of an operation run with its error box off (QuietOp).
    if (!file.StatusReported)
        PrfStd().Alert(file.StatusText().isEmpty() ? QStringLiteral("rsIOError=Adatbázis hiba") : file.StatusText(),
                       file.FileName);
}

bool Refuse(const QString& text, const QString& detail)
{
    PrfStd().Alert(text, detail, true);
    return false;
}

bool Failed(TTopFile& file)
{
    ReportFailure(file);
    return false;
}

} // namespace ledger
