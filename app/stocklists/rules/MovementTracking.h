// The stock movement tracking of an article group (CIKKPATH): the items of
// the group's articles with the chosen movement codes, article by article in
// date order, each with its signed movement and the running stock.
#pragma once

#include "base/core/TPrfStdDates.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

class TTopFile;
class TTopMan;

namespace stocklists {

struct TArticleGroup {
    QString Name;     // trimmed
    QByteArray Code;  // 8 characters as stored
};

// The article records from type 9 (the groups) on, in type and name order.
std::vector<TArticleGroup> ArticleGroupList(TTopFile& articles);

// One item of the hit table: the article, the item's date and its record.
struct TMovementHit {
    QByteArray Article;  // 8 characters
    PackedDate Date;
    int32_t Position = 0;
};

struct TMovementCollection {
    QByteArray Group;              // 8 characters
    std::vector<uint16_t> Codes;   // none: every item
    std::function<bool()> Stopped;
    std::function<void(const QString& articleName)> OnArticle;
};

// Every item of the articles naming the group in one of their three group
// fields (each article once), in article and date order; items of a date
// stay in their file order. A code that cannot stand in a filter raises
// EBorvikaException "rsSzuroAposztrof".
std::vector<TMovementHit> CollectMovementHits(TTopMan& man, const TMovementCollection& collection);

struct TMovementLine {
    QString Voucher;   // id with the item number
    PackedDate Date;
    double Movement = 0;
    double Stock = 0;  // running within the article
    QString Text;
};

struct TMovementArticle {
    QString Code;
    QString Name;
    std::vector<TMovementLine> Lines;
};

// The lines of the hits, one article after the other. A stock movement is
// the quantity times its code's direction times the article's stock flag.
// An article that cannot be found raises "Nem található cikk".
std::vector<TMovementArticle> MovementArticles(TTopMan& man, const std::vector<TMovementHit>& hits);

} // namespace stocklists
