/*
 * Builds the Hungarian not-found texts and throws them as EKovaException. The number and the text
 * variants share one pattern for each record kind, so both word the same failure alike.
 */
#include "tools/kova/data/EKovaException.h"

namespace kova::data {

namespace {

// The switch has no default branch, so a compiler that warns about unhandled enumerators points to
// a new record kind without a text.
QString Pattern(KovaRecord record)
{
    switch (record) {
    case KovaRecord::Report: return QStringLiteral("Nem található a(z) %1 kódú esemény rekord.");
    case KovaRecord::Area: return QStringLiteral("Nem található a(z) %1 kódú terület rekord.");
    case KovaRecord::Project: return QStringLiteral("Nem található a(z) %1 kódú projekt rekord.");
    case KovaRecord::AreaType: return QStringLiteral("Nem található a(z) %1 kódú területtípus rekord.");
    case KovaRecord::ReportType: return QStringLiteral("Nem található a(z) %1 kódú eseménytípus rekord.");
    case KovaRecord::Form: return QStringLiteral("Nem található a(z) %1 kódú form rekord.");
    case KovaRecord::Image: return QStringLiteral("Nem található a(z) %1 kódú ikon rekord.");
    case KovaRecord::Message: return QStringLiteral("Nem található a(z) %1 kódú üzenet rekord.");
    case KovaRecord::User: return QStringLiteral("Nem található a(z) %1 kódú felhasználó rekord.");
    case KovaRecord::Topic: return QStringLiteral("Nem található a(z) %1 kódú téma rekord.");
    case KovaRecord::Partner: return QStringLiteral("Nem található a(z) %1 kódú ügyfél rekord.");
    case KovaRecord::PartnerProject: return QStringLiteral("Nem található a(z) \"%1\" partnerhez projekt");
    case KovaRecord::TaskNode: return QStringLiteral("Nem található feladat (Kód: %1)");
    case KovaRecord::Reminder: return QStringLiteral("Nem található emlékeztető (Kód: %1)");
    }
    // Reached only by a value outside the enumerators; with no place marker to fill, the final
    // text is empty too.
    return QString();
}

}  // namespace

QString NotFoundText(KovaRecord record, int id)
{
    // Area with 12 gives "Nem található a(z) 12 kódú terület rekord.".
    return Pattern(record).arg(id);
}

QString NotFoundText(KovaRecord record, const QString& code)
{
    return Pattern(record).arg(code);
}

void RaiseNotFound(KovaRecord record, int id)
{
    throw EKovaException(NotFoundText(record, id));
}

void RaiseNotFound(KovaRecord record, const QString& code)
{
    // Does not return, so a lookup can end its not-found branch here without a value.
    throw EKovaException(NotFoundText(record, code));
}

}  // namespace kova::data
