/*
 * Completes a stock-taking with generated count sheets, for the warehouses of a chosen parameter
 * set. One of two modes runs per click: one adds zero sheets for articles without a sheet, the
 * other allocates stock to boxes on a worker thread, makes sheets from the computed stock and
 * shows any differences in a workbook. TFullStocktaking does the work on the sheets; this dialog
 * resolves the choices, runs the steps in order and reports progress, errors and skipped items.
 */
#include "app/stocktaking/TTeljesLeltarForm.h"

#include "app/records/users/UserRestrictions.h"
#include "app/stock/LocationSupport.h"
#include "app/stock/StockCorrection.h"
#include "app/stock/TLokDM.h"
#include "app/stock/WarehouseSet.h"
#include "app/stock/stocktaking/TLelltarThread.h"
#include "app/stock/stocktaking/rules/StockDifferenceSheet.h"
#include "base/containers/ButtonRow.h"
#include "base/containers/TBorvikaHeader.h"
#include "base/containers/TProcessBar.h"
#include "base/containers/TfrmThread.h"
#include "base/controls/TXButton.h"
#include "base/core/DisplayLocale.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrgIni.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"
#include "base/sheetform/TF1Form.h"
#include "base/tables/TTopMan.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace stocktaking {

TTeljesLeltarForm::TTeljesLeltarForm(QWidget* owner)
    : QDialog(owner), man_(std::make_unique<TTopMan>())
{
    setObjectName(QStringLiteral("TeljesLeltarForm"));
    setWindowTitle(QStringLiteral("Teljes leltár"));
    setAttribute(Qt::WA_DeleteOnClose);
    // costs_ is built on *man_, so man_ has to be made first.
    costs_ = std::make_unique<stock::TKltgSzamol>(*man_);
    auto* layout = new QVBoxLayout(this);
    auto* header = new TBorvikaHeader(this);
    layout->addWidget(header);

    XLVLeltar = new QTreeWidget(this);
    XLVLeltar->setObjectName(QStringLiteral("XLVLeltar"));
    XLVLeltar->setHeaderLabels({QStringLiteral("Dátum"), QStringLiteral("Sorszám")});
    // Wide enough for a date with its century.
    XLVLeltar->setColumnWidth(0, qMax(70, XLVLeltar->fontMetrics().horizontalAdvance(TPrfStdDates::DatumToStr({})) + 12));
    XLVLeltar->setColumnWidth(1, 60);
    XLVLeltar->headerItem()->setTextAlignment(1, Qt::AlignRight);
    XLVLeltar->setRootIsDecorated(false);
    XLVLeltar->setSelectionBehavior(QAbstractItemView::SelectRows);
    XLVLeltar->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(XLVLeltar);

    auto* modes = new QGroupBox(this);
    auto* modesLayout = new QVBoxLayout(modes);
    Zerus = new QRadioButton(QStringLiteral("&Zérus"), modes);
    Zerus->setObjectName(QStringLiteral("Zerus"));
    // Both buttons have the group box as parent, which makes them exclude each other; with this
    // one checked at the start, exactly one is on, and the click handler needs to ask only about
    // Zerus.
    Zerus->setChecked(true);
    Zerus->setToolTip(QStringLiteral("A leltárbizonylatokon nem rögzített cikkekhez automatikusan felvesz "
                                     "leltárbizonylatokat 0 mennyiséggel, raktáranként egyet-egyet."));
    keszlet = new QRadioButton(QStringLiteral("&Készlet"), modes);
    keszlet->setObjectName(QStringLiteral("keszlet"));
    keszlet->setToolTip(QStringLiteral("Az adott leltározási napra kiszámítja az arra érvényes mennyiséget "
                                       "raktáranként és erről leltárbizonylatot készít."));
    modesLayout->addWidget(Zerus);
    modesLayout->addWidget(keszlet);
    layout->addWidget(modes);

    RaktarPar = new QComboBox(this);
    RaktarPar->setObjectName(QStringLiteral("RaktarPar"));
    RaktarPar->setMaxVisibleItems(5);
    auto* setLabel = new QLabel(QStringLiteral("&Raktár paraméter:"), this);
    setLabel->setBuddy(RaktarPar);
    layout->addWidget(setLabel);
    layout->addWidget(RaktarPar);

    ProcessBar1 = new TProcessBar(this);
    ProcessBar1->setObjectName(QStringLiteral("ProcessBar1"));
    ProcessBar1->SetInfoWidth(160);
    layout->addWidget(ProcessBar1);

    BtnFeldolg1 = new TBtnFeldolg(this);
    BtnFeldolg1->setObjectName(QStringLiteral("BtnFeldolg1"));
    BtnFeldolg1->setText(QStringLiteral("F&eldolgozás"));
    BtnPardon1 = new TBtnPardon(this);
    BtnPardon1->setObjectName(QStringLiteral("BtnPardon1"));
    layout->addLayout(CentredButtonRow({BtnFeldolg1, BtnPardon1}));
    connect(BtnFeldolg1, &QPushButton::clicked, this, &TTeljesLeltarForm::BtnFeldolg1Click);
    connect(BtnPardon1, &QPushButton::clicked, this, &QDialog::close);

    // The combo box index is used later as an index into sets_, so the sort has to come before the
    // titles are added. Entries with equal titles keep the order in which they were listed.
    vouchers::ListStockListVariants(sets_, *man_->Ugyfel());
    std::stable_sort(sets_.begin(), sets_.end(),
                     [](const auto& a, const auto& b) { return a.Title.localeAwareCompare(b.Title) < 0; });
    for (const auto& entry : sets_)
        RaktarPar->addItem(entry.Title);
    // With no set the combo box stays at index -1 and the click handler returns at once; the
    // dialog still opens.
    if (sets_.empty())
        PrfStd().Alert(Tr(QStringLiteral("rsMissing=Paraméter hiányzik")), QStringLiteral("ELIS02??.PAR"), true);
    else
        RaktarPar->setCurrentIndex(0);
    FillStocktakings();
    resize(360, 420);
}

// man_ and costs_ are deleted here, where their types are complete.
TTeljesLeltarForm::~TTeljesLeltarForm() = default;

void TTeljesLeltarForm::FillStocktakings()
{
    // Row and entry share an index: the click handler takes the third row as stocktakings_[2].
    stocktakings_ = stock::ListStocktakings(*man_);
    for (const stock::TStocktaking& entry : stocktakings_) {
        auto* item = new QTreeWidgetItem(
            XLVLeltar, {DisplayedFieldText('b', TPrfStdDates::Datum3ToStr(entry.day)), QString::number(entry.sequence)});
        item->setTextAlignment(1, Qt::AlignRight);
    }
    if (XLVLeltar->topLevelItemCount() > 0)
        XLVLeltar->setCurrentItem(XLVLeltar->topLevelItem(0));
}

// Fills rows on a worker thread under a progress window and returns false when the user cancelled.
// The cancel flag is a local captured by reference, which holds because the call that runs the
// thread returns only after the worker has ended.
bool TTeljesLeltarForm::AllocateBoxes(stock::TLokDM& module, std::vector<stock::TAllocationRow>& rows,
                                      const stock::TStocktaking& chosen)
{
    TfrmThread progress(this);
    bool cancelled = false;
    progress.OnCancel = [&cancelled](TfrmThread*) { cancelled = true; };
    progress.SetStepping(true);
    auto* thread = new stock::TLelltarThread;
    thread->SetParams(rows, module, chosen.day, *costs_);
    // The worker works on the rows and the module: it ends before they go.
    progress.ExecuteToEnd(thread);
    return !cancelled;
}

void TTeljesLeltarForm::BtnFeldolg1Click()
{
    const int chosenSet = RaktarPar->currentIndex();
    const int chosenRow = XLVLeltar->currentItem() ? XLVLeltar->indexOfTopLevelItem(XLVLeltar->currentItem()) : -1;
    // Covers an empty set list and a stock-taking list with no current row, where the index is -1.
    if (chosenSet < 0 || chosenSet >= int(sets_.size()) || chosenRow < 0)
        return;
    stock::TWarehouseSet set;
    // The user's own warehouse restrictions take part in reading the set, from which the filter
    // below is made.
    if (!stock::ReadWarehouseSet(sets_[size_t(chosenSet)].File.FileName, PrgIni().DataDir,
                                 LoadUserWarehouseRestrictions(), set)) {
        PrfStd().Alert(QStringLiteral("rsFileNotExist=Az állomány nem található (2)"),
                       sets_[size_t(chosenSet)].File.FileName);
        return;
    }
    const stock::TStocktaking chosen = stocktakings_[size_t(chosenRow)];
    stock::TFullStocktaking stocktaking(*man_, stock::TWarehouseFilter::FromSet(set), chosen);
    stocktaking.OnRow = [this](const QByteArray& warehouse, const QByteArray& article) {
        ProcessBar1->SetInfo(stock::FillText(QStringLiteral("rsRaktarCikk=Raktár/cikk: %s/%s"),
                                      {QString::fromLatin1(warehouse).trimmed(), QString::fromLatin1(article).trimmed()}));
        ProcessBar1->StepIt();
    };
    // Forgets the sheet of an earlier run, so after this one sheet_ is set only if differences
    // were found. The earlier window is a child of the dialog and is not closed by this.
    sheet_ = nullptr;
    try {
        if (Zerus->isChecked()) {
            stocktaking.FeldolgZerus(*costs_);
        } else {
            stock::TLokDM module;
            // Both steps need module and rows: the allocation fills rows, and FeldolgKeszlet takes
            // them over by move, so rows must not be relied on afterwards.
            std::vector<stock::TAllocationRow> rows;
            // Cancelling leaves before FeldolgKeszlet, so no count sheets are made from a partial
            // allocation.
            if (!AllocateBoxes(module, rows, chosen))
                return;
            ProcessBar1->SetInfo(Tr(QStringLiteral("rsElofeldolgoz=Előfeldolgozás")));
            const std::vector<stock::TDifferenceRow> differences =
                stocktaking.FeldolgKeszlet(*costs_, module.Location(), std::move(rows));
            if (!differences.empty()) {
                sheet_ = new TF1Form(this);
                sheet_->setWindowTitle(QStringLiteral("Készlet eltérések"));
                stock::WriteStockDifferences(sheet_->F1Book(), *man_, differences, Sysr().kpmenytiz);
                sheet_->show();
            }
        }
    } catch (const EBorvikaException& e) {
        PrfStd().Alert(e.Message());
    }
    // Reached after a caught error as well, so the progress bar is cleared and items skipped up to
    // then are still reported.
    ProcessBar1->Reset();
    ProcessBar1->SetInfo(QString());
    if (!stocktaking.Skipped.isEmpty())
        PrfStd().Alert(stocktaking.Skipped.join(QLatin1Char('\n')));
}

QWidget* CreateTeljesLeltarForm(QWidget* owner)
{
    return new TTeljesLeltarForm(owner ? owner->window() : nullptr);
}

} // namespace stocktaking
