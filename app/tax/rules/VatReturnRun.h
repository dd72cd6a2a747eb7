// The VAT return run: walks the voucher headers of the period type by type
// along their date key, decides which vouchers take part, and collects the
// return totals, the two EU partner lists, the rows of the check listing
// and the amounts the return has no cell for. It only reads.
#pragma once

#include "app/tax/rules/VatRules.h"
#include "app/vouchers/AccountSums.h"
#include "app/vouchers/VoucherImage.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class TTopMan;

namespace vouchers {
struct TVoucherSettings;
}

namespace tax {

struct TVatRunParams {
    TTopMan* current = nullptr;
    TTopMan* previous = nullptr;  // the previous business year's files, when they exist
    TTopMan* next = nullptr;      // the next one's
    bool analytics = false;          // "Analitika": also the unpaid supplier invoices
    bool undeclared = true;          // "A be nem vallott tételek"
    bool declared = false;           // "A bevallott tételek"
    bool earlierDeductible = false;  // "Korábbi be nem vallott levonható"
    int quarter = -1;  // 0-3, 4 the whole year, -1 a monthly return
    int month = -1;    // 0-11 for a monthly return
    double accumulateFrom = 0, accumulateUntil = 0;  // "Halmozás dátum:" (day values)
    int year = 0;  // two digits: the business year and the layout generation
    bool byFulfilment = false;  // SYSTEM áfatelj
    QByteArray outputVatAccount, inputVatAccount;  // SYSTEM vevőáfa, szalláfa
    QByteArray ownEuPrefix = "HU";
    QByteArray vatArticle;  // SYSTEM tckód

    // 1-12.
    int StartMonth() const;
    // The month of a period date lies in the return's months.
    bool MonthInPeriod(int month) const;
    bool FirstPeriodOfYear() const;
};

// One amount of the check listing; the voucher's key and the two-digit
// year of the file it was read from stay with it for the closure.
struct TListedAmount {
    QString row;
    QString idText;
    uint16_t kod = 0;
    double vat = 0;
    double base = 0;
    int rate = 0;
    std::array<uint8_t, vouchers::kVoucherKeyLength> key{};
    int fileYear = 0;
};

// An amount that no cell of the generation takes, summed per row and rate.
struct TMissingCell {
    double base = 0;
    double vat = 0;
};

struct TVatRunResult {
    TVatTotals totals;
    std::map<QByteArray, double> euPurchases, euSales;  // by community tax number
    std::vector<TListedAmount> rows;
    std::map<std::pair<QString, int>, TMissingCell> missing;
    bool stopped = false;
};

// "Nincs sora a bevallásban: …" lines, one per row and rate; empty when
// every amount found its cell.
QString MissingCellsText(const TVatRunResult& result);

class TVatReturnRun {
public:
    TVatReturnRun(const TVatRunParams& params, TVatRunResult& result);
    ~TVatReturnRun();

    // Asked between vouchers: true ends the run.
    std::function<bool()> Stopped;
    // The voucher in work, for the progress form.
    std::function<void(const QString&)> Action;

    void Execute();

    // Whether the VAT line lies on the pass's VAT account, and reversed.
    bool IsOnVatAccount(const vouchers::THeader& header, const vouchers::TRow& row, bool& reversed) const;

private:
    struct TYearFiles;
    void Pass(int pass);
    void ScanType(int btip);
    void ScanTypeIn(TYearFiles& files, int btip);
    void ScanStornos();
    void UnpaidSupplierInvoices();
    bool AnalyseVoucher(TYearFiles& files, const vouchers::THeader& header);
    void ClassifyVoucher(TYearFiles& files, const vouchers::THeader& header, bool inPeriod);
    void ListLeftOutItems(TYearFiles& files, const vouchers::THeader& header);
    bool CreditOutsidePeriod(TYearFiles& files, const vouchers::THeader& header);
    void PostAmount(TYearFiles& files, const QString& row, const vouchers::THeader& header, uint16_t kod,
                    double vat, double base, int rate);
    bool Declared(const vouchers::THeader& header) const;
    const uint8_t* PeriodDate(const vouchers::THeader& header) const;
    bool IsStopped();

    const TVatRunParams& params_;
    TVatRunResult& result_;
    TGeneration generation_;
    int pass_ = 1;
    QByteArray vatAccount_;
    vouchers::TAccountList supplierAccounts_;
    std::unique_ptr<vouchers::TVoucherSettings> settings_;
    std::vector<TYearFiles> years_;
};

} // namespace tax
