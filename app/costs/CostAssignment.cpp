/*
 * Reads cost articles out of a parameter file in the DOS code page and lists goods receipts with
 * the cost item linked to each. One line parser and one file walk serve both loaders, which differ
 * just in where an entry goes: a vector or a TImemFile table. The vector then yields the kind
 * columns, and both travel in the parameters of the receipt walk. That walk first gathers the
 * receipts and then follows their links, since both steps read the same item file.
 */
#include "app/costs/CostAssignment.h"

#include "base/core/CodePage.h"
#include "base/core/TPrfStdBasics.h"
#include "base/memory/TImemFile.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"
#include "schema/records/BIZKAP.h"
#include "schema/records/BIZTET.h"

#include <QFile>

#include <cstring>

namespace costs {
namespace {

constexpr int kArticleLength = 8;
constexpr int kKindLength = 3;
constexpr int kOtherArticleColumn = 10;
constexpr int kLinkKey = 1;
constexpr int kAccountKey = 1;
constexpr int kCostLink = 1;
constexpr uint8_t kMinusSign = 255;

// Three raw bytes (year in century, month, day) compare in date order, so 24,2,29 lies before
// 24,3,1. Both ends belong to the period.
bool InPeriod(const uint8_t* date, const uint8_t* from, const uint8_t* to)
{
    return std::memcmp(date, from, 3) >= 0 && std::memcmp(date, to, 3) <= 0;
}

} // namespace

std::optional<TCostArticle> ParseCostArticleLine(const QString& line)
{
    if (!line.contains(QStringLiteral("áruérték")))
        return std::nullopt;
    // Each search starts behind the previous hit, so a parenthesis in the key part does not count.
    // From "áruérték=1234(VAM-)" come the article "1234", the kind "VAM" and the sign 255.
    const qsizetype equals = line.indexOf(u'=');
    const qsizetype open = line.indexOf(u'(', equals + 1);
    const qsizetype close = line.indexOf(u')', open + 1);
    if (equals < 0 || open < 0 || close < 0)
        return std::nullopt;
    const QString code = line.mid(open + 1, close - open - 1).trimmed();
    if (code.isEmpty())
        return std::nullopt;
    TCostArticle article;
    // Converted before it is cut, so the width counts bytes of the code page. Blanks after the
    // equals sign are not trimmed and become part of the code.
    article.article = ToCp1250(line.mid(equals + 1, open - equals - 1)).left(kArticleLength).leftJustified(kArticleLength, ' ');
    article.kind = ToCp1250(code.left(kKindLength));
    // A minus counts just as the fourth character; an earlier one stays in the kind.
    article.sign = code.size() > kKindLength && code[kKindLength] == u'-' ? kMinusSign : 1;
    return article;
}

QString CostParamFile(const QString& dataDir, int userNumber)
{
    // User 7 gives param.007; the common name is tried second.
    for (const QString& name : {QStringLiteral("param.%1").arg(userNumber, 3, 10, QLatin1Char('0')),
                                QStringLiteral("param.INI")}) {
        const QString path = FindFileNoCase(dataDir, name);
        if (QFile::exists(path))
            return path;
    }
    return QString();
}

namespace {

// take answers false when the entry does not fit.
TCostArticlesRead WalkCostArticles(const QString& path, const std::function<bool(const TCostArticle&)>& take)
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return TCostArticlesRead::Missing;
    for (QByteArray line : file.readAll().split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        // The accented marker word is matched as text, so the line has to leave the DOS code page
        // first.
        const std::optional<TCostArticle> article = ParseCostArticleLine(FromCp1250(DosToCp1250(line)));
        if (article && !take(*article))
            return TCostArticlesRead::Full;
    }
    return TCostArticlesRead::Read;
}

} // namespace

TCostArticlesRead ReadCostArticles(const QString& path, std::vector<TCostArticle>& articles)
{
    articles.clear();
    return WalkCostArticles(path, [&](const TCostArticle& article) {
        // Tested before the insert: exactly kMaxCostArticles entries still end as Read, one more
        // as Full with the first ones kept.
        if (int(articles.size()) == kMaxCostArticles)
            return false;
        articles.push_back(article);
        return true;
    });
}

std::unique_ptr<TImemFile> CostArticleTable(int capacity)
{
    return std::make_unique<TImemFile>(int(sizeof(TCostArticleRecord)), 1, int(sizeof TCostArticleRecord::code),
                                       capacity);
}

TCostArticlesRead LoadCostArticles(const QString& path, TImemFile& list)
{
    list.ClearFile();
    return WalkCostArticles(path, [&](const TCostArticle& article) {
        TCostArticleRecord entry;
        // Blanks first, so that a kind shorter than three bytes ends up padded.
        std::memset(&entry, ' ', sizeof entry);
        std::memcpy(entry.code, article.article.constData(), sizeof entry.code);
        std::memcpy(entry.kind, article.kind.constData(), size_t(article.kind.size()));
        entry.sign = article.sign;
        return list.imem(imemInsert, &entry) == imemOk;
    });
}

std::map<QByteArray, int> CostKindColumns(const std::vector<TCostArticle>& articles)
{
    std::map<QByteArray, int> columns;
    for (const TCostArticle& article : articles)
        columns.emplace(article.kind, 0);
    // The map has dropped duplicates and sorted the kinds by now: VAM, ILL, VAM become ILL 11 and
    // VAM 12.
    int column = kFirstKindColumn;
    for (auto& [kind, number] : columns)
        number = column++;
    return columns;
}

bool CollectReceiptRows(TTopFile& items, TTopFile& links, const TReceiptCheckParams& params,
                        const std::function<bool(const QByteArray& fk1)>& stopped,
                        const std::function<void(const TReceiptRow&)>& row)
{
    const QByteArray account = params.receiptAccount.trimmed();
    // A blank receipt account would take every item.
    if (account.isEmpty())
        return true;
    // The walk first: the linked items are read through the same file.
    std::vector<schema::BIZTET_Record> receipts;
    schema::BIZTET_Record item{};
    uint8_t key[engine::kMaxKeyLength] = {};
    // Blank-padded, the key stands at the first account with this beginning; the walk ends at the
    // first account without it.
    std::memcpy(key, params.receiptAccount.leftJustified(kArticleLength, ' ').constData(), kArticleLength);
    for (bool more = items.btrv(engine::op::kGetGreaterOrEqual, &item, kAccountKey, key)
                     && QByteArrayView(item.fk1, kArticleLength).startsWith(account);
         more; more = items.btrv(engine::op::kGetNext, &item, kAccountKey, key)
                      && QByteArrayView(item.fk1, kArticleLength).startsWith(account)) {
        // Nothing has been passed to row yet, so a stopped run delivers no rows at all.
        if (stopped && stopped(QByteArray(item.fk1, kArticleLength)))
            return false;
        if (item.stat != 0 && InPeriod(item.kdatum + 1, params.from, params.to))
            receipts.push_back(item);
    }
    for (const schema::BIZTET_Record& receipt : receipts) {
        TReceiptRow out;
        out.article = QByteArray(receipt.ckod, kArticleLength);
        out.type = receipt.btip;
        out.number = QByteArray(receipt.bszam, 8);
        std::memcpy(out.date, receipt.bdatum, 3);
        out.line = receipt.sor;
        out.partner = QByteArray(receipt.ugyf, 6);
        schema::BIZKAP_Record link{};
        uint8_t linkKey[engine::kMaxKeyLength] = {};
        // An item record begins with its own key: type, number, date and line, 13 bytes.
        std::memcpy(linkKey, &receipt, 13);
        bool found = links.btrv(engine::op::kGetEqual, &link, kLinkKey, linkKey);
        // The item's links of other kinds (order rows) share the key.
        while (found && link.tipus != kCostLink)
            found = links.btrv(engine::op::kGetNext, &link, kLinkKey, linkKey)
                    && std::memcmp(link.cel, &receipt, sizeof link.cel) == 0 && link.celsor == receipt.sor;
        schema::BIZTET_Record linked{};
        uint8_t linkedKey[engine::kMaxKeyLength] = {};
        std::memcpy(linkedKey, link.tetel, 13);
        // Without a cost link, or when its item is gone, the row still goes out, with linked false
        // and column 0.
        if (found && items.btrv(engine::op::kGetEqual, &linked, 0, linkedKey)) {
            out.linked = true;
            out.linkedType = linked.btip;
            out.linkedNumber = QByteArray(linked.bszam, 8);
            std::memcpy(out.linkedDate, linked.bdatum, 3);
            out.linkedArticle = QByteArray(linked.ckod, kArticleLength);
            out.articleColumn = kOtherArticleColumn;
            for (const TCostArticle& cost : params.articles)
                if (cost.article == out.linkedArticle) {
                    // The first entry of the article wins. at() throws for an unknown kind, so
                    // kindColumns must be built from the same articles.
                    out.articleColumn = params.kindColumns.at(cost.kind);
                    break;
                }
        }
        row(out);
    }
    return true;
}

} // namespace costs
