/*
 * Holds KOVA's Hungarian captions as lists handed out by constant reference. Each list is a
 * function-local static, built once on the first call even when several threads ask together, and
 * not changed afterwards. The position of an entry is its meaning, so inserting or moving one
 * changes the text shown for the codes behind it. The two lookups at the end check their index:
 * ReportActionName throws on a wrong one, MarkerCaption falls back to the first entry.
 */
#include "tools/kova/data/KovaConstants.h"

#include "tools/kova/data/EKovaException.h"

namespace kova::data {

using namespace Qt::StringLiterals;

// A marker's position is its FlagType plus 1: FlagType 0 is "Piros jelölő" at position 1, FlagType
// 6 is "Kész" at 7. The first entry must stay first, since MarkerCaption also uses it as its
// fallback.
const QStringList& MarkerCaptions()
{
    static const QStringList texts{
        u"(Nincs)"_s,
        u"Piros jelölő"_s,
        u"Kék jelölő"_s,
        u"Zöld jelölő"_s,
        u"Sárga jelölő"_s,
        u"Fehér jelölő"_s,
        u"Lila jelölő"_s,
        u"Kész"_s};
    return texts;
}

// Kinds 8 and 9 share one caption and differ only in their verb phrase. The repeated entry must
// stay: ReportActionName takes its upper limit from the size of this list, and without it kind 9
// would be refused.
const QStringList& ReportActionCaptions()
{
    static const QStringList texts{
        u"Létrehozás"_s,
        u"Szerkesztés"_s,
        u"Megoldás"_s,
        u"Újraaktiválás"_s,
        u"Felelős megváltoztatása"_s,
        u"Lezárás"_s,
        u"Újranyitás"_s,
        u"Módosítás"_s,
        u"Módosítás"_s};
    return texts;
}

// Must keep the length and order of ReportActionCaptions. The phrases of kinds 1, 4, 5, 7 and 9
// end in a colon, since the name of the person made responsible belongs after them.
const QStringList& ReportActionVerbs()
{
    static const QStringList texts{
        u"létrehozta, és kijelölte a felelőst:"_s,
        u"szerkesztette"_s,
        u"megoldotta"_s,
        u"újraaktiválta, és kijelölte a felelőst:"_s,
        u"új felelőst jelölt ki:"_s,
        u"lezárta"_s,
        u"újra megnyitotta, és kijelölte a felelőst:"_s,
        u"módosította"_s,
        u"módosította, és kijelölte a felelőst:"_s};
    return texts;
}

// Runs from low to high, so a greater number is a more urgent event: 0 is "Alacsony", 2 is
// "Magas".
const QStringList& PriorityCaptions()
{
    static const QStringList texts{
        u"Alacsony"_s,
        u"Normál"_s,
        u"Magas"_s};
    return texts;
}

// Positions hold for this list only, though some texts occur in the area and event lists too:
// "Jogosultság kezelése" is entry 6 here and 7 in the other two.
const QStringList& ProjectRightCaptions()
{
    static const QStringList texts{
        u"Új terület felvétele"_s,
        u"Projekt adatainak módosítása"_s,
        u"Kontaktszemély módosítása"_s,
        u"Ügyfél módosítása"_s,
        u"Státusz állítása"_s,
        u"Állományok hozzáadása/eltávolítása"_s,
        u"Jogosultság kezelése"_s};
    return texts;
}

const QStringList& AreaRightCaptions()
{
    static const QStringList texts{
        u"Új esemény felvétele"_s,
        u"Terület adatainak módosítása"_s,
        u"Státusz módosítása"_s,
        u"Határidő beállítása"_s,
        u"Tulajdonos megadása"_s,
        u"Állományok hozzáadása/eltávolítása"_s,
        u"Értesítések kezelése"_s,
        u"Jogosultság kezelése"_s,
        u"Események olvasása"_s};
    return texts;
}

// Rights come before notifications here, at 7 and 8, while the area list has notifications at 6
// and rights at 7. An index must not be carried from one list to the other.
const QStringList& ReportRightCaptions()
{
    static const QStringList texts{
        u"Státusz módosítása"_s,
        u"Esemény adatainak módosítása"_s,
        u"Tulajdonos módosítása"_s,
        u"Felelős változtatása"_s,
        u"Határidő beállítása"_s,
        u"Prioritás módosítása"_s,
        u"Állományok hozzáadása/eltávolítása"_s,
        u"Jogosultság kezelése"_s,
        u"Értesítések kezelése"_s};
    return texts;
}

// Valid positions are 0 to 25. Entries 10 to 12 concern projects, 13 to 15 areas and 16 to 18
// single events, so a right put in beside its relatives would move the ones after it.
const QStringList& FuncRightCaptions()
{
    static const QStringList texts{
        u"Eseménytípusok kezelése"_s,
        u"Területtípusok kezelése"_s,
        u"Üzenettípusok kezelése"_s,
        u"Űrlapok kezelése"_s,
        u"Ikonok kezelése"_s,
        u"Értesítések kezelése"_s,
        u"Eseménytípusok és formok összerendelése"_s,
        u"Terület- és eseménytípusok összerendelése"_s,
        u"Felhasználó eseményeinek átruházása"_s,
        u"Általános beállítások"_s,
        u"Projekt felvétele"_s,
        u"Projekt módosítása"_s,
        u"Projekt törlése"_s,
        u"Terület felvétele"_s,
        u"Terület módosítása"_s,
        u"Terület törlése"_s,
        u"Esemény törlése"_s,
        u"Esemény helyreállítása"_s,
        u"Esemény áthelyezése"_s,
        u"Projekt időráfordításai"_s,
        u"Listakészítés"_s,
        u"Munkaidők áttekintése"_s,
        u"Projekt- és terület-statisztikák"_s,
        u"Általános nézet"_s,
        u"Egyéni nézet létrehozása"_s,
        u"Jogosultságok beállítása"_s};
    return texts;
}

// Designed fields keep their type as a number, so a new type belongs at the end; anywhere else,
// fields already stored would show another type's name.
const QStringList& FormFieldTypeCaptions()
{
    static const QStringList texts{
        u"Szöveg"_s,
        u"Memó"_s,
        u"Egész"_s,
        u"Tört"_s,
        u"Dátum"_s,
        u"Idő"_s,
        u"Lista"_s,
        u"Címke"_s};
    return texts;
}

// With a single entry, 0 is the only valid position.
const QStringList& StrFilterFieldCaptions()
{
    static const QStringList texts{
        u"Név"_s};
    return texts;
}

// Each relation is followed by its negation: 0 and 1 for containing, 2 and 3 for equality.
const QStringList& StrRelationCaptions()
{
    static const QStringList texts{
        u"tartalmazza"_s,
        u"nem tartalmazza"_s,
        u"egyenlő"_s,
        u"nem egyenlő"_s};
    return texts;
}

// By their wording, entries 0 to 5 compare with one value, while the last, at 6, needs a lower and
// an upper one.
const QStringList& IntRelationCaptions()
{
    static const QStringList texts{
        u"Egyenlő"_s,
        u"Nem egyenlő"_s,
        u"Kisebb, mint"_s,
        u"Kisebb vagy egyenlő, mint"_s,
        u"Nagyobb, mint"_s,
        u"Nagyobb vagy egyenlő, mint"_s,
        u"Két érték között"_s};
    return texts;
}

// Entries 0 to 10 are relative to the current day and need no further input. From 11 on the
// wording asks for some: a day at 11, a number of days at 12, one date at 13 and 14, two dates at
// 15.
const QStringList& DateRelationCaptions()
{
    static const QStringList texts{
        u"Tegnap"_s,
        u"Ma"_s,
        u"Holnap"_s,
        u"Az utóbbi hét nap során"_s,
        u"A következő hét napon belül"_s,
        u"Múlt héten"_s,
        u"E hét során"_s,
        u"Jövő héten"_s,
        u"Múlt hónapban"_s,
        u"E hónap során"_s,
        u"Jövő hónapban"_s,
        u"Adott napon"_s,
        u"Elmúlt napokban"_s,
        u"Előtt"_s,
        u"Után"_s,
        u"Között"_s};
    return texts;
}

// Not interchangeable with the area statuses: 1 is "Felfüggesztett" here but "Törölt" there, and a
// deleted project is 3.
const QStringList& ProjectStatusCaptions()
{
    static const QStringList texts{
        u"Aktív"_s,
        u"Felfüggesztett"_s,
        u"Lezárt"_s,
        u"Törölt"_s};
    return texts;
}

const QStringList& AreaStatusCaptions()
{
    static const QStringList texts{
        u"Aktív"_s,
        u"Törölt"_s,
        u"Lezárt"_s};
    return texts;
}

// The project, area, event-type and area-type lists end in the same four columns, time spent and
// three event counts, but at different positions: time spent is 5 here, 7 for areas, 3 for event
// types and 1 for area types.
const QStringList& ProjectListColumns()
{
    static const QStringList texts{
        u"Név"_s,
        u"Állapot"_s,
        u"Kontakt"_s,
        u"Partnerkód"_s,
        u"Partner"_s,
        u"Időráfordítás"_s,
        u"Aktív események száma"_s,
        u"Megoldott események száma"_s,
        u"Lezárt események száma"_s};
    return texts;
}

const QStringList& AreaListColumns()
{
    static const QStringList texts{
        u"Név"_s,
        u"Kontakt"_s,
        u"Projekt"_s,
        u"Partnerkód"_s,
        u"Partner"_s,
        u"Típus"_s,
        u"Határidő"_s,
        u"Időráfordítás"_s,
        u"Aktív események száma"_s,
        u"Megoldott események száma"_s,
        u"Lezárt események száma"_s};
    return texts;
}

// A row is one event, so this list ends with the time spent, at 14, and has no event counts.
const QStringList& ReportListColumns()
{
    static const QStringList texts{
        u"Azonosító"_s,
        u"Tárgy"_s,
        u"Projekt"_s,
        u"Terület"_s,
        u"Tulajdonos"_s,
        u"Létrehozva"_s,
        u"Típus"_s,
        u"Űrlap"_s,
        u"Állapot"_s,
        u"Felelős"_s,
        u"Módosítva"_s,
        u"Módosította"_s,
        u"Prioritás"_s,
        u"Határidő"_s,
        u"Időráfordítás"_s};
    return texts;
}

const QStringList& ReportTypeListColumns()
{
    static const QStringList texts{
        u"Típus"_s,
        u"Munkaidő megadása"_s,
        u"Űrlap"_s,
        u"Időráfordítás"_s,
        u"Aktív események száma"_s,
        u"Megoldott események száma"_s,
        u"Lezárt események száma"_s};
    return texts;
}

const QStringList& AreaTypeListColumns()
{
    static const QStringList texts{
        u"Típus"_s,
        u"Időráfordítás"_s,
        u"Aktív események száma"_s,
        u"Megoldott események száma"_s,
        u"Lezárt események száma"_s};
    return texts;
}

// The first five kinds stand in the same order as the column lists above.
const QStringList& ListKindCaptions()
{
    static const QStringList texts{
        u"Projekt"_s,
        u"Terület"_s,
        u"Esemény"_s,
        u"Eseménytípus"_s,
        u"Területtípus"_s,
        u"Felhasználó"_s};
    return texts;
}

// "Tulajdonos" and "Felelős" occur twice, at 3 and 4 and again at 12 and 13, so a caption cannot
// be searched back to its position; keep the index itself.
const QStringList& ReportListViewCaptions()
{
    static const QStringList texts{
        u"Általános"_s,
        u"Projekt"_s,
        u"Események"_s,
        u"Tulajdonos"_s,
        u"Felelős"_s,
        u"Állapot"_s,
        u"Jelölő"_s,
        u"Létrehozás"_s,
        u"Módosítás"_s,
        u"Határidő"_s,
        u"Prioritás"_s,
        u"Eseménytípus"_s,
        u"Tulajdonos"_s,
        u"Felelős"_s,
        u"Partner"_s,
        u"Törölt események"_s,
        u"Olvasatlan"_s,
        u"Megjelölt"_s,
        u"Fontos eseményeim"_s,
        u"Határidős eseményeim"_s,
        u"Aktív eseményeim"_s,
        u"Lezárt eseményeim"_s,
        u"Feladatlistám"_s,
        u"Értesítendőnek kijelölt"_s,
        u"Feladat eseményei"_s,
        u"Felhasználó eseményei"_s,
        u"Mai eseményeim"_s,
        u"Dokumentum eseményei"_s};
    return texts;
}

// Qt's QDate::dayOfWeek counts Monday as 1, so its result needs 1 taken off: Sunday, 7, is entry
// 6.
const QStringList& DayNames()
{
    static const QStringList texts{
        u"Hétfő"_s,
        u"Kedd"_s,
        u"Szerda"_s,
        u"Csütörtök"_s,
        u"Péntek"_s,
        u"Szombat"_s,
        u"Vasárnap"_s};
    return texts;
}

QString ReportActionName(int kind)
{
    // Kinds count from 1 and entries from 0: kind 7 gives entry 6, "Újranyitás", while 0 and 10
    // are refused before the list is indexed.
    if (kind < 1 || kind > ReportActionCaptions().size())
        throw EKovaException(u"Érvénytelen akciótípus-leíró (%1)"_s.arg(kind));
    return ReportActionCaptions()[kind - 1];
}

QString MarkerCaption(int position)
{
    // The value call checks both ends, so -1 and 8 give the fallback and 2 gives "Kék jelölő".
    return MarkerCaptions().value(position, MarkerCaptions().first());
}

}  // namespace kova::data
