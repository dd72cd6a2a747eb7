// How the book stock of location-managed warehouses is spread over the boxes
// of the physical warehouses that serve them, before a full stock-taking
// records book quantities as counted ones. Pure matching in memory: the
// caller reads the records and hands over the book rows and the box stock.
// A depth-first search with undo over the links (logical, physical
// warehouse) of each article, the warehouses with the fewest links first.
#pragma once

#include "app/stock/TLocation.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <vector>

namespace stock {

// A location warehouse's book quantity of an article (8 and 6 bytes).
struct TBookStock {
    QByteArray article;
    QByteArray warehouse;
    double quantity = 0;
};

// One allocation row: a box takes part of a logical warehouse's quantity.
struct TAllocationRow {
    int32_t step = 0;
    QByteArray article;
    QByteArray logical;
    QByteArray physical;
    int32_t box = 0;
    double quantity = 0;
};

class TBoxAllocation {
public:
    using TPhysicalOf = std::function<QStringList(const QByteArray& logical)>;
    using TStopAsked = std::function<bool()>;
    using TBoxCodeOf = std::function<QString(int32_t box)>;

    // decimals: the quantity decimals (SYSTEM kpmenytiz).
    TBoxAllocation(int decimals, TPhysicalOf physicalOf, TBoxCodeOf boxCodeOf, TStopAsked stopAsked = {});

    // Told each article before its boxes are chosen (the progress text).
    std::function<void(const QByteArray& article)> OnArticle;

    // Book rows and box stock in, allocation rows out. Raises
    // EBorvikaException with every check line (negative stock, negative box,
    // differing sums), or for an article no assignment balances; the rows
    // made before a failure are kept in Rows().
    void Run(const std::vector<TBookStock>& book, const std::map<TBoxStockKey, TBoxStockRow>& boxStock);
    const std::vector<TAllocationRow>& Rows() const { return rows_; }

    // The text of a quantity in the check lines: one decimal more.
    QString QuantityText(double quantity) const;

private:
    struct TSide {
        QByteArray article, warehouse;
        double remaining = 0;
        int links = 0;
    };
    struct TLink {
        QByteArray article, logical, physical;
        int number = 0;
        int closedBy = 0;
    };
    using TSideKey = std::pair<QByteArray, QByteArray>;
    struct TLinkArticleLess {
        bool operator()(const TLink& link, const QByteArray& article) const { return link.article < article; }
        bool operator()(const QByteArray& article, const TLink& link) const { return article < link.article; }
    };

    double Round(double value) const;
    bool Stop() const { return stopAsked_ && stopAsked_(); }
    void ThrowIfMessages();
    void LoadBook(const std::vector<TBookStock>& book);
    void LoadBoxes();
    void BuildLinks();
    void NumberLinks();
    std::span<TLink> ArticleLinks(const QByteArray& article);
    std::span<const TLink> ArticleLinks(const QByteArray& article) const;
    void NumberOpenLinks(const QByteArray& article, const QByteArray& warehouse, bool logicalSide);
    bool ProcessArticle(const QByteArray& article);
    TLink* NextOpenLink(const QByteArray& article, int afterNumber);
    bool AddStep(TLink& link);
    bool CloseLinks(const QByteArray& article, const QByteArray* logical, const QByteArray* physical, int step);
    bool CanBalance(const QByteArray& article, const QByteArray& warehouse, bool logicalSide) const;
    void UndoLastStep();

    int decimals_;
    TPhysicalOf physicalOf_;
    TBoxCodeOf boxCodeOf_;
    TStopAsked stopAsked_;
    QStringList messages_;
    std::map<TSideKey, TSide> logical_, physical_;
    std::vector<TLink> links_;  // in (article, logical, physical) order
    std::map<TBoxStockKey, TBoxStockRow> boxes_;
    std::vector<TAllocationRow> rows_;
    int counter_ = 0;
};

} // namespace stock
