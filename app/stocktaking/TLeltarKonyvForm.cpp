/*
 * Evaluates a stock-taking in a workbook and posts the result. A workbook that was read in is
 * locked for editing; edits of the counted column pass through EntryAboutToStore and EntryStored,
 * which update the dependent figures and collect the rows in edited_. BtnLeltarozClick writes
 * those rows to the count table as corrections, and BtnKonyvelClick posts the workbook for the
 * chosen stock-taking. The list button fills a row with a box or an article, depending on the
 * active cell.
 */
#include "app/stocktaking/TLeltarKonyvForm.h"

#include "app/picklists/articles/TCikkLista.h"
#include "app/stock/TLokDM.h"
#include "app/stock/boxes/BoxPickers.h"
#include "app/stocktaking/LastYearStockTakings.h"
#include "app/stocktaking/TWorkbookWindow.h"
#include "app/stocktaking/rules/CountCorrections.h"
#include "app/stocktaking/rules/CountPosting.h"
#include "app/stocktaking/rules/PreparationWorkbook.h"
#include "app/vouchers/CostOfGoods.h"
#include "app/vouchers/VoucherSettings.h"
#include "base/containers/ButtonRow.h"
#include "base/controls/TXButton.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdDialogs.h"
#include "base/core/TPrfStdFields.h"
#include "base/core/TPrgIni.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"
#include "base/grids/PickListProtocol.h"
#include "base/sheet/TF1Book6.h"
#include "base/sheetview/TSheetView.h"
#include "base/tables/TTopMan.h"
#include "schema/records/CTORZS.h"

#include <QComboBox>
#include <QScopeGuard>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace stocktaking {

TLeltarKonyvForm::TLeltarKonyvForm(QWidget* owner)
    : TWorkbookWindow(owner, "LeltarKonyvForm", QStringLiteral("Leltár bizonylatok értékelése")),
      location_(std::make_unique<stock::TLokDM>())
{
    auto* top = new QHBoxLayout;
    XLVLeltar = new QTreeWidget(this);
    XLVLeltar->setObjectName(QStringLiteral("XLVLeltar"));
    XLVLeltar->setHeaderLabels({QStringLiteral("Dátum"), QStringLiteral("Sorszám")});
    XLVLeltar->setColumnWidth(0, 90);
    XLVLeltar->setRootIsDecorated(false);
    XLVLeltar->setEditTriggers(QAbstractItemView::NoEditTriggers);
    XLVLeltar->setMaximumHeight(120);
    top->addWidget(XLVLeltar);
    top->addWidget(NewPriceFieldBox(this, Keszletar, true));
    Layout()->addLayout(top);

    AddWorkbook();
    // The two entry signals work as a pair around one store: the first saves the old figures, the
    // second uses them.
    connect(LBook, &TSheetView::EntryAboutToStore, this, &TLeltarKonyvForm::EntryAboutToStore);
    connect(LBook, &TSheetView::EntryStored, this, &TLeltarKonyvForm::EntryStored);
    connect(LBook, &TSheetView::ActiveCellChanged, this, &TLeltarKonyvForm::LBookSelChange);

    BtnRendben1 = NewButton(this, "BtnRendben1", QStringLiteral("Kiírás"));
    XButton1 = NewButton(this, "XButton1", QStringLiteral("Értékek"));
    // The standard list button: F6 reaches it, as Alt+L is "&Leltározás"'s too.
    BtnLista = new TBtnLista(this);
    // F6 reaches the list; Alt+L stays "&Leltározás"'s.
    BtnLista->setText(QStringLiteral("Lista"));
    BtnLista->setEnabled(false);
    BtnLeltaroz = NewButton(this, "BtnLeltaroz", QStringLiteral("&Leltározás"));
    BtnLeltaroz->SetHotKey(Qt::Key_F9);
    BtnKonyvel = NewButton(this, "BtnKonyvel", QStringLiteral("&Könyvelés"));
    BtnKonyvel->SetHotKey(Qt::Key_F10);
    AddPardon();
    BtnRendezes = NewButton(this, "BtnRendezes", QStringLiteral("Rendezés"));
    Layout()->addLayout(
        CentredButtonRow({BtnFeldolg, BtnRendben1, BtnLista, XButton1, BtnRendezes, BtnLeltaroz, BtnKonyvel, BtnPardon1}));
    connect(BtnRendezes, &QPushButton::clicked, this, [this] {
        SortByActiveColumn(*book_);
        LBook->viewport()->update();
    });
    connect(BtnRendben1, &QPushButton::clicked, this, &TLeltarKonyvForm::BtnRendben1Click);
    connect(XButton1, &QPushButton::clicked, this, &TLeltarKonyvForm::XButton1Click);
    connect(BtnLista, &QPushButton::clicked, this, &TLeltarKonyvForm::BtnListaClick);
    connect(BtnLeltaroz, &QPushButton::clicked, this, &TLeltarKonyvForm::BtnLeltarozClick);
    connect(BtnKonyvel, &QPushButton::clicked, this, &TLeltarKonyvForm::BtnKonyvelClick);

    // The list rows are made in the order of stockTakings_, and Chosen uses the row index to find
    // the entry, so the list must not be sorted or changed on its own.
    stockTakings_ = StockTakings(*man_->Lkeszl());
    for (const TStockTaking& entry : stockTakings_)
        new QTreeWidgetItem(XLVLeltar, {TPrfStdDates::DatumToStr(TPrfStdDates::ToPacked(entry.Date)),
                                        QString::number(entry.Number)});
    if (XLVLeltar->topLevelItemCount() > 0)
        XLVLeltar->setCurrentItem(XLVLeltar->topLevelItem(0));
    resize(900, 600);
}

// Here, where the location manager is a whole type.
TLeltarKonyvForm::~TLeltarKonyvForm() = default;

// Returns false and leaves the argument untouched when no row is current.
bool TLeltarKonyvForm::Chosen(TStockTaking& chosen) const
{
    const int row = XLVLeltar->currentItem() ? XLVLeltar->indexOfTopLevelItem(XLVLeltar->currentItem()) : -1;
    if (row < 0)
        return false;
    chosen = stockTakings_[std::size_t(row)];
    return true;
}

bool TLeltarKonyvForm::WorkbookRead()
{
    LockForEditing(*book_);
    // The collected rows refer to places in the previous workbook and would point at wrong rows in
    // the new one.
    edited_.clear();
    // The active cell may differ in the new workbook without a change signal, so the list button
    // is set here as well.
    LBookSelChange();
    return true;
}

void TLeltarKonyvForm::BtnRendben1Click()
{
    SaveWorkbookAs();
}

void TLeltarKonyvForm::XButton1Click()
{
    TStockTaking chosen;
    if (!Chosen(chosen))
        return;
    if (Keszletar->currentIndex() < 0) {
        PrfStd().Alert(Tr(QStringLiteral("rsNoneAr=Nincs árkategória kiválasztva")));
        return;
    }
    try {
        // The index of the price box is passed as the price kind, so the order of its items
        // matters. The date of the stock-taking is passed along with the cost table.
        vouchers::FillBookArticlePrices(*book_, man_->Specar(), Keszletar->currentIndex(), man_->Onkltg(),
                              TPrfStdDates::DatumToDate(TPrfStdDates::ToPacked(chosen.Date)));
    } catch (const EBorvikaException& e) {
        PrfStd().Alert(e.Message());
    }
    // Repaints after a failure too, as some prices may have been filled in by then.
    LBook->viewport()->update();
}

// A sheet without a warehouse counts as not location-managed, and the lookup is skipped for it.
bool TLeltarKonyvForm::LocationSheet()
{
    const QByteArray warehouse = SheetWarehouse(*book_, book_->Sheet());
    return !warehouse.trimmed().isEmpty() && location_->Location().IsLocationWarehouseCode(warehouse);
}

void TLeltarKonyvForm::LBookSelChange()
{
    // Uses the same test as BtnListaClick, so the button is enabled just where a pick is possible.
    BtnLista->setEnabled(RowPickAt(*book_, LocationSheet()) != TRowPick::None);
}

void TLeltarKonyvForm::BtnListaClick()
{
    // Back in the sheet after the pick, chosen or not: the button took the
    // focus when its key was pressed.
    const auto backToSheet = qScopeGuard([this] { LBook->setFocus(); });
    const TRowPick pick = RowPickAt(*book_, LocationSheet());
    const int row = book_->Row();
    if (pick == TRowPick::Box) {
        stock::TChosenBox chosen;
        // The picker starts from the box id already in the row.
        chosen.box = std::int32_t(book_->Number(row, kColBoxId));
        try {
            if (!stock::SelectBox(location_->Location(), SheetWarehouse(*book_, book_->Sheet()), chosen, {}, 0))
                return;
        } catch (const EBorvikaException& e) {
            PrfStd().Alert(e.Message());
            return;
        }
        PutChosenBox(*book_, *man_, row, chosen.box, chosen.name);
    } else if (pick == TRowPick::Article) {
        // The list is built at its first use and kept, so the filter on articles is set once and
        // holds for later picks.
        if (!articleList_) {
            articleList_ = new TCikkLista(this, *man_);
            articleList_->lista->Modal = true;
            articleList_->Params().Admits = [](const schema::CTORZS_Record& article) {
                return article.isz == 5 && article.kjel == 1 && article.stat != 0;
            };
        }
        schema::CTORZS_Record article{};
        articleList_->Execute(&article);
        // The record alone does not tell whether something was chosen; the exit code of the list
        // decides, and on cancel the row stays as it was.
        if (!TakePickListChoice(articleList_->lista->ExitCode))
            return;
        PutChosenArticle(*book_, *man_, row, TPrfStdFields::FromDbText(QByteArrayView(article.ckod, 8)).trimmed(),
                         TPrfStdFields::FromDbText(QByteArrayView(article.cnev, sizeof article.cnev)).trimmed());
    } else {
        return;
    }
    LBook->viewport()->update();
    // The filled row may now allow another kind of pick, or none, so the button is set again.
    LBookSelChange();
}

// The counted column matters from the first data row down, and not on the last sheet; with four
// sheets, edits on sheets 1 to 3 count.
static bool IsCountedCell(const TF1Book6& book, int row, int col)
{
    return col == kColCounted && row >= kFirstDataRow && book.Sheet() != book.NumSheets();
}

void TLeltarKonyvForm::EntryAboutToStore(int row, int col)
{
    if (!IsCountedCell(*book_, row, col))
        return;
    // Once the entry is stored the cell holds the new value, so the old count and difference are
    // kept here for ApplyCountedEdit.
    oldCounted_ = book_->Number(row, kColCounted);
    oldDifference_ = book_->Number(row, kColDifference);
}

void TLeltarKonyvForm::EntryStored(int row, int col)
{
    if (!IsCountedCell(*book_, row, col))
        return;
    const int sheet = book_->Sheet();
    ApplyCountedEdit(*book_, *man_, sheet, row, oldCounted_, oldDifference_);
    edited_.insert(EditedRowOf(*book_, sheet, row));
    LBook->viewport()->update();
}

// Writes the edited rows to the count table first, and puts the numbers they received into the
// workbook only after that succeeded. On failure the method returns with edited_ intact, so the
// same rows can be tried again.
void TLeltarKonyvForm::BtnLeltarozClick()
{
    TStockTaking chosen;
    if (!Chosen(chosen)) {
        PrfStd().Alert(Tr(QStringLiteral("rsNoLeltarActive=Nincs leltár kijelölve")));
        return;
    }
    const std::vector<TCorrectionRow> rows = CorrectionRows(*book_, location_->Location(), edited_);
    const TCount sheet = EmptyCount(chosen.Number, chosen.Date, PrgIni().UserNumber, ' ');
    const char prefix = Sysr().rendszjel.isEmpty() ? ' ' : Sysr().rendszjel.at(0);
    const TCorrectionRun run = WriteCorrections(*man_->Lkeszl(), rows, sheet, prefix);
    if (!run.Failure.isEmpty()) {
        PrfStd().Alert(run.Failure);
        return;
    }
    const int current = book_->Sheet();
    // Numbers runs parallel to rows: the entry at index i belongs to the row at index i, and an
    // empty one is passed over.
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (!run.Numbers[i].isEmpty()) {
            // A correction row knows its sheet by name, so the index is searched for. The text
            // goes to the active sheet, which is why the sheet is switched before the write and
            // restored after the loop.
            for (int s = 1; s <= book_->NumSheets(); ++s)
                if (book_->SheetName(s) == rows[i].Sheet) {
                    book_->SetSheet(s);
                    book_->SetText(rows[i].Row, kColNumber, QString::fromLatin1(run.Numbers[i]).trimmed());
                }
        }
    book_->SetSheet(current);
    // Without this a second press would write the same corrections again.
    edited_.clear();
    PrfStd().Alert(Tr(QStringLiteral("rsLeltarSuccess=Leltár módosítás sikeresen befejeződött")));
}

void TLeltarKonyvForm::BtnKonyvelClick()
{
    TStockTaking chosen;
    if (!Chosen(chosen))
        return;
    // Posting works from the workbook as it stands; edited_ is not consulted, so edits not yet
    // written as corrections do not hold it back.
    const TPostingRun run =
        PostWorkbook(*book_, *man_, vouchers::TVoucherSettings::Current(), chosen.Number, chosen.Date);
    if (!run.Failure.isEmpty() && !run.Reported)
        PrfStd().Alert(run.Failure);
    // Rows passed over are reported apart from a failure, so one run can show both messages.
    if (const QString passed = PassedOverText(run); !passed.isEmpty())
        PrfStd().Alert(passed);
    LBook->viewport()->update();
}

QWidget* CreateLeltarKonyvForm(QWidget* owner)
{
    return new TLeltarKonyvForm(owner ? owner->window() : nullptr);
}

} // namespace stocktaking
