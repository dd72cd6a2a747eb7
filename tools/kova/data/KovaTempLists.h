// The scratch rows that feed the first level of some event views: date
// groups, a list of names, the event types. Each call rebuilds the one list
// and hands back its rows, the first row first; the window thread only.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <vector>

namespace kova::data {

class TKovaTypeCaches;

struct TKovaTempRow {
    static constexpr int NameWidth = 40;

    int ID = 0;
    QString Name;  // cut to NameWidth
    QDateTime DateFrom;
    QDate DateTo;
    bool operator==(const TKovaTempRow&) const = default;
};

// A group of the past-date or deadline list: [Start, End), whole days.
struct TKovaDateGroup {
    QString Caption;
    QDateTime Start;
    QDateTime End;
};

// The groups of days before and on today that event lists sort by: "Ma",
// "Tegnap", the weekdays back to this week's Monday, the three weeks before,
// the rest of last month's days, "Régebben".
std::vector<TKovaDateGroup> BuildDateGroups(const QDate& today);
// The groups of due dates: past, tomorrow, later, none ([0, 0)). A due date
// of today falls in none of them.
std::vector<TKovaDateGroup> BuildDeadlineGroups(const QDate& today);

class TKovaTempLists {
public:
    explicit TKovaTempLists(TKovaTypeCaches& types);

    // One row per group of today's deadline or past-date groups, ID its
    // position from 0.
    const std::vector<TKovaTempRow>& DateGroupsDataSet(bool deadline);
    // Names 0 to last (from last down to 0 when reverse), ID the position,
    // both dates today.
    const std::vector<TKovaTempRow>& NamesDataSet(const QStringList& names, int last, bool reverse);
    // (-1, "(Nincs)") and then every cached event type, dates today.
    const std::vector<TKovaTempRow>& ReportTypesDataSet();

    const std::vector<TKovaTempRow>& Rows() const { return rows_; }

private:
    void Add(int id, const QString& name, const QDateTime& from, const QDate& to);

    TKovaTypeCaches& types_;
    std::vector<TKovaTempRow> rows_;
};

} // namespace kova::data
