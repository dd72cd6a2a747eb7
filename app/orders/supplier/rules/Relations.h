// What the supplier orders are tied to: the orders serving each customer
// order or holding each article (gathered by walking every order line by
// its customer-order key), an order's articles and customer orders, the
// suppliers with orders, a supplier's order lines with their receipts, and
// the lines still to be delivered. Everything here only reads.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <map>
#include <vector>

class TTopMan;

namespace supplierorders {

// The relation lists: one entry per customer order, or per article.
enum class TRelationKind { CustomerOrder, Article };

// One step of a relation list: the order joins the entry of key (made
// with its sub-item when new).
struct TRelationChange {
    QByteArray key;   // the customer order number (8, blanks for none) or the trimmed article
    bool newEntry = false;
    QString subItem;  // of a new entry: the customer order's fulfilment date, or the article's name
    QByteArray order;
};

// Walks every order line (RENTUJ key 1, customer order first) and hands
// the changes in batches of at most batchSize, each (key, order) once.
// Stops between lines once stopped() says so. False when a read failed
// before the end.
bool WalkRelations(TTopMan& man, TRelationKind kind, const std::function<bool()>& stopped,
                   const std::function<void(QList<TRelationChange>&&)>& deliver, int batchSize = 500);

// The relation list as the window holds it: each entry's orders sorted,
// each once.
class TRelationEntries {
public:
    // True when the change made a new entry.
    bool Apply(const TRelationChange& change);
    // The entry's orders; none for an unknown key.
    QList<QByteArray> Orders(const QByteArray& key) const;
    int Count() const { return int(entries_.size()); }
    void Clear() { entries_.clear(); }

private:
    std::map<QByteArray, QList<QByteArray>> entries_;
};

// A supplier order as the relation views show it.
struct TRelatedOrder {
    QByteArray number;
    QString date;            // rdatum
    bool completed = false;  // stat above 4: the second icon
    double quantity = 0;     // of the article asked for; 0 otherwise
};
// The orders by number, those missing left out; with article, each with
// the sum of its lines' quantities of that article.
std::vector<TRelatedOrder> RelatedOrders(TTopMan& man, const QList<QByteArray>& numbers,
                                         const QByteArray& article = QByteArray());

// The articles of an order's lines (from line 0 on) with their names.
struct TOrderArticle {
    QByteArray article;
    QString name;
};
std::vector<TOrderArticle> OrderArticles(TTopMan& man, const QByteArray& order);

// The customer orders (type 10) the order's lines refer to, each once: the
// fulfilment date and the quantity of its items of the article of the line
// that brought it in.
struct TServedCustomerOrder {
    QByteArray number;
    QString date;
    double quantity = 0;
};
std::vector<TServedCustomerOrder> ServedCustomerOrders(TTopMan& man, const QByteArray& order);

// The suppliers that have orders, by code, with their partner records'
// names (a supplier without partner record is left out); with onlyActive
// only orders at stat 1 to 4 count.
struct TOrderSupplier {
    QByteArray code;
    QString name;
};
std::vector<TOrderSupplier> SuppliersWithOrders(TTopMan& man, bool onlyActive);

// Every line of the supplier's orders (with onlyActive of those at stat 1
// to 4), by article: "Partner szerint".
struct TSupplierOrderLine {
    QByteArray article;
    QString name;
    QString reference;  // "00000001 (3)"
    double disposed = 0;
    QString date;       // the order's rdatum
};
std::vector<TSupplierOrderLine> SupplierOrderLines(TTopMan& man, const QByteArray& supplier, bool onlyActive);

// The receipts linked to the line a reference names ("00000001 (3)"): the
// voucher, the row's date and quantity; with more than one a last row
// without voucher and date holds the sum.
struct TLineReceipt {
    QString voucher;
    QString date;
    double quantity = 0;
};
std::vector<TLineReceipt> LineReceipts(TTopMan& man, const QString& reference);

// The lines of the supplier's orders (with onlyActive of those at stat 1
// to 4) whose article exists and which still have something to deliver,
// by article: "Élő rendelések".
struct TLiveOrderLine {
    QByteArray article;
    QString name;
    double ordered = 0, disposed = 0, fulfilled = 0, outstanding = 0;
    QString reference;  // "%s [%s]": the trimmed order and the line in three digits
};
std::vector<TLiveOrderLine> LiveOrderLines(TTopMan& man, const QByteArray& supplier, bool onlyActive);

// The order and line of a row's reference, "00000001 (3)" or
// "00000001 [003]"; false when the text names none.
bool ParseLineReference(const QString& reference, QByteArray& order, uint8_t& line);

} // namespace supplierorders
