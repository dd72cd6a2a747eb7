// The assortment links of the articles: an article names in szortcikk the
// article whose assortment it belongs to and in szortmenny how many of it
// one unit of that assortment holds (CTORZS key 10 lists the members).
// These walks read the links; each stops at an article met again, so a
// circle is reported, never followed forever.
#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <vector>

class TTopFile;

namespace schema {
struct CTORZS_Record;
}

namespace assortments {

// One member of a tree, its parent before it. The top has its own code as
// parent and the quantities 1.
struct TMember {
    QByteArray Code;    // 8 bytes
    QByteArray Parent;  // 8 bytes
    double Quantity = 1;    // in one unit of the parent
    double Cumulative = 1;  // in one unit of the top
};

// The top of the tree that holds the article into top: szortcikk followed
// upwards until it is blank or names a missing article (the walk ends at
// the last article read). Raises "A cikk hiányzik a törzsből: code" for a
// missing article and, when a parent's own parent was met already,
// "Körkörös hivatkozás: B;A;" with the parents met.
void CheckAssortmentParents(TTopFile& ctorzs, const QByteArray& code, QByteArray& top);

// The tree under code, depth first, each member after its parent, the root
// first. Raises "A cikk hiányzik a törzsből (code)" for a missing root and
// "Körkörös hivatkozás: ..." for a member met twice.
std::vector<TMember> ExplodeAssortment(TTopFile& ctorzs, const QByteArray& code);

// The stock of the article's assortment: every member's stock in the firm's
// own warehouses (SumArticleStockEx) times its quantity in one unit of the
// article, the article itself included. Raises as ExplodeAssortment.
double AssortmentStock(TTopFile& ctorzs, TTopFile& akeszl, TTopFile& ugyfel, const schema::CTORZS_Record& article);

// The code and every article below it through key 10, each once.
std::vector<QByteArray> MembersBelow(TTopFile& ctorzs, const QByteArray& code);

// Sum over the member at index and everything below it of each article's
// stock times its quantity in one unit of that member.
double FullStock(const std::vector<TMember>& members, size_t index, const std::function<double(const QByteArray&)>& stock);

} // namespace assortments
