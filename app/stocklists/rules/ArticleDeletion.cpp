/*
 * Walks the article file once, passes over marked articles and those of other groups, and sums the
 * stock of the rest. An article with stock goes to the OnStocked callback, and one without goes to
 * Mark, which updates it while the walk is standing on it.
 */
#include "app/stocklists/rules/ArticleDeletion.h"

#include "app/vouchers/StockQuantities.h"
#include "base/core/TPrfStdFields.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/CTORZS.h"

#include <cstring>

namespace stocklists {
namespace {

namespace op = engine::op;

QString Trimmed(QByteArrayView bytes)
{
    return TPrfStdFields::FromDbText(bytes).trimmed();
}

bool InGroup(const schema::CTORZS_Record& article, const QString& group)
{
    for (const char* code : {article.csop1, article.csop2, article.csop3})
        if (Trimmed(QByteArrayView(code, 8)) == group)
            return true;
    return false;
}

// The article as stored now, marked; a failure leaves the record as it was.
void Mark(TTopFile& articles, const schema::CTORZS_Record& seen)
{
    // A transaction is opened only when none is running; inside a caller's transaction, commit and
    // abort stay with the caller.
    const bool ownTransaction = !InTransaction() && BeginTransaction();
    try {
        uint8_t key[255] = {};
        std::memcpy(key, seen.ckod, sizeof seen.ckod);
        schema::CTORZS_Record current{};
        // Reads the same article on the same key 0 as the walk, so the following get-next carries
        // on from it. The separate key buffer leaves the walk's own untouched.
        if (articles.btrv(op::kGetEqual, &current, 0, key)) {
            current.torlendo = 1;
            articles.btrv(op::kUpdate, &current, 0, key);
        }
    } catch (...) {
        if (ownTransaction)
            AbortTransaction();
        throw;
    }
    if (ownTransaction)
        EndTransaction();
}

} // namespace

int MarkStocklessArticles(TTopMan& man, const TArticleDeletionPass& pass)
{
    const QString group = pass.Group.trimmed();
    TTopFile& articles = *man.Ctorzs();
    TTopFile& stock = *man.Akeszl();
    int marked = 0;
    schema::CTORZS_Record article{};
    uint8_t key[255] = {};
    // Stopped is asked after each read and before the record is handled; an empty function means
    // the pass can't be stopped.
    for (bool found = articles.btrv(op::kGetFirst, &article, 0, key); found && !(pass.Stopped && pass.Stopped());
         found = articles.btrv(op::kGetNext, &article, 0, key)) {
        if (article.torlendo == 1 || !InGroup(article, group))
            continue;
        const QByteArrayView code(article.ckod, sizeof article.ckod);
        const double held = SumArticleStock(code, stock);
        // Rounding keeps tiny remainders from counting as stock: with 2 decimals 0.004 becomes 0
        // and the article is marked, while -3 stays and is reported.
        if (TPrfStdNumbers::RoundTo(held, pass.QuantityDecimals) != 0) {
            if (pass.OnStocked)
                pass.OnStocked({Trimmed(code), Trimmed(QByteArrayView(article.cnev, sizeof article.cnev)), held});
            continue;
        }
        Mark(articles, article);
        ++marked;
    }
    return marked;
}

} // namespace stocklists
