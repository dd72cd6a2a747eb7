// The cost engine: the purchase value of the goods that left one article's
// stock, by first-in-first-out layers or by a weighted average, the unit cost
// of an article on a day, its last purchase price, the on-line unit cost of an
// issue, what one receipt is worth with its invoice, corrections, cost links,
// surcharge and product fee (ReceiptValue.cpp), and the stock ageing
// (StockAgeing.cpp).
//
// Callers: the cost-of-goods, stock-valuation and ageing listings (each on its
// own worker thread with its own engine and table manager), the item manager
// and the voucher save's on-line cost posting. The engine only reads; it never
// calls the voucher save. It reads the year's item rows through two private
// BIZTET cursors over key 7 (article, date) whose filters hold the movement
// codes that "kontener.ini" names incoming and outgoing.
//
// Date bounds are texts "yyyy.mm.dd" (TPrfStdDates::DatumToStr, DateToText),
// whatever the desktop locale, compared as texts with the row's tdatum in the
// same form; an empty text is before every date.
#pragma once

#include "base/core/TPrfStdDates.h"
#include "schema/records/BIZFEJ.h"
#include "schema/records/BIZKAP.h"
#include "schema/records/BIZTET.h"
#include "schema/records/CTORZS.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TCtkiegx;
class TImemFile;
class TMemTable;
class TMennyCalc;
class TStockAgeDataSet;
class TTerm;
class TArticleFieldValue;
class TTermekCalc;
class TTopFile;
class TTopMan;

namespace costs {

// Movement kinds of a kind table: incoming and outgoing for the engine.
enum TMovementKind : std::uint8_t { kIncoming = 1, kOutgoing = 2 };

// The cost kinds of the goods-value rules, in the order the buckets add up.
enum TCostBucket : int { kBucketVam, kBucketIll, kBucketKlt, kBucketSzk, kBucketPot, kBucketOther, kBucketCount };

#pragma pack(push, 1)
// A record of a movement-kind table; the whole record is the key.
struct TKindRecord {
    std::uint8_t kind;
    std::uint16_t code;
};
// A record of a layer log: the voucher whose amount went into the value.
struct TLogRecord {
    std::uint8_t voucher[12];
    double amount;
};
// A record of IssueDetail: article, movement code and job number are the key.
struct TIssueDetailRecord {
    char ckod[8];
    std::uint16_t kod;
    char muszam[12];
    double quantity;
    double purchaseValue;
    double salesAmount;
    std::uint8_t unused[32];
    double periodQuantity;
};
#pragma pack(pop)
static_assert(sizeof(TKindRecord) == 3 && sizeof(TLogRecord) == 20);
static_assert(sizeof(TIssueDetailRecord) == 86);

constexpr int kVoucherKeyLength = 12;
constexpr int kRowKeyLength = 13;
constexpr int kIssueDetailKeyLength = 22;

// A per-row entry for the calling window's list view: caption "btip-bszam-
// yy.mm.dd (line)", the quantity and value texts, an image index (1 a layer
// with its unit cost, 3 a layer without quantity, 6 a receipt of
// qualification 3, -1 none) and the row's log, which the window keeps.
struct TLayerEntry {
    QString caption;
    QString quantity;
    QString value;
    int image = -1;
    std::unique_ptr<TImemFile> log;
};
using TLayerView = std::function<void(TLayerEntry&& entry)>;

// The four sums of the weighted-average run.
struct TWeightedSums {
    double receivedQuantity = 0;
    double receivedValue = 0;
    double issuedQuantity = 0;
    double invoicedValue = 0;
};

// One day's issue value split into its parts (GetUnitCostAt with a list).
struct TCostSplit {
    double purchaseValue = 0;
    double surcharge = 0;
    double productFee = 0;
};

// The tables the caller hands in: made by these and owned by the caller.
std::unique_ptr<TMemTable> CreateIssueDetailTable();
std::unique_ptr<TMemTable> CreateIssueVouchersTable();
// A layer log (TLogRecord, keyed by the voucher key).
std::unique_ptr<TImemFile> CreateLayerLog();

class TKltg {
public:
    // Loads the goods-value rules of the PARAM file. When they cannot be read
    // (no PARAM file, a rule given twice) raises EBorvikaException "A
    // paramétereket nem sikerült kiolvasni" after the alert that says why.
    TKltg();
    ~TKltg();
    TKltg(const TKltg&) = delete;
    TKltg& operator=(const TKltg&) = delete;

    // Takes the caller's table manager (of this thread) and opens the tables.
    void SetTopMan(TTopMan* man);
    // The table manager; without one given, the engine makes and owns one.
    TTopMan* GetTopMan();
    void OpenTables();

    // Settings and filters.
    // Fills the kind table from the article's section of "kontener.ini".
    void LoadElabeSettings(const schema::CTORZS_Record& article, TImemFile& kinds);
    void SetMovementFilters(TImemFile& kinds);
    bool LoadGoodsValueRules();

    // Row tests.
    void NormalizeItemUnit(schema::BIZTET_Record& row, const schema::CTORZS_Record& article);
    bool ItemCountsForCost(const QString& siteFilter, const QString& jobMask, const schema::BIZTET_Record& row);
    bool IsOwnWarehousePartner(const char* partner);
    bool IsReversedVoucher(const schema::BIZTET_Record& row);
    bool IsQualification2Voucher(const schema::BIZTET_Record& row);

    // Runs over one article.
    void CalcFifoCost(double& issuedCost, double& issuedQuantity, double& stockValue, double& stockQuantity,
                      const schema::CTORZS_Record& article, TImemFile& kinds, const QString& endDate,
                      const QString& siteFilter, const QString& jobMask, const QString& detailStart);
    // The caller clears the sums.
    void CalcWeightedCost(TWeightedSums& sums, double& receivedCost, double& receivedQuantity,
                          const schema::CTORZS_Record& article, TImemFile& kinds, const QString& endDate,
                          const QString& siteFilter, const QString& jobMask, const QString& detailStart,
                          const QString& startDate, const TLayerView& receiptView, const TLayerView& issueView);
    // Loads the next layer from InCursor's rows (the receipt row the cursor
    // stands on, then on); false when none is left.
    bool NextFifoLayer(const schema::CTORZS_Record& article, const TLayerView& view, const QString& siteFilter,
                       const QString& jobMask);
    void ConsumeFifoLayer(schema::BIZTET_Record& issue, const QString& detailStart);
    // A FIFO walk of the caller's own over the layer operations (the cost
    // breakdown lists every step): loads the article's kinds and filters,
    // clears the layer and puts the receipts on the article's first row;
    // false when the kinds cannot be loaded. The issues are then read with
    // FirstIssue and NextIssue in key-7 order.
    bool BeginLayerWalk(const schema::CTORZS_Record& article, TImemFile& kinds);
    bool FirstIssue(const schema::CTORZS_Record& article, schema::BIZTET_Record& row);
    bool NextIssue(const schema::CTORZS_Record& article, schema::BIZTET_Record& row);
    // After the issues: the receipt rows no layer has reached, in key-7
    // order and in the article's unit; false past the last.
    bool NextUnlayeredReceipt(const schema::CTORZS_Record& article, schema::BIZTET_Record& row);
    // A list row of an item: "btip-bszam-yy.mm.dd (line)", its quantity, the
    // value and an image index.
    TLayerEntry EntryOf(const schema::BIZTET_Record& row, double value, int image,
                        std::unique_ptr<TImemFile> log = nullptr);

    // Queries. Mode 1: everything up to the date; any other: that day alone.
    double GetUnitCostAt(const QByteArray& article, double& totalCost, TDateTime date, double& secondValue,
                         double& quantity, double& secondQuantity, TWeightedSums& sums,
                         std::vector<TCostSplit>* split, int mode);
    double GetCostAt(const QByteArray& article, int mode, TDateTime date);
    double GetUnitCostWithSplit(const QByteArray& article, std::vector<TCostSplit>* split, int mode, TDateTime date);
    void LastPurchasePrice(TImemFile& kinds, const schema::CTORZS_Record& article, QString& voucherText,
                           double& foreignUnitPrice, double& unitCost, QByteArray& currency);
    // The unit cost of the article's last on-line cost period begun on or
    // before the date (value / quantity; 0 without one or without quantity);
    // LastOnlineId names the period.
    double GetOnlineUnitCost(const QByteArray& article, TDateTime date);
    // The same of the last period whose number is at most id.
    double GetOnlineUnitCostById(std::int32_t id);

    // Receipt valuation (ReceiptValue.cpp). The row may be changed (a
    // delivery note takes its invoice's amount, corrections are added, with
    // wholeLine the quantity becomes the final voucher line's); callers store
    // the result themselves.
    double GetItemCost(schema::BIZTET_Record& row, TImemFile* log, bool withCorrections, bool withCostLinks,
                       const schema::CTORZS_Record& article, bool wholeLine);
    double GetCostFromItem(schema::BIZTET_Record& row, TImemFile* log, bool withCorrections, bool withCostLinks,
                           bool wholeLine);
    // The sales value of an outgoing delivery-note row: what its invoices
    // charged for the article, else its own amount.
    double GetInvoicedValue(schema::BIZTET_Record& row, bool withCorrections);
    // The value of a user field of an article for the calculators.
    double GetFieldValue(const QByteArray& article, bool evaluate, const QByteArray& fieldCode);

    // Stock ageing (StockAgeing.cpp): appends the article's rows to AgeingData.
    void BuildStockAgeing(const schema::CTORZS_Record& article);

    // What callers read and hand in.
    double OpeningQuantity = 0, OpeningValue = 0;
    double LayerRemaining = 0, LayerUnitCost = 0;
    PackedDate LayerDate;
    double IssueRemaining = 0, Uncovered = 0;
    double SurchargePerUnit = 0, FeePerUnit = 0, AdditionsTotal = 0;
    // What the receipts of the last FIFO or weighted run up to its end date
    // carried on top of their goods value.
    struct TReceiptAdditions {
        double surcharge = 0;   // the supplier's percentage
        double productFee = 0;
        double costLinks = 0;
    };
    TReceiptAdditions ReceiptAdditions;
    double CurrentIssueAmount = 0;
    QString ArticleName;
    std::int32_t LastOnlineId = 0;
    bool CountAllRows = false;
    QByteArray ReceiptAccount;
    std::uint8_t OwnValue = 0;
    // Owned by the caller; the engine fills them when set.
    TMemTable* IssueDetail = nullptr;
    TMemTable* IssueVouchers = nullptr;
    TStockAgeDataSet* AgeingData = nullptr;
    // The moment the ages are counted to (a date value); 0: now.
    double AgeingNow = 0;

    TImemFile& Kinds() { return *kinds_; }
    TImemFile& GoodsValueRules() { return *rules_; }
    TMemTable& CoveredNotes() { return *coveredNotes_; }
    TTopFile* InCursor = nullptr;
    TTopFile* OutCursor = nullptr;
    // What the engine had to say (each text once), for a listing thread to
    // show at its end; on the window thread they are shown at once.
    QStringList Messages;

    // The valuation method of this engine's runs (KESZLET elabemod unless
    // set): a run may value differently without changing the setting that
    // other windows read.
    void SetMethod(std::uint8_t method) { method_ = method; }
    std::uint8_t Method() const;

    // While a run goes on (its rows do not change meanwhile) the header read
    // last, the headers referring to the voucher asked about last and the
    // partners asked about are remembered. A caller's own walk over the
    // layer operations holds one over its reads; a run inside another
    // leaves the outer one going.
    class TRunScope {
    public:
        explicit TRunScope(TKltg& engine) : engine_(engine), outer_(engine.inRun_)
        {
            engine_.headerCached_ = false;
            engine_.referringCached_ = false;
            engine_.ownWarehouses_.clear();
            engine_.inRun_ = true;
        }
        ~TRunScope() { engine_.inRun_ = outer_; }
        TRunScope(const TRunScope&) = delete;
        TRunScope& operator=(const TRunScope&) = delete;

    private:
        TKltg& engine_;
        bool outer_;
    };

private:
    struct TLayerCursor;

    // ReceiptValue.cpp
    bool FindFinalVoucherLine(schema::BIZTET_Record& note, schema::BIZTET_Record& line, schema::BIZFEJ_Record& found);
    bool FindInvoiceOfNote(schema::BIZTET_Record& note, const schema::BIZFEJ_Record& noteHeader,
                           schema::BIZTET_Record& line, schema::BIZFEJ_Record& found);
    bool TakeInvoiceLine(schema::BIZTET_Record& note, const schema::BIZFEJ_Record& invoice,
                         schema::BIZTET_Record& line);
    void AddCorrections(const std::uint8_t* voucherKey, schema::BIZTET_Record& row, TImemFile* log);
    void RegisterCoveredNotes(const schema::BIZFEJ_Record& finalVoucher, TImemFile* log);
    double SupplierSurcharge(const schema::BIZTET_Record& row, double base);
    // The sum of the row's cost-link buckets (added to AdditionsTotal).
    double CostAdditions(const schema::BIZTET_Record& row, TImemFile* log);
    // The additions for a type-0 row, its amount and the additions else.
    double CostWithAdditions(const schema::BIZTET_Record& row, TImemFile* log);
    void AllocateCostLinks(const schema::BIZTET_Record& row, double (&buckets)[kBucketCount], TImemFile* log);
    // The row's share of the link's cost item, and the cost article code.
    double GetCostShare(const schema::BIZKAP_Record& link, const schema::BIZTET_Record& row, char (&code)[8]);
    // The row's amount, quantity or quantity in a unit, by the basis code.
    double BasisOf(const schema::BIZTET_Record& row, const char (&basis)[3]);
    // A line read while valuing a row, in the valued article's unit.
    void NormalizeValued(schema::BIZTET_Record& line);

    // Walks of the two cursors over the article's rows in key-7 order.
    bool FirstRow(TTopFile* cursor, const schema::CTORZS_Record& article, schema::BIZTET_Record& row);
    bool NextRow(TTopFile* cursor, const schema::CTORZS_Record& article, schema::BIZTET_Record& row);
    // InCursor's next row, passing over the covered delivery notes.
    bool NextReceipt(const schema::CTORZS_Record& article, schema::BIZTET_Record& row);
    bool ReadHeader(const void* voucherKey, schema::BIZFEJ_Record& header);
    // The headers that refer to the voucher (BIZFEJ key 5); during a run the
    // last voucher's are remembered: an issue's storno test and its
    // invoiced value ask for the same.
    const std::vector<schema::BIZFEJ_Record>& ReferringHeadersOf(const void* voucherKey);
    bool ReadArticle(const QByteArray& code, schema::CTORZS_Record& article);
    bool IsCoveredNote(const schema::BIZTET_Record& row);
    void AddIssueVoucher(const schema::BIZTET_Record& row);
    void ClearFilters();
    // Clears both filters, loads the article's kinds and sets the filters;
    // false when "kontener.ini" or the article's section is missing (the
    // runs then give nothing rather than count every row both ways).
    bool LoadKinds(const schema::CTORZS_Record& article, TImemFile& kinds);
    const QString& YearStartText();
    void ResetRun();
    // Adds to IssueDetail's row of the issue's article, movement code and job
    // number, or of the run's job pattern when it has one, so that a pattern
    // gives one row per group.
    void AddIssueDetail(const schema::BIZTET_Record& issue, double quantity, double value, double sales,
                        const QString& detailStart);

    // The job pattern of the current run, blank-padded; empty without one.
    QByteArray detailJob_;
    int method_ = -1;
    bool ownsTopMan_ = false;
    TTopMan* topMan_ = nullptr;
    std::unique_ptr<TTerm> containers_;
    std::unique_ptr<TMennyCalc> quantityConverter_;
    std::unique_ptr<TTermekCalc> fieldCalc_;
    TCtkiegx* extension_ = nullptr;
    std::unique_ptr<TArticleFieldValue> fieldValue_;
    std::unique_ptr<TImemFile> kinds_, ageingKinds_, rules_, costShareCache_;
    std::unique_ptr<TMemTable> coveredNotes_;
    TTopFile* linkCursor1_ = nullptr;
    TTopFile* linkCursor2_ = nullptr;
    bool kindsLoaded_ = false;
    // The surcharges and product fees of the receipts valued since the run began.
    double surchargeTotal_ = 0, feeTotal_ = 0;
    TReceiptAdditions TakeReceiptAdditions() const { return {surchargeTotal_, feeTotal_, AdditionsTotal}; }
    bool inRun_ = false;
    bool headerCached_ = false, headerFound_ = false;
    std::uint8_t headerKey_[kVoucherKeyLength] = {};
    schema::BIZFEJ_Record cachedHeader_{};
    bool referringCached_ = false;
    std::uint8_t referringKey_[kVoucherKeyLength] = {};
    std::vector<schema::BIZFEJ_Record> referring_;
    QHash<QByteArray, bool> ownWarehouses_;
    const schema::CTORZS_Record* valuedArticle_ = nullptr;
    QString yearStartText_;
    // Whether InCursor stands on a row of the run's article, and that row.
    bool inOnRow_ = false;
    schema::BIZTET_Record inRow_{};
    // The receipt row that formed the current layer, for the ageing's
    // voucher fields.
    schema::BIZTET_Record layerRow_{};
};

} // namespace costs
