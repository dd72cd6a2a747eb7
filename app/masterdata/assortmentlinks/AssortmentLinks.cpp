/*
 * Turns the one upward link that an article record holds into trees, climbing from an article to
 * its top or collecting what lies below a code through key 10. CheckAssortmentParents finds the
 * top, ExplodeAssortment lists a tree as a flat vector with the quantities multiplied along each
 * path, and FullStock sums stocks over that vector without reading a link again. The walks move
 * the position of the caller's ctorzs, so the caller must not count on its current record
 * afterwards.
 */
#include "app/masterdata/assortmentlinks/AssortmentLinks.h"

#include "app/vouchers/StockQuantities.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TRst.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"
#include "schema/records/CTORZS.h"

#include <algorithm>
#include <cstring>
#include <set>

namespace op = engine::op;

namespace assortments {

namespace {

using TKey = uint8_t[engine::kMaxKeyLength];
constexpr uint8_t kMembersKey = 10;

// Cuts longer codes as well as filling shorter ones, so the 8 byte copies into keys stay in bounds
// and codes compare byte for byte.
QByteArray Padded(const QByteArray& code) { return code.leftJustified(8, ' ', true); }
bool Blank(const QByteArray& code) { return code.trimmed().isEmpty(); }

bool ReadArticle(TTopFile& ctorzs, const QByteArray& code, schema::CTORZS_Record& article)
{
    TKey key = {};
    std::memcpy(key, Padded(code).constData(), 8);
    return QuietOp(ctorzs, op::kGetEqual, &article, sizeof article, 0, key);
}

// ": code" after a parent walk, " (code)" after an explosion.
[[noreturn]] void Missing(const QByteArray& code, const char* form)
{
    throw EBorvikaException(Tr(QStringLiteral("rsNocikk=A cikk hiányzik a törzsből"))
                            + QString::fromLatin1(form).arg(FromCp1250(code.trimmed())));
}

[[noreturn]] void Circle(const std::vector<QByteArray>& codes)
{
    QString met;
    for (const QByteArray& code : codes)
        met += QString::fromLatin1(code.trimmed()) + u';';
    throw EBorvikaException(QStringLiteral("Körkörös hivatkozás: %1").arg(met));
}

// The direct members of code, in key 10 order.
std::vector<schema::CTORZS_Record> DirectMembers(TTopFile& ctorzs, const QByteArray& code)
{
    // Gathered whole before returning, because Explode runs this again on the same file for each
    // member and would lose the position kGetNext goes on from.
    std::vector<schema::CTORZS_Record> members;
    schema::CTORZS_Record article{};
    TKey key = {};
    std::memcpy(key, Padded(code).constData(), 8);
    for (uint16_t step = op::kGetGreaterOrEqual;
         QuietOp(ctorzs, step, &article, sizeof article, kMembersKey, key)
         && QByteArray(article.szortcikk, 8) == Padded(code);
         step = op::kGetNext)
        members.push_back(article);
    return members;
}

// Adds a member before going into its own members, which gives the parent-first order FullStock
// needs. met and order are shared by the entire recursion, so a code met in another branch counts
// as a repeat too.
void Explode(TTopFile& ctorzs, const TMember& parent, std::vector<TMember>& members, std::set<QByteArray>& met,
             std::vector<QByteArray>& order)
{
    for (const schema::CTORZS_Record& article : DirectMembers(ctorzs, parent.Code)) {
        const QByteArray code(article.ckod, 8);
        order.push_back(code);
        if (!met.insert(code).second)
            Circle(order);
        // With 2 of the parent in one top unit and 3 of the member in one parent, Cumulative is 2
        // * 3 = 6.
        TMember member{code, parent.Code, article.szortmenny, parent.Cumulative * article.szortmenny};
        members.push_back(member);
        Explode(ctorzs, member, members, met, order);
    }
}

} // namespace

void CheckAssortmentParents(TTopFile& ctorzs, const QByteArray& code, QByteArray& top)
{
    schema::CTORZS_Record article{};
    if (!ReadArticle(ctorzs, code, article))
        Missing(code, ": %1");
    top = QByteArray(article.ckod, 8);
    std::vector<QByteArray> parents;
    // The starting code is not put into parents: with A in B and B in A, the walk from A meets B,
    // A and B again, and reports B;A;.
    for (QByteArray parent(article.szortcikk, 8); !Blank(parent); parent = QByteArray(article.szortcikk, 8)) {
        if (std::find(parents.begin(), parents.end(), parent) != parents.end())
            Circle(parents);
        parents.push_back(parent);
        if (!ReadArticle(ctorzs, parent, article))
            return;
        top = parent;
    }
}

std::vector<TMember> ExplodeAssortment(TTopFile& ctorzs, const QByteArray& code)
{
    schema::CTORZS_Record root{};
    if (!ReadArticle(ctorzs, code, root))
        Missing(code, " (%1)");
    std::vector<TMember> members{TMember{Padded(code), Padded(code), 1, 1}};
    std::set<QByteArray> met{Padded(code)};
    std::vector<QByteArray> order{Padded(code)};
    Explode(ctorzs, members.front(), members, met, order);
    return members;
}

double AssortmentStock(TTopFile& ctorzs, TTopFile& akeszl, TTopFile& ugyfel, const schema::CTORZS_Record& article)
{
    return FullStock(ExplodeAssortment(ctorzs, QByteArray(article.ckod, 8)), 0,
                     [&](const QByteArray& code) { return SumArticleStockEx(code, akeszl, ugyfel); });
}

// codes is both result and work queue: it grows while next moves along it, level by level. A code
// met again is skipped without an error, so a circle just ends the walk.
std::vector<QByteArray> MembersBelow(TTopFile& ctorzs, const QByteArray& code)
{
    std::vector<QByteArray> codes{Padded(code)};
    std::set<QByteArray> met{Padded(code)};
    for (size_t next = 0; next < codes.size(); ++next)
        for (const schema::CTORZS_Record& article : DirectMembers(ctorzs, codes[next])) {
            const QByteArray member(article.ckod, 8);
            if (met.insert(member).second)
                codes.push_back(member);
        }
    return codes;
}

double FullStock(const std::vector<TMember>& members, size_t index, const std::function<double(const QByteArray&)>& stock)
{
    if (index >= members.size())
        return 0;
    // The members below index follow it; each is below index when its
    // parent is index or a member already found below it.
    std::set<QByteArray> below{members[index].Code};
    double sum = stock(members[index].Code);
    // Cumulative counts from the top; dividing by the start member's own value restates it per
    // unit of that member. With 2 at index and 6 below it, a stock of 10 adds 10 * 6 / 2 = 30. A
    // zero is replaced by 1 to avoid dividing by it.
    const double base = members[index].Cumulative == 0 ? 1 : members[index].Cumulative;
    for (size_t m = index + 1; m < members.size(); ++m) {
        if (!below.count(members[m].Parent))
            continue;
        below.insert(members[m].Code);
        sum += stock(members[m].Code) * members[m].Cumulative / base;
    }
    return sum;
}

} // namespace assortments
