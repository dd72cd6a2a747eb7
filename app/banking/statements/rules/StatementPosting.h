// Posting a statement: consecutive rows of one voucher type, reference,
// partner and currency become the items of one voucher (at most 255),
// numbered from the statement; every voucher, the currency-transfer
// vouchers ("~" for the mode character) and the settled advance invoices are
// written through the voucher saver in one transaction. The fulfilment-date
// questions are asked before the transaction begins, so a "no" writes
// nothing and no question waits behind the write lock.
#pragma once

#include "app/banking/statements/rules/Statement.h"
#include "app/vouchers/VoucherImage.h"

#include <QString>

#include <functional>
#include <vector>

class TTopFile;
class TTopMan;

namespace vouchers {
class TTetelSave;
}

namespace banking {

struct TStatementHeader {
    TStatementMode mode;
    uint8_t idLength = 3;
    char letter = ' ';
    int number = 0;
    uint8_t date[3] = {};  // year, month, day
};

// The row continues the voucher begun by first, which holds itemCount items.
bool SameVoucherGroup(const TStatementRow& first, const TStatementRow& row, int itemCount);
// The header of the statement's voucher of the sequence, made from its first row.
vouchers::THeader StartVoucherHeader(const TStatementHeader& statement, const TStatementRow& row, int sequence,
                                     int userNumber);
void AddItemImage(const TStatementRow& row, vouchers::TItemImage& item);

// A currency transfer collected from a type-5 or type-6 row whose text names
// a stored voucher: "<voucher id> |<currency amount>| <currency>".
struct TTransferEntry {
    vouchers::THeader referenced{};
    QByteArray debit, credit;  // 8 each
    QByteArray currency;       // 3
    double amount = 0;
    double currencyAmount = 0;
    vouchers::THeader statementHeader{};
    int rowNumber = 0;  // from 1
};

// After a posting: the process item at the position (the last of its chain)
// takes the statement prefix into its voucher-reference field, so that it
// no longer counts as unposted. False when there is no such item.
bool MarkProcessItemPosted(TTopFile* protet, int32_t position, const TStatementHeader& statement);

class TStatementPoster {
public:
    // The saver is bound to the manager's tables; its numbering by prefix is
    // switched off in its own settings while posting.
    TStatementPoster(TTopMan& man, vouchers::TTetelSave& saver);
    ~TStatementPoster();

    // Posts the rows; false with the message to show (empty when the saver
    // showed its own). Nothing is written unless everything is.
    bool Post(const TStatementHeader& statement, const std::vector<TStatementRow>& rows, QString& error);

    // The vouchers written by the last Post.
    const std::vector<vouchers::THeader>& Saved() const { return saved_; }

private:
    bool AskFulfilmentDates(const TStatementHeader& statement, const std::vector<TStatementRow>& rows,
                            QString& error);
    void CollectTransfer(const TStatementRow& row, const vouchers::THeader& header, int rowNumber);
    bool SaveVoucher(vouchers::THeader& header, const vouchers::TItems& items, int count);
    void SaveTransferVouchers(const TStatementHeader& statement);
    void MoveInvoiceDates(const uint8_t (&date4)[4]);
    bool SettleAdvances(const vouchers::THeader& header);
    void SettleAdvanceInvoice(const vouchers::TItemImage& item, vouchers::THeader& voucher);

    TTopMan& man_;
    vouchers::TTetelSave& saver_;
    std::vector<TTransferEntry> transfers_;
    std::vector<vouchers::THeader> invoicesToMove_;  // keys of the invoices whose date the user let move
    std::vector<vouchers::THeader> saved_;
    const vouchers::TItems* itemsInSave_ = nullptr;
    int countInSave_ = 0;
};

} // namespace banking
