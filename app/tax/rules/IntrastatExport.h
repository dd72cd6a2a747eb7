// The INTRASTAT export of a month: the settings of intrastat.ini, the input
// check, the walk of the month's items by fulfilment date (stock movements
// with partners of other member states, checked and split into dispatches
// and arrivals), the lines summed per statistical key, and the CSV file of
// each form in the national layout (Windows-1250, CR LF).
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <vector>

namespace costs {
class TKltg;
}
class TTopMan;

namespace tax {

// intrastat.ini: member-state codes, nature-of-transaction codes and the
// tariff codes whose zero net weight is no error. A line of a section that
// is not of its kind is named in errors.
struct TIntrastatSettings {
    QStringList countries, transactions, exceptions;
};
TIntrastatSettings ParseIntrastatIni(const QStringList& lines, QStringList& errors);

// The header of both forms, as typed and of the own company.
struct TIntrastatHead {
    QString taxBase;   // the first 8 characters of the tax number
    QString euPrefix;  // of the EU tax number
    QString name, email, phone, fax, remark;
    QString folder;    // the export folder
    int year = 0;      // four digits
    int month = 0;     // 1-12
    QString today;     // "yyyy.mm.dd."
};
// The first refusal of the input, empty when the run may start.
QString IntrastatInputError(const TIntrastatHead& head);

struct TIntrastatChecks {
    bool transaction = true, terms = true, mode = true, weight = true;
};

// One line of a form: the key of its first 18 bytes and the sums.
struct TIntrastatLine {
    QByteArray product;      // 8
    QByteArray transaction;  // 2
    QByteArray terms;        // 3
    QByteArray mode;         // 1
    QByteArray state;        // 2
    QByteArray country;      // 2
    double weight = 0, quantity = 0, value = 0, statistical = 0;
    QByteArray Key() const;
};
// Sorted by key, equal keys summed.
std::vector<TIntrastatLine> SumLines(std::vector<TIntrastatLine> lines);

// The whole file of a form ("2011" dispatches, "2013" arrivals).
QByteArray IntrastatCsv(const TIntrastatHead& head, const QString& formCode,
                        const std::vector<TIntrastatLine>& summed);
QString IntrastatFileName(const TIntrastatHead& head, const QString& formCode);

struct TIntrastatResult {
    std::vector<TIntrastatLine> dispatches, arrivals;  // summed
    QStringList messages;
    bool stopped = false;
};

// The walk over the month (from, until as packed dates, century first)
// through the caller's table manager and cost engine, both of its thread.
class TIntrastatRun {
public:
    TIntrastatRun(TTopMan& man, costs::TKltg& costs, const TIntrastatSettings& settings, const TIntrastatChecks& checks);
    std::function<bool()> Stopped;
    std::function<void(const QString&)> Status;
    TIntrastatResult Execute(const uint8_t (&from)[4], const uint8_t (&until)[4]);

private:
    TTopMan& man_;
    costs::TKltg& costs_;
    const TIntrastatSettings& settings_;
    TIntrastatChecks checks_;
};

} // namespace tax
