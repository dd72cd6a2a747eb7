// The work-time report's workers: TWTThread builds the window's rows in a
// list of its own and hands them over in its completion step only;
// TSumListThread writes the totals and daily sums into a list sheet, every
// write on the window thread.
#pragma once

#include "tools/kova/controls/TXThread.h"
#include "tools/kova/times/KovaWorkTimes.h"

#include <QDate>

#include <functional>
#include <vector>

namespace kova::common {
class TKovaCom;
class TKovaListSheet;
}

namespace kova::times {

class TWTThread : public kova::TXThread {
    Q_OBJECT
public:
    using TCompleted = std::function<void(std::vector<TWTData>& rows, int totalMinutes)>;

    TWTThread(kova::TfrmKovaThread* progress, kova::common::TKovaCom& com, const QDate& from, const QDate& to,
              std::vector<int> users, bool grouped, TCompleted completed);

protected:
    void Work() override;

private:
    kova::common::TKovaCom& com_;
    QDate from_;
    QDate to_;
    std::vector<int> users_;
    bool grouped_;
    TCompleted completed_;
};

// Sheet styles the list sheet knows.
enum TSheetStyle { SheetHeader = 1, SheetPeriod = 2, SheetTotal = 6, SheetBand = 7 };

class TSumListThread : public kova::TXThread {
    Q_OBJECT
public:
    TSumListThread(kova::TfrmKovaThread* progress, kova::common::TKovaCom& com, kova::common::TKovaListSheet& sheet,
                   const QDate& from, const QDate& to, bool byDate);

protected:
    void Work() override;

private:
    kova::common::TKovaCom& com_;
    kova::common::TKovaListSheet& sheet_;
    QDate from_;
    QDate to_;
    bool byDate_;
};

// The sheet's writes, each on the window thread, the day rows a batch a
// call; step shows the action (each user, then a day once a batch) and
// answers false to stop.
void WriteWorkTimeSheet(kova::common::TKovaCom& com, kova::common::TKovaListSheet& sheet, const QDate& from,
                        const QDate& to, bool byDate, const std::function<bool(const QString& action)>& step);

}  // namespace kova::times
