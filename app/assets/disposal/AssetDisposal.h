// The disposal of an asset or of part of its quantity, by sale, scrapping or
// other removal: the depreciation due up to the day before, the two
// documents (gross and accumulated depreciation) with their tax documents,
// the reduced asset and a two-item "AE" voucher, all in one transaction; and
// the change of a disposal, which moves the asset and the tax documents by
// the differences.
#pragma once

#include "app/assets/posting/AeVouchers.h"
#include "app/assets/rules/AssetRecords.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <map>

class TTopMan;

namespace assets {

enum class TDisposalAction { Sale, Scrap, Other };

struct TDisposalEvents {
    uint8_t gross = 0, depreciation = 0;
};
TDisposalEvents EventsOf(TDisposalAction action);

// The debit and credit account of one line of the window (8 characters each).
struct TAccountPair {
    QByteArray debit = QByteArray(8, ' '), credit = QByteArray(8, ' ');
};

// What the window holds of one disposal.
struct TDisposalEntry {
    QByteArray inventory;          // 16
    PackedDate date;
    int quantity = 0;
    QByteArray salesVoucher;       // 8, blank when none
    TAccountPair grossAccounts, depreciationAccounts, normalAccounts;
    double gross = 0;              // removed gross value
    double depreciation = 0;       // removed accumulated depreciation
    double timeProportional = 0;   // due up to the day before
};

// The values of the quantity: the depreciation due up to the day before the
// date (the engine with posting off), the removed gross value and
// accumulated depreciation.
void ComputeValues(TTopMan& man, schema::ESZKOZ_Record& asset, TDisposalEntry& entry);
// The movement codes' accounts of the three lines; the codes missing from
// MOZGAS are listed in missing and leave their lines blank.
void DefaultAccounts(TTopMan& man, const schema::ESZKOZ_Record& asset, TDisposalAction action,
                     TDisposalEntry& entry, QList<uint16_t>& missing);
// The net sale value of the asset's article on the sales invoice (type 1
// or 7); 0 for any other voucher.
double NetSaleValue(TTopMan& man, const QByteArray& voucher, const char* article);

bool ReadAsset(TTopMan& man, const QByteArray& inventory, schema::ESZKOZ_Record& asset);

// The disposal documents of the action (its gross code) by number.
std::map<int32_t, TAssetDocument> DisposalDocuments(TTopMan& man, TDisposalAction action);

class TAssetDisposal {
public:
    // texts are the lines of "ESZK08" (line n at n - 1): 8 and 9 the item texts.
    TAssetDisposal(TTopMan& man, const vouchers::TVoucherSettings& settings, QStringList texts);

    // Writes a new disposal; raises Exception with the text to show when it
    // is refused, having written nothing. Answers the gross document.
    TAssetDocument SaveNew(TDisposalAction action, const TDisposalEntry& entry);
    // Writes a change of the disposal whose gross document was `started`
    // when the change began. A change whose ledger voucher is gone is
    // refused (ETranException), having written nothing.
    void SaveChange(const TAssetDocument& started, const TDisposalEntry& entry);

    TAeVoucherSaver& Saver() { return saver_; }

private:
    void FillItems(const TDisposalEntry& entry, const schema::ESZKOZ_Record& asset, vouchers::TItems& items);
    QByteArray CheckedPartner();
    void Update(TTopFile* file, void* record, uint8_t key);

    TTopMan& man_;
    TTopFile* bizallRead_;
    TAeVoucherSaver saver_;
    QStringList texts_;
};

} // namespace assets
