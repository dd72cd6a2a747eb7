// Re-posting of account balances: the rules of "[Továbbkönyvelés]" of the
// company's PARAM file ("E384=(0)884/384[igen]|comment") each sum the
// turnover or balance of a source account (blanks of the key take any
// character) up to a cut-off date, less what earlier re-postings moved under
// the rule (qualification 255), and the differences are posted in one
// voucher of the "WW" series from each rule's debit to its credit account.
#pragma once

#include "app/vouchers/VoucherSettings.h"
#include "base/core/TPrfStdDates.h"
#include "base/records/RecordClaim.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>

class TTopMan;

namespace dayclose {

struct TRepostRule {
    QByteArray key;      // 9: the kind ('T' debit, 'K' credit turnover, 'E' balance) and the account pattern
    bool ticked = false; // the tick word was "igen"
    uint16_t kod = 0;    // movement code; 0 = any
    QByteArray debit;    // 8
    QByteArray credit;   // 8
};

struct TRepostResult {
    QByteArray key;
    double balance = 0; // B: what the rule's source account holds to the cut-off
    double posted = 0;  // P: what earlier re-postings of the rule moved
    double Difference() const { return balance - posted; }
};

constexpr uint8_t kRepostQualification = 255;
constexpr int kMaxRepostLines = 255;

// The rules of the section's lines, in their order.
QList<TRepostRule> ParseRepostRules(const QList<QByteArray>& sectionLines);
// The rules of the PARAM file; none without the file or the section.
QList<TRepostRule> LoadRepostRules(const QString& paramFile);

// B and P of one rule. A rule whose accounts hold a quote is refused with
// EBorvikaException (its text would change the filter).
TRepostResult RepostAmounts(TTopMan& man, const TRepostRule& rule, const PackedDate& cutOff);

struct TRepostingRun {
    int lines = 0;           // posted; 0: no voucher, no number used
    TPassedOver passedOver;  // rule keys re-posted elsewhere since their P was read
};

// The differences as one new voucher dated postingDate; results whose rule
// is gone and zero differences are skipped. Inside the save's transaction
// each rule's P is read again: a rule whose P moved since the results were
// read (another workstation re-posted it) is passed over and named. More
// than kMaxRepostLines lines are refused with EBorvikaException and nothing
// is saved; a refused save raises with the saver's text.
TRepostingRun PostReposting(TTopMan& man, const vouchers::TVoucherSettings& settings, const QList<TRepostRule>& rules,
                            const QList<TRepostResult>& results, const PackedDate& postingDate);

} // namespace dayclose
