// The account card of one general-ledger account (list FKV6): the opening
// balance at the from-date, then every listed item of the period, the two
// sides merged by posting date (a day's credit items first), with the
// running balance, daily rows and a block per month. The parameters are a
// copy taken from the window when the run starts.
#pragma once

#include "app/frames/listings/TListingForm.h"
#include "base/core/TPrfStdDates.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>

namespace ledger {

// The switches of the card, by their index in the window.
enum TCardSwitch { DailyRows = 0, ItemRows, ArticleColumn, PartnerColumn, JobColumn, CurrencyAmounts };

struct TCardParams {
    QByteArray account;        // 8 bytes
    QByteArray counterAccount; // 8 bytes, blank: any
    QByteArray article;        // 8 bytes, blank: any
    QByteArray partner;        // 6 bytes, blank: any
    QString jobMask;           // empty: any
    PackedDate yearStart;
    PackedDate from;
    PackedDate to;
    std::array<bool, 6> switches{};
    bool costPostingApart = true; // the system parameter konyvelmod
    bool movementNames = false;   // listamegj
    std::function<bool(int)> includeType;
    // The list text slots (slot 5 as the file holds it).
    QStringList texts;
};

class TCardRun;

class TAccountCard : public listings::TListingWork {
public:
    explicit TAccountCard(TCardParams params) : params_(std::move(params)) {}
    void Execute(listings::TListingRun& run) override;

private:
    TCardParams params_;
};

// Cards of several accounts in one sheet writer, each card as TAccountCard
// writes it (the counter-account, article, partner and job filters blank).
class TCards {
public:
    TCards(const TCardParams& params, listings::TListingRun& run);
    ~TCards();
    // Reads the account's sides up to the from-date; false when the period
    // lists no item of it.
    bool Open(QByteArrayView account);
    void UseSheet(TF1Pri& pri);
    QString Widths() const;
    // The head of the open card: its account and the period; the sheet is
    // named after the account.
    void WriteHead();
    // The opening row, the items, day rows and month blocks; false when the
    // run was stopped.
    bool WriteItems();

private:
    TCardParams params_;
    std::unique_ptr<TCardRun> run_;
};

} // namespace ledger
