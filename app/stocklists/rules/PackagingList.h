// The returnable packaging list (GONGYLIS): the items booked with the
// packaging movement codes of the ticked kinds on other vouchers (type 0)
// and on outgoing and incoming delivery notes (12, 13) of a date range,
// and the three lists made of them: the issues and the receipts with their
// totals per partner and article and per partner, and the balances per
// article and partner.
#pragma once

#include "base/core/TPrfStdDates.h"

#include <QByteArray>
#include <QDate>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

class TTopMan;

namespace stocklists {

// The kinds as bits, each bound to its ERT movement code.
enum TPackagingKind : int {
    pkOpening = 1,    // "gongynyit"
    pkSale = 2,       // "gongyelad"
    pkPurchase = 4,   // "gongyvesz"
    pkHandOver = 8,   // "gongy12"
    pkTakeBack = 16,  // "gongy13"
};
constexpr int kAllPackagingKinds = 31;

// The movement codes of the ticked kinds (a kind without a code adds none).
std::vector<uint16_t> PackagingCodes(int kinds);

struct TPackagingParams {
    QString Article;    // an article, or a group (type 9) for its articles; empty: all
    QString Partner;    // a partner, or a group head for its members; empty: all
    QString JobNumber;  // empty: all
    QDate From, To;
    int Kinds = kAllPackagingKinds;
    std::function<bool()> Stopped;
};

struct TPackagingRow {
    uint8_t Type = 0;
    QString Number;
    Date3 Date;
    QString Article, ArticleName;
    QString Partner, PartnerName;
    double Quantity = 0;  // an outgoing delivery note's negated
    double Value = 0;
};

// The rows of the taken items. An article of a taken item that has no
// record raises the manager's "Nem található cikk", a partner named by a
// header that has none "Nem található ügyfél".
std::vector<TPackagingRow> CollectPackagingRows(TTopMan& man, const TPackagingParams& params);

enum class TPackagingLineKind { Detail, GroupTotal, PartnerTotal, Balance, ArticleTotal };

struct TPackagingLine {
    TPackagingLineKind Kind = TPackagingLineKind::Detail;
    TPackagingRow Row;  // a total's codes and names with its sums
};

// Lists 1 and 2: the rows of negative (issues) or positive (receipts)
// quantity by partner, article, voucher, each (partner, article) closed by
// its total and each partner by its own. Issues come with their quantity
// and value made positive.
std::vector<TPackagingLine> PackagingMovementLines(std::vector<TPackagingRow> rows, bool issues);
// List 3: every row, by article and partner: a balance per (article,
// partner) and a total per article.
std::vector<TPackagingLine> PackagingBalanceLines(std::vector<TPackagingRow> rows);

} // namespace stocklists
