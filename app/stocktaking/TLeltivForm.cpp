/*
 * Builds a preparation workbook for one stock-taking and shows it in a viewer window of its own.
 * The constructor fills the list from stockTakings_, and a click on the processing button does the
 * whole run: it collects the input, prepares the box stock, builds the sheets, keeps a first
 * result on disk and opens the viewer. A file left by an earlier run changes the course, as its
 * contents then go into the build and nothing is written.
 */
#include "app/stocktaking/TLeltivForm.h"

#include "app/stock/LocationSupport.h"
#include "app/stock/StockCorrection.h"
#include "app/stock/TLocation.h"
#include "app/stock/TLokDM.h"
#include "app/stocktaking/rules/CountSheets.h"
#include "app/stocktaking/rules/PreparationWorkbook.h"
#include "base/containers/ButtonRow.h"
#include "base/containers/TBorvikaHeader.h"
#include "base/containers/TProcessBar.h"
#include "base/controls/TXButton.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdDialogs.h"
#include "base/core/TPrgIni.h"
#include "base/core/TRst.h"
#include "base/sheet/TF1Book6.h"
#include "base/sheetform/TF1Form.h"
#include "base/tables/TTopMan.h"

#include <QFile>
#include <QHeaderView>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace stocktaking {

TLeltivForm::TLeltivForm(QWidget* owner) : QDialog(owner), man_(std::make_unique<TTopMan>())
{
    setObjectName(QStringLiteral("LeltivForm"));
    setWindowTitle(QStringLiteral("Leltár előkészítő ív"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new TBorvikaHeader(this));

    XLVLeltar = new QTreeWidget(this);
    XLVLeltar->setObjectName(QStringLiteral("XLVLeltar"));
    XLVLeltar->setHeaderLabels({QStringLiteral("Dátum"), QStringLiteral("Sorszám")});
    XLVLeltar->setColumnWidth(0, 90);
    XLVLeltar->headerItem()->setTextAlignment(1, Qt::AlignRight);
    XLVLeltar->setRootIsDecorated(false);
    XLVLeltar->setSelectionBehavior(QAbstractItemView::SelectRows);
    XLVLeltar->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(XLVLeltar);

    ProcessBar1 = new TProcessBar(this);
    ProcessBar1->setObjectName(QStringLiteral("ProcessBar1"));
    ProcessBar1->SetInfoWidth(160);
    layout->addWidget(ProcessBar1);

    Feldolgoz = new TBtnFeldolg(this);
    Feldolgoz->setObjectName(QStringLiteral("Feldolgoz"));
    Feldolgoz->setText(QStringLiteral("&Feldolgozás"));
    BtnPardon = new TBtnPardon(this);
    BtnPardon->setObjectName(QStringLiteral("BtnPardon"));
    layout->addLayout(CentredButtonRow({Feldolgoz, BtnPardon}));
    connect(Feldolgoz, &QPushButton::clicked, this, &TLeltivForm::FeldolgozClick);
    connect(BtnPardon, &QPushButton::clicked, this, &QDialog::close);

    // Rows are added in the order of stockTakings_, and FeldolgozClick uses the row index to find
    // the entry, so the third row has to stay stockTakings_[2]; sorting the list alone would pick
    // the wrong stock-taking.
    stockTakings_ = StockTakings(*man_->Lkeszl());
    for (const TStockTaking& entry : stockTakings_) {
        auto* item = new QTreeWidgetItem(
            XLVLeltar, {TPrfStdDates::DatumToStr(TPrfStdDates::ToPacked(entry.Date)), QString::number(entry.Number)});
        item->setTextAlignment(1, Qt::AlignRight);
    }
    if (XLVLeltar->topLevelItemCount() > 0)
        XLVLeltar->setCurrentItem(XLVLeltar->topLevelItem(0));
    resize(360, 420);
}

// Defined here because deleting man_ needs the complete type TTopMan, which the header only
// declares.
TLeltivForm::~TLeltivForm() = default;

void TLeltivForm::FeldolgozClick()
{
    const int chosen = XLVLeltar->currentItem() ? XLVLeltar->indexOfTopLevelItem(XLVLeltar->currentItem()) : -1;
    if (chosen < 0) {
        MessageBeep();
        return;
    }
    // Nothing in this class switches the button on again, so another run needs the dialog
    // reopened, after a failure too.
    Feldolgoz->setEnabled(false);
    const TStockTaking stockTaking = stockTakings_[std::size_t(chosen)];
    TPreparationInput input;
    input.StockTaking = stockTaking.Number;
    input.Date = stockTaking.Date;
    PrfStd().ReadTextLines(QStringLiteral("KESZ01"), input.Texts, 19);
    const QString path = SavedWorkbookPath(PrgIni().DataDir, stockTaking.Number);
    // input.Saved may point to this book, so it has to live until the build is done.
    TF1Book6 saved;
    // It has no parent, so closing this dialog does not take the viewer along; until it is shown,
    // the catch below has to delete it.
    auto* viewer = new TF1Form(nullptr);
    viewer->setWindowTitle(windowTitle() + QStringLiteral(" listázó"));
    try {
        if (QFile::exists(path)) {
            saved.Read(path);
            input.Saved = &saved;
        }
        input.OnArticle = [this](const QByteArray& article) {
            ProcessBar1->SetInfo(QString::fromLatin1(article).trimmed());
            return true;
        };
        stock::TLokDM module;
        // The box stock is built first and the pending items are added to it; both steps precede
        // the build, which is given this location object.
        module.Location().BuildBoxStock();
        module.Location().AddPendingItems();
        stock::TKltgSzamol costs(*man_);
        const TPreparationResult result =
            BuildPreparationWorkbook(viewer->F1Book(), *man_, module.Location(), costs, input);
        ProcessBar1->SetInfo(QString());
        // Thrown before the write below, so a workbook with missing warehouses is not kept as the
        // one that later runs read.
        if (!result.MissingWarehouses.isEmpty())
            throw EBorvikaException(Tr(QStringLiteral("rsNorakt=A raktár hiányzik, vagy nem külső raktár"))
                                    + QStringLiteral(": ") + result.MissingWarehouses.join(QStringLiteral(", ")));
        if (!input.Saved) {
            // Locked before it is written, so the kept file carries the lock.
            LockWorkbook(viewer->F1Book());
            viewer->F1Book().Write(path, SheetFileNative);
        }
    } catch (const EBorvikaException& e) {
        delete viewer;
        PrfStd().Alert(e.Message());
        return;
    }
    viewer_ = viewer;
    viewer_->setAttribute(Qt::WA_DeleteOnClose);
    viewer_->show();
}

QWidget* CreateLeltivForm(QWidget* owner)
{
    return new TLeltivForm(owner ? owner->window() : nullptr);
}

} // namespace stocktaking
