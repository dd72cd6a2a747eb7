// The cost links (BIZKAP kind 1) the cost spreading window makes: a cost
// item of an other-cost invoice tied to the goods lines its cost is spread
// over, with the spreading code the cost engine applies. The amounts are
// never written here; only the links and the cost status of the items
// (BIZTET offset 133: 0 never linked, 1 released, 2 linked).
#pragma once

#include "app/vouchers/VoucherImage.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class TImemFile;
class TTopMan;

namespace costlinks {

using vouchers::THeader;
using vouchers::TRow;
using TItemKey = std::array<uint8_t, vouchers::kRowKeyLength>;

constexpr uint8_t kCostLink = 1;
constexpr uint8_t kReleased = 1;
constexpr uint8_t kLinked = 2;
// The window's cost-article list holds this many entries at most.
constexpr int kCostArticleCapacity = 100;

// A line of the cost item list or of the goods line list.
struct TItemLine {
    TItemKey key{};
    QByteArray article;  // 8 bytes
    QString name;        // trimmed
    double amount = 0;
    bool linked = false;  // cost status 2
};

TItemKey KeyOf(const THeader& header, uint8_t line);
TItemKey KeyOf(const TRow& row);
bool IsCostArticle(TImemFile& costArticles, const char (&article)[8]);

// The lines 1..number of lines of the voucher that exist and whose article
// is a cost article found in the article master.
std::vector<TItemLine> CostItemsOf(TTopMan& man, TImemFile& costArticles, const THeader& header);
// The voucher is the source of a cost link.
bool IsCostSource(TTopMan& man, const THeader& header);
// The voucher is the target of a link of any kind.
bool IsLinkTarget(TTopMan& man, const THeader& header);

// The links of one cost item as the window shows them again.
struct TCostItemLinks {
    bool any = false;
    QByteArray code;  // the first link's spreading code, 3 bytes
    // Goods lines that exist, of an article of type 5 or 6.
    std::vector<TItemLine> goods;
};
TCostItemLinks LinksOfCostItem(TTopMan& man, const TItemKey& costItem);

// The receipt account of an article's container (blank: every account).
using TContainerAccount = std::function<QByteArray(uint8_t container)>;
// The goods lines of a material voucher that may bear a cost: lines that
// exist, whose article is in the master and is no cost article, and whose
// debit account begins with the container's receipt account when it has one.
std::vector<TItemLine> GoodsLinesOf(TTopMan& man, TImemFile& costArticles, const THeader& header,
                                    const TContainerAccount& containerAccount);

// Replaces the links of the cost item by one link per ticked goods line
// with the spreading code, in one transaction: the released lines get
// status 1, the ticked ones and the cost item 2. A record error raises and
// nothing of the run stays; false when no transaction could begin (the
// record-file layer has said why) or the commit failed.
bool ProcessCostLinks(TTopMan& man, const TItemKey& costItem, const QByteArray& code,
                      const std::vector<TItemKey>& ticked);
// Deletes the links of the cost item in one transaction; the cost item and
// the released goods lines get status 1. Failures as ProcessCostLinks.
bool ReleaseCostLinks(TTopMan& man, const TItemKey& costItem);

// A cost spread over one goods line, as the dialog lists it.
struct TSpreadCost {
    QString voucher;  // type "-" number "-" date
    QString article;  // code "-" name, at most 50 characters
    QString amount;   // 2 decimals, fixed
};
std::vector<TSpreadCost> CostsOnGoodsLine(TTopMan& man, const TItemKey& goodsLine);
// The cost voucher's key from the dialog's first column; false when the
// text does not read as type, number and date.
bool CostVoucherOf(const QString& text, uint8_t (&key)[vouchers::kVoucherKeyLength]);

// The entries of the spreading box: by value, by quantity, the general
// units (SYSTEM "mennyi") and the user fields of type r or s (SYSTEM
// "cikkfield").
QStringList SpreadingEntries(TTopMan& man);
// The stored code of a box entry: blanks for the first, "XXX" for the
// second, else the first three characters of its text.
QByteArray SpreadCodeOf(int index, const QString& text);
// The entry of a stored code; the first entry when none holds it.
int SpreadIndexOf(const QByteArray& code, const QStringList& entries);

} // namespace costlinks
