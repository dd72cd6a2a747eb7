// The stock turnover by partner KESZ14: the stock item lines a partner, or
// the partners under a paying centre or collector, received or delivered in
// a period. Receipts are valued at purchase cost, issues at invoiced value
// (the cost engine). PartnerTurnoverRows lays the lines out for the detail,
// summary and member sheets, without a sheet.
#pragma once

#include "base/core/TPrfStdDates.h"
#include "schema/records/BIZFEJ.h"
#include "schema/records/BIZTET.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class TMennyCalc;
class TTopFile;
class TTopMan;

namespace costs {
class TKltg;
}

namespace stocklists {

// "Partner állapot:", in the order the window lists them.
enum class TPartnerScope { Partner, PayingCentre, Collector, CollectorTree1, CollectorTree2 };
// "Bizonylatok:"
enum class TTurnoverVouchers { NotesOnly, NotesAndInvoices, InvoicesOnly };

// A partner to scan and the first-level member of the chosen collector it
// came through (blank outside the collector trees); 6 characters each.
struct TTurnoverPartner {
    QByteArray code, member;
};

// The partners a run scans for the typed code (6 characters). Empty when no
// partner has the code. A partner met again in a collector tree is passed
// over and its code added to repeated.
std::vector<TTurnoverPartner> TurnoverPartners(TTopMan& man, const QByteArray& code, TPartnerScope scope,
                                               std::vector<QByteArray>& repeated);

// One taken item line (MemKi, MemBe).
struct TTurnoverLine {
    QByteArray member, article, voucher, partner;  // 6, 8, 8, 6 characters
    Date3 date;                                    // the voucher's date
    float quantity = 0;                            // in the article's unit
    QByteArray unit;                               // 2 characters
    double value = 0;
};

struct TPartnerTurnoverScanParams {
    PackedDate from, to;       // both days included
    bool byFulfilment = false; // "Teljesítés dátuma", else "Könyvelés dátuma"
    TTurnoverVouchers vouchers = TTurnoverVouchers::NotesOnly;
    bool withoutStockFlag = false;  // ERT "szállkészl"
};

class TPartnerTurnoverScan {
public:
    // Opens its own cursors on man; costs values the lines.
    TPartnerTurnoverScan(TTopMan& man, costs::TKltg& costs, TPartnerTurnoverScanParams params);
    ~TPartnerTurnoverScan();
    TPartnerTurnoverScan(const TPartnerTurnoverScan&) = delete;
    TPartnerTurnoverScan& operator=(const TPartnerTurnoverScan&) = delete;

    // Adds the partner's taken items of the period: a positive stock
    // movement to receipts, any other to issues. step is called per item.
    void Scan(const TTurnoverPartner& partner, std::vector<TTurnoverLine>& receipts,
              std::vector<TTurnoverLine>& issues, const std::function<void()>& step = {});

private:
    bool InPeriod(const schema::BIZTET_Record& item) const;
    bool ReadHeader(const schema::BIZTET_Record& item, schema::BIZFEJ_Record& header);
    bool PassesVoucherTest(schema::BIZTET_Record& item);
    bool Reversed(const schema::BIZTET_Record& item);
    int Direction(uint16_t code);

    TTopMan& man_;
    costs::TKltg& costs_;
    TPartnerTurnoverScanParams params_;
    TTopFile* items_;
    TTopFile* lookup_;
    TTopFile* headers_;
    std::unique_ptr<TMennyCalc> units_;
};

// The rows of one sheet.
struct TTurnoverRow {
    enum TKind { Detail, Subtotal, Blank, MemberTotal, Total };
    TKind kind = Detail;
    const TTurnoverLine* line = nullptr;  // a detail row's
    QByteArray code;                      // the article of a subtotal, the member of a member total
    double quantity = 0, value = 0;
};

// The per-article sums of a detail sheet (SumKi, SumBe), in article order.
struct TTurnoverSum {
    QByteArray article;
    double quantity = 0, value = 0;
};

// The detail sheet of lines in article order (stable: the scan's order within
// an article): a blank row after each article; before it a subtotal when the
// article's value had summed to non-zero before its last line was added; the
// last article always gets its subtotal. sums receives each article's sums.
std::vector<TTurnoverRow> TurnoverDetailRows(const std::vector<TTurnoverLine>& lines,
                                             std::vector<TTurnoverSum>& sums);
// The summary sheet: a subtotal row per article and the value total.
std::vector<TTurnoverRow> TurnoverSummaryRows(const std::vector<TTurnoverSum>& sums);
// One member's sheet of lines in (member, article) order: article subtotals
// by the same rule but only between two articles of the member, then the
// member's total.
std::vector<TTurnoverRow> TurnoverMemberRows(const std::vector<const TTurnoverLine*>& memberLines);

// Orders the lines by article, or by member and article, keeping the scan's
// order within each.
void SortTurnoverByArticle(std::vector<TTurnoverLine>& lines);
std::vector<std::vector<const TTurnoverLine*>> TurnoverMembers(const std::vector<TTurnoverLine>& lines);

} // namespace stocklists
