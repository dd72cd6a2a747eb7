// The voucher saver: writes one voucher (header image and item images) into
// the record files with every side effect, inside one record-file
// transaction: numbering, item rows and their side rows, stock balances,
// ledger-account balances, the partner's monthly turnover and the change
// log. Every module that creates or changes vouchers owns one, binds it to
// its table manager and calls SaveNew or SaveModified. No record is locked:
// a change made meanwhile by another workstation is found by comparing the
// stored header with the copy taken when editing began.
//
// Invariants of a save (checked by the tests of tests/app/vouchers):
//  S1. After commit no voucher header exists without its rows: BIZFEJ holds
//      a header with tetdb n exactly when BIZTET holds its rows 1..n.
//  S2. Every balance (SZAMLA, AKESZL, UGYFEL) equals the sum of the effects
//      of the valid vouchers stored: a save reverses the stored version
//      (and every generated voucher it removes) before it applies the new.
//  S3. A save either commits everything or nothing: any failure raises
//      inside the transaction, which is rolled back; the result is false.
//  S4. A stale copy (stored header differs from the copy the change started
//      from) changes nothing.
//  S5. The minus-stock switch holds its configured value after every save,
//      whatever path the save left by.
//  S6. The mail export and the after-save event of a new voucher run only
//      after the commit, and only for the voucher that was saved.
//  S7. The side rows of a voucher (BIZDEV, BIZVAR, BIZMIN, ALTTET, ALTFEJ)
//      and its box postings belong to its stored rows: a re-save removes
//      and reverses those of the stored version before it writes the new.
//  S8. What a save holds (HeldForSave.h: master records and balances) and
//      the rows in hand (RowsInHand.h) never outlive the save: each balance
//      is written once before the commit (and before the after-save hook),
//      only while its stored record is the one read, and the next save
//      reads everything afresh.
//
// One instance per owner, used on one thread.
#pragma once

#include "app/vouchers/PartnerPriceMemo.h"
#include "app/vouchers/PriceSettings.h"
#include "app/vouchers/ProcessFiling.h"
#include "app/vouchers/RowsInHand.h"
#include "app/vouchers/VoucherImage.h"
#include "app/vouchers/VoucherSettings.h"
#include "schema/records/FEJNLO.h"

#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class TTopFile;
class TTopMan;

namespace schema {
struct AKESZL_Record;
struct CTORZS_Record;
struct LABFEJ_Record;
}

namespace vouchers {

template <typename Record, int KeyLength>
class THeldRecords;
struct THeldForSave;
// The stock balances held by a save, by warehouse, article and movement code.
using THeldStock = THeldRecords<schema::AKESZL_Record, 16>;

// Converts a quantity between units of measure of an article.
class TUnitConverter {
public:
    virtual ~TUnitConverter() = default;
    virtual float Convert(const char* article, const char (&fromUnit)[2], const char (&toUnit)[2],
                          float quantity) = 0;
};

class TTetelSave {
public:
    explicit TTetelSave(const TVoucherSettings& settings = TVoucherSettings::Current());
    virtual ~TTetelSave();
    TTetelSave(const TTetelSave&) = delete;
    TTetelSave& operator=(const TTetelSave&) = delete;

    // Keeps the manager and takes the voucher's files from it; loads the
    // process rules when the process files exist.
    void BindTables(TTopMan* man);
    // (Re)loads the selection rules of the live processes.
    void LoadProcessRules();
    // Files the stored voucher into every live process it matches, unless
    // its type is filed by hand; a process already holding it is skipped.
    // Runs inside the caller's transaction.
    void FileIntoProcesses(const THeader& header) { FileIntoProcesses(header, UnfiledProcesses(header)); }
    // The two halves of it: the processes that would take the voucher (only
    // reads; none when its type is filed by hand), and the filing into them.
    std::vector<int32_t> UnfiledProcesses(const THeader& header);
    void FileIntoProcesses(const THeader& header, const std::vector<int32_t>& processes);

    // Saves a new voucher. copy receives the header as passed in; newItems
    // other than 1 first removes the rows stored under the key of copy;
    // storno takes each item's movement code from the referenced voucher;
    // stornoKind is the reversed type for the partner balance; stopped is
    // set when the minus-stock stop refused an item. header is updated in
    // place (number, value, dates, creation data) and pos receives its
    // position. typeOption, the header window's parameter-set type option,
    // is reserved: the save does not read it.
    bool SaveNew(int32_t& pos, THeader& copy, int newItems, bool ownTransaction, bool storno,
                 int stornoKind, bool& stopped, const TItems& items, int count, THeader& header,
                 int typeOption = 0);
    // Saves a changed voucher: pos and oldHeader are the stored header's
    // position and image taken when editing began.
    bool SaveModified(int32_t& pos, const THeader& oldHeader, int newItems, bool ownTransaction,
                      bool storno, int stornoKind, bool& stopped, const TItems& items, int count,
                      THeader& header);

    // Steps the save is made of; voiding and revalidation use them too. Each
    // raises ETranException (the save's abort) or returns false on failure.
    // Raises ETranException when a posting account cannot be updated.
    void PostAccountBalances(const THeader& header, int sign);
    bool PostPartnerBalance(const THeader& header, int sign, int stornoKind);
    bool ApplyStockEffect(const THeader& header, int sign, bool storno, bool& stopped);
    // Box postings of a stored voucher; false when one failed (the others
    // are still posted) or storage boxes are not in use.
    bool PostBoxStock(const THeader& header, int sign);
    // Moves a delivery-note item between warehouses: the quantity joins the
    // movement and total records of warehouse1 and then of warehouse2 that
    // exist; nothing is inserted and no minus stock is tested.
    void AdjustItemStock(const char* article, uint16_t kod, float quantity, const char* warehouse1,
                         const char* warehouse2);
    // Deletes the reservations (FOGLAL) that the voucher's rows hold under
    // its number.
    void ReleaseOrderReservations(const THeader& header);
    // The batch number of the first BIZMIN row of the item, 15 blanks when
    // none.
    QByteArray FirstCharge(const TRow& row);
    // Reverses the effects of the stored voucher and removes it with its rows.
    void RemoveGeneratedVoucher(const THeader& stored);
    // The vouchers the voucher's saves generated: derived (referring to it),
    // split-off and companion.
    std::vector<THeader> GeneratedVouchersOf(const THeader& header);
    // Voids (stat 0, effects taken back) or revalidates (stat 2, effects
    // booked again) the generated vouchers with their voucher.
    void SetGeneratedVouchersValid(const THeader& header, bool valid);

    // Saves a voucher the save of another generates (companion, self-assessed
    // VAT) as a new voucher inside the running transaction: without the
    // note and the after-save event, which belong to the voucher saved.
    bool SaveGeneratedVoucher(THeader& header, const TItems& items, int count);
    TTopMan* Tables() const { return man_; }
    // The mail export of a new voucher whose save ran in the caller's
    // transaction, once the caller committed it.
    void MailCommittedVoucher(const THeader& header);

    // The text, in double quotes, as the stored voucher's note; raises
    // ETranException when it cannot be written.
    virtual void StoreNote(THeader& header, const QString& text);

    // Refuses a type 0 voucher numbered "AE..." unless its etip is 248.
    bool CheckVoucherNumberAllowed(const THeader& header);
    void ReportItemError(const QString& text, const QString& detail, const THeader& header);
    QString FormatSaveError(const QString& text, const QString& detail, const THeader& header);

    // True for the types whose partner keeps an on-line monthly turnover.
    static bool KeepsPartnerTurnover(int btip) { return (btip >= 1 && btip <= 4) || btip == 9; }
    // The partner record of the code has bit 7 of its kind byte set.
    bool PartnerKeepsTurnover(const char* partnerCode);

    // Called after every stock increase with the warehouse's total stock
    // record of the row's article as the save holds it (the store gets it
    // before the commit); false fails the save.
    virtual bool AcceptAll(const TRow& row, const schema::AKESZL_Record& total);
    virtual double GetValuationPrice(TTopFile* priceFile, const char* article);

    TVoucherSettings Settings;
    // The parameters of the partner price stored in each row (lar).
    TPriceSettings PriceSettings = TPriceSettings::Current();
    // Before (true) and after (false) the writing; false aborts the save.
    std::function<bool(THeader& header, bool before)> OnSave;
    // After a new voucher's save, when it committed or failed by an abort.
    std::function<void(const THeader& header, bool saved)> OnAfterSave;
    // Receives item errors instead of the message box.
    std::function<void(const QString& text, const QString& detail)> OnMessage;
    // Each row just before its insert; may change it.
    std::function<void(TRow& row)> OnItemWrite;
    // Side lists of the items being saved (handle n at n - 1); none when
    // null.
    const TSideLists* SideLists = nullptr;
    // Unit conversion of the stock effect; none when null.
    TUnitConverter* Converter = nullptr;
    // Stored as a note of each new voucher when not empty.
    QString NoteText;
    bool PerItemDate = false;
    bool ShowMessages = true;
    QString LastMessage;
    bool CompanionNeeded = false;
    bool AdvanceItems = false;
    // Filled by the item window while it checks a customer order's rows:
    // the advance its articles ask for and their codes (", " between).
    struct TSideTotals {
        double advance = 0;
        QString articles;
    };
    TSideTotals SideTotals;
    // The name of the voucher discount the item window gave the voucher.
    QString DiscountText;

protected:
    // The on-line cost voucher (with onlinekltg on); false fails the save.
    virtual bool PostOnlineCosts(THeader& header, bool insert);
    // Seams of the effects built elsewhere; each does nothing here.
    virtual int32_t NumberAndFile(const THeader& header, int32_t position);
    virtual bool SaveCompanionVoucher(const THeader& header);
    // The row's partner price (lar): the promotion price when a promotion
    // applies, else the partner's price of the article on the header's
    // fulfilment date; 0 for a row without an article in CTORZS.
    virtual double PartnerPrice(const THeader& header, const TRow& row);
    // The forward postings of the items as the split-off voucher's items;
    // returns their count.
    virtual int SplitForwardPostings(const THeader& header, const TItems& items, int count, TItems& split);
    virtual void UpdateFilingRow(const THeader& header);
    // Storage boxes (with rakthely on): whether the partner code is a
    // box-managed warehouse, and the booking of a quantity change on a box,
    // which raises EBorvikaException when it is refused.
    virtual bool IsLocationWarehouse(const char* code);
    virtual void AddArticleToBox(int32_t box, const char* article, bool mustExist,
                                 const uint8_t (&date4)[4], double quantity);
    // Files the laboratory sample of a row into the process of its quality
    // method, with the row's first batch number.
    virtual void FileLabSample(const schema::LABFEJ_Record& sample, int32_t process, const QByteArray& charge);
    // Rate of a currency on the voucher's posting date by the default bank;
    // kind 'e' selling, 'v' buying, 'k' middle. Raises ETranException when
    // the bank has no rate of it.
    virtual double CurrencyRate(const QByteArray& currency, const THeader& header, char kind);
    // Mail export of a voucher that was saved and committed.
    virtual void ExportByMail(const THeader& header);

private:
    // Holds the records of HeldForSave.h from its start to its end, unless
    // an outer scope of the same saver (the save around a step) holds them
    // already; only the outermost scope writes them.
    class THeldScope {
    public:
        explicit THeldScope(TTetelSave& saver);
        ~THeldScope();
        THeldScope(const THeldScope&) = delete;
        THeldScope& operator=(const THeldScope&) = delete;
        // Writes the held balances when this scope holds them.
        void Write();

    private:
        TTetelSave& saver_;
        bool owner_;
    };
    // What the save holds; only inside a THeldScope.
    THeldForSave& Held() { return *held_; }
    void HoldAfresh();
    // The after-save hook (OnSave with false), with the balances the save
    // moved written before it.
    bool RunAfterSaveHook(THeader& header);

    // The voucher's rows, kept in hand for the effects of the save.
    bool WriteItemRows(double& total, const TItems& items, const THeader& header,
                       const THeader& oldHeader, int newItems, int count);
    bool SaveNewInTransaction(int32_t& pos, const THeader& copy, int newItems, bool storno,
                              int stornoKind, bool& stopped, const TItems& items, int count,
                              THeader& header);
    void SaveModifiedInTransaction(int32_t pos, const THeader& oldHeader, int newItems,
                                   bool storno, int stornoKind, bool& stopped,
                                   const TItems& items, int count, THeader& header);
    void StampHeader(THeader& header);
    void CheckItemCount(int count, const THeader& header);
    void InsertHeader(THeader& header);
    void DeleteStoredRows(const THeader& oldHeader);
    void DeleteGeneratedVouchers(const THeader& header);
    std::vector<THeader> ReferringGeneratedVouchers(const THeader& header);
    void ReverseStored(const THeader& stored, bool storno, int stornoKind);
    void PostGeneratedVoucher(const THeader& generated, int sign);
    void ApplyNew(const THeader& header, bool storno, int stornoKind, bool& stopped);
    bool PostStockOfRows(const THeader& header, int sign, bool storno, bool& stopped, THeldStock& stock);
    bool PostStockQuantity(const TRow& row, const char* article, const char* warehouse, float quantity,
                           int direction, bool& stopped, const THeader& header, THeldStock& stock);
    const TItemSideList* SideListOf(const TItemImage& item) const;
    bool WriteSideRows(TRow& row, const TItemSideList& side, const THeader& header);
    // The stored row of the line: the row in hand when this save wrote it.
    bool ReadRow(const THeader& header, int line, TRow& row);
    void DeleteSideRows(const uint8_t (&key)[kVoucherKeyLength]);
    bool WriteComponentRows(const TRow& row, const TItemSideList& side, const THeader& header);
    bool WriteBatchRows(const TRow& row, const std::vector<TBatchEntry>& batches, const THeader& header,
                        uint8_t component, const char* article, double factor);
    // The stock of the batch or serial number (the article's batch mode 1)
    // in the warehouse.
    double BatchStock(const char* article, const char* warehouse, const char* charge, uint8_t batchMode);
    double BoxQuantity(const TRow& row, const THeader& header);
    // stock::BoxDirection of the voucher, its partner looked up.
    int BoxDirectionOf(const THeader& header);
    bool PostItemBox(TRow& row, const TItemSideList& side, const THeader& header);
    void ReverseItemBox(const TRow& row, const THeader& header);
    void WriteCurrencyMirror(const TRow& row, const TItemImage& item, const THeader& header,
                             std::array<double, 10>& totals);
    void WriteCurrencyTotals(const THeader& header, const std::array<double, 10>& totals);
    void LinkAdvanceInvoice(const TRow& row, const THeader& header, bool link);
    bool IsAdvanceRow(int btip, const char* article, uint16_t kod) const;
    // The quantity reserved in the warehouse for other jobs than muszam.
    float ProtectedQuantity(const char* warehouse, const char* article, const char* muszam);
    void PostLabSample(const TRow& row, const THeader& header, const char* warehouse, float quantity,
                       int sign);
    bool PostComponents(const TRow& row, const THeader& header, uint8_t itemKind, float quantity, int p,
                        const char* consignmentWarehouse, bool& stopped, THeldStock& stock);
    // Brings the layers the cost voucher's rows point to up to date.
    void UpdateLayersOfCostVoucher(const THeader& costVoucher);
    int SplitOff(const THeader& header, const TItems& items, int count, TItems& split);
    // A split-off voucher that cannot have its voucher's number takes the
    // next number of its own series ("~" and seven digits).
    void NumberMovedSplitOff(THeader& splitOff);
    // Moves a split-off voucher off the type 0 key of header, which the
    // on-line cost voucher needs.
    void MoveSplitOffFrom(const THeader& costHeader);
    void SaveSplitOffVoucher(const THeader& header, const TItems& split, int count);
    // The companion voucher of an invoice and the advance items' VAT voucher.
    void SaveCompanions(const THeader& header);
    void WriteChangeLog(const THeader& header, int kind);
    // The reads of PartnerPrice that its memo keeps per article.
    TArticlePriceFacts ReadArticlePriceFacts(const THeader& header, const char (&code)[8]);
    void BindProcessFiles();
    // The next filing number (iktszam) of the voucher file.
    int32_t NextVoucherFilingNumber(int32_t position);

    TTopMan* man_ = nullptr;
    TTopFile* bizfej_ = nullptr;
    TTopFile* biztet_ = nullptr;
    TTopFile* bizdev_ = nullptr;
    TTopFile* ctorzs_ = nullptr;
    TTopFile* ugyfel_ = nullptr;
    TTopFile* mozgas_ = nullptr;
    TTopFile* akeszl_ = nullptr;
    TTopFile* szamla_ = nullptr;
    TTopFile* specar_ = nullptr;
    TTopFile* bizvar_ = nullptr;
    TTopFile* bizmin_ = nullptr;
    TTopFile* alttet_ = nullptr;
    TTopFile* altfej_ = nullptr;
    TTopFile* foglal_ = nullptr;
    TTopFile* labfej_ = nullptr;
    TTopFile* metodfej_ = nullptr;
    TTopFile* deviza_ = nullptr;
    TTopFile* engtip_ = nullptr;
    TTopFile* vevokx_ = nullptr;
    TTopFile* akciok_ = nullptr;
    TTopFile* profej_ = nullptr;  // the process files, when they exist
    TTopFile* protet_ = nullptr;
    TProcessRules processRules_;
    schema::FEJNLO_Record logRecord_{};
    TPartnerPriceMemo priceMemo_;
    TRowsInHand rowsInHand_;
    std::unique_ptr<THeldForSave> held_;
};

} // namespace vouchers
