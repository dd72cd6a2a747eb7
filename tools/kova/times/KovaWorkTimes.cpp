#include "tools/kova/times/KovaWorkTimes.h"

#include "tools/kova/data/KovaCaches.h"
#include "tools/kova/data/KovaReportStats.h"
#include "tools/kova/data/TKovaDM.h"

#include <algorithm>
#include <map>
#include <unordered_map>

namespace kova::times {

std::vector<TWTData> ReadWorkTimes(data::TKovaDM& dm, data::TKovaCaches& caches, const std::vector<int>& users,
                                   bool grouped, const QDate& from, const QDate& to)
{
    std::vector<TWTData> rows;
    if (users.empty() || to < from)
        return rows;
    // ID, Subject, project Name, UserID, Modified, Minute, Status, OwnerID, RepTypID.
    data::KovaQueryPtr query = data::TKovaReportStats(dm).OpenWorkLog(users, grouped, from, to);
    query->Open();
    rows.reserve(size_t(query->RecordCount()));
    // An event's subject and project stand on each of its versions: made once.
    std::unordered_map<int, std::pair<QString, QString>> eventTexts;
    for (; !query->Eof(); query->Next()) {
        TWTData row;
        row.ReportID = query->Int(0);
        auto texts = eventTexts.find(row.ReportID);
        if (texts == eventTexts.end())
            texts = eventTexts.emplace(row.ReportID, std::pair(query->Text(1), query->Text(2))).first;
        row.Subject = texts->second.first;
        row.ProjectName = texts->second.second;
        row.UserID = query->Int(3);
        row.Modified = query->DateTime(4);
        row.Minutes = query->Int(5);
        row.Status = query->Int(6);
        row.OwnerID = query->Int(7);
        row.ReportTypeID = query->IsNull(8) ? -1 : query->Int(8);
        rows.push_back(std::move(row));
    }
    query->Close();
    // Looked up once a user and a type: a few of each stand on many rows.
    std::unordered_map<int, QString> names;
    std::unordered_map<int, int> images;
    std::map<QString, QString> folded;
    std::unordered_map<int, int> rankOfEvent;
    for (TWTData& row : rows) {
        auto name = names.find(row.UserID);
        if (name == names.end())
            name = names.emplace(row.UserID, caches.Users.GetUserName(row.UserID)).first;
        row.UserName = name->second;
        auto image = images.find(row.ReportTypeID);
        if (image == images.end())
            image = images.emplace(row.ReportTypeID, caches.Types.GetReportTypeImageIndex(row.ReportTypeID)).first;
        row.ImageIndex = image->second;
        auto key = folded.find(row.Subject);
        if (key == folded.end())
            key = folded.emplace(row.Subject, row.Subject.toCaseFolded()).first;
        row.SortKey = key->second;
    }
    // The order by subject, stable: the few subjects ranked once, the rows
    // sorted by their rank.
    std::map<QString, int> ranks;
    for (const auto& [subject, key] : folded)
        ranks.emplace(key, 0);
    int next = 0;
    for (auto& [key, rank] : ranks)
        rank = next++;
    std::vector<std::pair<int, size_t>> order(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        auto known = rankOfEvent.find(rows[i].ReportID);
        if (known == rankOfEvent.end())
            known = rankOfEvent.emplace(rows[i].ReportID, ranks[rows[i].SortKey]).first;
        order[i] = {known->second, i};
    }
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<TWTData> sorted;
    sorted.reserve(rows.size());
    for (const auto& [rank, i] : order)
        sorted.push_back(std::move(rows[i]));
    return sorted;
}

std::vector<TDayMinutes> ReadDailyTimes(data::TKovaDM& dm, bool byDate, const QDate& from, const QDate& to)
{
    std::vector<TDayMinutes> days;
    if (to < from)
        return days;
    // UserID, the day, Minutes; summed by the store.
    data::KovaQueryPtr query = data::TKovaReportStats(dm).OpenDailyWork(byDate, from, to);
    query->Open();
    days.reserve(size_t(query->RecordCount()));
    for (; !query->Eof(); query->Next()) {
        const engine::SqlTimeStamp day = query->Stamp(1);
        days.push_back({QDate(day.year, day.month, day.day), query->Int(0), query->Int(2)});
    }
    query->Close();
    return days;
}

std::vector<TUserMinutes> UserTotals(const std::vector<TDayMinutes>& days)
{
    std::map<int, int> sums;
    for (const TDayMinutes& day : days)
        sums[day.UserID] += day.Minutes;
    std::vector<TUserMinutes> totals;
    totals.reserve(sums.size());
    for (const auto& [user, minutes] : sums)
        totals.push_back({user, minutes});
    return totals;
}

}  // namespace kova::times
