// A custom view: a named, stored event filter of the KOVA main window's view
// tree. The main window keeps the definitions in its registry value of views
// as records of 134 bytes each, written and read here field by field
// (little-endian integers, 8-byte day numbers, length-prefixed Windows-1250
// texts), so the stored layout never depends on a compiler's packing.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QDate>
#include <QString>
#include <QStringView>

namespace kova::common {

struct TKovaTreeFilter;

// A date condition of a custom view.
enum TCustomDateKind {
    CustomDateNone = 0,      // "(Nincs szűrés)"
    CustomDateToday = 1,     // "Mai napon"
    CustomDateThisWeek = 2,  // "Ezen a héten"
    CustomDateThisMonth = 3, // "Ebben a hónapban"
    CustomDateLastDays = 4,  // "Az elmúlt napokban": Days
    CustomDateNextDays = 5,  // "A következő napokban": Days
    CustomDatePeriod = 6,    // "Adott időszakban": From, To
};

struct TCustomDateFilter {
    int Kind = CustomDateNone;
    int Days = 0;
    // Day numbers after 1899.12.30; 0 for no date.
    double From = 0;
    double To = 0;
    bool operator==(const TCustomDateFilter&) const = default;
};

// Status bits of a custom view: 1 << status.
enum TCustomStatusBit {
    CustomStatusActive = 1,
    CustomStatusDeleted = 2,
    CustomStatusClosed = 4,
    CustomStatusResolved = 8,
    CustomStatusReactivated = 16,
    CustomStatusReopened = 32,
};

struct TCustomViewDef {
    static constexpr int RecordSize = 134;
    static constexpr int NameLength = 40;
    static constexpr int PartnerLength = 6;

    QString Name;
    int ViewCode = 0;
    QString PartnerCode;  // empty: any partner
    int AssignID = -1;    // -1 for any, as the other IDs
    int OwnerID = -1;
    int ModifierID = -1;
    int Priority = -1;    // -1 any, 0 Alacsony, 1 Normál, 2 Magas
    int Marker = 0;       // 0 "(Nincs)", 1-7 the markers
    int ReportTypeID = -1;
    int StatusSet = 0;
    TCustomDateFilter Created;
    TCustomDateFilter Modified;
    TCustomDateFilter DueDate;
    bool operator==(const TCustomViewDef&) const = default;
};

// Appends the definition's 134 bytes. The name keeps its first 40
// characters, the partner code its first 6.
void WriteCustomViewDef(QByteArray& bytes, const TCustomViewDef& def);
// The definition of the first 134 bytes; false, the definition untouched,
// when fewer are there or a text's length byte is above its width.
bool ReadCustomViewDef(QByteArrayView bytes, TCustomViewDef& def);

// What the event tree filters by for the definition (its view code and
// partner are the tree's view and project).
TKovaTreeFilter CustomViewTreeFilter(const TCustomViewDef& def);

// Whether every character of the text has a Windows-1250 byte: a name
// stored with another character would come back as "?".
bool IsCp1250Text(QStringView text);

// A date as a day number and back; an invalid date is 0, 0 no date.
double DateToDayNumber(const QDate& date);
QDate DayNumberToDate(double days);

}  // namespace kova::common
