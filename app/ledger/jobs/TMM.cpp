/*
 * Shows the vouchers of one job number over a date range, as lists, sheets, notes and files on
 * tabbed pages. Control runs in two steps: BizLoad has loader_ work on dm_->BizMem for the current
 * Choice, then MuszamInfoLoad fills the page in front, so changing the tab or a price type repeats
 * the second step alone. The job lists, the end date and the menu modes lead back to BizLoad. The
 * constructor builds books, menu and pages before the first load; closeEvent raises closing_ so
 * that late selection signals start nothing.
 */
#include "app/ledger/jobs/TMM.h"

#include "app/exchangewindows/sheetservice/TService.h"
#include "app/frames/listings/ListingField.h"
#include "app/frames/managerwindow/TManagerForm.h"
#include "app/frames/masterdataform/LedgerFields.h"
#include "app/ledger/jobs/JobItemColumns.h"
#include "app/ledger/jobs/JobManagerSheets.h"
#include "app/ledger/jobs/TDMMM.h"
#include "app/ledger/jobs/TMMLoader.h"
#include "app/managers/columnsheader/TColumnsHeader.h"
#include "app/notes/Tnoteszlap.h"
#include "app/vouchers/BankCashParams.h"
#include "app/vouchers/procedures/Lookups.h"
#include "base/controls/FormPlacement.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "app/costs/TKltg.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrgIni.h"
#include "base/core/TRst.h"
#include "base/filecontainer/TFileContainer.h"
#include "base/records/TTopFile.h"
#include "base/settings/Tert.h"
#include "base/sheet/TF1Book6.h"
#include "base/sheetform/ListSheets.h"
#include "base/sheetform/SheetFileFilters.h"
#include "base/sheetview/TSheetPrinter.h"
#include "base/sheetview/TSheetView.h"
#include "base/tables/BusinessYear.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/MUSZAM.h"

#include <QActionGroup>
#include <QCloseEvent>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPrinter>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cstring>

namespace ledger::jobs {
namespace {

namespace op = engine::op;

// Marks file entries as belonging to a job number. LoadNotes and SaveFiles must pass the same
// value, or saved entries would not be found again.
constexpr uint8_t kJobFileKind = 6;

// Top, left, height and width; the 25 item columns in their order; the
// visibility of the six pages.
#pragma pack(push, 1)
struct TPlacement {
    int32_t top, left, height, width;
    struct {
        uint8_t kind;
        uint16_t width;
        uint8_t shown;
    } columns[kItemColumnKinds];
    uint8_t tabs[TMM::PageCount];
};
#pragma pack(pop)
// 16 bytes of position, 25 columns of 4 bytes and 6 page flags make 122. The struct is stored and
// read back as raw bytes, so a changed field, column count or page count no longer fits the values
// already saved.
static_assert(sizeof(TPlacement) == 122);

// The position in this list is the price type: the three combo boxes hand their current index
// straight to ProductionSummary. A new text belongs at the end, since inserting one earlier would
// shift the meaning of those after it.
const char16_t* const kPriceTypes[] = {u"Bizonylat szerinti érték",
                                       u"Egyedi ár1",
                                       u"Egyedi ár2",
                                       u"Egyedi ár3",
                                       u"Nettó beszerzési áron",
                                       u"anyagfelhasználás/elábé szerint",
                                       u"maradvány készlet szerint",
                                       u"utolsó beszerzési ár",
                                       u"nyilvántartási ár"};

// In the order of TPage, because the caption and the page widget are fetched with the same index.
const char16_t* const kPageCaptions[TMM::PageCount] = {u"&Bizonylatok", u"&Számla egyenleg", u"&Cikkek",
                                                       u"&Termelés", u"&Kiértékelés", u"&Egyéb adatok"};

QTreeWidget* MakeList(QWidget* parent, const char* name, const QStringList& heads)
{
    auto* list = new QTreeWidget(parent);
    list->setObjectName(QLatin1String(name));
    list->setRootIsDecorated(false);
    list->setHeaderLabels(heads);
    list->setAllColumnsShowFocus(true);
    return list;
}

} // namespace

TMM::TMM(QWidget* owner) : QWidget(owner, Qt::Window)
{
    setObjectName(QStringLiteral("MM"));
    setWindowTitle(QStringLiteral("MM"));
    setAttribute(Qt::WA_DeleteOnClose);
    PrfStd().ReadTextLines(QStringLiteral("FKV685"), Texts, 49);
    while (Texts.size() < 50)
        Texts.append(QString());
    // The voucher roles are told apart by account prefixes, bank accounts and a test for advances.
    // They are gathered once here, so a setting changed later takes effect in the next window
    // opened.
    roles_.revenuePrefix = Ert().arbevetel.trimmed().toLatin1();
    roles_.subcontractPrefix = Ert().alvallalk.trimmed().toLatin1();
    roles_.isAdvance = [](int type, const QByteArray& article, int movement) {
        return Ert().IsAdvanceItem(type, article, movement);
    };
    vouchers::TBankCashEntries banks;
    uint8_t idLength = 0;
    uint8_t bankCount = 0;
    vouchers::LoadBankCashParams(QStringLiteral("Bank"), banks, idLength, bankCount);
    // The first bankCount entries of the array are the ones filled in. The accounts are trimmed of
    // their padding before they are kept for comparison.
    for (int i = 0; i < bankCount; ++i)
        roles_.bankAccounts.append(banks[i].account.trimmed());
    dm_ = new TDMMM(this);
    // The books must exist before the pages are built, since each sheet view is given its book
    // through SheetOf, which dereferences the pointer.
    for (auto& book : books_)
        book = std::make_unique<TF1Book6>();
    ColumnsHeader = new TColumnsHeader(this);
    // Gives ItemColumns the dialog's default order with width 0, so the list has usable columns
    // even if LoadPlacement finds nothing stored.
    ColumnsFromRows();

    auto* layout = new QVBoxLayout(this);
    BuildMenu();
    layout->setMenuBar(MainMenu);
    auto* split = new QSplitter(this);
    split->addWidget(BuildJobBox());
    PC = new QTabWidget(split);
    PC->setObjectName(QStringLiteral("PC"));
    pages_[PageVouchers] = BuildVouchersPage();
    for (TPage page : {PageBalance, PageArticles}) {
        auto* view = new TSheetView(PC);
        view->setObjectName(page == PageBalance ? QStringLiteral("F1Szamla") : QStringLiteral("F1Cikk"));
        view->SetBook(&SheetOf(page));
        (page == PageBalance ? F1Szamla : F1Cikk) = view;
        pages_[page] = view;
    }
    pages_[PageProduction] = BuildProductionPage();
    pages_[PageEvaluation] = new QWidget(PC);
    pages_[PageOther] = BuildOtherPage();
    for (int page = 0; page < PageCount; ++page)
        PC->addTab(pages_[page], QString::fromUtf16(kPageCaptions[page]));
    // The page is empty and hidden but still added, so that a tab's index equals its TPage value.
    // The code compares PC->currentIndex() with those values throughout.
    PC->setTabVisible(PageEvaluation, false);
    split->addWidget(PC);
    split->setStretchFactor(1, 1);
    layout->addWidget(split, 1);

    auto* bottom = new QHBoxLayout;
    DatTol = MakeListingField(this, "DatTol", QStringLiteral("Dátum:"), 10, true, 60);
    DatIg = MakeListingField(this, "DatIg", QString(), 10, true, 0);
    // A field's width is its caption's and its edit's: the row's layout would squeeze them away.
    DatTol->setMinimumWidth(60 + 100);
    DatIg->setMinimumWidth(100);
    vouchers::SetYearStartDate(*DatTol);
    vouchers::SetYearEndDate(*DatIg);
    // A complete date is moved into the business year when the field is left; one without month or
    // day stays as typed. Leaving the end date starts the load, leaving the start date does not.
    // The load is put off by a zero timer, so that it runs after the field has finished its exit.
    for (TSuperIO* field : {DatTol, DatIg})
        field->OnExit = [this, field](TCustomSuperIO*) {
            PackedDate date = field->GetDate();
            if (date.Month != 0 && date.Day != 0) {
                TPrfStdBusinessYear::MoveIntoBusinessYear(date);
                field->SetDate(date);
            }
            if (field == DatIg)
                QTimer::singleShot(0, this, [this] { BizLoad(); });
            return true;
        };
    bottom->addWidget(DatTol);
    bottom->addWidget(new QLabel(QStringLiteral("-"), this));
    bottom->addWidget(DatIg);
    bottom->addStretch(1);
    BtnNyomtat = new TXButton(this);
    BtnNyomtat->setObjectName(QStringLiteral("BtnNyomtat"));
    BtnNyomtat->setText(QStringLiteral("&Nyomtat"));
    BtnSave = new TXButton(this);
    BtnSave->setObjectName(QStringLiteral("BtnSave"));
    BtnSave->setText(QStringLiteral("&Mentés"));
    BtnPardon = new TBtnPardon(this);
    BtnPardon->setObjectName(QStringLiteral("BtnPardon"));
    BtnService = new TXButton(this);
    BtnService->setObjectName(QStringLiteral("BtnService"));
    // "&Egyéb adatok" holds E: the button takes the next free letter of its text.
    BtnService->setText(QStringLiteral("Testre s&zabás"));
    for (TXButton* button : {BtnNyomtat, BtnSave, BtnPardon, BtnService})
        bottom->addWidget(button);
    layout->addLayout(bottom);

    loader_ = new TMMLoader(this, *dm_->Man, dm_->BizMem);
    loader_->setWindowTitle(Texts.value(10).isEmpty() ? loader_->windowTitle() : Texts.value(10));

    connect(BtnNyomtat, &QPushButton::clicked, this, [this] { BtnNyomtatClick(); });
    // The filter numbers start at 1, while indexOf starts at 0. The second filter is preselected:
    // left alone it gives index 1 and so filter 2. A filter not found gives -1 and so 0, which
    // BtnSaveToFile turns into 2 as well.
    connect(BtnSave, &QPushButton::clicked, this, [this] {
        const QStringList filters = sheetfilters::DialogFilters();
        QString chosen = filters.value(1);
        const QString path = QFileDialog::getSaveFileName(this, QString(), PrgIni().DataDir,
                                                          filters.join(QStringLiteral(";;")), &chosen);
        if (!path.isEmpty())
            BtnSaveToFile(path, int(filters.indexOf(chosen)) + 1);
    });
    connect(BtnPardon, &QPushButton::clicked, this, &QWidget::close);
    connect(BtnService, &QPushButton::clicked, this, [this] { BtnServiceClick(); });
    // Connected after the tabs were added, so adding them starts no load. Switching to a page
    // fills it from what is already loaded, without reading the vouchers again.
    connect(PC, &QTabWidget::currentChanged, this, [this] {
        BtnSave->setEnabled(PC->currentIndex() != PageVouchers);
        MuszamInfoLoad();
    });

    // From here the order matters: the job list and the variants supply the choice, the default
    // columns come before the stored placement that may replace them, and BizLoad is last because
    // it uses everything set up before.
    FillJobList();
    LoadVariants();
    BtnSave->setEnabled(false);
    TetelColumnLoad();
    LoadPlacement();
    BizLoad();
}

TMM::~TMM() = default;

// Gives the book behind a sheet page. A page without a sheet gets the balance book, so printing
// and saving sort those pages out before they call this.
TF1Book6& TMM::SheetOf(TPage page)
{
    switch (page) {
    case PageArticles:
        return *books_[1];
    case PageProduction:
        return *books_[2];
    default:
        return *books_[0];
    }
}

void TMM::BuildMenu()
{
    MainMenu = new QMenuBar(this);
    MainMenu->setObjectName(QStringLiteral("MainMenu"));
    QMenu* box = MainMenu->addMenu(QStringLiteral("Munkaszám&lista"));
    box->setObjectName(QStringLiteral("MnuBox"));
    const auto action = [this](QMenu* menu, const char* name, const QString& text) {
        QAction* made = menu->addAction(text);
        made->setObjectName(QLatin1String(name));
        return made;
    };
    MnuMuszam = action(box, "MnuMuszam", QStringLiteral("Munkaszám szerint"));
    MnuMaszk = action(box, "MnuMaszk", QStringLiteral("Munkaszám maszk szerint"));
    auto* modes = new QActionGroup(this);
    for (QAction* mode : {MnuMuszam, MnuMaszk}) {
        mode->setCheckable(true);
        modes->addAction(mode);
    }
    MnuMuszam->setChecked(true);
    box->addSeparator();
    MnuKdat = action(box, "MnuKdat", QStringLiteral("Könyvelés dátuma szerint"));
    MnuTdat = action(box, "MnuTdat", QStringLiteral("Teljesítés dátuma szerint"));
    auto* bases = new QActionGroup(this);
    for (QAction* basis : {MnuKdat, MnuTdat}) {
        basis->setCheckable(true);
        bases->addAction(basis);
    }
    MnuKdat->setChecked(true);
    box->addSeparator();
    MnuOpciok = action(box, "MnuOpciok", QStringLiteral("Bizonylat tétel opciók"));
    MnuBoxLista = action(box, "MnuBoxLista", QStringLiteral("&Lista"));
    MnuTabs = MainMenu->addMenu(QStringLiteral("&Fulek"));
    MnuTabs->setObjectName(QStringLiteral("MnuTabs"));
    for (int page = 0; page < PageCount; ++page) {
        if (page == PageEvaluation)
            continue;
        QAction* tab = MnuTabs->addAction(QString::fromUtf16(kPageCaptions[page]));
        tab->setCheckable(true);
        // Checked before the signal is connected. The menu is built ahead of PC, and the handler
        // would otherwise reach for a tab widget that is not there yet.
        tab->setChecked(true);
        tab->setData(page);
        connect(tab, &QAction::toggled, this, [this, page](bool shown) { PC->setTabVisible(page, shown); });
        tabActions_.append(tab);
    }
    // Uses triggered and not toggled: triggered comes from the user's choice, so the setChecked
    // call in SetMaskMode does not lead back into SetMaskMode.
    connect(MnuMuszam, &QAction::triggered, this, [this] { SetMaskMode(false); });
    connect(MnuMaszk, &QAction::triggered, this, [this] { SetMaskMode(true); });
    connect(MnuKdat, &QAction::triggered, this, [this] { BizLoad(); });
    connect(MnuTdat, &QAction::triggered, this, [this] { BizLoad(); });
    connect(MnuOpciok, &QAction::triggered, this, [this] { MnuOpciokClick(); });
    connect(MnuBoxLista, &QAction::triggered, this, [this] { XBox->show(); });
}

QWidget* TMM::BuildJobBox()
{
    XBox = new QStackedWidget(this);
    XBox->setObjectName(QStringLiteral("XBox"));
    MuszamLis = MakeList(XBox, "MuszamLis", {QStringLiteral("Munkaszám"), QStringLiteral("Megnevezés")});
    XBox->addWidget(MuszamLis);
    auto* mask = new QWidget(XBox);
    auto* maskLayout = new QVBoxLayout(mask);
    maskLayout->setContentsMargins(0, 0, 0, 0);
    auto* maskRow = new QHBoxLayout;
    maskRow->addWidget(new QLabel(QStringLiteral("Munkaszám maszk"), mask));
    MszamMaszk = new QLineEdit(mask);
    MszamMaszk->setObjectName(QStringLiteral("MszamMaszk"));
    MszamMaszk->setMaxLength(kJobCodeLength);
    maskRow->addWidget(MszamMaszk, 1);
    BtnKeres = new TXButton(mask);
    BtnKeres->setObjectName(QStringLiteral("BtnKeres"));
    BtnKeres->setText(QStringLiteral("&Keres"));
    maskRow->addWidget(BtnKeres);
    maskLayout->addLayout(maskRow);
    XLVMuszam = MakeList(mask, "XLVMuszam", {QStringLiteral("Munkaszám"), QStringLiteral("Megnevezés")});
    maskLayout->addWidget(XLVMuszam, 1);
    XBox->addWidget(mask);
    XBox->setMinimumWidth(240);
    BtnKeres->setEnabled(false);
    // Focus moving away and back must not lose the chosen code: only a
    // changed mask rebuilds the list.
    connect(MszamMaszk, &QLineEdit::editingFinished, this, [this] {
        if (MszamMaszk->text() != loadedMask_)
            MuszamLoad();
    });
    // The wanted code is cut to the length of a job number, as the mask field is limited to it.
    // Cancelling the question leaves the selection alone.
    connect(BtnKeres, &QPushButton::clicked, this, [this] {
        bool ok = false;
        const QString wanted = QInputDialog::getText(this, windowTitle(), QStringLiteral("A keresett munkaszám:"),
                                                     QLineEdit::Normal, QString(), &ok);
        if (ok)
            BtnKeresClick(wanted.left(kJobCodeLength));
    });
    connect(MuszamLis, &QTreeWidget::currentItemChanged, this, [this] {
        if (!closing_)
            BizLoad();
    });
    // Keeps the picked code in maskCode_, which CurrentJob returns in mask mode. Without a current
    // row it becomes empty, so the code of a row that has gone is not used further.
    connect(XLVMuszam, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (closing_)
            return;
        maskCode_ = item ? item->data(0, Qt::UserRole).toByteArray() : QByteArray();
        BizLoad();
    });
    return XBox;
}

QWidget* TMM::BuildVouchersPage()
{
    auto* split = new QSplitter(Qt::Vertical, PC);
    XLVBizFej = MakeList(split, "XLVBizFej",
                         {QStringLiteral("Azonosító"), QStringLiteral("Partner"), QStringLiteral("Hivatkozás"),
                          QStringLiteral("Jellemző"), QStringLiteral("Teljesítés")});
    XLVTetel = MakeList(split, "XLVTetel", {});
    split->addWidget(XLVBizFej);
    split->addWidget(XLVTetel);
    // The item list follows the selected voucher. It is emptied first, so no items of the former
    // voucher remain when nothing is selected.
    connect(XLVBizFej, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (closing_)
            return;
        XLVTetel->clear();
        if (item)
            TetelLoad(item->data(0, Qt::UserRole).toByteArray());
    });
    return split;
}

QWidget* TMM::BuildProductionPage()
{
    auto* page = new QWidget(PC);
    auto* layout = new QVBoxLayout(page);
    auto* params = new QFormLayout;
    const auto box = [page, params](const char* name, const QString& caption) {
        auto* combo = new QComboBox(page);
        combo->setObjectName(QLatin1String(name));
        params->addRow(caption, combo);
        return combo;
    };
    TermParam = box("TermParam", QStringLiteral("Partméter:"));
    TermBeszerzes = box("TermBeszerzes", QStringLiteral("Beszerzés:"));
    TermTermelesbe = box("TermTermelesbe", QStringLiteral("Termelésbe:"));
    TermKeszaru = box("TermKeszaru", QStringLiteral("Készárúba:"));
    for (QComboBox* prices : {TermBeszerzes, TermTermelesbe, TermKeszaru}) {
        for (const char16_t* text : kPriceTypes)
            prices->addItem(QString::fromUtf16(text));
        prices->setCurrentIndex(0);
        // The activated signal comes from the user's selection and not from filling the box or
        // setting its index, so building the page loads nothing.
        connect(prices, &QComboBox::activated, this, [this] { MuszamInfoLoad(); });
    }
    layout->addLayout(params);
    F1Term = new TSheetView(page);
    F1Term->setObjectName(QStringLiteral("F1Term"));
    F1Term->SetBook(&SheetOf(PageProduction));
    layout->addWidget(F1Term, 1);
    // The movement groups of the chosen variant must be read before the page is filled, because
    // the production summary is computed from them.
    connect(TermParam, &QComboBox::activated, this, [this] {
        TermParamChange();
        MuszamInfoLoad();
    });
    return page;
}

QWidget* TMM::BuildOtherPage()
{
    auto* page = new QWidget(PC);
    auto* layout = new QVBoxLayout(page);
    Memo = new QTextEdit(page);
    Memo->setObjectName(QStringLiteral("Memo"));
    Memo->setReadOnly(true);
    layout->addWidget(Memo, 1);
    Mdosts1 = new TXButton(page);
    Mdosts1->setObjectName(QStringLiteral("Mdosts1"));
    Mdosts1->setText(QStringLiteral("Módosítás..."));
    layout->addWidget(Mdosts1, 0, Qt::AlignLeft);
    FileContainer = new TFileContainer(page);
    FileContainer->setObjectName(QStringLiteral("FileContainer"));
    FileContainer->SetAcceptFiles(true);
    layout->addWidget(FileContainer, 1);
    connect(Mdosts1, &QPushButton::clicked, this, [this] { Mdosts1Click(); });
    FileContainer->OnUserInsert = [this](TFileContainer*, const QString&) { SaveFiles(); };
    FileContainer->OnUserRename = [this](TFileContainer*, const QString&) { SaveFiles(); };
    // The answer goes back through allow, so the item is still in the container while this runs.
    // Saving here would store it once more; the zero timer saves after the handler has returned
    // and the item is removed.
    FileContainer->OnUserDeleteItem = [this](TFileContainer*, QTreeWidgetItem*, bool& allow) {
        allow = PrfStd().Confirm(Tr(QStringLiteral("rsDelete=Törölhető?")), QString());
        if (allow)
            QTimer::singleShot(0, this, [this] { SaveFiles(); });
    };
    // The save waits for the handler to return, so that the container can take the dropped files
    // in first.
    FileContainer->OnDropFiles = [this](TFileContainer*, const QString&) {
        QTimer::singleShot(0, this, [this] { SaveFiles(); });
        return true;
    };
    return page;
}

// Walks the job file from the first record to the last; key carries the position from one read to
// the next. Signals are blocked, because selecting the first row would otherwise start BizLoad
// before the window is ready. An empty file leaves no current row.
void TMM::FillJobList()
{
    const QSignalBlocker quiet(MuszamLis);
    MuszamLis->clear();
    TTopFile& jobs = *dm_->Man->Muszam();
    schema::MUSZAM_Record job{};
    uint8_t key[255] = {};
    for (bool more = QuietOp(jobs, op::kGetFirst, &job, sizeof job, 0, key); more;
         more = QuietOp(jobs, op::kGetNext, &job, sizeof job, 0, key)) {
        auto* row = new QTreeWidgetItem(MuszamLis, {GetText(job.kod, kJobCodeLength), GetText(job.nev, 40)});
        // The row keeps the code at its full stored length beside the shown text, since it later
        // serves as the key for reading the record.
        row->setData(0, Qt::UserRole, QByteArray(job.kod, kJobCodeLength));
        // A job number not in force stands out as the list's selected rows do.
        if (job.stat != 1)
            for (int col = 0; col < 2; ++col) {
                row->setBackground(col, palette().highlight());
                row->setForeground(col, palette().highlightedText());
            }
    }
    MuszamLis->setCurrentItem(MuszamLis->topLevelItem(0));
}

// The combo box gets the variants in the order of variants_, so its index also picks the variant.
// With no parameter file found, the box stays empty and MuszamInfoLoad writes an empty production
// summary.
void TMM::LoadVariants()
{
    variants_ = MovementVariants(PrgIni().DataDir);
    TermParam->clear();
    for (const TMovementVariant& variant : variants_)
        TermParam->addItem(variant.title);
    if (variants_.empty()) {
        PrfStd().Alert(Tr(QStringLiteral("rsMissing=Paraméter hiányzik")), QStringLiteral("ELIS05??.PAR"));
        return;
    }
    TermParam->setCurrentIndex(0);
    TermParamChange();
}

// Cleared first, so that an empty box (index -1) leaves no groups of an earlier variant behind.
void TMM::TermParamChange()
{
    dm_->IMozgas.clear();
    const int chosen = TermParam->currentIndex();
    if (chosen >= 0 && chosen < int(variants_.size()))
        dm_->IMozgas = ReadMovementGroups(variants_[chosen].path);
}

// Switches the job box between the plain list and the mask list, and reloads. The two keep their
// own selection, so the loaded job is the one last chosen in the list now shown.
void TMM::SetMaskMode(bool byMask)
{
    (byMask ? MnuMaszk : MnuMuszam)->setChecked(true);
    XBox->setCurrentIndex(byMask ? 1 : 0);
    BtnKeres->setEnabled(byMask);
    XBox->show();
    if (byMask)
        MszamMaszk->setFocus();
    BizLoad();
}

// The stored code from the list of the active mode, or an empty array if nothing is selected
// there. Callers treat a blank code as no job.
QByteArray TMM::CurrentJob() const
{
    if (MnuMaszk->isChecked())
        return maskCode_;
    const QTreeWidgetItem* row = MuszamLis->currentItem();
    return row ? row->data(0, Qt::UserRole).toByteArray() : QByteArray();
}

// Collects the job, the dates and the date basis from the controls. It is read anew at each use,
// so the panes work with what the window shows at that moment.
TJobChoice TMM::Choice() const
{
    TJobChoice choice;
    choice.byMask = MnuMaszk->isChecked();
    choice.code = CurrentJob();
    choice.from = DatTol->GetDate();
    choice.to = DatIg->GetDate();
    choice.byFulfilment = MnuTdat->isChecked();
    return choice;
}

// Builds the list of jobs that fit the mask. Signals are blocked while it changes, so the
// selection handler cannot clear maskCode_ and it is emptied here by hand; BizLoad then runs once
// for the new list with no job chosen. loadedMask_ records which mask the list belongs to.
void TMM::MuszamLoad()
{
    const QSignalBlocker quiet(XLVMuszam);
    XLVMuszam->clear();
    maskCode_.clear();
    loadedMask_ = MszamMaszk->text();
    for (const auto& [code, name] : MaskJobCodes(*dm_->Man, MszamMaszk->text())) {
        auto* row = new QTreeWidgetItem(XLVMuszam, {QString::fromLatin1(code).trimmed(), name});
        row->setData(0, Qt::UserRole, code);
    }
    BizLoad();
}

// Looks for an exact match with the shown code, not for a beginning of it. Selecting the row fires
// its signal, which sets maskCode_ and loads the job; without a match the selection stays.
void TMM::BtnKeresClick(const QString& wanted)
{
    for (int i = 0; i < XLVMuszam->topLevelItemCount(); ++i)
        if (XLVMuszam->topLevelItem(i)->text(0) == wanted.trimmed()) {
            XLVMuszam->setCurrentItem(XLVMuszam->topLevelItem(i));
            return;
        }
}

void TMM::BizLoad()
{
    const TJobChoice choice = Choice();
    if (choice.byMask)
        loader_->MuszamBizLoad2(choice);
    else
        loader_->MuszamBizLoad1(choice);
    // The container may still hold the files of the previous job. Until LoadNotes has read those
    // of the new one, SaveFiles must not write, or the old entries would be stored under the new
    // job.
    filesLoaded_ = false;
    MuszamInfoLoad();
}

// Values an item with the cost object held in dm_. The article and production panes get it as a
// callback; closeEvent releases that object, so no pane may be filled afterwards.
double TMM::ErteKeres(const schema::BIZTET_Record& item)
{
    return ItemValue(dm_->Kltg.get(), item);
}

// Fills the page in front and leaves the others as they are; they are filled when they are
// switched to. Anything that changes the result of a pane therefore has to call this again.
void TMM::MuszamInfoLoad()
{
    const TJobChoice choice = Choice();
    TTopMan& man = *dm_->Man;
    const auto value = [this](const schema::BIZTET_Record& item) { return ErteKeres(item); };
    TPaneTexts texts{Texts, choice.code, false};
    const TManagerForm* manager = ManagerForm();
    texts.pageFeed = manager && manager->ChkLapDob->isChecked();
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    switch (PC->currentIndex()) {
    case PageVouchers: {
        // Clearing the list would fire its selection signal, so signals are blocked and the item
        // list is emptied separately. The new rows start without a selected voucher.
        const QSignalBlocker quiet(XLVBizFej);
        XLVBizFej->clear();
        XLVTetel->clear();
        for (const TVoucherRow& row : VoucherRows(man, dm_->BizMem, roles_, Texts)) {
            auto* item = new QTreeWidgetItem(XLVBizFej, {row.id, row.partner, row.reference, row.role, row.date});
            item->setData(0, Qt::UserRole, row.key);
        }
        break;
    }
    case PageBalance:
        WriteBalanceSheet(SheetOf(PageBalance), man,
                          AccountBalances(man, dm_->BizMem, choice,
                                          [manager](int type) { return !manager || manager->IncludeVoucherType(type); }),
                          texts);
        break;
    case PageArticles:
        WriteArticleSheets(SheetOf(PageArticles), man, ArticleMovements(man, dm_->BizMem, choice, value), texts);
        break;
    case PageProduction: {
        const TGroupPriceTypes prices{TermBeszerzes->currentIndex(), TermTermelesbe->currentIndex(),
                                      TermKeszaru->currentIndex()};
        // The decltype names the result type without running the call. With no variant an empty
        // result of that type is written, so the sheet does not go on showing the figures of an
        // earlier job.
        WriteProductionSheet(SheetOf(PageProduction), man,
                             variants_.empty() ? decltype(ProductionSummary(man, {}, choice, {}, prices, value)){}
                                               : ProductionSummary(man, dm_->BizMem, choice, dm_->IMozgas, prices,
                                                                   value),
                             texts);
        break;
    }
    case PageOther:
        LoadNotes();
        break;
    default:
        break;
    }
    QGuiApplication::restoreOverrideCursor();
}

void TMM::MnuOpciokClick()
{
    // Widths the user dragged exist only in the view. They are taken over first, because an
    // accepted dialog rebuilds the columns from ItemColumns.
    KeepColumnWidths();
    if (ColumnsHeader->Execute()) {
        ColumnsFromRows();
        TetelColumnLoad();
        return;
    }
    // A cancelled showing gives the dialog back the columns the list shows:
    // the next showing, and the setting saved at close, are what is seen.
    QList<TColumnsHeader::TRow> rows;
    for (const TItemColumn& column : ItemColumns)
        rows.append({column.kind, column.shown});
    ColumnsHeader->RestoreRows(rows);
}

// Takes order and visibility from the dialog and finds the width by column kind, so a column keeps
// its width when it is moved or hidden. A kind not met before gets 0, which TetelColumnLoad
// replaces by a default.
void TMM::ColumnsFromRows()
{
    std::vector<TItemColumn> columns;
    for (const TColumnsHeader::TRow& row : ColumnsHeader->Rows()) {
        const auto kept = std::find_if(ItemColumns.begin(), ItemColumns.end(),
                                       [&](const TItemColumn& c) { return c.kind == row.Kind; });
        columns.push_back({row.Kind, kept == ItemColumns.end() ? 0 : kept->width, row.Shown});
    }
    ItemColumns = std::move(columns);
}

// The view has the shown columns alone, so col advances on those. With the second of three columns
// hidden, view column 1 belongs to the third entry. Hidden columns keep the width they had.
void TMM::KeepColumnWidths()
{
    int col = 0;
    for (TItemColumn& column : ItemColumns)
        if (column.shown && col < XLVTetel->columnCount())
            column.width = XLVTetel->columnWidth(col++);
}

// Rebuilds the headings and then reads the items of the selected voucher again, since their texts
// were laid out for the old columns. A column without a stored width gets 8 pixels a letter: a
// heading of 10 letters gives 80.
void TMM::TetelColumnLoad()
{
    XLVTetel->clear();
    QStringList heads;
    for (const TItemColumn& column : ItemColumns)
        if (column.shown)
            heads << ColumnsHeader->Caption(column.kind);
    XLVTetel->setColumnCount(int(heads.size()));
    XLVTetel->setHeaderLabels(heads);
    int col = 0;
    for (const TItemColumn& column : ItemColumns)
        if (column.shown) {
            XLVTetel->setColumnWidth(col, column.width > 0 ? column.width : 8 * int(heads[col].size()));
            ++col;
        }
    if (const QTreeWidgetItem* current = XLVBizFej->currentItem())
        TetelLoad(current->data(0, Qt::UserRole).toByteArray());
}

// Lists the items of one voucher under the current choice. The currency is looked up once per item
// and shared by its columns. As in the heading, col counts the shown columns, so both must skip
// the hidden ones in the same way.
void TMM::TetelLoad(const TVoucherKey& key)
{
    XLVTetel->clear();
    const TJobChoice choice = Choice();
    TTopMan& man = *dm_->Man;
    ForSelectedItems(man, {key}, choice, [&](const schema::BIZFEJ_Record&, const schema::BIZTET_Record& item) {
        const std::optional<TItemCurrency> currency = ItemCurrency(man, item);
        auto* row = new QTreeWidgetItem(XLVTetel);
        int col = 0;
        for (const TItemColumn& column : ItemColumns) {
            if (!column.shown)
                continue;
            row->setText(col, ItemColumnText(man, column.kind, item, currency));
            row->setTextAlignment(col, ItemColumnRightAligned(column.kind) ? Qt::AlignRight | Qt::AlignVCenter
                                                                           : Qt::AlignLeft | Qt::AlignVCenter);
            ++col;
        }
    });
}

// Shows the notes and the files of the current job. A blank code empties both and locks the
// button. If the job record cannot be read there are no notes to change, but the files are still
// looked up, because their key is the code and not the record.
void TMM::LoadNotes()
{
    Memo->clear();
    const QByteArray job = CurrentJob();
    Mdosts1->setEnabled(!job.trimmed().isEmpty());
    if (job.trimmed().isEmpty()) {
        FileContainer->clear();
        return;
    }
    schema::MUSZAM_Record record{};
    uint8_t key[255] = {};
    std::memcpy(key, job.constData(), kJobCodeLength);
    if (QuietOp(*dm_->Man->Muszam(), op::kGetEqual, &record, sizeof record, 0, key)) {
        notes::TNotePage page(*dm_->Man, notes::kJobNotes);
        page.Owner = QByteArray(reinterpret_cast<const char*>(&record), sizeof record);
        int keys = 0;
        QStringList lines;
        for (const notes::TNoteLine& line : page.Load(keys))
            lines << line.text;
        Memo->setPlainText(lines.join(u'\n'));
    } else {
        Mdosts1->setEnabled(false);
    }
    FileContainer->LoadEntries(kJobFileKind, job, *dm_->Man->Filexx(), kJobCodeLength);
    // From here the container matches the current job, and SaveFiles may write it.
    filesLoaded_ = true;
}

// Reads the job record afresh, as the note page needs the whole record as its owner. With no job
// chosen, or a record that cannot be read, nothing opens. The notes are loaded again afterwards
// however the dialog was closed.
void TMM::Mdosts1Click()
{
    const QByteArray job = CurrentJob();
    schema::MUSZAM_Record record{};
    uint8_t key[255] = {};
    std::memcpy(key, job.constData(), std::min<qsizetype>(job.size(), kJobCodeLength));
    if (job.trimmed().isEmpty() || !QuietOp(*dm_->Man->Muszam(), op::kGetEqual, &record, sizeof record, 0, key))
        return;
    Tnoteszlap page(this, *dm_->Man, notes::kJobNotes);
    page.Page.Owner = QByteArray(reinterpret_cast<const char*>(&record), sizeof record);
    page.exec();
    LoadNotes();
}

void TMM::SaveFiles()
{
    // A list never loaded would replace the stored entries by nothing.
    const QByteArray job = CurrentJob();
    if (!filesLoaded_ || job.trimmed().isEmpty())
        return;
    if (!FileContainer->SaveEntries(kJobFileKind, job, *dm_->Man->Filexx(), kJobCodeLength))
        ReportFailure(*dm_->Man->Filexx());
}

void TMM::BtnNyomtatClick()
{
    // The vouchers are a list and not a book, so they go out through ListViewToSheet. The other
    // branch needs a book behind the page, which the notes page and the hidden page do not have.
    if (PC->currentIndex() == PageVouchers) {
        ListViewToSheet(*XLVBizFej, this, windowTitle(), QStringLiteral("Fkv685"), QString(), false, {}, false);
        return;
    }
    if (PC->currentIndex() == PageOther || PC->currentIndex() == PageEvaluation)
        return;
    QPrinter printer;
    TSheetPrinter sheet(SheetOf(TPage(PC->currentIndex())));
    // The page setup kept in the sheet must reach the printer before printing starts, as it
    // decides the layout of the pages.
    sheet.ApplyPageSetup(printer);
    sheet.Print(printer);
}

void TMM::BtnSaveToFile(const QString& path, int filterIndex)
{
    const int page = PC->currentIndex();
    if (page != PageBalance && page != PageArticles && page != PageProduction)
        return;
    // Filter numbers run from 1 to kFilterCount; anything outside, such as 0 for an unknown
    // filter, becomes 2, the one the dialog preselects.
    const int index = filterIndex >= 1 && filterIndex <= sheetfilters::kFilterCount ? filterIndex : 2;
    const QString file = sheetfilters::FileNameFor(path, index);
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        SheetOf(TPage(page)).Write(file, sheetfilters::SheetFileType(index));
    } catch (const std::exception& error) {
        // The wait cursor is taken off before the alert, so the message is not shown under it.
        // Both ways out restore it exactly once, as the override cursors are stacked.
        QGuiApplication::restoreOverrideCursor();
        PrfStd().Alert(QString::fromUtf8(error.what()), file);
        return;
    }
    QGuiApplication::restoreOverrideCursor();
}

// Works on the production book whichever page is in front. The changed book is copied back only
// when the dialog is accepted, and the view is given its book again to show the result.
void TMM::BtnServiceClick()
{
    TService service(this);
    service.SetWorkBook(SheetOf(PageProduction));
    if (service.exec() == QDialog::Accepted)
        service.CopyWorkBookTo(SheetOf(PageProduction));
    F1Term->SetBook(&SheetOf(PageProduction));
}

// With nothing stored, the window gets its default size in the centre. Otherwise the position is
// applied first, and a column list the dialog refuses ends the work there, leaving the default
// columns and the tabs as they are.
void TMM::LoadPlacement()
{
    TPlacement placement{};
    if (!ReadBinaryValue(objectName(), &placement, sizeof placement)) {
        resize(1000, 640);
        CentreForm(this);
        return;
    }
    setGeometry(placement.left, placement.top, placement.width, placement.height);
    KeepOnScreen(this);
    QList<TColumnsHeader::TRow> rows;
    for (const auto& entry : placement.columns)
        rows.append({entry.kind, entry.shown != 0});
    if (!ColumnsHeader->RestoreRows(rows))
        return; // a damaged value: the defaults stay
    // Replaced only after the dialog has accepted the rows, so that the dialog and the list hold
    // the same columns.
    ItemColumns.clear();
    for (const auto& entry : placement.columns)
        ItemColumns.push_back({entry.kind, entry.width, entry.shown != 0});
    // A flag other than 1 hides the page. Unchecking the action fires toggled, which hides the
    // tab; the evaluation page has no action and so stays hidden whatever its flag says.
    for (QAction* tab : tabActions_)
        tab->setChecked(placement.tabs[tab->data().toInt()] == 1);
    TetelColumnLoad();
}

void TMM::SavePlacement()
{
    TPlacement placement{};
    placement.top = y();
    placement.left = x();
    placement.height = height();
    placement.width = width();
    // Without this, the widths from the last rebuild would be saved instead of those now on the
    // screen.
    KeepColumnWidths();
    // Bounded by both sizes: a shorter list leaves the remaining entries zero, a longer one cannot
    // write past the array.
    for (int i = 0; i < kItemColumnKinds && i < int(ItemColumns.size()); ++i) {
        const TItemColumn& column = ItemColumns[i];
        placement.columns[i] = {uint8_t(column.kind), uint16_t(column.width), uint8_t(column.shown ? 1 : 0)};
    }
    for (int page = 0; page < PageCount; ++page)
        placement.tabs[page] = PC->isTabVisible(page) ? 1 : 0;
    placement.tabs[PageEvaluation] = 1;
    WriteBinaryValue(objectName(), &placement, sizeof placement);
}

void TMM::closeEvent(QCloseEvent* event)
{
    // Raised first, so that selection changes while the window goes down load nothing. The
    // placement is saved while the widgets still exist, and the cost object is released after
    // that.
    closing_ = true;
    SavePlacement();
    dm_->Kltg.reset();
    event->accept();
}

QWidget* CreateMM(QWidget* owner)
{
    return new TMM(owner ? owner->window() : nullptr);
}

} // namespace ledger::jobs
