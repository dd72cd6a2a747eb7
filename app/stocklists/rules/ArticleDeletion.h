// The deletion of the stockless articles of one article group: every article
// naming the group in one of its three groups and holding no stock over all
// warehouses gets the deletion mark; the ones still holding stock (negative
// stock too) are handed back for the list of articles that cannot go.
// Articles marked before are passed over.
#pragma once

#include <QString>

#include <functional>

class TTopMan;

namespace stocklists {

struct TStockedArticle {
    QString Code;
    QString Name;
    double Stock = 0;
};

struct TArticleDeletionPass {
    QString Group;             // the group code, compared trimmed
    int QuantityDecimals = 0;  // stock is compared with 0 rounded to these
    std::function<bool()> Stopped;
    std::function<void(const TStockedArticle&)> OnStocked;
};

// Walks the article file in code order. Each mark re-reads its article in
// a transaction of its own and changes nothing but the mark, so a change
// made to the card meanwhile stays. Answers the number of articles marked.
int MarkStocklessArticles(TTopMan& man, const TArticleDeletionPass& pass);

} // namespace stocklists
