/*
 * Shows an article's costing and lets the user turn a computed price into a stored one.
 * LoadArticle keeps a copy of the article, fills the two rows of read-only fields and rewrites the
 * sheet. The menu commands later combine that copy's code with the number in the selected sheet
 * cell: the domestic price is written directly, the export price goes through a form where
 * customers are chosen. Exceptions from loading and from both commands end in an alert here. The
 * page owns the book while the view merely points to it, which the destructor has to respect.
 */
#include "app/managers/itemmanager/ItemCostingPage.h"

#include "app/managers/itemmanager/ItemExportForm.h"
#include "app/vouchers/CostOfGoods.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/core/TPrgIni.h"
#include "base/core/TSysr.h"
#include "base/helpers/ShowModalScripted.h"
#include "base/records/TTopFile.h"
#include "base/sheet/TF1Book6.h"
#include "base/sheetview/TSheetView.h"
#include "base/tables/TTopMan.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QVBoxLayout>

using namespace itemmanager;

namespace {

constexpr int kCostingRatioDecimals = 4;

// The number of decimals is a system setting, so the fields can show fewer digits than the value
// has.
QString CostingPrice(double value)
{
    return TPrfStdNumbers::FloatToFixed(value, Sysr().kpartiz);
}

QLineEdit* CostingField(QWidget* owner, const char* name)
{
    auto* field = new QLineEdit(owner);
    field->setObjectName(QLatin1String(name));
    field->setReadOnly(true);
    field->setAlignment(Qt::AlignRight);
    return field;
}

} // namespace

// Both file pointers may be null. The page then gets the file itself at the first price write,
// through ArticleFile or CustomerLineFile.
TItemCostingPage::TItemCostingPage(const TItemManagerContext& context, costs::TKltg& costs, QWidget* parent,
                                   TTopFile* articles, TTopFile* customerLines)
    : TItemPage(context, parent)
    , costs_(costs)
    , book_(std::make_unique<TF1Book6>())
    , articles_(articles)
    , customerLines_(customerLines)
{
    setObjectName(QStringLiteral("Kalkulacio"));
    // The call delivers three percents. The first becomes the cost percent for rows whose partner
    // has no supplier line; the other two are not needed here.
    double klt = 0, hku = 0;
    vouchers::ReadArvarPercents(PrgIni().DataDir, defaultPercent_, klt, hku);

    auto* layout = new QVBoxLayout(this);
    auto* fields = new QGridLayout;
    const QString home = Sysr().homedev.trimmed();
    auto* lastLabel = new QLabel(QStringLiteral("Utolsó:"), this);
    Utolso = CostingField(this, "Utolso");
    Utolso->setAlignment(Qt::AlignLeft);
    lastLabel->setBuddy(Utolso);
    UtolsoDev = CostingField(this, "UtolsoDev");
    utolsoDevPost_ = new QLabel(this);
    UtolsoFt = CostingField(this, "UtolsoFt");
    UtolsoArany = CostingField(this, "UtolsoArany");
    fields->addWidget(lastLabel, 0, 0);
    fields->addWidget(Utolso, 0, 1);
    fields->addWidget(UtolsoDev, 0, 2);
    fields->addWidget(utolsoDevPost_, 0, 3);
    fields->addWidget(UtolsoFt, 0, 4);
    fields->addWidget(new QLabel(home, this), 0, 5);
    fields->addWidget(UtolsoArany, 0, 6);
    auto* catalogueLabel = new QLabel(QStringLiteral("Katalógus:"), this);
    Katalogus = CostingField(this, "Katalogus");
    catalogueLabel->setBuddy(Katalogus);
    katalogusPost_ = new QLabel(this);
    KatalogusFt = CostingField(this, "KatalogusFt");
    KHomdev = CostingField(this, "KHomdev");
    fields->addWidget(catalogueLabel, 1, 0);
    fields->addWidget(Katalogus, 1, 2);
    fields->addWidget(katalogusPost_, 1, 3);
    fields->addWidget(KatalogusFt, 1, 4);
    fields->addWidget(new QLabel(home, this), 1, 5);
    fields->addWidget(KHomdev, 1, 6);
    fields->addWidget(new QLabel(QStringLiteral("K. homdev"), this), 1, 7);
    fields->setColumnStretch(1, 2);
    layout->addLayout(fields);

    // Headings and column width are set up once. Loading an article clears and writes from row 4
    // on, so they survive every load.
    PrepareCostingSheet(*book_);
    KalkSheet = new TSheetView(this);
    KalkSheet->setObjectName(QStringLiteral("KalkSheet"));
    KalkSheet->SetBook(book_.get());
    layout->addWidget(KalkSheet, 1);

    menu_ = new QMenu(QStringLiteral("&Kalkuláció"), this);
    menu_->setObjectName(QStringLiteral("KalkulacioMenu"));
    MnuBelfoldiAr = menu_->addAction(QStringLiteral("Belföldi ár"));
    MnuBelfoldiAr->setObjectName(QStringLiteral("MnuBelfoldiAr"));
    MnuExportAr = menu_->addAction(QStringLiteral("Export ár"));
    MnuExportAr->setObjectName(QStringLiteral("MnuExportAr"));
    connect(MnuBelfoldiAr, &QAction::triggered, this, &TItemCostingPage::DomesticPriceClick);
    connect(MnuExportAr, &QAction::triggered, this, &TItemCostingPage::ExportPriceClick);
    // Qt emits the request signal only under this policy. The position is relative to the viewport
    // and has to be mapped to the screen before the menu can open there.
    KalkSheet->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(KalkSheet, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { menu_->popup(KalkSheet->viewport()->mapToGlobal(pos)); });
}

// Members are destroyed before the base class deletes the child widgets, so the book goes before
// the view. Detaching it first keeps the view from holding a pointer to a destroyed book.
TItemCostingPage::~TItemCostingPage()
{
    KalkSheet->SetBook(nullptr);
}

// The copy is taken before the tables are checked, because the price commands need the article's
// code long after this call. Without tables the page shows nothing new.
void TItemCostingPage::LoadArticle(const schema::CTORZS_Record& article)
{
    article_ = article;
    hasArticle_ = true;
    if (!Context().Tables)
        return;
    try {
        ShowLastPurchase(LastPurchaseOf(costs_, article));
        ShowCatalogue(CataloguePriceOf(*Context().Tables, article));
        WriteCostingSheet(*book_, CollectCostingRows(*Context().Tables, costs_, article, defaultPercent_,
                                                     vouchers::TPriceSettings::Current()));
    } catch (const Exception& error) {
        PrfStd().Alert(error.Message());
    }
}

void TItemCostingPage::ShowLastPurchase(const TLastPurchase& last)
{
    Utolso->setText(last.Voucher);
    UtolsoFt->setText(CostingPrice(last.HomePrice));
    // An absent currency leaves the field blank, as 0 would read like a real price. The ratio has
    // no such case and shows 0.0000; 4000 over 10 shows 400.0000.
    UtolsoDev->setText(last.Currency.isEmpty() ? QString() : CostingPrice(last.ForeignPrice));
    utolsoDevPost_->setText(TPrfStd::FromDbText(last.Currency).trimmed());
    UtolsoArany->setText(TPrfStdNumbers::FloatToFixed(last.Ratio(), kCostingRatioDecimals));
}

// A price in home currency appears only in the home value field. An article without a supplier
// line clears all four fields, and a currency without a rate leaves home value and rate blank.
void TItemCostingPage::ShowCatalogue(const TCataloguePrice& catalogue)
{
    const bool foreign = !catalogue.Currency.trimmed().isEmpty();
    Katalogus->setText(foreign ? CostingPrice(catalogue.Price) : QString());
    katalogusPost_->setText(TPrfStd::FromDbText(catalogue.Currency).trimmed());
    KatalogusFt->setText(catalogue.HomeValue ? CostingPrice(*catalogue.HomeValue) : QString());
    KHomdev->setText(catalogue.Rate ? TPrfStdNumbers::FloatToFixed(*catalogue.Rate, kCostingRatioDecimals)
                                    : QString());
}

// Opened at the first call and kept for later ones. The caller must have checked that Tables is
// set, as DomesticPriceClick does.
TTopFile& TItemCostingPage::ArticleFile()
{
    // The list's article file keeps its filter and position for the list.
    if (!articles_)
        articles_ = Context().Tables->OpenNew(PrgIni().DataDir, QStringLiteral("CTORZS"), 0, true);
    return *articles_;
}

TTopFile& TItemCostingPage::CustomerLineFile()
{
    if (!customerLines_)
        customerLines_ = Context().Tables->Vevokx();
    return *customerLines_;
}

void TItemCostingPage::DomesticPriceClick()
{
    // A selection that is not a single computed price in the domestic column makes the command do
    // nothing, without a message.
    const std::optional<int> row = SelectedPriceRow(*book_, kcDomestic);
    if (!hasArticle_ || !row || !Context().Tables)
        return;
    try {
        WriteListPrice(ArticleFile(), article_.ckod, book_->Number(*row, kcDomestic));
    } catch (const Exception& error) {
        PrfStd().Alert(error.Message());
    }
}

void TItemCostingPage::ExportPriceClick()
{
    const std::optional<int> row = SelectedPriceRow(*book_, kcExport);
    if (!hasArticle_ || !row || !Context().Tables)
        return;
    std::vector<TExportPrice> prices;
    // The form lives only inside this block, so it is gone before the prices are written. Its
    // choices are taken out while it still exists, and cancelling leaves without a write.
    try {
        TExportForm form(this, *Context().Tables, article_.ckod, book_->Number(*row, kcExport));
        if (ShowModalScripted(&form) != QDialog::Accepted)
            return;
        prices = form.ChosenPrices();
    } catch (const Exception& error) {
        PrfStd().Alert(error.Message());
        return;
    }
    // With no customer chosen there is nothing to store, so no transaction is opened.
    if (prices.empty())
        return;
    try {
        WriteExportPrices(CustomerLineFile(), article_.ckod, prices);
    } catch (const Exception& error) {
        PrfStd().Alert(error.Message());
    }
}
