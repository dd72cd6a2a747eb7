/*
 * Numbers a new article code automatically and, where that does not succeed, lets SYSTEM's
 * prekodmod decide whether the code may stand.
 */
#include "app/masterdata/articlecode/ArticleCodeCheck.h"

#include "app/masterdata/articles/ArticleRecord.h"
#include "base/core/TPrfStd.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"

bool RenumberArticleCode(char (&code)[8], TTopFile& articles)
{
    return Sysr().prekod > 0 && NextArticleCode(code, articles);
}

bool CheckNewArticleCode(char (&code)[8], TTopFile& articles)
{
    // Without a code group length nothing is numbered: every code stands
    // as typed.
    if (Sysr().prekod == 0)
        return true;
    // Numbering is tried before the mode counts. If it fails, mode 0 accepts the code silently, 1
    // accepts it when the user presses Ignore, and other values show an error and refuse.
    const uint8_t mode = Sysr().prekodmod;
    if (RenumberArticleCode(code, articles) || mode == 0)
        return true;
    const QString text = Tr(QStringLiteral("rsPrekodHossz=Az automatikus cikk kódoláshoz  %d karaktert megadni!"))
                             .replace(QStringLiteral("%d"), QString::number(Sysr().prekod));
    if (mode == 1)
        return PrfStd().MessageBox(text, mtWarning, mbCancel | mbIgnore, 0) == mrIgnore;
    PrfStd().MessageBox(text, mtError, mbOK, 0);
    return false;
}
