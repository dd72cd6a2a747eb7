// The partner manager's "Folyószámla kipontozás...": one partner's customer
// invoices against their settlements on one account over a period, on a
// sheet named after the business year. An opening invoice of 1 January that
// refers to an invoice of the year before is followed back: that year's
// files, the referred invoice's partner over the whole year, on a sheet of
// its own, and so on while such invoices turn up, down to the company's
// earliest year. The worker reads through a table manager of its own, so the
// window's stays in the business year whatever happens to the run; every
// write into the sheet runs on the window thread.
#pragma once

#include "app/vouchers/tickoff/TKipontozStd.h"
#include "base/containers/TXThread.h"
#include "base/core/TPrfStdDates.h"
#include "schema/records/BIZFEJ.h"
#include "schema/records/UGYFEL.h"

#include <QString>

#include <memory>

class TF1Pri;
class TTopMan;

// The lines of the listing texts "FKV72" the run reads (the column headers,
// the widths and the total's label are lines 5, 6 and 9).
constexpr int KipontozTextLines = 10;

class TKipontozThread : public TXThread {
    Q_OBJECT
public:
    // folder: the company's data folder the run's own table manager opens.
    TKipontozThread(vouchers::tickoff::TKipontozStd& engine, TF1Pri& writer, const schema::UGYFEL_Record& partner,
                    const QString& folder, const PackedDate& from, const PackedDate& to);
    ~TKipontozThread() override;

    // The business year's first and last day (the year in four digits).
    static void YearPeriod(int year, PackedDate& from, PackedDate& to);

protected:
    void DoWork() override;

private:
    // Binds the engine to the files of the year (four digits).
    void SwitchYear(int year);
    // An invoice of 1 January whose reference is an invoice of the year
    // before; its header in header. A row whose header is gone is none.
    bool IsCarriedOver(const vouchers::tickoff::TTickOffRow& row, schema::BIZFEJ_Record& header);
    // The invoice the header refers to, in the year now bound; false when
    // the year has none.
    bool ReadOriginal(const schema::BIZFEJ_Record& header, schema::BIZFEJ_Record& original);
    void TickOff(const char (&partner)[6]);
    // The year's rows; true with the first carried-over invoice in carried.
    bool WriteRows(schema::BIZFEJ_Record& carried);
    // On the window thread.
    void WriteRow(const vouchers::tickoff::TTickOffRow& row);
    void WriteTotal();
    void WriteNote(const QString& text);
    void NextYearSheet();

    vouchers::tickoff::TKipontozStd& engine_;
    TF1Pri& writer_;
    const schema::UGYFEL_Record partner_;
    const QString folder_;
    PackedDate from_;
    PackedDate to_;
    std::unique_ptr<TTopMan> man_; // made on the worker, for the run
    int year_ = 0;                 // four digits
};
