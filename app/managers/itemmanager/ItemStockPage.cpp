/*
 * Shows one article's stock cards for a chosen period. The constructor presets the two date fields
 * to the business year and binds the view to the book the page owns. LoadArticle gathers the
 * dates, window texts and site into the settings of a run and lets BuildStockSheets refill that
 * book; the outcome is kept in sheets_, and its error text, if there is one, is shown.
 */
#include "app/managers/itemmanager/ItemStockPage.h"

#include "app/frames/listings/ListingField.h"
#include "base/controls/TSuperIO.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/sheetview/TSheetView.h"
#include "base/tables/BusinessYear.h"
#include "base/tables/TTopMan.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// The KESZ2 lines among the window texts.
constexpr int kStockCardFirstText = 40, kStockCardTexts = 20;

} // namespace

TItemStockPage::TItemStockPage(const TItemManagerContext& context, QWidget* parent)
    : TItemPage(context, parent), cardTables_(std::make_unique<TTopMan>())
{
    setObjectName(QStringLiteral("Keszletek"));
    book_.SetColWidthUnits(1);  // the card writer's widths are twips
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* dates = new QHBoxLayout;
    KartonDatTol = MakeListingField(this, "KartonDatTol", QStringLiteral("Datum:"), 0, true, 60);
    KartonDatIg = MakeListingField(this, "KartonDatIg", QString(), 0, true);
    for (TSuperIO* field : {KartonDatTol, KartonDatIg}) {
        KeepInBusinessYear(field);
        dates->addWidget(field);
    }
    dates->addStretch(1);
    layout->addLayout(dates);
    PackedDate from, to;
    BusinessYear().YearStartDatum(from);
    BusinessYear().YearEndDatum(to);
    KartonDatTol->SetDate(from);
    KartonDatIg->SetDate(to);
    F1Karton = new TSheetView(this);
    F1Karton->setObjectName(QStringLiteral("F1Karton"));
    // The cards are a record of the files: every cell is locked, an entry,
    // a deletion or a paste is refused without a word.
    book_.SetEnableProtection(true);
    book_.SetShowLockedCellsError(false);
    F1Karton->SetBook(&book_);
    layout->addWidget(F1Karton, 1);
}

TItemStockPage::~TItemStockPage()
{
    // The view is a child widget, destroyed after the members of this class, so it has to let go
    // of book_ while the book still exists.
    F1Karton->SetBook(nullptr);
}

void TItemStockPage::LoadArticle(const schema::CTORZS_Record& article)
{
    const itemmanager::TStockSheetsParams params = itemmanager::StockSheetsSettings(
        KartonDatTol->GetDate(), KartonDatIg->GetDate(), Context().Texts
                                                             ? Context().Texts->mid(kStockCardFirstText, kStockCardTexts)
                                                             : QStringList(),
        Context().Site.toLatin1());
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        sheets_ = itemmanager::BuildStockSheets(*cardTables_, book_, article, params);
    } catch (const Exception& error) {
        // After a throw sheets_ would still describe the article loaded before, so it is emptied
        // before the message is stored.
        sheets_ = {};
        sheets_.Error = error.Message();
    }
    // The cursor is restored first, so the alert does not appear under the wait cursor.
    QApplication::restoreOverrideCursor();
    if (!sheets_.Error.isEmpty())
        PrfStd().Alert(sheets_.Error);
}
