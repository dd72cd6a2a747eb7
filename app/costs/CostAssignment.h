// The check of cost assignments (list ELIS02): the goods-receipt items of a
// period (items whose debit account begins with the stock receipt account)
// with the cost item linked to each, the linked article sorted into the
// column of its cost kind. The cost articles and their kinds are the
// "áruérték" lines of the user's parameter file.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class TImemFile;
class TTopFile;

namespace costs {

// At most this many cost articles are taken.
constexpr int kMaxCostArticles = 100;
// The kind columns follow the ten fixed ones.
constexpr int kFirstKindColumn = 11;

struct TCostArticle {
    QByteArray article; // 8 bytes, blank-padded
    QByteArray kind;    // up to 3 bytes
    uint8_t sign = 1;   // 255 when the code is followed by "-"
};

// One line of the parameter file (as text): a cost-article line is
// key "=" article "(" code ")" and contains "áruérték"; any other line,
// and one whose parentheses enclose nothing, gives none.
std::optional<TCostArticle> ParseCostArticleLine(const QString& line);

// "param." + the three-digit user number in the data folder when it
// exists, else "param.INI"; empty when neither does.
QString CostParamFile(const QString& dataDir, int userNumber);

enum class TCostArticlesRead { Read, Missing, Full };
// The file's lines are in the DOS code page.
TCostArticlesRead ReadCostArticles(const QString& path, std::vector<TCostArticle>& articles);

// An entry of the cost-article list the cost engine and the cost spreading
// window keep in a TImemFile keyed by the article (the first 8 bytes).
#pragma pack(push, 1)
struct TCostArticleRecord {
    char code[8];
    char kind[3];  // blank-padded
    uint8_t sign;  // 1, or 255 for minus one
};
#pragma pack(pop)
static_assert(sizeof(TCostArticleRecord) == 12);

// An empty list of that many entries at most.
std::unique_ptr<TImemFile> CostArticleTable(int capacity);
// The one reader of the list: every cost-article line of the file in file
// order, a second line of an article kept beside the first. Full when an
// entry does not fit; the entries before it stay.
TCostArticlesRead LoadCostArticles(const QString& path, TImemFile& list);
// Minus one for an entry whose sign is 255, else one.
inline int SignOf(const TCostArticleRecord& entry) { return entry.sign == 255 ? -1 : 1; }

// The distinct kinds in code order, each with its column from 11.
std::map<QByteArray, int> CostKindColumns(const std::vector<TCostArticle>& articles);

struct TReceiptRow {
    QByteArray article; // 8
    int type = 0;
    QByteArray number; // 8
    uint8_t date[3] = {};
    int line = 0;
    QByteArray partner; // 6
    bool linked = false;
    int linkedType = 0;
    QByteArray linkedNumber;
    uint8_t linkedDate[3] = {};
    QByteArray linkedArticle;
    int articleColumn = 0; // the kind column, or 10
};

struct TReceiptCheckParams {
    QByteArray receiptAccount; // KESZLET "befkvszla"
    uint8_t from[3] = {};      // year in century, month, day
    uint8_t to[3] = {};
    std::vector<TCostArticle> articles;
    std::map<QByteArray, int> kindColumns;
};

// Every listed item in key order; stopped() is asked before each item read
// and ends the walk (false returned) when true; it gets the item's debit
// account for the progress.
bool CollectReceiptRows(TTopFile& items, TTopFile& links, const TReceiptCheckParams& params,
                        const std::function<bool(const QByteArray& fk1)>& stopped,
                        const std::function<void(const TReceiptRow&)>& row);

} // namespace costs
