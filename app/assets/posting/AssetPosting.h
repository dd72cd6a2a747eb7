// The posting of the unposted asset documents (BIZALL, blank voucher number)
// as type-0 "AE" vouchers: by date, one voucher a date of at most 50 items,
// each item on the movement code the asset gives the document's event; the
// whole run in one transaction. The examination lists the same documents
// with what would stop each one.
#pragma once

#include "app/assets/posting/AeVouchers.h"
#include "app/assets/rules/AssetRecords.h"
#include "base/records/RecordClaim.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class TTopMan;

namespace assets {

constexpr int kItemsPerAeVoucher = 50;

// One row of the examination's detail sheet.
struct TExaminedDocument {
    uint16_t code = 0;           // movement code, 0 when the asset is missing
    QString inventory, name, event;
    double amount = 0;
    bool postable = false;       // code and both accounts found and postable
    QString debit, credit;
    QString note;                // what stops the document, empty when nothing
};

// One row of the summary sheet.
struct TExaminedCode {
    uint16_t code = 0;
    QString debit, credit;
    double total = 0;
};

// texts are the lines of "ESZK04" (line n at n - 1).
std::vector<TExaminedDocument> ExamineUnposted(TTopMan& man, const QStringList& texts);
std::vector<TExaminedCode> SummariseByCode(TTopMan& man, const std::vector<TExaminedDocument>& documents);

class TAssetPosting {
public:
    // report shows a document that stays unposted, with its number.
    TAssetPosting(TTopMan& man, const vouchers::TVoucherSettings& settings, QStringList texts,
                  std::function<void(const QString& text, const QString& number)> report);

    // Posts every unposted document of the business year; progress gets the
    // count done and the count queued. Any failure rolls the whole run back
    // and raises. A document another workstation posted since the queue was
    // read is passed over and reported.
    void Run(const std::function<void(int done, int total)>& progress = {});

    int Vouchers() const { return vouchers_; }
    int Posted() const { return posted_; }
    TAeVoucherSaver& Saver() { return saver_; }

private:
    struct TQueued {
        PackedDate date;
        int32_t position;
        TAssetDocument listed;
    };
    std::vector<TQueued> Queue();
    // Stamps the claimed document with its voucher item.
    bool AddItem(TRecordClaim<TAssetDocument>& claim, const PackedDate& date);
    void SaveVoucher();
    void UpdateNetValue(const TAssetDocument& document);

    TTopMan& man_;
    TTopFile* bizall2_;
    TAeVoucherSaver saver_;
    QStringList texts_;
    std::function<void(const QString&, const QString&)> report_;
    vouchers::THeader header_{};
    std::unique_ptr<vouchers::TItems> items_;
    int count_ = 0;
    int vouchers_ = 0;
    int posted_ = 0;
};

} // namespace assets
