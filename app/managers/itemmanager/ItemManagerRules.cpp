/*
 * Decides, without any window, when a page has to load, which icon an article row gets and which
 * movement variant is selected first. TRefreshState works as a cycle: BroughtToFront marks one
 * page and forces it, Due tells whether to load, and Computed has to follow the load, or the force
 * stays on and the page remains due.
 */
#include "app/managers/itemmanager/ItemManagerRules.h"

#include <algorithm>

namespace itemmanager {

QString ArticleBaseFilter()
{
    return QStringLiteral("(stat<>0) and (isz=5) or (stat<>0) and (isz=6)");
}

bool KeepsComputedArticle(int page)
{
    switch (page) {
    case pgForgalom:
    case pgKalkulacio:
    case pgKeszletek:
    case pgElabe:
    case pgHelyretarolas:
    case pgKorosites:
        return true;
    default:
        return false;
    }
}

bool HasLoader(int page)
{
    return page >= 0 && page < PageCount && page != pgDokumentumok;
}

bool TRefreshState::Due(int page, const QByteArray& articleCode) const
{
    if (!HasLoader(page))
        return false;
    return force_ || (Online && Marked(page) && articleCode != lastComputed_);
}

void TRefreshState::Computed(int page, const QByteArray& articleCode)
{
    force_ = false;
    // For other pages lastComputed_ stays empty after BroughtToFront, so in live mode Due keeps
    // answering true for any non-empty code.
    if (KeepsComputedArticle(page))
        lastComputed_ = articleCode;
}

void TRefreshState::BroughtToFront(int page)
{
    marked_.fill(false);
    lastComputed_.clear();
    if (page < 0 || page >= PageCount)
        return;
    marked_[size_t(page)] = true;
    // Live or not, the page now in front shows the current article.
    force_ = HasLoader(page);
}

int ArticleIcon(bool stockKept, bool hasNote)
{
    // Relies on the enum order: stock kept with a note gives 0 + 1 = aiStockNote, no stock with a
    // note gives 2 + 1 = aiNoStockNote.
    return (stockKept ? aiStock : aiNoStock) + (hasNote ? 1 : 0);
}

QString ArticleIconHint(int icon)
{
    switch (icon) {
    case aiStock:
        return QStringLiteral("Készletes");
    case aiNoStock:
        return QStringLiteral("Nem készletes");
    default:
        return QStringLiteral("Ismeretlen paraméter: %1").arg(icon);
    }
}

bool IsDefaultArticle(const QByteArray& articleCode, const QByteArray& defaultCode)
{
    return articleCode.left(8) == defaultCode.left(8);
}

int SortAndChooseVariant(QList<TMovementVariant>& variants, const QString& preferred)
{
    // The sort is stable, so variants with equal titles keep the order in which they came.
    std::stable_sort(variants.begin(), variants.end(), [](const TMovementVariant& a, const TMovementVariant& b) {
        return QString::localeAwareCompare(a.Title, b.Title) < 0;
    });
    if (variants.isEmpty())
        return -1;
    const QString wanted = preferred.trimmed().toUpper();
    if (!wanted.isEmpty()) {
        for (int i = 0; i < variants.size(); ++i)
            if (variants[i].FileName.toUpper().contains(wanted))
                return i;
    }
    return 0;
}

} // namespace itemmanager
