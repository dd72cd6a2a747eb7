// The allocation of book stock over boxes: checks, link numbering and the
// search with undo.
#include "app/stock/stocktaking/rules/BoxAllocation.h"

#include "app/stock/LocationSupport.h"
#include "base/core/TPrfStdNumbers.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <span>

namespace stock {

namespace {

QString Text(const QByteArray& code)
{
    return QString::fromLatin1(code).trimmed();
}

} // namespace

// boxCodeOf may be empty, in which case messages use the code stored in the box row; physicalOf is
// needed, as BuildLinks calls it without a test.
TBoxAllocation::TBoxAllocation(int decimals, TPhysicalOf physicalOf, TBoxCodeOf boxCodeOf, TStopAsked stopAsked)
    : decimals_(decimals), physicalOf_(std::move(physicalOf)), boxCodeOf_(std::move(boxCodeOf)),
      stopAsked_(std::move(stopAsked))
{
}

// Sums of doubles carry small errors, so quantities are compared after rounding: at 2 decimals
// 0.30000000000000004 and 0.3 count as equal.
double TBoxAllocation::Round(double value) const
{
    return TPrfStdNumbers::RoundTo(value, decimals_);
}

// Shows one decimal more than the rounding keeps, so 1.5 at 2 decimals reads 1.500.
QString TBoxAllocation::QuantityText(double quantity) const
{
    return QString::number(quantity, 'f', decimals_ + 1);
}

// Called after a whole stage, so the user gets every problem that stage found in one message.
void TBoxAllocation::ThrowIfMessages()
{
    if (!messages_.isEmpty())
        throw EBorvikaException(messages_.join(QLatin1Char('\n')));
}

// Loads both sides, links and numbers them, then searches article by article. Each stage relies on
// the one before having raised no message. All state is reset first, so the object can be run
// again.
void TBoxAllocation::Run(const std::vector<TBookStock>& book, const std::map<TBoxStockKey, TBoxStockRow>& boxStock)
{
    logical_.clear();
    physical_.clear();
    links_.clear();
    rows_.clear();
    messages_.clear();
    counter_ = 0;
    // A working copy: the search counts taken amounts in it and leaves the caller's map as it was.
    boxes_ = boxStock;
    for (auto& [key, row] : boxes_)
        row.taken = 0;
    LoadBook(book);
    ThrowIfMessages();
    LoadBoxes();
    ThrowIfMessages();
    BuildLinks();
    NumberLinks();
    ThrowIfMessages();
    // Sides and links are keyed by article, so each article can be solved alone. Stock present on
    // one side only has no link and is not searched; the comparison of sums in NumberLinks reports
    // it.
    std::set<QByteArray> articles;
    for (const TLink& link : links_)
        articles.insert(link.article);
    for (const QByteArray& article : articles) {
        if (Stop())
            return;
        if (OnArticle)
            OnArticle(article);
        // ProcessArticle also returns false on a cancel; the second test keeps that from being
        // reported as a failure.
        if (!ProcessArticle(article) && !Stop())
            throw EBorvikaException(
                FillText(QStringLiteral("rsLeltarFeldolgozas=Hiba a feldolgozásban: %s"), {Text(article)}));
    }
}

void TBoxAllocation::LoadBook(const std::vector<TBookStock>& book)
{
    for (const TBookStock& row : book) {
        if (Stop())
            return;
        // Rows that round to zero are dropped: at 2 decimals 0.004 creates no side, while 0.006
        // does.
        const double quantity = Round(row.quantity);
        if (quantity > 0) {
            TSide& side = logical_[{row.article, row.warehouse}];
            side.article = row.article;
            side.warehouse = row.warehouse;
            side.remaining = Round(side.remaining + row.quantity);
        } else if (quantity < 0) {
            messages_ << FillText(QStringLiteral("rsNegativKeszlet=Negatív Készlet! Raktár: %s; Cikk: %s; Mennyiség: %s"),
                                  {Text(row.warehouse), Text(row.article), QuantityText(row.quantity)});
        }
    }
}

void TBoxAllocation::LoadBoxes()
{
    for (const auto& [key, row] : boxes_) {
        if (Stop())
            return;
        if (Round(row.quantity) == 0)
            continue;
        const auto& [article, warehouse, box] = key;
        // A negative box is still added to the side below, but its message makes Run throw before
        // that sum is used.
        if (row.quantity < 0)
            messages_ << FillText(
                QStringLiteral("rsNegativLokKeszlet=Negatív lokációs készlet: Cikk: %s; Lokáció: %s; Mennyiség: %s"),
                {Text(article), boxCodeOf_ ? boxCodeOf_(box) : Text(row.boxCode), QuantityText(row.quantity)});
        TSide& side = physical_[{article, warehouse}];
        side.article = article;
        side.warehouse = warehouse;
        side.remaining += row.quantity;
    }
}

// A link joins a logical and a physical warehouse that both hold the article. If a logical
// warehouse maps to two physical ones and the article lies in only one of them, one link results.
// The count kept on each side later tells how few choices it has.
void TBoxAllocation::BuildLinks()
{
    // Per warehouse, then article: the physical list is fetched once per warehouse.
    std::vector<TSide*> byWarehouse;
    for (auto& [key, side] : logical_)
        byWarehouse.push_back(&side);
    std::stable_sort(byWarehouse.begin(), byWarehouse.end(), [](const TSide* a, const TSide* b) {
        return std::tie(a->warehouse, a->article) < std::tie(b->warehouse, b->article);
    });
    QByteArray listFor;
    QStringList physicalList;
    for (TSide* side : byWarehouse) {
        if (Stop())
            return;
        // The null test makes the first pass fetch a list even for an empty warehouse code, which
        // would equal the unset listFor.
        if (listFor != side->warehouse || listFor.isNull()) {
            listFor = side->warehouse;
            physicalList = physicalOf_(side->warehouse);
        }
        for (const QString& code : physicalList) {
            const QByteArray physical = Padded(code.toLatin1(), 6);
            const auto found = physical_.find({side->article, physical});
            if (found == physical_.end())
                continue;
            ++side->links;
            ++found->second.links;
            // The two zeros mean not yet numbered and still open.
            links_.push_back({side->article, side->warehouse, physical, 0, 0});
        }
    }
    // ArticleLinks searches by halving and needs this order. Nothing is added or moved afterwards,
    // so pointers to links stay valid during the search.
    std::sort(links_.begin(), links_.end(), [](const TLink& a, const TLink& b) {
        return std::tie(a.article, a.logical, a.physical) < std::tie(b.article, b.logical, b.physical);
    });
}

// The numbers fix the order in which the search tries links, with the sides that have the fewest
// choices first, so that dead ends show early. It also checks that both sides of an article hold
// the same total.
void TBoxAllocation::NumberLinks()
{
    // Article, fewest links first, then quantity (logical ascending, physical
    // descending) compared at the quantity decimals.
    auto ordered = [this](std::map<TSideKey, TSide>& table, bool ascending) {
        std::vector<TSide*> sides;
        for (auto& [key, side] : table)
            sides.push_back(&side);
        std::stable_sort(sides.begin(), sides.end(), [this, ascending](const TSide* a, const TSide* b) {
            if (a->article != b->article)
                return a->article < b->article;
            if (a->links != b->links)
                return a->links < b->links;
            const double qa = Round(a->remaining), qb = Round(b->remaining);
            return ascending ? qa < qb : qa > qb;
        });
        return sides;
    };
    const std::vector<TSide*> logical = ordered(logical_, true);
    const std::vector<TSide*> physical = ordered(physical_, false);
    size_t l = 0, p = 0;
    // Merges the two lists by article, taking the smaller code first, so an article found on one
    // side only is checked too.
    while ((l < logical.size() || p < physical.size()) && !Stop()) {
        QByteArray article;
        if (p >= physical.size() || (l < logical.size() && logical[l]->article <= physical[p]->article))
            article = logical[l]->article;
        else
            article = physical[p]->article;
        double logicalSum = 0, physicalSum = 0;
        auto onArticle = [&article](const std::vector<TSide*>& sides, size_t at) {
            return at < sides.size() && sides[at]->article == article;
        };
        // The side with fewer links has its links numbered next, a tie going to the logical one.
        // Take links A-X, B-X and B-Y, with A and B logical: A has one link and ties with Y, so
        // A-X gets 1; Y has fewer than B, so B-Y gets 2; B-X is left and gets 3.
        while (onArticle(logical, l) && onArticle(physical, p)) {
            if (logical[l]->links <= physical[p]->links) {
                NumberOpenLinks(article, logical[l]->warehouse, true);
                logicalSum += logical[l++]->remaining;
            } else {
                NumberOpenLinks(article, physical[p]->warehouse, false);
                physicalSum += physical[p++]->remaining;
            }
        }
        // Each link touches both sides, so once one side is used up all links of the article have
        // numbers. The rest only adds to the sums.
        while (onArticle(logical, l))
            logicalSum += logical[l++]->remaining;
        while (onArticle(physical, p))
            physicalSum += physical[p++]->remaining;
        if (Round(logicalSum) != Round(physicalSum))
            messages_ << FillText(
                QStringLiteral("rsKeszletElteres=Eltérés a készletben! Cikk: %s; Logikai raktár: %s; Fizikai raktár: %s"),
                {Text(article), QuantityText(logicalSum), QuantityText(physicalSum)});
    }
}

std::span<TBoxAllocation::TLink> TBoxAllocation::ArticleLinks(const QByteArray& article)
{
    // The links are in article order: the article's are found by halving.
    const auto [first, last] = std::equal_range(links_.begin(), links_.end(), article, TLinkArticleLess{});
    return {first, last};
}

std::span<const TBoxAllocation::TLink> TBoxAllocation::ArticleLinks(const QByteArray& article) const
{
    const auto [first, last] = std::equal_range(links_.begin(), links_.end(), article, TLinkArticleLess{});
    return {first, last};
}

// Links that already got a number from their other side keep it. The counter runs on over all
// articles; only the order within an article matters.
void TBoxAllocation::NumberOpenLinks(const QByteArray& article, const QByteArray& warehouse, bool logicalSide)
{
    std::vector<TLink*> matching;
    for (TLink& link : ArticleLinks(article))
        if ((logicalSide ? link.logical : link.physical) == warehouse && link.number == 0)
            matching.push_back(&link);
    if (!logicalSide)
        std::sort(matching.begin(), matching.end(),
                  [](const TLink* a, const TLink* b) { return a->logical < b->logical; });
    for (TLink* link : matching)
        link->number = ++counter_;
}

// Numbers start at 1, so an afterNumber of 0 gives the first open link. A higher one gives the
// next alternative after a link that failed.
TBoxAllocation::TLink* TBoxAllocation::NextOpenLink(const QByteArray& article, int afterNumber)
{
    TLink* next = nullptr;
    for (TLink& link : ArticleLinks(article))
        if (link.closedBy == 0 && link.number > afterNumber &&
            (!next || link.number < next->number))
            next = &link;
    return next;
}

// Searches depth first with undo. A step that holds adds a frame starting at 0; one that fails is
// undone and the same frame tries its next link. If link 1 holds and then link 2 fails with no
// other open, the frames go from {1, 2} back to {1}, step 1 is undone and link 2 is tried in its
// place.
bool TBoxAllocation::ProcessArticle(const QByteArray& article)
{
    // Each frame is one level of the search: the number of the link it tried last.
    std::vector<int> frames{0};
    while (!frames.empty()) {
        // A cancel leaves the rows made so far in place.
        if (Stop())
            return false;
        TLink* next = NextOpenLink(article, frames.back());
        if (!next) {
            if (frames.back() == 0)
                return true;  // nothing left open: every level above succeeded
            frames.pop_back();
            if (frames.empty())
                return false;
            UndoLastStep();  // the level above tries its next link
            continue;
        }
        frames.back() = next->number;
        if (AddStep(*next))
            frames.push_back(0);
        else
            UndoLastStep();
    }
    return false;
}

// Moves as much as both sides allow over one link and spreads it over the boxes in key order. With
// 8 left on the logical side and 5 on the physical, the amount is 5; boxes with 3 and 4 free give
// 3 and 2. False means the step leads to a dead end, and the caller must undo it.
bool TBoxAllocation::AddStep(TLink& link)
{
    const int step = rows_.empty() ? 1 : rows_.back().step + 1;
    TSide& logical = logical_.at({link.article, link.logical});
    TSide& physical = physical_.at({link.article, link.physical});
    const double amount = std::min(logical.remaining, physical.remaining);
    double left = amount;
    bool anyPart = false;
    // The lowest possible box number makes the search start at the first box of this article and
    // warehouse.
    for (auto it = boxes_.lower_bound({link.article, link.physical, INT32_MIN});
         it != boxes_.end() && std::get<0>(it->first) == link.article && std::get<1>(it->first) == link.physical &&
         Round(left) != 0;
         ++it) {
        TBoxStockRow& box = it->second;
        const double free = box.quantity - box.taken;
        if (free <= 0)
            continue;
        const double part = left >= free ? free : left;
        box.taken += part;
        left -= part;
        rows_.push_back({step, link.article, link.logical, link.physical, std::get<2>(it->first), part});
        anyPart = true;
    }
    // The physical side's remainder was summed from these same boxes, so a rest here means the two
    // no longer agree.
    if (Round(left) != 0)
        throw EBorvikaException(QStringLiteral("prg hiba: GetLocations"));
    // A step needs at least one row, because UndoLastStep finds the step to take back in the last
    // row.
    if (!anyPart)
        throw EBorvikaException(QStringLiteral("prg hiba: AddLeltarEvent"));
    // Rounding here lets the tests for exactly zero below work.
    logical.remaining = Round(logical.remaining - amount);
    physical.remaining = Round(physical.remaining - amount);
    const QByteArray article = link.article, logicalCode = link.logical, physicalCode = link.physical;
    // The link itself is closed first, as it has given all it can. A side that has reached zero
    // then closes its other links too.
    bool ok = CloseLinks(article, &logicalCode, &physicalCode, step);
    if (ok && logical.remaining == 0)
        ok = CloseLinks(article, &logicalCode, nullptr, step);
    if (ok && physical.remaining == 0)
        ok = CloseLinks(article, nullptr, &physicalCode, step);
    return ok;
}

// A null warehouse matches any. Links closed earlier keep their step number, so undoing this step
// reopens only what it closed.
bool TBoxAllocation::CloseLinks(const QByteArray& article, const QByteArray* logical, const QByteArray* physical,
                                int step)
{
    // Closing a link notes the warehouse on its other side, which must still balance.
    std::vector<QByteArray> noted;
    for (TLink& link : ArticleLinks(article)) {
        if ((logical && link.logical != *logical) ||
            (physical && link.physical != *physical))
            continue;
        if (link.closedBy != 0)
            continue;
        link.closedBy = step;
        noted.push_back(physical ? link.logical : link.physical);
    }
    // The checks wait until all matching links are closed, since CanBalance counts the open ones.
    for (const QByteArray& warehouse : noted)
        if (!CanBalance(article, warehouse, physical != nullptr))
            return false;
    return true;
}

// Tests whether the open partners still hold enough to empty this side. With 7 remaining and
// partners of 4 and 2 a rest of 1 shows it cannot work; with 4 and 3 it can. Partners may be
// shared with other sides, so a true result is no proof and the search must go on.
bool TBoxAllocation::CanBalance(const QByteArray& article, const QByteArray& warehouse, bool logicalSide) const
{
    const auto& own = logicalSide ? logical_ : physical_;
    const auto& other = logicalSide ? physical_ : logical_;
    double rest = own.at({article, warehouse}).remaining;
    for (const TLink& link : ArticleLinks(article)) {
        if (link.closedBy != 0 || (logicalSide ? link.logical : link.physical) != warehouse)
            continue;
        rest -= other.at({article, logicalSide ? link.physical : link.logical}).remaining;
    }
    return Round(rest) <= 0;
}

void TBoxAllocation::UndoLastStep()
{
    if (rows_.empty())
        return;
    // Step and article are read from the last row, so the links are reopened before rows are
    // removed.
    const int step = rows_.back().step;
    for (TLink& link : ArticleLinks(rows_.back().article))
        if (link.closedBy == step)
            link.closedBy = 0;
    // One step may have filled several boxes; all its rows go, each giving its quantity back to
    // the box and to both sides.
    while (!rows_.empty() && rows_.back().step == step) {
        const TAllocationRow& row = rows_.back();
        boxes_.at({row.article, row.physical, row.box}).taken -= row.quantity;
        physical_.at({row.article, row.physical}).remaining += row.quantity;
        logical_.at({row.article, row.logical}).remaining += row.quantity;
        rows_.pop_back();
    }
}

} // namespace stock
