/*
 * Turns the integers KOVA stores for statuses, action kinds, notification masks and tree columns
 * into Hungarian texts, and decides which action kind fits which event status. A save asks
 * ReportActionAccepted first, then ActionSetsStatus, and calls ReportActionStatus only when the
 * latter says yes, because it raises for other kinds. The text tables are read by position, so
 * reordering one changes the meaning of the numbers.
 */
#include "tools/kova/common/KovaActionTexts.h"

#include "tools/kova/data/EKovaException.h"
#include "tools/kova/data/KovaConstants.h"
#include "tools/kova/data/KovaReports.h"

#include <QStringList>

#include <limits>

namespace kova::common {

using namespace Qt::StringLiterals;

namespace {

const QString kTextsUnknownStatus = u"Ismeretlen állapot"_s;

} // namespace

QString ReportStatusText(int status)
{
    static const QStringList texts{u"Aktív"_s,     u"Törölt"_s,       u"Lezárt"_s,
                                   u"Megoldott"_s, u"Újraaktivált"_s, u"Újranyitott"_s};
    // Bit 7 is dropped before the lookup: 0x83 reads as 3, "Megoldott". An index past the list,
    // such as 6, gives the unknown text instead of failing.
    return texts.value(status & 0x7f, kTextsUnknownStatus);
}

QString MessageStatusText(int status)
{
    static const QStringList texts{u"Aktív"_s, u"Törölt"_s, u"Lezárt"_s};
    // Nothing is masked here, so 0x81 or a negative status gives the unknown text.
    return texts.value(status, kTextsUnknownStatus);
}

bool ActionSetsStatus(int kind)
{
    // These must stay the kinds ReportActionStatus has cases for: one added only here would make
    // it raise in the middle of a save.
    return kind == 3 || kind == 4 || kind == 6 || kind == 7;
}

bool ReportActionAccepted(int kind, int status)
{
    const int stored = status & 0x7F;
    const bool open = stored == data::ReportActive || stored == data::ReportReactivated ||
                      stored == data::ReportReopened;
    switch (kind) {
    case 3:
    case 5:
    case 9: return open;
    case 4: return stored == data::ReportResolved;
    case 6: return open || stored == data::ReportResolved;
    case 7: return stored == data::ReportClosed;
    // Kind 2 ends here and passes in any status, which SaveReportAction relies on when it falls
    // back to an edit.
    default: return true;
    }
}

int ReportActionStatus(int kind)
{
    switch (kind) {
    case 3: return data::ReportResolved;
    case 4: return data::ReportReactivated;
    case 6: return data::ReportClosed;
    case 7: return data::ReportReopened;
    default:
        throw data::EKovaException(
            u"Érvénytelen akciótípus (%1) ehhez a művelethez"_s.arg(data::ReportActionName(kind)));
    }
}

bool ActionNamesResponsible(int kind)
{
    return kind == 1 || kind == 4 || kind == 5 || kind == 7 || kind == 9;
}

QString ReportActionSetText(int mask)
{
    if (mask == std::numeric_limits<int>::max())
        return u"Bármely esemény"_s;
    static const QStringList texts{u"Új esemény"_s,     u"Esemény szerkesztése"_s,   u"Megoldás"_s, u"Újraaktiválás"_s,
                                   u"Felelős megváltoztatása"_s, u"Lezárás"_s, u"Újranyitás"_s};
    QStringList names;
    // Bit n selects entry n: mask 5 (bits 0 and 2) gives "Új esemény, Megoldás", mask 0 an empty
    // text.
    for (int bit = 0; bit < texts.size(); ++bit)
        if (mask & (1 << bit))
            names << texts[bit];
    return names.join(u", "_s);
}

QString TreeColumnCaption(int column)
{
    static const QStringList texts{u"Név"_s,       u"Felelős "_s,          u"Tulajdonos"_s, u"Módosító"_s,
                                   u"Típus"_s,     u"Létrehozva"_s,        u"Határidő "_s,  u"Módosítás dátuma"_s,
                                   u"Állapot"_s,   u"Prioritás"_s,         u"Nyomkövetés"_s, u"Projekt"_s,
                                   u"Terület"_s,   u"Mai munkaidő"_s};
    // The mask leaves 0 to 127, so only the upper bound needs a check: 0x82 gives entry 2, while
    // 14 raises.
    const int index = column & 0x7f;
    if (index >= texts.size())
        throw data::EKovaException(u"Hiba a program működése közben (%1)"_s.arg(u"Érvénytelen mezőtípus"_s));
    return texts[index];
}

} // namespace kova::common
