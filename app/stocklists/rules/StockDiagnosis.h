// The rules of the stock diagnosis: the requirement of an order item
// exploded through the bills of materials, the part of a scheduled receipt
// still due on a day, the day-by-day free stock, and the requested
// quantities typed into the sheet gathered into requisition vouchers.
#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <utility>
#include <vector>

class TTopMan;

namespace schema {
struct CTORZS_Record;
}

namespace stocklists {

// A day's sheet holds at most this many days, today included.
constexpr int kMaxDiagnosisDays = 254;
bool TooManyDiagnosisDays(const QDate& today, const QDate& until);

// The requirement of a product through its bills of materials (STRFEJ,
// STRTET). A component counts when countsAsRequirement takes its article;
// with allLevels a sub-assembly line is exploded further, else it counts
// itself. A structure met again on its own path is passed over; a line of
// divisor 0 adds nothing. Each kind of fault is told once a run, naming the
// structures, in Messages.
class TStructureExplosion {
public:
    using TAdd = std::function<void(const schema::CTORZS_Record& component, double quantity)>;

    TStructureExplosion(TTopMan& man, bool allLevels, std::function<bool(const schema::CTORZS_Record&)> countsAsRequirement);

    void Explode(const QByteArray& article, uint8_t variant, double quantity, const TAdd& add);
    QStringList Messages() const;

private:
    void Walk(const QByteArray& article, uint8_t variant, double quantity, const TAdd& add,
              std::vector<std::pair<QByteArray, uint8_t>>& path);

    TTopMan& man_;
    const bool allLevels_;
    const std::function<bool(const schema::CTORZS_Record&)> counts_;
    std::set<QString> zeroDivisors_, cycles_;
};

// A receipt scheduled for a day of a supplier-order line.
struct TScheduledPortion {
    QDate Date;
    double Quantity = 0;
};
// What of the portions scheduled on the day is still due, the received
// quantity (ordered less open) taken from the earliest portions first.
double ScheduledOnDay(double ordered, double open, const std::vector<TScheduledPortion>& portions, const QDate& day);

struct TDayFigures {
    double Requirement = 0;
    double Confirmed = 0;  // receipts of confirmed order lines
    double All = 0;        // receipts of every order line
};
struct TDayForecast {
    double Opening = 0;
    double Requirement = 0;
    double Receipts = 0;
    double Closing = 0;
};
// Day by day from the free stock: each day's closing is the next one's
// opening; allOrders takes every receipt, else the confirmed ones.
std::vector<TDayForecast> ForecastDays(double freeStock, const std::vector<TDayFigures>& days, bool allOrders);

// A quantity typed into the sheet: "," or "." as the decimal separator;
// anything that is no number is 0.
double TypedQuantity(const QString& text);

// The requested quantities by date and article; retyping a cell keeps its
// one entry with the last quantity.
class TRequisitionTable {
public:
    // True when the entry is new.
    bool Set(const QDate& date, const QByteArray& article, double quantity);
    bool Empty() const { return entries_.empty(); }
    void Clear() { entries_.clear(); }

    struct TLine {
        QByteArray Article;
        double Quantity = 0;
    };
    struct TVoucher {
        QDate Date;
        std::vector<TLine> Lines;
    };
    // One voucher per date, in date then article order; a date of more lines
    // than a voucher holds continues in a further voucher.
    std::vector<TVoucher> Vouchers() const;

private:
    std::map<std::pair<QDate, QByteArray>, double> entries_;
};

constexpr int kMaxVoucherLines = 255;

} // namespace stocklists
