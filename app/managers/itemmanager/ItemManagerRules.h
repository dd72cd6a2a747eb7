// The item manager's rules that need no window: its pages, which pages keep
// the article they computed, the refresh protocol, the article list's base
// filter and row icons, and the choice of the first movement-code variant.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <array>

namespace itemmanager {

// The pages of the right page control, in tab order (ItemManagerPageCaptions).
enum TPage : int {
    pgForgalom,
    pgKalkulacio,
    pgKeszletek,
    pgBizonylatok,
    pgMunkaszam,
    pgCharge,
    pgElabe,
    pgPartnerek,
    pgArak,
    pgHelyretarolas,
    pgDokumentumok,
    pgKorosites,
    PageCount
};

// The pages "&Fülek" lists: every page but the ageing one.
constexpr int TabMenuPages = 11;

// Only live articles of the item kinds 5 and 6 are listed.
QString ArticleBaseFilter();

// The turnover, costing, stock, purchase-value, locations and ageing pages
// keep the article they computed; the others compute on every call while in
// front. The documents page has no loader.
bool KeepsComputedArticle(int page);
bool HasLoader(int page);

// When a page recomputes. A page loads when it is forced, or in live mode
// when it is in front and the article differs from the one computed last.
// Bringing a page to the front always loads it, live or not.
class TRefreshState {
public:
    bool Online = true;

    bool Due(int page, const QByteArray& articleCode) const;
    // The page's loader ran for the article.
    void Computed(int page, const QByteArray& articleCode);
    // The page came to the front: it alone is marked and is due now.
    void BroughtToFront(int page);
    // "Fr&issítés": the next loader runs whatever the article.
    void Force() { force_ = true; }
    bool Forced() const { return force_; }
    bool Marked(int page) const { return page >= 0 && page < PageCount && marked_[size_t(page)]; }

private:
    std::array<bool, PageCount> marked_{};
    QByteArray lastComputed_;
    bool force_ = false;
};

// The row icons of the article list.
enum TArticleIcon : int { aiStock = 0, aiStockNote = 1, aiNoStock = 2, aiNoStockNote = 3 };
int ArticleIcon(bool stockKept, bool hasNote);
// The hint over the list's first column.
QString ArticleIconHint(int icon);

// The default article of the program settings is not shown on the pages.
bool IsDefaultArticle(const QByteArray& articleCode, const QByteArray& defaultCode);

// One ELIS06??.PAR file: its title line and its file name.
struct TMovementVariant {
    QString Title;
    QString FileName;
};
// Sorts the variants by title and gives the one to select: the one whose file
// name holds the upper-cased setting when there is one, else the first;
// -1 for no variant.
int SortAndChooseVariant(QList<TMovementVariant>& variants, const QString& preferred);

} // namespace itemmanager
