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
//
// One instance per owner, used on one thread.
#pragma once

#include "app/vouchers/VoucherImage.h"
#include "app/vouchers/VoucherSettings.h"
#include "schema/records/FEJNLO.h"

#include <QString>

#include <functional>

class TTopFile;
class TTopMan;

namespace vouchers {

class TTetelSave {
public:
    explicit TTetelSave(const TVoucherSettings& settings = TVoucherSettings::Current());
    virtual ~TTetelSave();
    TTetelSave(const TTetelSave&) = delete;
    TTetelSave& operator=(const TTetelSave&) = delete;

    // Keeps the manager and takes the voucher's files from it.
    void BindTables(TTopMan* man);

    // Saves a new voucher. copy receives the header as passed in; newItems
    // other than 1 first removes the rows stored under the key of copy;
    // storno takes each item's movement code from the referenced voucher;
    // stornoKind is the reversed type for the partner balance; stopped is
    // set when the minus-stock stop refused an item. header is updated in
    // place (number, value, dates, creation data) and pos receives its
    // position.
    bool SaveNew(int32_t& pos, THeader& copy, int newItems, bool ownTransaction, bool storno,
                 int stornoKind, bool& stopped, const TItems& items, int count, THeader& header);
    // Saves a changed voucher: pos and oldHeader are the stored header's
    // position and image taken when editing began.
    bool SaveModified(int32_t& pos, const THeader& oldHeader, int newItems, bool ownTransaction,
                      bool storno, int stornoKind, bool& stopped, const TItems& items, int count,
                      THeader& header);

    // Steps the save is made of; voiding and revalidation use them too. Each
    // raises ETranException (the save's abort) or returns false on failure.
    bool WriteItemRows(double& total, const TItems& items, const THeader& header,
                       const THeader& oldHeader, int newItems, int count);
    // Raises ETranException when a posting account cannot be updated.
    void PostAccountBalances(const THeader& header, int sign);
    bool PostPartnerBalance(const THeader& header, int sign, int stornoKind);
    bool ApplyStockEffect(const THeader& header, int sign, bool storno, bool& stopped);
    // Reverses the effects of the stored voucher and removes it with its rows.
    void RemoveGeneratedVoucher(const THeader& stored);

    // Refuses a type 0 voucher numbered "AE..." unless its etip is 248.
    bool CheckVoucherNumberAllowed(const THeader& header);
    void ReportItemError(const QString& text, const QString& detail, const THeader& header);
    QString FormatSaveError(const QString& text, const QString& detail, const THeader& header);

    // True for the types whose partner keeps an on-line monthly turnover.
    static bool KeepsPartnerTurnover(int btip) { return (btip >= 1 && btip <= 4) || btip == 9; }
    // The partner record of the code has bit 7 of its kind byte set.
    bool PartnerKeepsTurnover(const char* partnerCode);

    // Called after every stock increase; false fails the save.
    virtual bool AcceptAll(const TRow& row);
    virtual double GetValuationPrice(TTopFile* priceFile, const char* article);

    TVoucherSettings Settings;
    // Before (true) and after (false) the writing; false aborts the save.
    std::function<bool(THeader& header, bool before)> OnSave;
    // After a new voucher's save, when it committed or failed by an abort.
    std::function<void(const THeader& header, bool saved)> OnAfterSave;
    // Receives item errors instead of the message box.
    std::function<void(const QString& text, const QString& detail)> OnMessage;
    // Each row just before its insert; may change it.
    std::function<void(TRow& row)> OnItemWrite;
    bool PerItemDate = false;
    bool ShowMessages = true;
    QString LastMessage;
    bool CompanionNeeded = false;
    bool AdvanceItems = false;

protected:
    // Seams of the effects built elsewhere; each does nothing here.
    virtual bool PostOnlineCosts(THeader& header, bool insert);
    virtual int32_t NumberAndFile(const THeader& header, int32_t position);
    virtual bool SaveCompanionVoucher(const THeader& header);
    virtual double PartnerPrice(const THeader& header, const TRow& row);
    // Mail export of a voucher that was saved and committed.
    virtual void ExportByMail(const THeader& header);

private:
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
    void ReverseStored(const THeader& stored, bool storno, int stornoKind);
    void ApplyNew(const THeader& header, bool storno, int stornoKind, bool& stopped);
    bool PostStockQuantity(const TRow& row, const char* warehouse, float quantity, int direction,
                           bool& stopped, const THeader& header);
    void ApplyPosting(TTopFile* file, const char* account, double delta);
    void WriteChangeLog(const THeader& header, int kind);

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
    schema::FEJNLO_Record logRecord_{};

};

} // namespace vouchers
