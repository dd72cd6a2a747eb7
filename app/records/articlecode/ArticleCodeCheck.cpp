#include "app/records/articlecode/ArticleCodeCheck.h"

#include "app/records/articles/ArticleRecord.h"
#include "base/core/TPrfStd.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"
#include "schema/records/CTORZS.h"

#include <algorithm>
#include <cstring>

namespace {

// Digits typed after the group make a whole code; while no article has it,
// it is the code the user meant.
bool IsNewWholeCode(const char (&code)[8], TTopFile& articles)
{
    const int prefixLength = std::min<int>(Sysr().prekod, 8);
    const QByteArray typed = QByteArray(code, 8).trimmed();
    if (typed.size() <= prefixLength)
        return false;
    for (qsizetype i = prefixLength; i < typed.size(); ++i)
        if (typed[i] < '0' || typed[i] > '9')
            return false;
    uint8_t key[engine::kMaxKeyLength] = {};
    std::memcpy(key, code, 8);
    schema::CTORZS_Record found{};
    const bool errorBox = articles.ErrorMsg;
    const uint16_t length = articles.DataLen;
    articles.ErrorMsg = false;
    articles.DataLen = sizeof found;
    const bool stored = articles.btrv(engine::op::kGetEqual, &found, 0, key) && articles.Status == 0;
    articles.ErrorMsg = errorBox;
    articles.DataLen = length;
    return !stored;
}

} // namespace

bool RenumberArticleCode(char (&code)[8], TTopFile& articles)
{
    return Sysr().prekod > 0 && !IsNewWholeCode(code, articles) && NextArticleCode(code, articles);
}

bool CheckNewArticleCode(char (&code)[8], TTopFile& articles)
{
    // Without a code group length nothing is numbered: every code stands
    // as typed.
    if (Sysr().prekod == 0)
        return true;
    const uint8_t mode = Sysr().prekodmod;
    const QByteArray typed = QByteArray(code, 8).trimmed();
    if (RenumberArticleCode(code, articles)) {
        // A whole code typed that another article has: the user is told the
        // code the new article gets instead.
        if (typed.size() > std::min<int>(Sysr().prekod, 8))
            PrfStd().MessageBox(Tr(QStringLiteral("rsCikkodLetezik=A(z) %1 cikkszám már létezik, az új cikk kódja %2."))
                                    .arg(QString::fromLatin1(typed), QString::fromLatin1(QByteArray(code, 8).trimmed())),
                                mtInformation, mbOK, 0);
        return true;
    }
    if (mode == 0)
        return true;
    const QString text = Tr(QStringLiteral("rsPrekodHossz=Az automatikus cikk kódoláshoz  %d karaktert megadni!"))
                             .replace(QStringLiteral("%d"), QString::number(Sysr().prekod));
    if (mode == 1)
        return PrfStd().MessageBox(text, mtWarning, mbCancel | mbIgnore, 0) == mrIgnore;
    PrfStd().MessageBox(text, mtError, mbOK, 0);
    return false;
}
