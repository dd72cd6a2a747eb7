// What the tree of the bills of materials shows: the node record of each
// node, the roots of the year that pass the filter, and the children of a
// node (its items in line order).
#pragma once

#include <QList>
#include <QMetaType>
#include <QPair>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <vector>

class TCtkiegx;
class TTopMan;
namespace schema {
struct CTORZS_Record;
struct STRFEJ_Record;
}

#pragma pack(push, 1)
struct TBomNodeRecord {
    char kod[8];
    std::uint8_t varia;  // 0 a plain item
    char cnev[40];       // article name
    char nev[20];        // variant name; blanks for a plain item
    char mee[2];         // unit of measure
};
#pragma pack(pop)
static_assert(sizeof(TBomNodeRecord) == 71);
Q_DECLARE_METATYPE(TBomNodeRecord)

// "Szűrők": a part of the article name and user-field conditions (caption of
// the field, a part of its text); both compared case-sensitively.
struct TBomFilter {
    QString NamePart;
    QList<QPair<QString, QString>> Conditions;
};

// True when the article passes the filter. A condition naming a field that
// is not defined raises EBorvikaException.
bool ArticlePasses(const TBomFilter& filter, const schema::CTORZS_Record& article, TCtkiegx& fields);

// The node of a header with its product article.
TBomNodeRecord RootNode(const schema::STRFEJ_Record& header, const schema::CTORZS_Record& article);

// The year's headers in key order whose product passes the filter, each
// handed to found; stopped() is asked before every header. A header whose
// article is missing is left out and named in messages.
void LoadBomRoots(TTopMan& man, const TBomFilter& filter, const std::function<bool()>& stopped,
                  const std::function<void(const TBomNodeRecord&)>& found, QStringList& messages);

// A child of a node: the item's node, and whether it has items itself (a
// sub-assembly whose header exists).
struct TBomChild {
    TBomNodeRecord Node;
    bool HasItems = false;
};
// The items of the node's bill of materials in line order; a sub-assembly
// whose header is missing is left out. A missing article raises "Nem
// található cikk (%s)".
std::vector<TBomChild> BomChildren(TTopMan& man, const TBomNodeRecord& node);
