/*
 * Builds the window in which a voucher's item rows are edited and ties its grid, buttons, menus
 * and totals together. The constructor makes everything once; each show event then runs FormShow,
 * which hands the header window's row array to the grid, gives each loaded row a companion record
 * and sets what may be edited for this voucher. Activation takes over choices made in other
 * windows and, the first time, opens a row for typing. Closing asks about changes, stores the
 * placement and may return the entry to the header window. The rows and their side lists belong to
 * the header window; the grid's rows carry only the companions' handles.
 */
#include "app/voucherentry/TFkv32Tet.h"

#include "app/picklists/articles/TCikkLista.h"
#include "app/records/units/ArticleFieldValue.h"
#include "app/records/units/TMennyCalc.h"
#include "app/voucherentry/TBizfejForm.h"
#include "app/voucherentry/TMeShow.h"
#include "base/controls/FormPlacement.h"
#include "base/controls/TXButton.h"
#include "base/core/SharedComPort.h"
#include "base/core/SharedComPort.h"
#include "base/core/TPrfStd.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"
#include "base/grids/TXGrid.h"
#include "base/helpers/ControlHelpers.h"
#include "base/lists/RecLeir.h"
#include "base/tables/TTopMan.h"
#include "base/userfields/TCtkiegx.h"
#include "platform/CommPortDriver.h"
#include "platform/CommPortDriver.h"

#include <QCloseEvent>
#include <QEvent>
#include <QGroupBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cstddef>
#include <cstring>

using vouchers::TItemImage;
using vouchers::kMaxItems;

namespace {

// The window's placement: top, left, width, height, then the widths of up
// to 31 columns.
#pragma pack(push, 1)
struct TItemPlacement {
    int32_t Top, Left, Width, Height;
    // There are 31 slots although the grid has 24 columns; slots 24 to 30 are written as 0, and
    // LoadPlacement skips widths of 0.
    int16_t ColumnWidths[31];
};
#pragma pack(pop)
// The size is part of the stored format: 4 x 4 bytes plus 31 x 2 bytes is 78. Without the packing,
// the 4-byte alignment of the first fields would round it up to 80.
static_assert(sizeof(TItemPlacement) == TFkv32Tet::kPlacementSize);

// Describes one grid column. SIZE_MAX as offset means that the column shows no field of the row
// record, as with "T" and "Származás".
TRecLeirColumn Column(const char* caption, size_t offset, char type, int length, int width, int decimals = 0)
{
    TRecLeirColumn column;
    column.Caption = QString::fromUtf8(caption);
    // Positions count from 1 so that 0 can stand for "no field": a field at offset 0 gets position
    // 1, one at offset 12 gets 13.
    column.Position = offset == SIZE_MAX ? 0 : static_cast<uint16_t>(offset + 1);
    column.Type = type;
    column.Length = static_cast<uint8_t>(length);
    column.Decimals = static_cast<uint8_t>(decimals);
    // The type decides alignment and conversion together: text ('c') gets 0 and 1, every other
    // type gets 2 and 0.
    column.Alignment = type == 'c' ? 0 : 2;
    column.Width = static_cast<uint16_t>(width);
    column.ConvertMode = type == 'c' ? 1 : 0;
    return column;
}

} // namespace

// Being a child of the header window, it is destroyed with it; Qt::Window still makes it a window
// of its own rather than a pane inside the owner.
TFkv32Tet::TFkv32Tet(TBizfejForm* owner) : QWidget(owner, Qt::Window), header_(owner)
{
    FormCreate();
}

// Defined here and not in the header because the unique_ptr members point to types the header only
// declares; their destructors need the full types this file includes.
TFkv32Tet::~TFkv32Tet() = default;

// The order matters: BuildMenus fills the action members that the grid and the connections below
// use, SetColumns must come before column widths are restored, and the stored placement is applied
// last.
void TFkv32Tet::FormCreate()
{
    // This name is also the key under which SavePlacement and LoadPlacement keep the window's
    // placement. Another name would lose the placements users have stored.
    setObjectName(QStringLiteral("Fkv32Tet"));
    resize(639, 277);
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QMenuBar(this);
    layout->setMenuBar(bar);
    tetelek = new TXGrid(this);
    tetelek->setObjectName(QStringLiteral("tetelek"));
    tetelek->verticalHeader()->setDefaultSectionSize(20);
    layout->addWidget(tetelek, 1);

    auto* totals = new QGroupBox(this);
    totals->setObjectName(QStringLiteral("GroupBox1"));
    auto* grid = new QGridLayout(totals);
    Brutto = new QLabel(totals);
    netto = new QLabel(totals);
    ado = new QLabel(totals);
    const struct {
        const char* caption;
        QLabel* value;
    } lines[] = {{"Bruttó:", Brutto}, {"Nettó:", netto}, {"Adó:", ado}};
    int row = 0;
    for (const auto& line : lines) {
        grid->addWidget(new QLabel(QString::fromUtf8(line.caption), totals), row, 0);
        line.value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        line.value->setMinimumWidth(100);
        grid->addWidget(line.value, row++, 1);
    }
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(totals);
    BtnPlusz = new TXButton(this);
    BtnPlusz->SetBitmap(QStringLiteral("BTNPLUSZ"));
    BtnMinusz = new TXButton(this);
    BtnMinusz->SetBitmap(QStringLiteral("BTNMINUSZ"));
    BtnUj = new TBtnUj(this);
    BtnUj->setText(QStringLiteral("&Uj sor"));
    BtnModos = new TBtnModos(this);
    BtnRendben = new TBtnRendben(this);
    BtnRendben->setText(QStringLiteral("&Könyvel"));
    BtnPardon = new TBtnPardon(this);
    BtnLista = new TBtnLista(this);
    BtnTorol = new TBtnTorol(this);
    BtnBtto = new TXButton(this);
    BtnBtto->setText(QStringLiteral("&Bruttó"));
    AfaBtn = new TXButton(this);
    AfaBtn->setText(QStringLiteral("Á&FA"));
    // The order of this list is the order of the buttons from left to right.
    for (TXButton* button : {BtnPlusz, BtnMinusz, BtnUj, BtnModos, BtnLista, BtnTorol, BtnBtto, AfaBtn, BtnRendben, BtnPardon})
        bottom->addWidget(button);
    layout->addLayout(bottom);

    BuildMenus(bar);
    SetColumns();
    // Marks the columns that offer a pick list; tetelekLista receives the column and row when one
    // is asked for.
    for (int col : {cKod, cFk1, cFk2, cFk3, cFk4, cMuszam, cCkod, cVjel, cMenny, cSzoveg, cUgylet})
        tetelek->ListColumns[size_t(col)] = true;
    tetelek->SetButtonUj(BtnUj);
    tetelek->SetButtonModos(BtnModos);
    tetelek->SetButtonLista(BtnLista);
    tetelek->SetButtonPardon(BtnPardon);
    tetelek->SetButtonTorol(BtnTorol);
    tetelek->SetMenuUj(Ujsor);
    tetelek->SetMenuModos(Modosit);
    tetelek->SetMenuLista(Segedlista);
    tetelek->OnFelvBegin = [this](int, int row) { tetelekFelvBegin(row); };
    tetelek->OnModosBegin = [this](int, int row) { tetelekModosBegin(row); };
    tetelek->OnMezoEnter = [this](int col, int row) { tetelekMezoEnter(col, row); };
    // The totals follow the rows as they are typed: a cell left may have
    // changed a row's value, a row given up takes its value away.
    tetelek->OnMezoExit = [this](int col, int row) {
        // A refused cell returns false before the totals are touched, so they keep the values of
        // the last accepted state.
        if (!tetelekMezoExit(col, row))
            return false;
        bruttotable();
        return true;
    };
    tetelek->OnFelvEnd = [this](int, int row) { return tetelekFelvEnd(row); };
    tetelek->OnFelvPardon = [this] { bruttotable(); };
    tetelek->OnModosEnd = [this](int, int row) { return tetelekModosEnd(row); };
    // The assignment is also the return value: the handler notes the change, which makes
    // closeEvent ask, and answers true to the grid.
    tetelek->OnDelRow = [this](int, int) { return changed_ = true; };
    // Connected after the grid's own handler, so it runs once the row is gone.
    connect(BtnTorol, &QPushButton::clicked, this, [this] { bruttotable(); });
    tetelek->OnPardon = [this] { tetelekPardon(); };
    tetelek->OnLista = [this](int col, int row) { tetelekLista(col, row); };
    // Browsing, a click or a cursor key moves among the rows; the edit modes
    // refresh on entering a cell.
    connect(tetelek, &QTableWidget::currentCellChanged, this, [this](int row, int, int previousRow) {
        // Qt's row arguments only tell whether the row changed; the number passed on is the grid's
        // own Row(), which the other methods count from 1. Moving sideways within a row refreshes
        // nothing.
        if (tetelek->Mode() == TXGrid::mdBrowse && row != previousRow)
            RefreshInfoWindows(tetelek->Row());
    });
    connect(BtnRendben, &QPushButton::clicked, this, [this] { BtnRendbenClick(); });
    // The menu item clicks the button instead of calling the handler, so both take the same path
    // and a disabled button blocks the menu item as well.
    connect(Konyvel, &QAction::triggered, BtnRendben, &QPushButton::click);
    connect(AfaBtn, &QPushButton::clicked, this, [this] { AfaBtnClick(); });
    connect(afasor, &QAction::triggered, AfaBtn, &QPushButton::click);
    ConnectTotals();
    ConnectPrices();
    ConnectUnits();
    connect(Gyariszam1, &QAction::triggered, this, [this] { GyariszamClick(); });
    ConnectTools();
    connect(Gyart, &QAction::triggered, this, [this] { GyartClick(); });
    MnuVonalkod->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V));
    connect(MnuVonalkod, &QAction::triggered, this, [this] { MnuVonalkodClick(); });
    // The list takes the pointers as they are at this moment, so a control or action has to exist
    // before this call to be named.
    NameObjects({{Brutto, "Brutto"}, {netto, "netto"}, {ado, "ado"}, {BtnPlusz, "BtnPlusz"},
                 {BtnMinusz, "BtnMinusz"}, {BtnBtto, "BtnBtto"}, {AfaBtn, "AfaBtn"}, {DevizaBazisAr, "DevizaBazisAr"},
                 {DevizaAr, "DevizaAr"}, {Ujsor, "Ujsor"}, {Modosit, "Modosit"}, {Segedlista, "Segedlista"},
                 {Konyvel, "Konyvel"}, {afasor, "afasor"}, {Bruttszmts1, "Bruttszmts1"}, {elollevon, "elollevon"},
                 {Gyart, "Gyart"}, {Gyariszam1, "Gyariszam"}, {vasarlas, "vasarlas"}, {MnuMeShow, "MnuMeShow"},
                 {MnuVonalkod, "MnuVonalkod"}, {MnuGarancialis, "MnuGarancialis"}, {MnuReszSzamlak, "MnuReszSzamlak"},
                 {aFileLoad, "aFileLoad"}, {MnuNetto, "MnuNetto"}, {MnuSameItems, "MnuSameItems"},
                 {MnuEnged, "MnuEnged"}, {MnuBe, "MnuBe"}, {MnuKi, "MnuKi"}});
    OpenReader();
    FitTenRows();
    // Comes after FitTenRows so that a stored size replaces the computed one.
    LoadPlacement();
}

// Without a placement of its own the window shows ten rows of the grid.
void TFkv32Tet::FitTenRows()
{
    // Adds up header, rows, frame and scroll bar: ten rows at the section size of 20 set in
    // FormCreate take 200 pixels. The scroll bar's height is counted even while none is shown, so
    // that its appearing hides no row.
    constexpr int shownRows = 10;
    const int grid = tetelek->horizontalHeader()->sizeHint().height()
                     + shownRows * tetelek->verticalHeader()->defaultSectionSize() + 2 * tetelek->frameWidth()
                     + tetelek->horizontalScrollBar()->sizeHint().height();
    // The layout's hint leaves out its menu bar.
    const int around = layout()->sizeHint().height() - tetelek->sizeHint().height()
                       + layout()->menuBar()->sizeHint().height();
    // The window only grows here: a height that already suffices stays, and the width is left
    // alone.
    resize(width(), std::max(height(), around + grid));
}

void TFkv32Tet::BuildMenus(QMenuBar* bar)
{
    QMenu* items = bar->addMenu(QStringLiteral("Tét&elek"));
    Ujsor = items->addAction(QStringLiteral("&Uj tételsor"), QKeySequence(Qt::Key_F1));
    Modosit = items->addAction(QStringLiteral("&Módosítás"), QKeySequence(Qt::Key_F2));
    Segedlista = items->addAction(QStringLiteral("Segéd&lista"), QKeySequence(Qt::Key_F6));
    Konyvel = items->addAction(QStringLiteral("&Rögzítés"), QKeySequence(Qt::Key_F10));
    afasor = items->addAction(QStringLiteral("Á&fa sorok"), QKeySequence(Qt::CTRL | Qt::Key_F1));
    Bruttszmts1 = items->addAction(QStringLiteral("&Bruttó számítás"), QKeySequence(Qt::CTRL | Qt::Key_F2));
    // The function keys belong to the buttons; the menu shows them.
    for (QAction* action : items->actions())
        action->setShortcutContext(Qt::WidgetShortcut);
    QMenu* tools = bar->addMenu(QStringLiteral("E&szközök"));
    // The items are told apart by their caption below, so a caption must be changed in both
    // places. Changed in one only, its member stays null, and FormCreate uses several of these
    // members without a check.
    for (const char* caption : {"&Elôleg levonás", "&Gyártmány", "G&yári szám", "Ö&sszes vásárlás", "&További adatok...",
                                "Mértékegység ablak", "Vonalkód megadás...", "Garanciális visszatartás",
                                "Részszámlák"}) {
        QAction* item = tools->addAction(QString::fromUtf8(caption));
        if (item->text() == QStringLiteral("Mértékegység ablak"))
            MnuMeShow = item;
        if (item->text() == QStringLiteral("&Gyártmány"))
            Gyart = item;
        if (item->text() == QStringLiteral("G&yári szám"))
            Gyariszam1 = item;
        if (item->text() == QStringLiteral("Vonalkód megadás..."))
            MnuVonalkod = item;
        // This item has no member; it is connected on the spot because nothing else can reach it
        // later.
        if (item->text() == QStringLiteral("&További adatok..."))
            connect(item, &QAction::triggered, this, [this] { InfoClick(); });
        if (item->text() == QStringLiteral("&Elôleg levonás"))
            elollevon = item;
        if (item->text() == QStringLiteral("Ö&sszes vásárlás"))
            vasarlas = item;
        if (item->text() == QStringLiteral("Garanciális visszatartás"))
            MnuGarancialis = item;
        if (item->text() == QStringLiteral("Részszámlák"))
            MnuReszSzamlak = item;
    }
    aFileLoad = tools->addAction(QStringLiteral("Csatolt állomány betöltése"), QKeySequence(Qt::CTRL | Qt::Key_I));
    tools->addSeparator();
    MnuNetto = tools->addAction(QStringLiteral("Nettó"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N));
    MnuSameItems = tools->addAction(QStringLiteral("Helyettesítő cikkek"));
    connect(MnuSameItems, &QAction::triggered, this, [this] { MnuSameItemsClick(); });
    MnuBe = bar->addMenu(QStringLiteral("Bes&zállítások"));
    MnuKi = bar->addMenu(QStringLiteral("K&iszállítások"));
    ArMenu = bar->addMenu(QStringLiteral("Á&rak"));
    // Captions run from "Ár &1" to "Ár &3", while the array they go into counts from 0.
    for (int n = 0; n < 3; ++n)
        SpecialPriceItems[size_t(n)] = ArMenu->addAction(QStringLiteral("Ár &%1").arg(n + 1));
    MnuEnged = bar->addMenu(QStringLiteral("En&gedmények"));
}

// The columns and the row fields they show (TItemImage of app/vouchers).
void TFkv32Tet::SetColumns()
{
    // The position in this list is the column number, so the order must match TColumn: "T" is 0,
    // "Mozgás" is cKod = 1, and "Származás" is cSzarmazas = 23. Inserting a column here means
    // shifting the enum and kColumnCount too.
    tetelek->SetRecLeir(QList<TRecLeirColumn>{
        Column("T", SIZE_MAX, 'c', 1, 20),
        Column("Mozgás", offsetof(TItemImage, kod), 'i', 1, 50),
        Column("Mozgásnem", offsetof(TItemImage, mozgasNev), 'c', 40, 120),
        Column("Tartozik 1", offsetof(TItemImage, fk1), 'c', 8, 70),
        Column("Követel 1", offsetof(TItemImage, fk2), 'c', 8, 70),
        Column("Tartozik 2", offsetof(TItemImage, fk3), 'c', 8, 70),
        Column("Követel 2", offsetof(TItemImage, fk4), 'c', 8, 70),
        Column("Munkaszám", offsetof(TItemImage, muszam), 'c', 12, 80),
        Column("Deviza", offsetof(TItemImage, deviza), 'c', 3, 45),
        Column("Árfolyam", offsetof(TItemImage, arfolyam), 'd', 1, 70, 4),
        Column("Cikkszám", offsetof(TItemImage, ckod), 'c', 8, 70),
        Column("Megnevezés", offsetof(TItemImage, cikkNev), 'c', 40, 150),
        Column("Vált.", offsetof(TItemImage, vjel), 'b', 1, 35),
        Column("Mennyiség", offsetof(TItemImage, menny), 'n', 1, 70, 2),
        Column("Egységár", offsetof(TItemImage, egysegar), 'n', 1, 80, 2),
        Column("ME", offsetof(TItemImage, me), 'c', 2, 30),
        Column("Engedm. %", offsetof(TItemImage, carried156), 'n', 1, 60, 2),
        Column("ÁFA %", offsetof(TItemImage, afa), 'b', 1, 40),
        Column("Devizaérték", offsetof(TItemImage, devertek), 'd', 1, 90, 2),
        Column("Érték", offsetof(TItemImage, ertek), 'd', 1, 90, 2),
        Column("Megjegyzés", offsetof(TItemImage, szoveg), 'c', 40, 150),
        Column("ÁFA kapcs.", offsetof(TItemImage, tettip), 'b', 1, 50),
        Column("Ügylet", offsetof(TItemImage, carried218), 'b', 1, 45),
        Column("Származás", SIZE_MAX, 'c', 2, 50),
    });
}

void TFkv32Tet::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    FormShow();
}

// Prepares the window for the voucher the header window holds now. Since the window is reused,
// everything left from the previous voucher has to be reset or refilled here.
void TFkv32Tet::FormShow()
{
    // Without a stored placement the window opens centred on its owner, once.
    if (!placed_) {
        CentreForm(this);
        placed_ = true;
    }
    changed_ = false;
    closing_ = false;
    // The columns first: the grid puts its cursor on the first tab stop.
    ShowColumns();
    // Read only after ShowColumns has set the tab stops of this voucher; earlier it would still be
    // the previous voucher's value.
    productColumn_ = tetelek->TabStop(cVjel);
    // The grid gets the address of the header window's rows, the number in use, the size of one
    // row and the capacity. PrepareTetelRows has to follow, as it hangs the companions on the grid
    // rows filled here.
    tetelek->Execute(header_->Items().data(), header_->ItemCount, EditAllowed && !RowsFixed, sizeof(TItemImage),
                     kMaxItems);
    PrepareTetelRows();
    // A stored voucher opened for modification (EditMode 2) can be changed only while its stat is
    // 1. With any other value the buttons and actions below go off and the user is told.
    const bool modifyingInvalid = header_->EditMode == 2 && header_->Header.stat != 1;
    for (QWidget* button : {static_cast<QWidget*>(BtnRendben), static_cast<QWidget*>(BtnBtto)})
        button->setEnabled(EditAllowed && !modifyingInvalid);
    // Unlike the pair above, these act on single rows or rebuild them, so RowsFixed switches them
    // off too; a voucher with fixed rows can still be posted.
    for (QWidget* button : {static_cast<QWidget*>(BtnUj), static_cast<QWidget*>(BtnModos),
                            static_cast<QWidget*>(BtnTorol), static_cast<QWidget*>(AfaBtn)})
        button->setEnabled(EditAllowed && !RowsFixed && !modifyingInvalid);
    for (QAction* action : {Konyvel, Bruttszmts1})
        action->setEnabled(EditAllowed && !modifyingInvalid);
    for (QAction* action : {Ujsor, Modosit, afasor})
        action->setEnabled(EditAllowed && !RowsFixed && !modifyingInvalid);
    const int type = header_->Header.btip;
    // At most one of the two menus is visible: type 7 shows MnuKi, type 8 shows MnuBe, and a type
    // in neither list, such as 3, shows none.
    MnuKi->menuAction()->setVisible(type == 1 || type == 7 || type == 12);
    MnuBe->menuAction()->setVisible(type == 2 || type == 8 || type == 13);
    BuildDiscountMenu();
    if (modifyingInvalid) {
        // Also keeps the delayed step of FormActivate from opening a row, since it tests Editable
        // first.
        tetelek->Editable = false;
        PrfStd().Alert(Tr(QStringLiteral("rsNoModStat=Érvénytelen bizonylat, vagy lekönyvelt -nem módosítható")));
    }
    // The results and buffers of the last voucher are cleared before the totals and information
    // windows are refreshed, so these do not start from its article or movement.
    Posted = false;
    GridResult = 0;
    CurrentArticle = {};
    CurrentMovement = {};
    bruttotable();
    RefreshInfoWindows(tetelek->Row());
    if (Sysr().mennyi && MnuMeShow->isChecked())
        PlaceQuantities();
    tetelek->setFocus();
}

// Makes the companion of each row and links it both ways: its handle goes into the item's sideList
// and onto the grid row. Grid rows count from 1, the item array from 0.
void TFkv32Tet::PrepareTetelRows()
{
    vouchers::TItems& items = header_->Items();
    const int count = header_->ItemCount;
    // Done before new companions are made, so those left over from another voucher are gone first.
    vouchers::DropUnheldTetelRows(header_->SideLists, items, count);
    // The rows of a stored voucher (browsed or modified) have side rows.
    const bool stored = header_->EditMode != 1 && header_->CurrentPosition != 0;
    TTopMan& man = header_->Tables();
    for (int row = 1; row <= count; ++row) {
        TItemImage& item = items[size_t(row - 1)];
        // 0 means that the row has no companion yet. A row that has one keeps it, so side data
        // already held is not replaced by a fresh read.
        if (item.sideList == 0) {
            const vouchers::TTetelRow companion = vouchers::TTetelRow::Create(header_->SideLists);
            item.sideList = companion.Handle();
            // For a new voucher the companion stays as created, because there is nothing stored to
            // read. The BIZMIN table is passed only with the "bizmin" setting on, else null.
            if (stored)
                companion.Load(*man.Biztet(), *man.Bizvar(), Sysr().bizmin ? man.Bizmin() : nullptr,
                               header_->SavedHeader, uint8_t(row), Sysr().rakthely);
        }
        // Runs for rows with an old companion as well, because TetelRow finds it only through the
        // grid row.
        tetelek->SetRowObject(row, item.sideList);
    }
}

vouchers::TTetelRow TFkv32Tet::TetelRow(int row)
{
    return vouchers::TTetelRow(header_->SideLists, tetelek->RowObject(row));
}

// The way back from PrepareTetelRows: the grid's handles are written into the items, since rows
// may have been added or removed in the grid since. The second bound stops a count larger than the
// array.
void TFkv32Tet::FillTetelRow(int count)
{
    vouchers::TItems& items = header_->Items();
    for (int row = 1; row <= count && row <= int(items.size()); ++row)
        items[size_t(row - 1)].sideList = TetelRow(row).Handle();
}

void TFkv32Tet::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Qt sends this event both when the window gains and when it loses activation; only the gain
    // is handled.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
}

// Every activation puts the keys into the grid and takes over a pick list's
// choice; the first after a show puts the user into the rows: a
// modification opens row 1 for change, a new voucher a row after its last.
void TFkv32Tet::FormActivate()
{
    // The List button took the focus when a list opened; the keys belong to
    // the row again.
    tetelek->setFocus(Qt::ActiveWindowFocusReason);
    // Both choices are taken before bruttotable below, so that rows they bring or alter are in the
    // totals.
    TakeListChoice();
    TakeAdvanceChoice();
    // A window closed meanwhile may have added or changed rows (the advance
    // list appends its deductions).
    bruttotable();
    if (!FirstActivation)
        return;
    // Cleared before the timer is set, so another activation arriving in between does not open a
    // second row.
    FirstActivation = false;
    // The delay of 0 lets the current activation event finish before a cell editor opens. With the
    // grid as context, the call is dropped if the grid is destroyed first.
    QTimer::singleShot(0, tetelek, [this] {
        // Tested when the timer fires, not when it is set: by then the user may already be in a
        // row, which must not be disturbed.
        if (!tetelek->Editable || tetelek->Mode() != TXGrid::mdBrowse)
            return;
        const int rows = tetelek->DataRowCount();
        // With three rows, a modification opens row 1, while a new voucher puts the cursor on row
        // 3 and adds the next one. A modification without rows opens nothing.
        if (header_->EditMode == 2 && rows > 0) {
            tetelek->SetCellPos(cKod, 1);
            tetelek->ModosClick();
        } else if (header_->EditMode != 2) {
            if (rows > 0)
                tetelek->SetCellPos(cKod, rows);
            tetelek->UjClick();
        }
    });
}

// Esc in browse mode: the window closes, after asking when rows changed.
void TFkv32Tet::tetelekPardon()
{
    // Outside browse mode nothing happens here, so giving up a row does not close the window as
    // well. The question itself is asked in closeEvent.
    if (tetelek->Mode() == TXGrid::mdBrowse)
        close();
}

// closing_ marks a close that is already settled: it skips both the question and the hand-back.
// Any other close of a changed window asks first, and a refusal returns before anything is stored
// or closed.
void TFkv32Tet::closeEvent(QCloseEvent* event)
{
    if (!closing_ && changed_
        && PrfStd().MessageBox(Tr(QStringLiteral("rsKilepe=Módosítás nélkül kilép")), mtConfirmation, mbYes | mbNo, 0) != mrYes) {
        event->ignore();
        return;
    }
    SavePlacement();
    // The quantities window and the pick lists are separate windows and would stay open without
    // their rows, so they are closed along with this one.
    if (meShow_)
        meShow_->close();
    CloseLists();
    event->accept();
    // Closed without posting: the header window ends the entry unsaved.
    if (!closing_ && HandsBackOnClose) {
        header_->GridResult = 2;
        header_->EndEdit();
    }
}

void TFkv32Tet::SavePlacement()
{
    // Zeroed so that the unused width slots always hold the same bytes; the comparison with the
    // stored placement below relies on it.
    TItemPlacement placement{};
    // The window's own area, as setGeometry takes it back.
    const QRect area = geometry();
    placement.Top = area.y();
    placement.Left = area.x();
    placement.Width = area.width();
    placement.Height = area.height();
    for (int col = 0; col < kColumnCount && col < 31; ++col)
        placement.ColumnWidths[col] = static_cast<int16_t>(tetelek->columnWidth(col));
    // A placement as stored is not written again: each write locks,
    // rewrites and syncs the user's settings file, once a voucher.
    TItemPlacement stored{};
    // Comparing raw bytes works because the struct is packed and has no padding. If nothing could
    // be read, the comparison is skipped and the placement is written.
    if (ReadBinaryValue(objectName(), &stored, sizeof stored) && std::memcmp(&stored, &placement, sizeof stored) == 0)
        return;
    WriteBinaryValue(objectName(), &placement, sizeof placement);
}

void TFkv32Tet::LoadPlacement()
{
    TItemPlacement placement{};
    // A stored value of another size is not read.
    if (!ReadBinaryValue(objectName(), &placement, sizeof placement))
        return;
    // Tells FormShow not to centre the window, which would override the stored position.
    placed_ = true;
    setGeometry(placement.Left, placement.Top, placement.Width, placement.Height);
    // Stored on another screen layout, the window may lie off this one.
    KeepOnScreen(this);
    for (int col = 0; col < kColumnCount && col < 31; ++col)
        if (placement.ColumnWidths[col] > 0)
            tetelek->setColumnWidth(col, placement.ColumnWidths[col]);
}
