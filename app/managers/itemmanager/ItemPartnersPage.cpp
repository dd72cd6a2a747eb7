/*
 * Shows the selected article's trade split by partner: one list for receipts, one for issues, and
 * a detail list that follows whichever partner row became current. A new article or a changed date
 * leads to Recompute, which collects both sides afresh and refills the two upper lists. Partner
 * rows carry the stored partner code as item data, and ShowPartnerRows takes it from there to
 * query the detail. The article record is copied into the page, so date changes can recompute
 * without another LoadArticle.
 */
#include "app/managers/itemmanager/ItemPartnersPage.h"

#include "app/managers/itemmanager/ItemPageLists.h"
#include "app/managers/itemmanager/ItemPartners.h"
#include "base/controls/TSuperIO.h"
#include "base/core/TPrfStdDates.h"
#include "base/tables/BusinessYear.h"

#include <QAction>
#include <QHBoxLayout>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace itemmanager;

namespace {

// Set on column 0 of partner rows only; a row without it is the totals row, and ShowPartnerRows
// tells the two apart by that.
constexpr int kPartnerCodeRole = Qt::UserRole;
constexpr int kPartnerQuantityWidth = 10, kPartnerValueWidth = 15;

QTreeWidget* SideList(QWidget* parent, const char* name)
{
    return PageList(parent, name,
                    {QStringLiteral("Kód"), QStringLiteral("Név"), QStringLiteral("Mennyiség"), QStringLiteral("Érték")},
                    2);
}

// Replaces the list's rows with one per partner, in the order collected, followed by a totals row
// that is added even when the side has no partner.
void FillSide(QTreeWidget* list, const TArticlePartnerSide& side)
{
    list->clear();
    for (const TArticlePartnerRow& row : side.Rows) {
        QTreeWidgetItem* item =
            AddPageRow(list, {QString::fromLatin1(row.Code).trimmed(), row.Name,
                              QuantityText(row.Quantity, kPartnerQuantityWidth), ValueText(row.Value, kPartnerValueWidth)});
        // The code is kept as stored, untrimmed, because ArticlePartnerDetail gets it back as its
        // key; the trimmed text in column 0 is for display.
        item->setData(0, kPartnerCodeRole, row.Code);
    }
    // The totals come from the side itself and are not summed here. No code is attached, so
    // choosing this row leaves the detail list empty.
    AddPageRow(list, {QString(), QString(), QuantityText(side.Quantity, kPartnerQuantityWidth),
                      ValueText(side.Value, kPartnerValueWidth)});
}

} // namespace

// Builds the widgets and sets the period, but collects nothing: the lists stay empty until
// LoadArticle supplies an article.
TItemPartnersPage::TItemPartnersPage(const TItemManagerContext& context, costs::TKltg& costs, QWidget* parent)
    : TItemPage(context, parent), costs_(costs)
{
    setObjectName(QStringLiteral("PartnerLap"));
    auto* layout = new QVBoxLayout(this);
    auto* dates = new QHBoxLayout;
    PartnerDatTol = PageDateField(this, "PartnerDatTol", QStringLiteral("Dátum:"));
    PartnerDatIg = PageDateField(this, "PartnerDatIg", QString());
    dates->addWidget(PartnerDatTol);
    dates->addWidget(PartnerDatIg);
    dates->addStretch();
    layout->addLayout(dates);
    auto* split = new QSplitter(Qt::Vertical, this);
    auto* sides = new QSplitter(split);
    LvBevetelek = SideList(sides, "LvBevetelek");
    LvKiadasok = SideList(sides, "LvKiadasok");
    LvPartnerCikk = PageList(split, "LvPartnerCikk",
                             {QStringLiteral("Azonosító"), QStringLiteral("Mennyiség"), QStringLiteral("Érték"),
                              QStringLiteral("Raktár")},
                             1, 2);
    layout->addWidget(split, 1);

    BevetelekNyomtatasa = new QAction(QStringLiteral("Bevételek nyomtatása"), this);
    BevetelekNyomtatasa->setObjectName(QStringLiteral("BevetelekNyomtatasa"));
    KiadasokNyomtatasa = new QAction(QStringLiteral("Kiadások nyomtatása"), this);
    KiadasokNyomtatasa->setObjectName(QStringLiteral("KiadasokNyomtatasa"));
    // Both lists offer both actions. Which side is printed depends on the action chosen, not on
    // the list whose menu was opened.
    for (QTreeWidget* list : {LvBevetelek, LvKiadasok}) {
        list->addAction(BevetelekNyomtatasa);
        list->addAction(KiadasokNyomtatasa);
    }
    connect(BevetelekNyomtatasa, &QAction::triggered, this, [this] { PrintSide(*LvBevetelek); });
    connect(KiadasokNyomtatasa, &QAction::triggered, this, [this] { PrintSide(*LvKiadasok); });
    // The direction passed on is the movement sign ArticlePartnerDetail expects: 1 for the
    // receipts list, -1 for the issues list.
    connect(LvBevetelek, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* row) { ShowPartnerRows(row, 1); });
    connect(LvKiadasok, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* row) { ShowPartnerRows(row, -1); });
    PartnerDatTol->OnExit = [this](TCustomSuperIO* field) { return DateExit(static_cast<TSuperIO*>(field)); };
    PartnerDatIg->OnExit = [this](TCustomSuperIO* field) { return DateExit(static_cast<TSuperIO*>(field)); };

    // The period starts out as the whole business year.
    PackedDate from, to;
    BusinessYear().YearStartDatum(from);
    BusinessYear().YearEndDatum(to);
    PartnerDatTol->SetDate(from);
    PartnerDatIg->SetDate(to);
}

void TItemPartnersPage::LoadArticle(const schema::CTORZS_Record& article)
{
    article_ = article;
    Recompute();
}

// Reads the period from the two fields and refills both partner lists; the article must already be
// in article_.
void TItemPartnersPage::Recompute()
{
    // Has to be cleared by hand: with the signals blocked below, emptying the partner lists does
    // not reach ShowPartnerRows.
    LvPartnerCikk->clear();
    // The length is given explicitly, so the whole fixed-width code is passed, padding included,
    // and no terminator is needed.
    const TArticlePartners partners =
        CollectArticlePartners(*Context().Tables, costs_, QByteArray(article_.ckod, sizeof article_.ckod),
                               PartnerDatTol->GetDate(), PartnerDatIg->GetDate());
    // Held until the end of the function, so that clearing and refilling the lists does not start
    // detail queries for rows that come and go.
    const QSignalBlocker receipts(LvBevetelek), issues(LvKiadasok);
    FillSide(LvBevetelek, partners.Receipts);
    FillSide(LvKiadasok, partners.Issues);
}

// Clears first, so a row that has no detail also removes the previous partner's lines. The period
// fields play no part in the query.
void TItemPartnersPage::ShowPartnerRows(QTreeWidgetItem* row, int direction)
{
    LvPartnerCikk->clear();
    // The row is null when a list loses its current item, and the role is unset on the totals row.
    if (row == nullptr || !row->data(0, kPartnerCodeRole).isValid())
        return;
    const QByteArray partner = row->data(0, kPartnerCodeRole).toByteArray();
    for (const TArticlePartnerDetailRow& line : ArticlePartnerDetail(
             *Context().Tables, costs_, QByteArray(article_.ckod, sizeof article_.ckod), partner, direction))
        AddPageRow(LvPartnerCikk, {line.Voucher, QuantityText(line.Quantity), ValueText(line.Value), line.Warehouse});
}

// Moves the date just left into the business year and writes it back before Recompute, which reads
// the fields and not this local value. The result is true in every case.
bool TItemPartnersPage::DateExit(TSuperIO* field)
{
    PackedDate date = field->GetDate();
    BusinessYear().MoveIntoBusinessYear(date);
    field->SetDate(date);
    Recompute();
    return true;
}

// Prints the list under a line with the period as the fields hold it at that moment. The format
// has four letters, one for each column SideList creates.
void TItemPartnersPage::PrintSide(QTreeWidget& list)
{
    PrintPageList(list, this, QStringLiteral("ssrr"),
                  {QStringLiteral("Dátum:") + u' ' + TPrfStdDates::DatumToStr(PartnerDatTol->GetDate()) + QStringLiteral(" - ")
                   + TPrfStdDates::DatumToStr(PartnerDatIg->GetDate())});
}
