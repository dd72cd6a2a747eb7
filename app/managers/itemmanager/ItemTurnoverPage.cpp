/*
 * Runs the turnover page: a data sheet, two charts and a parameter tab for the loaded article.
 * codes_ holds the code selection; SelectVariant replaces it, AddCodes and RemoveCodes edit it,
 * and FillCodeLists redraws the lists from it. LoadArticle and every change of tab call Recompute,
 * which collects table_ through Filter, and ShowTable then paints it. An edit of the parameters
 * therefore shows after the next tab change or article, while switching between value and price
 * only repaints table_.
 */
#include "app/managers/itemmanager/ItemTurnoverPage.h"

#include "app/costs/TKltg.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/ll/TllIni.h"
#include "base/settings/Tert.h"
#include "base/sheet/TF1Book6.h"
#include "base/sheetview/TSheetView.h"
#include "base/tables/TTopMan.h"

#include <QActionGroup>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QButtonGroup>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QValueAxis>
#include <QVBoxLayout>

#include <algorithm>

using namespace itemmanager;

namespace {

// Window texts of the series (issues, receipts) and the chart tabs, the
// first two also the axis titles.
constexpr int kIssueSeriesLine = 4, kReceiptSeriesLine = 5;
// The quantity and value lines also title the chart axes, and BuildChart tells the two charts
// apart by them.
constexpr int kQuantityTabLine = 17, kValueTabLine = 18, kBothTabLine = 19;
// The order must match the order in which BuildChartPage adds the tabs, since the tab index is
// passed to ShowChartTab as it is.
enum TChartTab { kQuantityTab, kValueTab, kBothTab };

// A button's id is its position in captions, and Filter casts such ids to enums, so captions must
// follow the order of the enum values. names needs an entry for each caption.
QButtonGroup* RadioGroup(QWidget* owner, QVBoxLayout* layout, const QString& name, const QStringList& captions,
                         const QStringList& names)
{
    auto* group = new QButtonGroup(owner);
    group->setObjectName(name);
    for (int index = 0; index < captions.size(); ++index) {
        auto* button = new QRadioButton(captions[index], owner);
        button->setObjectName(names[index]);
        group->addButton(button, index);
        layout->addWidget(button);
    }
    return group;
}

// Overwrites the twelve values of each set in place, issues in the first set and receipts in the
// second.
void ShowBars(const TTurnoverBars& bars, std::array<QBarSet*, 2>& sets, QValueAxis* axis)
{
    // Starting both limits at zero keeps the zero line on the chart, for negative figures as well.
    double low = 0, high = 0;
    for (int month = 0; month < 12; ++month) {
        sets[0]->replace(month, bars.out[size_t(month)]);
        sets[1]->replace(month, bars.in[size_t(month)]);
        low = std::min({low, bars.out[size_t(month)], bars.in[size_t(month)]});
        high = std::max({high, bars.out[size_t(month)], bars.in[size_t(month)]});
    }
    // With all bars at zero the axis runs from 0 to 1 instead of having no height. Bars of 40 and
    // 65 give 0 to 65, which is then adjusted to round tick values.
    axis->setRange(low, high > low ? high : low + 1);
    axis->applyNiceNumbers();
}

} // namespace

TItemTurnoverPage::TItemTurnoverPage(const TItemManagerContext& context, costs::TKltg& costs, QWidget* parent)
    : TItemPage(context, parent), costs_(costs), book_(new TF1Book6)
{
    setObjectName(QStringLiteral("Forgalom"));
    book_->SetColWidthUnits(1);  // the writer's widths are twips
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    layout->addWidget(PageControl);

    viewMenu_ = new QMenu(QStringLiteral("&Forgalom"), this);
    viewMenu_->setObjectName(QStringLiteral("ForgalomMenu"));
    // An action group is exclusive by default: checking one view unchecks the other, and
    // SetPriceView relies on that.
    auto* views = new QActionGroup(viewMenu_);
    ValueAction = viewMenu_->addAction(QStringLiteral("Érték"));
    ValueAction->setObjectName(QStringLiteral("Ertek"));
    PriceAction = viewMenu_->addAction(QStringLiteral("Ár"));
    PriceAction->setObjectName(QStringLiteral("Ar"));
    for (QAction* action : {ValueAction, PriceAction}) {
        action->setCheckable(true);
        views->addAction(action);
    }
    ValueAction->setChecked(true);
    connect(ValueAction, &QAction::triggered, this, [this] { SetPriceView(false); });
    connect(PriceAction, &QAction::triggered, this, [this] { SetPriceView(true); });

    PageControl->addTab(BuildSheetPage(), QStringLiteral("&Adat"));
    PageControl->addTab(BuildChartPage(), QStringLiteral("&Grafikon"));
    PageControl->addTab(BuildParameterPage(), QStringLiteral("&Paraméterek"));
    // Connected after the tabs are added, because adding the first one changes the current tab and
    // would already call Recompute.
    connect(PageControl, &QTabWidget::currentChanged, this, [this] { Recompute(); });
    // Fills the sheet and the charts before an article is loaded. It needs the actions, the book
    // and both charts, so it comes last.
    ShowTable();
}

TItemTurnoverPage::~TItemTurnoverPage()
{
    // The view outlives this destructor's body as a child widget, so it is detached before the
    // book is deleted.
    F1Book->SetBook(nullptr);
    delete book_;
}

QWidget* TItemTurnoverPage::BuildSheetPage()
{
    F1Book = new TSheetView;
    F1Book->setObjectName(QStringLiteral("F1Book"));
    F1Book->SetBook(book_);
    F1Book->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(F1Book, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { viewMenu_->popup(F1Book->viewport()->mapToGlobal(pos)); });
    return F1Book;
}

// axisLine has two uses: it picks the axis title and decides whether the new axis is stored as the
// quantity or the value axis. The sets created are handed back through bars for ShowBars to
// update.
QChartView* TItemTurnoverPage::BuildChart(const QString& name, std::array<QBarSet*, 2>& bars, int axisLine)
{
    auto* series = new QBarSeries;
    const std::array<std::pair<int, Qt::GlobalColor>, 2> looks{{{kIssueSeriesLine, Qt::red}, {kReceiptSeriesLine, Qt::green}}};
    for (size_t i = 0; i < bars.size(); ++i) {
        bars[i] = new QBarSet(Text(looks[i].first));
        bars[i]->setColor(looks[i].second);
        // ShowBars replaces values by index, so twelve entries must exist beforehand.
        for (int month = 0; month < 12; ++month)
            bars[i]->append(0);
        series->append(bars[i]);
    }
    auto* chart = new QChart;
    // Series and axis must both belong to the chart before attachAxis can link them, which fixes
    // the order of the calls below.
    chart->addSeries(series);
    auto* months = new QBarCategoryAxis;
    for (int month = 1; month <= 12; ++month)
        months->append(QStringLiteral("%1").arg(month, 2, 10, QChar(u'0')));
    chart->addAxis(months, Qt::AlignBottom);
    series->attachAxis(months);
    auto* axis = new QValueAxis;
    // The bars are rounded to whole numbers, so the labels need no decimals.
    axis->setLabelFormat(QStringLiteral("%.0f"));
    axis->setTitleText(Text(axisLine));
    chart->addAxis(axis, Qt::AlignLeft);
    series->attachAxis(axis);
    (axisLine == kQuantityTabLine ? quantityAxis_ : valueAxis_) = axis;
    auto* view = new QChartView(chart);
    view->setObjectName(name);
    return view;
}

QWidget* TItemTurnoverPage::BuildChartPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("GrafikonLap"));
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    QuantityChart = BuildChart(QStringLiteral("QuantityChart"), quantityBars_, kQuantityTabLine);
    ValueChart = BuildChart(QStringLiteral("ValueChart"), valueBars_, kValueTabLine);
    layout->addWidget(QuantityChart, 1);
    layout->addWidget(ValueChart, 1);
    // A bare tab bar without pages: both charts stay in the layout, and ShowChartTab only shows or
    // hides them.
    ChartTabs = new QTabBar(page);
    ChartTabs->setObjectName(QStringLiteral("TabSet"));
    for (int line : {kQuantityTabLine, kValueTabLine, kBothTabLine})
        ChartTabs->addTab(Text(line));
    layout->addWidget(ChartTabs);
    connect(ChartTabs, &QTabBar::currentChanged, this, &TItemTurnoverPage::ShowChartTab);
    // The first tab became current before the signal was connected, so the initial visibility is
    // set by a direct call.
    ShowChartTab(kQuantityTab);
    return page;
}

QWidget* TItemTurnoverPage::BuildParameterPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("Parameterek"));
    auto* grid = new QGridLayout(page);
    grid->addWidget(new QLabel(QStringLiteral("Mozgáskód:"), page), 0, 0);
    Mozgaskod = new QComboBox(page);
    Mozgaskod->setObjectName(QStringLiteral("Mozgaskod"));
    grid->addWidget(Mozgaskod, 0, 1, 1, 2);
    const auto codeList = [page](const QString& name) {
        auto* list = new QListWidget(page);
        list->setObjectName(name);
        list->setSelectionMode(QAbstractItemView::ExtendedSelection);
        list->setSortingEnabled(true);
        return list;
    };
    ReceiptList = codeList(QStringLiteral("ReceiptList"));
    IssueList = codeList(QStringLiteral("IssueList"));
    OtherList = codeList(QStringLiteral("OtherList"));
    grid->addWidget(ReceiptList, 1, 0);
    grid->addWidget(IssueList, 1, 1);
    auto* buttons = new QVBoxLayout;
    Hozzaad = new QPushButton(QStringLiteral("&Hozzáad"), page);
    Hozzaad->setObjectName(QStringLiteral("Hozzaad"));
    Elvesz = new QPushButton(QStringLiteral("&Elvesz"), page);
    Elvesz->setObjectName(QStringLiteral("Elvesz"));
    buttons->addWidget(Hozzaad);
    buttons->addWidget(Elvesz);
    buttons->addStretch();
    grid->addLayout(buttons, 1, 2, 2, 1);
    grid->addWidget(OtherList, 2, 0, 1, 2);
    // Only these two lists are watched. Focus in OtherList or on a button leaves the remembered
    // list alone.
    for (QListWidget* list : {ReceiptList, IssueList})
        list->installEventFilter(this);
    // Gives the two buttons a list to work on before either one has had the focus.
    lastCodeList_ = ReceiptList;
    connect(Hozzaad, &QPushButton::clicked, this, &TItemTurnoverPage::AddCodes);
    connect(Elvesz, &QPushButton::clicked, this, &TItemTurnoverPage::RemoveCodes);

    auto* filters = new QHBoxLayout;
    auto* warehouseBox = new QGroupBox(QStringLiteral("Raktárközi mozgás"), page);
    auto* warehouseLayout = new QVBoxLayout(warehouseBox);
    Warehouses = RadioGroup(warehouseBox, warehouseLayout, QStringLiteral("RaktarKozi"),
                            {QStringLiteral("Csak belső raktár"), QStringLiteral("Minden raktár típus")},
                            {QStringLiteral("CsakBelso"), QStringLiteral("MindenRaktar")});
    Warehouses->button(int(TWarehouseKinds::All))->setChecked(true);
    auto* ownershipBox = new QGroupBox(QStringLiteral("Készletek tulajdonjoga"), page);
    auto* ownershipLayout = new QVBoxLayout(ownershipBox);
    ownershipLayout->addWidget(new QLabel(QStringLiteral("Jog:"), ownershipBox));
    Ownership = RadioGroup(ownershipBox, ownershipLayout, QStringLiteral("Jog"),
                           {QStringLiteral("Saját"), QStringLiteral("Idegen"), QStringLiteral("Teljes")},
                           {QStringLiteral("Sajat"), QStringLiteral("Idegen"), QStringLiteral("Teljes")});
    // The page starts with own stock, although a default TTurnoverFilter takes the whole stock.
    Ownership->button(0)->setChecked(true);
    ownershipLayout->addWidget(new QLabel(QStringLiteral("Foglalt:"), ownershipBox));
    Reserved = RadioGroup(ownershipBox, ownershipLayout, QStringLiteral("Foglalt"),
                          {QStringLiteral("Szabad készlet"), QStringLiteral("Teljes készlet")},
                          {QStringLiteral("Szabad"), QStringLiteral("TeljesKeszlet")});
    Reserved->button(0)->setChecked(true);
    filters->addWidget(warehouseBox);
    filters->addWidget(ownershipBox);
    grid->addLayout(filters, 3, 0, 1, 3);

    // The variant named by the ERT parameter stays selected; else the first.
    const vouchers::TParFileList variants = ListTurnoverVariants();
    const QString wanted = Ert().tetmanpar.trimmed().toUpper();
    int selected = variants.empty() ? -1 : 0;
    for (size_t n = 0; n < variants.size(); ++n) {
        // The title is what the user sees; the file name travels as item data, from which
        // SelectVariant reads it.
        Mozgaskod->addItem(variants[n].Title, variants[n].File.FileName);
        if (!wanted.isEmpty() && variants[n].File.FileName.toUpper().contains(wanted) && selected == 0)
            selected = int(n);
    }
    Mozgaskod->setCurrentIndex(selected);
    // Called directly, as setting the index in code does not emit activated. The three code lists
    // must exist by now, because the call fills them. Since activated also fires when the same
    // entry is picked again, the user can reload a variant and drop the edits made to it.
    SelectVariant(selected);
    connect(Mozgaskod, &QComboBox::activated, this, &TItemTurnoverPage::SelectVariant);
    return page;
}

// Remembers which code list last had the focus. By the time a button is clicked the focus may have
// moved to that button, so it could not be asked then. The event itself is passed on, and the
// lists behave as usual.
bool TItemTurnoverPage::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn && (watched == ReceiptList || watched == IssueList))
        lastCodeList_ = static_cast<QListWidget*>(watched);
    return TItemPage::eventFilter(watched, event);
}

void TItemTurnoverPage::SelectVariant(int index)
{
    // Emptied first, so with no variant, no tables or an unreadable file the lists end up empty
    // and do not keep the codes of the previous variant.
    codes_ = {};
    if (index >= 0 && Context().Tables) {
        const QString fileName = Mozgaskod->itemData(index).toString();
        try {
            TTurnoverVariant variant = ReadTurnoverVariant(fileName, *Context().Tables->Mozgas());
            // Taken over only once the whole file has been read, so a read that fails midway
            // leaves no partial selection.
            codes_ = std::move(variant.codes);
            const QString skipped = SkippedLinesText(fileName, variant.skipped);
            if (!skipped.isEmpty())
                PrfStd().Alert(skipped);
        } catch (const Exception& error) {
            PrfStd().Alert(error.Message());
        }
    }
    FillCodeLists();
}

// Rebuilds all three lists from codes_, so selections in them are lost. A code in both sets
// appears in both upper lists and not in OtherList.
void TItemTurnoverPage::FillCodeLists()
{
    for (QListWidget* list : {ReceiptList, IssueList, OtherList})
        list->clear();
    if (!Context().Tables)
        return;
    TTopFile& movements = *Context().Tables->Mozgas();
    for (uint16_t code : codes_.receipts)
        ReceiptList->addItem(CodeListText(code, movements));
    for (uint16_t code : codes_.issues)
        IssueList->addItem(CodeListText(code, movements));
    for (uint16_t code : OtherStockCodes(codes_, movements))
        OtherList->addItem(CodeListText(code, movements));
}

// Adds the selected codes to the set of the list that last had the focus. They then drop out of
// OtherList, as it shows codes in neither set.
void TItemTurnoverPage::AddCodes()
{
    std::set<uint16_t>& target = lastCodeList_ == IssueList ? codes_.issues : codes_.receipts;
    for (const QListWidgetItem* item : OtherList->selectedItems())
        target.insert(CodeOfListText(item->text()));
    // Clearing the lists deletes their items, so this must wait until the loop has finished with
    // the selected ones.
    FillCodeLists();
}

// Takes the codes out of one set only: a code that is also in the other stays there, and it
// returns to OtherList once neither set holds it.
void TItemTurnoverPage::RemoveCodes()
{
    std::set<uint16_t>& source = lastCodeList_ == IssueList ? codes_.issues : codes_.receipts;
    for (const QListWidgetItem* item : lastCodeList_->selectedItems())
        source.erase(CodeOfListText(item->text()));
    FillCodeLists();
}

// The button ids equal the enum values, and each group has had a checked button since it was
// built, so the casts yield valid choices.
TTurnoverFilter TItemTurnoverPage::Filter() const
{
    return {codes_, TWarehouseKinds(Warehouses->checkedId()), TOwnership(Ownership->checkedId())};
}

void TItemTurnoverPage::LoadArticle(const schema::CTORZS_Record& article)
{
    // A copy is kept because a later change of tab recomputes the table without being given the
    // article again.
    article_ = article;
    hasArticle_ = true;
    Recompute();
}

void TItemTurnoverPage::Recompute()
{
    // Without an article or tables the sheet and charts stay as they are.
    if (!hasArticle_ || !Context().Tables)
        return;
    table_ = CollectItemTurnover(*Context().Tables, costs_, article_, Filter());
    ShowTable();
}

bool TItemTurnoverPage::PriceView() const
{
    return PriceAction->isChecked();
}

// Serves both the menu and callers in code. setChecked does not emit triggered, so the call cannot
// come back here through the connected actions.
void TItemTurnoverPage::SetPriceView(bool prices)
{
    (prices ? PriceAction : ValueAction)->setChecked(true);
    ShowTable();
}

void TItemTurnoverPage::ShowTable()
{
    // The prices go into a separate table and table_ keeps the values, so switching back needs no
    // new collection. The quantity bars are the same in both views.
    const TTurnoverTable shown = PriceView() ? PricesOf(table_) : table_;
    WriteTurnoverSheet(*book_, shown, Context().Texts);
    ShowBars(QuantityBars(shown), quantityBars_, quantityAxis_);
    ShowBars(ValueBars(shown), valueBars_, valueAxis_);
}

void TItemTurnoverPage::ShowChartTab(int tab)
{
    // Each chart is hidden only on the other one's tab, so kBothTab shows both.
    QuantityChart->setVisible(tab != kValueTab);
    ValueChart->setVisible(tab != kQuantityTab);
}

int TItemTurnoverPage::OwnershipIndex() const { return Ownership->checkedId(); }

void TItemTurnoverPage::SetOwnershipIndex(int index)
{
    // An index without a button is ignored. Checking a button does not recompute; the choice takes
    // effect with the next Recompute.
    if (QAbstractButton* button = Ownership->button(index))
        button->setChecked(true);
}

int TItemTurnoverPage::ReservedIndex() const { return Reserved->checkedId(); }

void TItemTurnoverPage::SetReservedIndex(int index)
{
    if (QAbstractButton* button = Reserved->button(index))
        button->setChecked(true);
}
