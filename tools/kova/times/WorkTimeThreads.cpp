/*
 * Does the slow reading for the work time window in worker classes and hands results to the window
 * or the sheet through Synchronize. TWTThread reads the rows, adds up their minutes and gives both
 * to its completion function in one step. TSumListThread wraps WriteWorkTimeSheet, which writes
 * the period, a total for each user and then the daily rows, all from one query. Both can be
 * stopped: the first then delivers nothing, the second leaves the sheet with what was written so
 * far.
 */
#include "tools/kova/times/WorkTimeThreads.h"

#include "tools/kova/common/KovaListSheet.h"
#include "tools/kova/common/TKovaCom.h"
#include "tools/kova/data/KovaTimeTexts.h"

#include <unordered_map>
#include <vector>

namespace kova::times {

namespace {

const QString QueryingText = QStringLiteral("Adatok lekérdezése");
// The sheet's rows written a call on the window's thread.
constexpr size_t SheetRowBatch = 256;

}  // namespace

// com is kept as a reference and has to outlive the thread; the dates and the user list are the
// thread's own.
TWTThread::TWTThread(TfrmKovaThread* progress, common::TKovaCom& com, const QDate& from, const QDate& to,
                     std::vector<int> users, bool grouped, TCompleted completed)
    : kova::TXThread(progress), com_(com), from_(from), to_(to), users_(std::move(users)), grouped_(grouped),
      completed_(std::move(completed))
{
}

void TWTThread::Work()
{
    SetCaption(QStringLiteral("Feldolgozás"));
    SetActionText(QueryingText);
    std::vector<TWTData> rows = ReadWorkTimes(com_.DM(), com_.Caches(), users_, grouped_, from_, to_);
    int total = 0;
    for (const TWTData& row : rows)
        total += row.Minutes;
    SetActionText(QStringLiteral("Elemek sorbarendezése..."));
    if (Terminated())
        return;
    // The lambda refers to locals of this function, so it relies on Synchronize returning only
    // after the call is done. completed_ may move rows away, as they are not read afterwards.
    Synchronize([&] { completed_(rows, total); });
}

TSumListThread::TSumListThread(TfrmKovaThread* progress, common::TKovaCom& com, common::TKovaListSheet& sheet,
                               const QDate& from, const QDate& to, bool byDate)
    : kova::TXThread(progress), com_(com), sheet_(sheet), from_(from), to_(to), byDate_(byDate)
{
}

void TSumListThread::Work()
{
    SetCaption(QStringLiteral("Feldolgozás"));
    WriteWorkTimeSheet(com_, sheet_, from_, to_, byDate_, [this](const QString& action) {
        SetActionText(action);
        return !Terminated();
    });
}

void WriteWorkTimeSheet(common::TKovaCom& com, common::TKovaListSheet& sheet, const QDate& from, const QDate& to,
                        bool byDate, const std::function<bool(const QString& action)>& step)
{
    // The day is passed as its midnight, because the text is made from a QDateTime.
    auto dayText = [](const QDate& day) { return data::DateToListText(QDateTime(day, QTime(0, 0))); };
    ::TXThread::Synchronize([&] {
        sheet.BeginList(QStringLiteral("Munkaidők"), QStringLiteral("KOVA"), 3);
        const QString period =
            from == to ? dayText(from) : QStringLiteral("%1 - %2").arg(dayText(from), dayText(to));
        sheet.WriteCell(1, QStringLiteral("Időszak:"), Qt::AlignLeft);
        sheet.WriteCell(2, period, Qt::AlignLeft);
        // NextRow's answer less 1 is taken as the row just filled: with an answer of 3, row 2 gets
        // the style. The later blocks format their rows in the same way.
        const int row = sheet.NextRow(1);
        sheet.FormatRows(row - 1, 1, SheetPeriod, 3, 1);
        sheet.NextRow(1);
        sheet.WriteCell(1, QStringLiteral("Felhasználó"), Qt::AlignHCenter);
        sheet.WriteCell(2, QStringLiteral("Összes munkaidő"), Qt::AlignHCenter);
        sheet.FormatRows(sheet.NextRow(1) - 1, 1, SheetHeader, 2, 1);
    });
    if (!step(QueryingText))
        return;
    // One pass over the versions: the totals are the sums of the daily sums.
    const std::vector<TDayMinutes> days = ReadDailyTimes(com.DM(), byDate, from, to);
    for (const TUserMinutes& total : UserTotals(days)) {
        const QString name = com.Caches().Users.GetUserName(total.UserID);
        if (!step(name))
            return;
        ::TXThread::Synchronize([&] {
            sheet.WriteCell(1, name + u':', Qt::AlignLeft);
            sheet.WriteCell(2, data::MinutesToTimeText(total.Minutes), Qt::AlignRight);
            sheet.FormatRows(sheet.NextRow(1) - 1, 1, SheetTotal, 2, 1);
        });
    }
    ::TXThread::Synchronize([&] {
        sheet.NextRow(1);
        const struct {
            const char* text;
            int width;
        } headers[] = {{"Dátum", 150}, {"Felhasználó", 200}, {"Munkaidő", 100}};
        for (int column = 1; column <= 3; ++column) {
            sheet.WriteCell(column, QString::fromUtf8(headers[column - 1].text), Qt::AlignHCenter);
            sheet.SetColumnWidth(column, headers[column - 1].width);
        }
        sheet.FormatRows(sheet.NextRow(1) - 1, 1, SheetHeader, 3, 1);
    });
    // The rows go to the window's thread a batch a call: the call costs more
    // than a row's cells. The first group is banded: the previous day and
    // name start empty.
    struct TRow {
        QString Day;
        QString Name;
        QString Minutes;
        bool Band;
    };
    std::vector<TRow> batch;
    batch.reserve(SheetRowBatch);
    // Clearing the batch keeps its reserved room, so the next rows are added without a new
    // allocation. The empty batch is also the sign for the loop below to call step again.
    const auto writeBatch = [&] {
        ::TXThread::Synchronize([&] {
            for (const TRow& row : batch) {
                sheet.WriteCell(1, row.Day, Qt::AlignLeft);
                sheet.WriteCell(2, row.Name, Qt::AlignLeft);
                sheet.WriteCell(3, row.Minutes, Qt::AlignRight);
                const int next = sheet.NextRow(1);
                if (row.Band)
                    sheet.FormatRows(next - 1, 1, SheetBand, 3, 1);
            }
        });
        batch.clear();
    };
    QDate previousDay;
    QString previousName;
    bool band = false;
    std::unordered_map<int, QString> names;  // a few users stand on many rows
    std::unordered_map<int, QString> times;  // and a few sums of minutes
    QDate shownDay;
    QString dayShown;
    for (const TDayMinutes& day : days) {
        auto known = names.find(day.UserID);
        if (known == names.end())
            known = names.emplace(day.UserID, com.Caches().Users.GetUserName(day.UserID)).first;
        // The reference stays good while names grows, since an unordered_map does not move its
        // elements on rehashing.
        const QString& name = known->second;
        // A day stands on many rows: its text is made once a run of them.
        if (day.Day != shownDay) {
            shownDay = day.Day;
            dayShown = dayText(day.Day);
        }
        // Told, and asked whether to go on, once a batch.
        if (batch.empty() && !step(dayShown))
            return;
        // The band turns when the day changes, or the name if not byDate, so days A, A, B give
        // true, true, false. Only neighbours are compared, so the rows of a group must follow each
        // other in days.
        if (byDate ? day.Day != previousDay : name != previousName)
            band = !band;
        previousDay = day.Day;
        previousName = name;
        auto time = times.find(day.Minutes);
        if (time == times.end())
            time = times.emplace(day.Minutes, data::MinutesToTimeText(day.Minutes)).first;
        batch.push_back({dayShown, name, time->second, band});
        // With 600 rows the calls carry 256, 256 and 88 rows, and step is asked before rows 1, 257
        // and 513. As it is asked only while the batch is empty, a stop drops no collected rows.
        if (batch.size() == SheetRowBatch)
            writeBatch();
    }
    // Writes the remainder; after exactly 512 rows nothing is left and no call is made.
    if (!batch.empty())
        writeBatch();
}

}  // namespace kova::times
