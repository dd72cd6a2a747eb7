/*
 * Runs the stock diagnosis from its own window and turns typed sheet cells into requisitions. Run
 * gathers the fields and settings, has RunDiagnosis compute the articles and writes them into a
 * new TMyF1Form in one of two layouts. In the stock change layout the form keeps watching that
 * sheet: edited cells collect in requisitions_ until the sheet's button saves them together. The
 * order combo box and its item preview depend on the start date and are refilled when that
 * changes.
 */
#include "app/stocklists/TKeszDiag.h"

#include "app/frames/listings/ListingField.h"
#include "app/frames/listings/TListingForm.h"
#include "app/frames/masterdataform/TRadioGroup.h"
#include "app/stocklists/DiagnosisSheets.h"
#include "app/stocklists/TMyF1Form.h"
#include "app/picklists/articles/TCikkLista2.h"
#include "app/stocklists/rules/DiagnosisOrders.h"
#include "app/stocklists/rules/DiagnosisRun.h"
#include "app/stocklists/rules/Requisitions.h"
#include "app/vouchers/VoucherSettings.h"
#include "base/controls/FormPlacement.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdDialogs.h"
#include "base/core/TPrfStdFields.h"
#include "base/core/TPrgIni.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"
#include "base/settings/ParamReader.h"
#include "base/settings/Tert.h"
#include "base/settings/Tkesz.h"
#include "base/sheet/SheetStyle.h"
#include "base/sheet/TF1Book6.h"
#include "base/sheetform/TF1Form.h"
#include "base/sheetview/TSheetView.h"
#include "base/grids/PickListProtocol.h"
#include "base/lists/TBlstd.h"
#include "base/tables/TTopMan.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace stocklists {
namespace {

// These are positions of radio buttons: the first of CikkTip and the second of Elrendezes. They
// must follow the order of the captions given in the constructor.
constexpr int kGroupChoice = 0;
constexpr int kStockChangeLayout = 1;

// The century is stored apart from the two-digit year: 20 and 24 give 20 * 100 + 24 = 2024. An
// all-zero date becomes an invalid QDate.
QDate ToQDate(const PackedDate& date)
{
    return QDate(date.Century * 100 + date.Year, date.Month, date.Day);
}

// The reverse split: 2024 gives century 2024 / 100 = 20 and year 2024 % 100 = 24.
PackedDate ToPacked(const QDate& date)
{
    return PackedDate{uint8_t(date.year() / 100), uint8_t(date.year() % 100), uint8_t(date.month()),
                      uint8_t(date.day())};
}

// The ERT keys the stock diagnosis reads on its own.
void ReadDiagnosisKeys(int& groupLevel, bool& allLevels)
{
    // The reads below pass only a key and name no table, so they rely on ERT having been loaded by
    // this object.
    const param::TLoadedTable table(PrgIni().DataDir, QStringLiteral("ERT"));
    uint8_t level = 1, explodeAll = 1;
    param::Read(QStringLiteral("diagcsop"), level);
    param::Read(QStringLiteral("diagtip"), explodeAll);
    // A level outside 1 to 3 falls back to 1 and not to the nearest limit: 3 stays 3, but 4
    // becomes 1.
    groupLevel = level >= 1 && level <= 3 ? level : 1;
    allLevels = explodeAll != 0;
}

} // namespace

TKeszDiag::TKeszDiag(QWidget* owner) : QWidget(owner, Qt::Window), man_(new TTopMan(this))
{
    // Closing the window destroys the object, so a pointer to it must not be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("KeszDiag"));
    setWindowTitle(QStringLiteral("Készlet diagnózis"));
    PrfStd().ReadTextLinesDyn(QStringLiteral("keszv16"), texts_);
    auto* layout = new QVBoxLayout(this);
    CikkTip = new TRadioGroup(QStringLiteral("&Típus választás"),
                              {QStringLiteral("Cikkcsoport"), QStringLiteral("Cikk")}, this, false);
    CikkTip->setObjectName(QStringLiteral("CikkTip"));
    CikkTip->SetItemIndex(kGroupChoice);
    layout->addWidget(CikkTip);
    const int year = PrgIni().Year();
    Kezdetek = MakeListingField(this, "Kezdetek", QStringLiteral("A múlt:"), 10, true);
    Kezdetek->SetDate(ToPacked(QDate(year, 1, 1)));
    // The orders are listed for the year of this date, so leaving the field rebuilds the list and
    // puts the choice back to its first entry.
    Kezdetek->OnExit = [this](TCustomSuperIO*) {
        FillOrderList();
        return true;
    };
    layout->addWidget(Kezdetek);
    auto* orderRow = new QHBoxLayout;
    auto* orderLabel = new QLabel(QStringLiteral("Rendelés:"), this);
    rendelesek = new QComboBox(this);
    rendelesek->setObjectName(QStringLiteral("rendelesek"));
    orderLabel->setBuddy(rendelesek);
    orderRow->addWidget(orderLabel);
    orderRow->addWidget(rendelesek, 1);
    layout->addLayout(orderRow);
    connect(rendelesek, &QComboBox::currentIndexChanged, this, &TKeszDiag::ShowOrderItems);
    DatIg = MakeListingField(this, "DatIg", QStringLiteral("Dátum:"), 10, true);
    DatIg->SetDate(ToPacked(QDate(year, 12, 31)));
    // Today itself is accepted; an earlier day makes the handler return false.
    DatIg->OnExit = [this](TCustomSuperIO*) { return ToQDate(DatIg->GetDate()) >= QDate::currentDate(); };
    layout->addWidget(DatIg);
    Cikk = MakeListingField(this, "Cikk", QStringLiteral("Cikk/Cikkcsoport:"), 8, false);
    // The list button works only for this field: entering it turns the button on, and
    // OpenArticleList turns it off again.
    Cikk->OnEnter = [this](TCustomSuperIO*) {
        BtnLista->setEnabled(true);
        return true;
    };
    layout->addWidget(Cikk);
    Elrendezes = new TRadioGroup(QStringLiteral("A &munkalapok elrendezése"),
                                 {QStringLiteral("Dátum szerint"), QStringLiteral("Készlet változások")}, this, false);
    Elrendezes->setObjectName(QStringLiteral("Elrendezes"));
    Elrendezes->SetItemIndex(0);
    layout->addWidget(Elrendezes);
    Rendeltip = new TRadioGroup(QStringLiteral("A &beszerzés értelmezése"),
                                {QStringLiteral("Visszaigazolt rendelés"), QStringLiteral("Összes rendelés")}, this,
                                false);
    Rendeltip->setObjectName(QStringLiteral("Rendeltip"));
    Rendeltip->SetItemIndex(0);
    layout->addWidget(Rendeltip);
    XLVtetel = new QTreeWidget(this);
    XLVtetel->setObjectName(QStringLiteral("XLVtetel"));
    XLVtetel->setHeaderLabels({QStringLiteral("Kód"), QStringLiteral("Név"), QStringLiteral("Menny.")});
    XLVtetel->setRootIsDecorated(false);
    XLVtetel->setEditTriggers(QAbstractItemView::NoEditTriggers);
    XLVtetel->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(XLVtetel, 1);
    ProcessBar = new QProgressBar(this);
    ProcessBar->setObjectName(QStringLiteral("ProcessBar"));
    ProcessBar->setTextVisible(false);
    layout->addWidget(ProcessBar);
    auto* buttons = new QHBoxLayout;
    BtnFeldolgozas = new TBtnRendben(this);
    BtnFeldolgozas->setObjectName(QStringLiteral("BtnFeldolgozas"));
    BtnFeldolgozas->setText(QStringLiteral("&Feldolgozás"));
    BtnLista = new TBtnLista(this);
    BtnLista->setObjectName(QStringLiteral("BtnLista"));
    BtnLista->setEnabled(false);
    BtnPardon = new TBtnPardon(this);
    buttons->addWidget(BtnFeldolgozas);
    buttons->addWidget(BtnLista);
    buttons->addWidget(BtnPardon);
    layout->addLayout(buttons);
    connect(BtnFeldolgozas, &QPushButton::clicked, this, [this] { Run(); });
    connect(BtnLista, &QPushButton::clicked, this, &TKeszDiag::OpenArticleList);
    connect(BtnPardon, &QPushButton::clicked, this, &QWidget::close);
    resize(460, 520);
    // Comes after resize, so that a stored placement can override the default size.
    LoadFormPlacement(this);
}

TKeszDiag::~TKeszDiag()
{
    SaveFormPlacement(this);
}

// Opens a new sheet window on each call and returns it. The window opens even when the period is
// too long or the diagnosis fails; the article vector is empty then.
TF1Form* TKeszDiag::Run()
{
    // Quantities typed into an earlier sheet but not yet saved are dropped here.
    requisitions_.Clear();
    TDiagnosisParams params;
    const QString code = Cikk->Text().trimmed();
    // An empty code selects all stocked articles, whatever the radio buttons say; otherwise they
    // decide whether the code means a group or an article.
    params.Selection = code.isEmpty()                          ? TDiagnosisSelection::AllStocked
                       : CikkTip->ItemIndex() == kGroupChoice ? TDiagnosisSelection::Group
                                                               : TDiagnosisSelection::Article;
    params.Code = code;
    // Entry 0 of the combo box means no order. A chosen order overrides the selection made from
    // the code field.
    const bool orderChosen = rendelesek->currentIndex() > 0;
    if (orderChosen) {
        params.Selection = TDiagnosisSelection::Order;
        params.Order = rendelesek->currentText();
    }
    params.Past = ToQDate(Kezdetek->GetDate());
    params.Today = QDate::currentDate();
    params.Until = ToQDate(DatIg->GetDate());
    params.TourKind = Kesz().igenytip;
    params.RequirementTypes = Ert().termagkiad;
    params.ReceiptSource = Ert().rendeltdat;
    params.ConfirmedEvent = Ert().rendelvisz;
    ReadDiagnosisKeys(params.GroupLevel, params.AllLevels);
    const bool stockChange = Elrendezes->ItemIndex() == kStockChangeLayout;

    TDiagnosisSheetInput input;
    input.Texts = texts_;
    input.Today = params.Today;
    input.Until = params.Until;
    input.AllOrders = Rendeltip->ItemIndex() == 1;
    input.PageFeed = listings::CurrentListingOptions().pageFeed;
    input.Decimals = Sysr().kpmenytiz;
    input.TitleSuffix = texts_.value(orderChosen ? 6 : 5);
    input.InfoRow = orderChosen ? texts_.value(4) + params.Order
                                : texts_.value(3) + DiagnosisDateText(params.Today) + QStringLiteral(" - ")
                                      + DiagnosisDateText(params.Until);
    // Both end days count: from 10 March to 12 March daysTo gives 2, and 2 + 1 = 3 days are
    // compared with the limit. The other layout has a limit check of its own.
    input.TooMany = stockChange ? params.Today.daysTo(params.Until) + 1 > kMaxStockChangeDays
                                : TooManyDiagnosisDays(params.Today, params.Until);
    std::vector<TDiagnosisArticle> articles;
    QStringList messages;
    if (input.TooMany) {
        PrfStd().Alert(Tr(QStringLiteral("rsTulSok=Túl sok")));
    } else {
        try {
            // If this throws, the assignment does not happen and articles stays empty, while
            // messages, passed by reference, keeps what was added before and is still shown below.
            articles = RunDiagnosis(*man_, params, messages);
        } catch (const Exception& error) {
            PrfStd().Alert(error.Message());
        }
    }
    for (const QString& message : messages)
        PrfStd().Alert(message);

    // The maximum is at least 1 because a QProgressBar with the range 0 to 0 shows a busy
    // indicator instead of progress.
    ProcessBar->setRange(0, std::max(1, DiagnosisSheetRows(input, stockChange, articles.size())));
    ProcessBar->setValue(0);
    input.Step = [this] { ProcessBar->setValue(ProcessBar->value() + 1); };
    auto* sheets = new TMyF1Form(this, stockChange, texts_.value(14));
    sheets->setWindowTitle(windowTitle());
    sheets->SetRegName(stockChange ? QStringLiteral("F1form.Keszlet") : QStringLiteral("F1form.Datum"));
    if (stockChange) {
        WriteStockChangeSheets(sheets->F1Book(), input, articles);
        // Connected after the sheets have been written, so only later edits can reach
        // RequisitionTyped.
        WatchRequisitionEdits(sheets);
    } else {
        WriteByDateSheets(sheets->F1Book(), input, articles);
    }
    ProcessBar->reset();
    sheets->show();
    return sheets;
}

void TKeszDiag::FillOrderList()
{
    // Clearing and refilling would change the current index and run ShowOrderItems on half-built
    // contents. The signals are held back, and the preview is refreshed once at the end.
    const QSignalBlocker quiet(rendelesek);
    rendelesek->clear();
    // This entry must stay first: Run and ShowOrderItems both take index 0 as no order chosen.
    rendelesek->addItem(texts_.value(5));
    rendelesek->addItems(TourOrderTexts(*man_, ToQDate(Kezdetek->GetDate()).year(), QDate::currentDate()));
    rendelesek->setCurrentIndex(0);
    ShowOrderItems();
}

void TKeszDiag::ShowOrderItems()
{
    XLVtetel->clear();
    if (rendelesek->currentIndex() <= 0)
        return;
    const int decimals = Sysr().kpmenytiz;
    // The order is found by its displayed text together with the year of the start date, the same
    // year FillOrderList used to list it.
    for (const TOrderPreviewItem& item :
         OrderPreview(*man_, ToQDate(Kezdetek->GetDate()).year(), rendelesek->currentText()))
        XLVtetel->addTopLevelItem(
            new QTreeWidgetItem({item.Code, item.Name, QLocale().toString(item.Quantity, 'f', decimals)}));
}

void TKeszDiag::OpenArticleList()
{
    BtnLista->setEnabled(false);
    if (!articleList_)
        articleList_ = new TCikkLista2(this, man_->Ctorzs());
    // Set at each opening, since the list object is kept and the type choice may have changed in
    // between.
    articleList_->GroupsOnly = CikkTip->ItemIndex() == kGroupChoice;
    articleList_->lista->Execute(&chosenArticle_);
}

bool TKeszDiag::event(QEvent* event)
{
    // The list writes the chosen record into chosenArticle_, and the choice is taken over when
    // this window becomes active again. The exit code is looked at only if a list has been made.
    if (event->type() == QEvent::WindowActivate && articleList_ && TakePickListChoice(articleList_->lista->ExitCode))
        Cikk->SetAsField(chosenArticle_.ckod);
    return QWidget::event(event);
}

void TKeszDiag::showEvent(QShowEvent* event)
{
    FillOrderList();
    QWidget::showEvent(event);
}

// The two sheet signals work as a pair: EditStarting remembers the cell's old entry, and
// EntryStored lets RequisitionTyped compare it with the new one. Recording the window in
// requisitionSheets_ makes edits in previously watched windows be ignored.
void TKeszDiag::WatchRequisitionEdits(TMyF1Form* sheets)
{
    requisitionSheets_ = sheets;
    connect(&sheets->SheetView(), &TSheetView::EditStarting, this, [this, sheets](int row, int col, bool*) {
        textBeforeEdit_ = sheets->F1Book().Entry(row, col);
    });
    connect(&sheets->SheetView(), &TSheetView::EntryStored, this,
            [this, sheets](int row, int col) { RequisitionTyped(sheets, row, col); });
    connect(sheets->BtnIgenyles, &QPushButton::clicked, this, &TKeszDiag::CreateRequisitions);
}

void TKeszDiag::RequisitionTyped(TMyF1Form* sheets, int row, int col)
{
    TF1Book6& book = sheets->F1Book();
    const QString text = book.Entry(row, col);
    // Only a real change counts, on sheet 1 of the window watched last and from the first data row
    // down. Opening a cell and leaving it with the same text records nothing.
    if (sheets != requisitionSheets_ || book.Sheet() != 1 || row < kDiagnosisFirstRow || text == textBeforeEdit_)
        return;
    // The column gives the day and the first column of the row gives the article. A column that
    // belongs to no day, or a row without a code, is passed over.
    const QDate day = StockChangeDay(book, col);
    const QString article = book.Text(row, 1).trimmed();
    if (!day.isValid() || article.isEmpty())
        return;
    if (!requisitions_.Set(day, TPrfStdFields::ToDbText(article), TypedQuantity(text)))
        return;
    // The cell is made active first because the formatting calls take no row or column. The bold
    // type marks entries that requisitions_ has accepted.
    book.SetActiveCell(row, col);
    book.SetFontBold(true);
    book.SetAlignment(SheetHAlignRight, -1, -1, -1);
}

void TKeszDiag::CreateRequisitions()
{
    const TRequisitionRun run =
        SaveRequisitions(*man_, requisitions_, vouchers::TVoucherSettings::Current(), Ert().vevorend, Sysr().ugyf);
    // An unsaved run without a failure text ends silently. In both unsaved cases requisitions_ is
    // kept, so the button can be pressed again.
    if (!run.Saved) {
        if (!run.Failure.isEmpty())
            PrfStd().Alert(run.Failure);
        return;
    }
    PrfStd().Alert(Tr(QStringLiteral("rsIgenylesKesz=Az igénylés sikeresen elkészült")));
    // Without this, a second press would pass the same quantities to SaveRequisitions again.
    requisitions_.Clear();
}

QWidget* CreateKeszDiag(QWidget* owner)
{
    return new TKeszDiag(owner ? owner->window() : nullptr);
}

} // namespace stocklists
