/*
 * Shows an article's purchase-value calculation: receipts and issues side by side, the vouchers
 * that used the selected receipt, and the sold and stock totals. Recompute gathers the filters,
 * stores the result in figures_ and calls ShowFigures, which rebuilds the lists. Receipt rows
 * carry their index into figures_.Receipts, and ShowLayerUse follows it, so figures_ and the rows
 * must be replaced together. The receipts group's width is kept apart until the page is first
 * shown, because only then does the splitter have a real width to divide.
 */
#include "app/managers/itemmanager/ItemPurchaseValuePage.h"

#include "app/costs/TKltg.h"
#include "base/controls/TSuperIO.h"
#include "base/core/TPrfStdDates.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/core/TSysr.h"
#include "base/helpers/WindowOps.h"
#include "base/sheetform/ListSheets.h"
#include "base/tables/BusinessYear.h"

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace itemmanager;

namespace {

// The index of a receipt row in the figures.
constexpr int kPurchaseValueRowRole = Qt::UserRole;
// Limits the characters that can be typed, not the visible width of the field.
constexpr int kPurchaseValueJobWidth = 12;

// The number of decimals comes from the system settings; rows and totals both go through here, so
// they round alike.
QString PurchaseValueQuantity(double value)
{
    return TPrfStdNumbers::FloatToFixed(value, Sysr().kpmenytiz);
}

QString PurchaseValueValue(double value)
{
    return TPrfStdNumbers::FloatToFixed(value, Sysr().kpkerekit);
}

// Creates a flat list whose first column is text and whose other columns are numbers with
// right-aligned headings. The cells are aligned when the rows are made.
QTreeWidget* PurchaseValueList(QWidget* parent, const char* name, const QStringList& headings)
{
    auto* list = new QTreeWidget(parent);
    list->setObjectName(QLatin1String(name));
    list->setRootIsDecorated(false);
    list->setHeaderLabels(headings);
    // The context menu is built from the actions added to the widget, which the constructor does
    // later.
    list->setContextMenuPolicy(Qt::ActionsContextMenu);
    for (int column = 1; column < headings.size(); ++column)
        list->headerItem()->setTextAlignment(column, Qt::AlignRight);
    // Room for "btip-bszam-date (line)" and the numbers.
    const int digit = list->fontMetrics().horizontalAdvance(u'0');
    list->setColumnWidth(0, digit * 26);
    for (int column = 1; column < headings.size(); ++column)
        list->setColumnWidth(column, digit * 11);
    return list;
}

QLabel* PurchaseValueFigure(QWidget* parent, const char* name)
{
    auto* figure = new QLabel(parent);
    figure->setObjectName(QLatin1String(name));
    figure->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    figure->setMinimumWidth(90);
    return figure;
}

// Loaded on the first call and shared by all rows afterwards.
const QList<QIcon>& PurchaseValueIcons()
{
    static const QList<QIcon> icons = [] {
        QList<QIcon> images;
        // An image that fails to load is replaced by an empty icon; otherwise the later ones would
        // move up and no longer match their TPurchaseValueIcon value.
        for (int icon = 0; icon < PurchaseValueIconCount; ++icon)
            if (!AddResourceIcon(images, QLatin1String(PurchaseValueIconName(icon)) + QStringLiteral(".svg")))
                images << QIcon();
        return images;
    }();
    return icons;
}

// A row of a list: caption, quantity (8 wide), value (12 wide) and the icon,
// the numbers as the totals show them.
QTreeWidgetItem* PurchaseValueRow(const costs::TBreakdownRow& row, int columns)
{
    // Numbers are parsed and formatted again to get the decimals of the totals. Padding does not
    // cut: a text longer than 8 or 12 characters stays whole.
    auto* item = new QTreeWidgetItem(
        {row.Caption, PurchaseValueQuantity(TPrfStdNumbers::StrToNum(row.Quantity)).rightJustified(8),
         PurchaseValueValue(TPrfStdNumbers::StrToNum(row.Value)).rightJustified(12)});
    // value() gives an empty icon for an index outside the list, where operator[] would not be
    // valid.
    item->setIcon(0, PurchaseValueIcons().value(row.Icon));
    // Covers the price column of the receipts too, although its text is only set later, in
    // ShowFigures.
    for (int column = 1; column < columns; ++column)
        item->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

} // namespace

// Builds the page and shows zero figures; the calculation waits for LoadArticle.
TItemPurchaseValuePage::TItemPurchaseValuePage(const TItemManagerContext& context, costs::TKltg& costs,
                                               QWidget* parent)
    : TItemPage(context, parent), costs_(costs)
{
    setObjectName(QStringLiteral("ElabeLap"));
    auto* layout = new QVBoxLayout(this);

    auto* filters = new QHBoxLayout;
    auto* siteLabel = new QLabel(QStringLiteral("Telep:"), this);
    Telep = new QLineEdit(this);
    Telep->setObjectName(QStringLiteral("ElabeTelep"));
    Telep->setMaxLength(1);
    Telep->setFixedWidth(Telep->fontMetrics().horizontalAdvance(u'W') * 3);
    siteLabel->setBuddy(Telep);
    auto* jobLabel = new QLabel(QStringLiteral("Munkaszám:"), this);
    Munkaszam = new QLineEdit(this);
    Munkaszam->setObjectName(QStringLiteral("ElabeMunkaszam"));
    Munkaszam->setMaxLength(kPurchaseValueJobWidth);
    Munkaszam->setFixedWidth(Munkaszam->fontMetrics().horizontalAdvance(u'W') * 3);
    jobLabel->setBuddy(Munkaszam);
    const QString dateCaption = QStringLiteral("Értékesítés dátuma:");
    ErtekesitesDatuma = new TSuperIO(this);
    ErtekesitesDatuma->setObjectName(QStringLiteral("ElabeDatum"));
    ErtekesitesDatuma->SetCaptionEnabled(true);
    ErtekesitesDatuma->SetCaption(dateCaption);
    ErtekesitesDatuma->SetCaptionWidth(ErtekesitesDatuma->fontMetrics().horizontalAdvance(dateCaption) + 8);
    ErtekesitesDatuma->SetEditEnabled(true);
    ErtekesitesDatuma->SetValueType(u'y');
    ErtekesitesDatuma->SetEditWidth(90);
    // The field has no size hint: a row layout squeezes it out of sight.
    ErtekesitesDatuma->setFixedSize(ErtekesitesDatuma->width(), 22);
    ErtekesitesDatuma->OnExit = [this](TCustomSuperIO*) { return DateExit(); };
    // The sales date starts at the end of the business year, so the first calculation covers the
    // year's issues up to its last day.
    PackedDate yearEnd;
    BusinessYear().YearEndDatum(yearEnd);
    ErtekesitesDatuma->SetDate(yearEnd);
    filters->addWidget(siteLabel);
    filters->addWidget(Telep);
    filters->addWidget(jobLabel);
    filters->addWidget(Munkaszam);
    filters->addWidget(ErtekesitesDatuma);
    filters->addStretch();
    layout->addLayout(filters);

    // Widgets created with the splitter as parent become its panes in order of creation. The
    // receipts group must stay first, because the width methods treat pane 0 as the receipts.
    Splitter = new QSplitter(this);
    Splitter->setObjectName(QStringLiteral("ElabeSplitter"));
    BeerkezesGroup = new QGroupBox(QStringLiteral("Beérkezés"), Splitter);
    BeerkezesGroup->setObjectName(QStringLiteral("BeerkezesGroup"));
    auto* receipts = new QVBoxLayout(BeerkezesGroup);
    auto* receiptLists = new QSplitter(Qt::Vertical, BeerkezesGroup);
    Beerkezes = PurchaseValueList(receiptLists, "Beerkezes",
                                  {QStringLiteral("Bizonylat"), QStringLiteral("Mennyiség"), QStringLiteral("Érték"),
                                   QStringLiteral("Ár")});
    Felhasznalas = PurchaseValueList(receiptLists, "Felhasznalas",
                                     {QStringLiteral("Btip"), QStringLiteral("Bizonylat"), QStringLiteral("Dátum"),
                                      QStringLiteral("Érték")});
    // No actions are added to this list, so it is taken out of the action menu that
    // PurchaseValueList sets up.
    Felhasznalas->setContextMenuPolicy(Qt::NoContextMenu);
    // The first column holds just a voucher type here, so it needs far less than the 26 digits
    // given by PurchaseValueList.
    Felhasznalas->setColumnWidth(0, Felhasznalas->fontMetrics().horizontalAdvance(u'0') * 6);
    receipts->addWidget(receiptLists);
    KiszallitasGroup = new QGroupBox(QStringLiteral("Kiszállítás"), Splitter);
    KiszallitasGroup->setObjectName(QStringLiteral("KiszallitasGroup"));
    auto* issues = new QVBoxLayout(KiszallitasGroup);
    Kiszallitas = PurchaseValueList(KiszallitasGroup, "Kiszallitas",
                                    {QStringLiteral("Bizonylat"), QStringLiteral("Mennyiség"), QStringLiteral("ELÁBÉ")});
    issues->addWidget(Kiszallitas);
    layout->addWidget(Splitter, 1);

    auto* totals = new QHBoxLayout;
    totals->addStretch();
    totals->addWidget(new QLabel(QStringLiteral("Eladás:"), this));
    Eladas = PurchaseValueFigure(this, "ElabeEladas");
    EladasMenny = PurchaseValueFigure(this, "ElabeEladasMenny");
    totals->addWidget(Eladas);
    totals->addWidget(EladasMenny);
    totals->addWidget(new QLabel(QStringLiteral("Készlet:"), this));
    Keszlet = PurchaseValueFigure(this, "ElabeKeszlet");
    KeszletMenny = PurchaseValueFigure(this, "ElabeKeszletMenny");
    KeszletAr = new QLineEdit(this);
    KeszletAr->setObjectName(QStringLiteral("ElabeKeszletAr"));
    KeszletAr->setReadOnly(true);
    KeszletAr->setAlignment(Qt::AlignRight);
    KeszletAr->setFixedWidth(100);
    totals->addWidget(Keszlet);
    totals->addWidget(KeszletMenny);
    totals->addWidget(KeszletAr);
    layout->addLayout(totals);

    Beszerzesnyomtatas = new QAction(QStringLiteral("Beszerzésnyomtatás"), this);
    Beszerzesnyomtatas->setObjectName(QStringLiteral("Beszerzesnyomtatas"));
    Kiadasnyomtatas = new QAction(QStringLiteral("Kiadásnyomtatás"), this);
    Kiadasnyomtatas->setObjectName(QStringLiteral("Kiadasnyomtatas"));
    // Either print can be started from either list; the action decides what is printed.
    for (QTreeWidget* list : {Beerkezes, Kiszallitas}) {
        list->addAction(Beszerzesnyomtatas);
        list->addAction(Kiadasnyomtatas);
    }
    connect(Beszerzesnyomtatas, &QAction::triggered, this, &TItemPurchaseValuePage::PrintReceipts);
    connect(Kiadasnyomtatas, &QAction::triggered, this, &TItemPurchaseValuePage::PrintIssues);
    // The slot takes no arguments and asks the list for its current item itself.
    connect(Beerkezes, &QTreeWidget::currentItemChanged, this, &TItemPurchaseValuePage::ShowLayerUse);
    // Comes last because it writes to all the lists and figures created above.
    ShowFigures();
}

// Copies the record, so that a later date change can calculate again from article_.
void TItemPurchaseValuePage::LoadArticle(const schema::CTORZS_Record& article)
{
    article_ = article;
    hasArticle_ = true;
    Recompute();
}

void TItemPurchaseValuePage::Recompute()
{
    // The date field can be left before any article has been loaded; there is nothing to calculate
    // then.
    if (!hasArticle_)
        return;
    const TWaitCursor wait;
    TPurchaseValueQuery query;
    query.Site = Telep->text().trimmed();
    query.Job = Munkaszam->text().trimmed();
    // Passed on as text, because ComputePurchaseValue compares it with receipt dates in the same
    // form.
    query.SalesDate = TPrfStdDates::DatumToStr(ErtekesitesDatuma->GetDate());
    // From here until ShowFigures has run, the rows on screen hold indexes into the previous
    // result.
    figures_ = ComputePurchaseValue(costs_, article_, query);
    ShowFigures();
}

// Rebuilds the lists and totals from figures_ alone, without calculating anything.
void TItemPurchaseValuePage::ShowFigures()
{
    // Clearing the receipts would otherwise call ShowLayerUse while old rows, with old indexes,
    // meet the new figures_.
    const QSignalBlocker quiet(Beerkezes);
    // Emptied explicitly, since the blocked signal cannot do it.
    Felhasznalas->clear();
    Beerkezes->clear();
    Kiszallitas->clear();
    // Added at once: tens of thousands of rows one by one take longer than the walk.
    QList<QTreeWidgetItem*> receipts;
    for (size_t n = 0; n < figures_.Receipts.size(); ++n) {
        const costs::TBreakdownRow& receipt = figures_.Receipts[n];
        QTreeWidgetItem* item = PurchaseValueRow(receipt, Beerkezes->columnCount());
        // Without a quantity there is no unit price, and the cell stays blank instead of showing
        // zero.
        if (const std::optional<double> price = ReceiptUnitPrice(receipt))
            item->setText(3, PurchaseValueValue(*price));
        // The position in figures_.Receipts, which ShowLayerUse uses to find the vouchers.
        item->setData(0, kPurchaseValueRowRole, int(n));
        receipts << item;
    }
    // The list takes ownership of the items here; a later clear() deletes them.
    Beerkezes->addTopLevelItems(receipts);
    QList<QTreeWidgetItem*> issues;
    for (const costs::TBreakdownRow& issue : figures_.Issues)
        issues << PurchaseValueRow(issue, Kiszallitas->columnCount());
    Kiszallitas->addTopLevelItems(issues);
    Eladas->setText(PurchaseValueValue(figures_.SoldValue));
    EladasMenny->setText(PurchaseValueQuantity(figures_.SoldQuantity));
    Keszlet->setText(PurchaseValueValue(figures_.StockValue));
    KeszletMenny->setText(PurchaseValueQuantity(figures_.StockQuantity));
    KeszletAr->setText(PurchaseValueValue(figures_.LayerUnitPrice));
}

// Lists the vouchers that drew on the current receipt. The list is cleared first, so it ends up
// empty when no receipt is current.
void TItemPurchaseValuePage::ShowLayerUse()
{
    Felhasznalas->clear();
    const QTreeWidgetItem* item = Beerkezes->currentItem();
    if (!item)
        return;
    const int n = item->data(0, kPurchaseValueRowRole).toInt();
    // Guards the vector access below against an index that does not fit the present figures.
    if (n < 0 || size_t(n) >= figures_.Receipts.size())
        return;
    for (const costs::TBreakdownVoucher& use : figures_.Receipts[size_t(n)].Vouchers) {
        // Constructing the item with the list as parent appends it and hands over ownership.
        auto* row = new QTreeWidgetItem(Felhasznalas, {QString::number(use.Type), use.Number.trimmed(), use.Date,
                                                       use.Value});
        row->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
    }
}

// A date outside the business year is moved into it and written back before Recompute, which reads
// the field. Returns true whatever was entered.
bool TItemPurchaseValuePage::DateExit()
{
    PackedDate date = ErtekesitesDatuma->GetDate();
    BusinessYear().MoveIntoBusinessYear(date);
    ErtekesitesDatuma->SetDate(date);
    Recompute();
    return true;
}

// Before the first showing the splitter's sizes mean nothing, so the width that was set is
// returned; a page that was never opened thus gives back its saved width unchanged.
int TItemPurchaseValuePage::ReceiptsWidth() const
{
    return shown_ ? Splitter->sizes().value(0) : receiptsWidth_;
}

// Only remembered while the page is unshown; showEvent applies it. Afterwards it takes effect at
// once.
void TItemPurchaseValuePage::SetReceiptsWidth(int width)
{
    receiptsWidth_ = width;
    if (shown_)
        ApplyReceiptsWidth();
}

// The saved width is applied at the first showing only, so a splitter position chosen by the user
// survives switching pages.
void TItemPurchaseValuePage::showEvent(QShowEvent* event)
{
    TItemPage::showEvent(event);
    if (!shown_) {
        shown_ = true;
        ApplyReceiptsWidth();
    }
}

// With 300 wanted, a splitter 1000 wide and a handle of 5, the panes get 300 and 695. A width of
// zero, or one that would leave the issues no room, is ignored and the splitter keeps its own
// division.
void TItemPurchaseValuePage::ApplyReceiptsWidth()
{
    const int all = Splitter->width();
    if (receiptsWidth_ > 0 && receiptsWidth_ < all)
        Splitter->setSizes({receiptsWidth_, all - receiptsWidth_ - Splitter->handleWidth()});
}

// Also serves as the action's slot, where the returned form is dropped; a direct caller receives
// it. The sheet is made from the list as it stands, with no new calculation.
TF1Form* TItemPurchaseValuePage::PrintReceipts()
{
    return ListViewToSheet(*Beerkezes, window(), window()->windowTitle(), QStringLiteral("Fkv504"),
                           QStringLiteral("srr"), false, {}, false);
}

// The counterpart of PrintReceipts for the issues list, with the same sheet settings.
TF1Form* TItemPurchaseValuePage::PrintIssues()
{
    return ListViewToSheet(*Kiszallitas, window(), window()->windowTitle(), QStringLiteral("Fkv504"),
                           QStringLiteral("srr"), false, {}, false);
}
