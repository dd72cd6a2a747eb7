/*
 * Runs the editable grid of minimum-stock rows on top of a TMinKeszlet that the window owns.
 * ShowFiltered hands over the filters and loads before the modal loop starts; edits then stay in
 * the grid's cells until OK checks for clashes, saves and reloads. Typed codes and picked codes
 * pass the same engine checks, and both fill the name column beside the code. An application-wide
 * event filter remembers the last focused widget that is not a button, because the list button
 * needs to know where the user was before pressing it.
 */
#include "app/orders/minstock/TfrmMinKeszlet02.h"

#include "app/picklists/common/TopSL.h"
#include "base/controls/FormPlacement.h"
#include "base/controls/TXButton.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/grids/TCustomSuperGrid.h"
#include "base/helpers/ShowModalScripted.h"
#include "base/lists/TLstd.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QMenu>
#include <QMenuBar>
#include <QVBoxLayout>

namespace minstock {

namespace {

// The width must be the field's own size: it bounds the read, so no terminating zero is needed.
QString Trimmed(const char* bytes, int width) { return FromCp1250(QByteArrayView(bytes, width)).trimmed(); }

// Reads by code into the buffer; false when there is no such record.
template <typename Record>
bool ReadCode(TTopFile* file, const QString& code, int width, Record& record)
{
    // The key needs exactly width bytes, so the text is converted first and then cut or padded in
    // CP1250 bytes. With width 6, "12" becomes "12" and four spaces.
    QByteArray key = ToCp1250(code.trimmed()).left(width).leftJustified(width, ' ');
    // Btrieve takes the data length as the buffer size and may return another length in it, so it
    // is set anew before each read.
    file->DataLen = sizeof record;
    return file->btrv(engine::op::kGetEqual, &record, 0, key.data());
}

} // namespace

TfrmMinKeszlet02::TfrmMinKeszlet02(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmMinKeszlet02"));
    setWindowTitle(QStringLiteral("Minimumkészlet-kezelés"));
    setMinimumSize(430, 300);
    auto* layout = new QVBoxLayout(this);
    auto* menuBar = new QMenuBar(this);
    layout->setMenuBar(menuBar);
    sgTetelek = new TCustomSuperGrid(this);
    sgTetelek->setObjectName(QStringLiteral("sgTetelek"));
    engine_ = std::make_unique<TMinKeszlet>();
    // The engine keeps a plain pointer to the grid. The grid is a child widget, deleted by the
    // base class after engine_ has gone, so the pointer holds for the engine's whole life.
    engine_->SetGrid(sgTetelek);
    sgTetelek->SetReadOnly(false);
    layout->addWidget(sgTetelek, 1);
    auto* buttons = new QHBoxLayout;
    BtnUj = new TBtnUj(this);
    BtnTorles = new TBtnTorol(this);
    BtnTorles->setObjectName(QStringLiteral("BtnTorles"));
    BtnLista = new TBtnLista(this);
    BtnRendben = new TBtnRendben(this);
    BtnPardon = new TBtnPardon(this);
    for (TXButton* button : {BtnUj, BtnTorles, BtnLista})
        buttons->addWidget(button);
    buttons->addStretch();
    buttons->addWidget(BtnRendben);
    buttons->addWidget(BtnPardon);
    layout->addLayout(buttons);
    // The buttons carry the hot keys; the menu repeats their commands.
    QMenu* functions = menuBar->addMenu(QStringLiteral("&Funkciók"));
    const auto item = [&](const QString& caption, TXButton* button) {
        QAction* action = functions->addAction(caption);
        // Going through click() makes the menu follow the button's state: while BtnLista is
        // disabled, the menu's list command does nothing either.
        connect(action, &QAction::triggered, button, &QPushButton::click);
    };
    item(QStringLiteral("&Lista"), BtnLista);
    item(QStringLiteral("&Uj"), BtnUj);
    item(QStringLiteral("&Törlés"), BtnTorles);
    item(QStringLiteral("&Rendben"), BtnRendben);
    item(QStringLiteral("&Kilépés"), BtnPardon);
    // The default size comes first so that a stored placement can still replace it.
    resize(760, 420);
    LoadFormPlacement(this);

    connect(BtnUj, &QPushButton::clicked, this, [this] { alUjExecute(); });
    connect(BtnTorles, &QPushButton::clicked, this, [this] { alTorlesExecute(); });
    connect(BtnLista, &QPushButton::clicked, this, [this] { alListaExecute(); });
    connect(BtnRendben, &QPushButton::clicked, this, [this] { alRendbenExecute(); });
    connect(BtnPardon, &QPushButton::clicked, this, &QDialog::reject);
    sgTetelek->OnNewBegin = [this](int, int row) { return NewBegin(row); };
    sgTetelek->OnCellEnter = [this](int col, int) { CellEnter(col); };
    sgTetelek->OnEditEnd = [this](int col, int row) { EditEnd(col, row); };
    // Every cell may be edited; codes are judged afterwards, in EditEnd.
    sgTetelek->OnEditBegin = [](int, int) { return true; };
    sgTetelek->OnDropDownClick = [this](int, int) { alListaExecute(); };
    connect(sgTetelek, &QAbstractItemView::doubleClicked, this, [this] { alListaExecute(); });
    qApp->installEventFilter(this);
    sgTetelek->setFocus();
    // Set by hand because the window is not shown yet and no focus event has arrived; the list
    // command compares against this value.
    lastEntered_ = sgTetelek;
}

// The application outlives the window, so the filter comes off before lastEntered_ and the other
// members are destroyed.
TfrmMinKeszlet02::~TfrmMinKeszlet02() { qApp->removeEventFilter(this); }

void TfrmMinKeszlet02::closeEvent(QCloseEvent* event)
{
    SaveFormPlacement(this);
    QDialog::closeEvent(event);
}

bool TfrmMinKeszlet02::eventFilter(QObject* watched, QEvent* event)
{
    // Buttons are skipped so that pressing one keeps the previous place. A cell editor inside the
    // grid counts as the grid itself, and widgets of other windows, such as the pick lists, are
    // ignored.
    if (event->type() == QEvent::FocusIn)
        if (auto* widget = qobject_cast<QWidget*>(watched); widget && widget->window() == this && !qobject_cast<QPushButton*>(widget))
            lastEntered_ = sgTetelek->isAncestorOf(widget) ? sgTetelek : widget;
    return QDialog::eventFilter(watched, event);
}

// The period's end comes before its start here; both have the same type, so the compiler won't
// notice a swap.
bool TfrmMinKeszlet02::ShowFiltered(const QString& warehouse, const QString& article, TDateTime periodEnd,
                                    TDateTime periodStart)
{
    engine_->SetWarehouseFilter(warehouse);
    engine_->SetArticleFilter(article);
    engine_->SetPeriodEndFilter(periodEnd);
    engine_->SetPeriodStartFilter(periodStart);
    engine_->Reload();
    // The filters decide whether the list button is enabled, so its state is worked out again even
    // though the cursor may not have moved.
    CellEnter(sgTetelek->Col());
    return ShowModalScripted(this) == QDialog::Accepted;
}

bool TfrmMinKeszlet02::PartnerFilter(const void* partner) const
{
    return engine_->PartnerAllowed(*static_cast<const schema::UGYFEL_Record*>(partner));
}

bool TfrmMinKeszlet02::ArticleFilter(const void* article) const
{
    return engine_->ArticleAllowed(*static_cast<const schema::CTORZS_Record*>(article));
}

// A row needs both codes and at least one nonzero limit: minimum 0 with maximum 50 is complete, 0
// with 0 is not. The period cells are not looked at.
bool TfrmMinKeszlet02::RowComplete(int row) const
{
    return !sgTetelek->GetCell(ColWarehouse, row).trimmed().isEmpty()
           && !sgTetelek->GetCell(ColArticle, row).trimmed().isEmpty()
           && (TPrfStdNumbers::StrToNum(sgTetelek->GetCell(ColMin, row)) != 0
               || TPrfStdNumbers::StrToNum(sgTetelek->GetCell(ColMax, row)) != 0);
}

// A filter on a single code leaves no choice, so that code and its name are filled in; an empty or
// group filter leaves the cell to the user.
void TfrmMinKeszlet02::FillFilterCodes(int row)
{
    const QString warehouse = engine_->WarehouseFilterText();
    if (!warehouse.isEmpty() && !engine_->WarehouseIsGroup()) {
        sgTetelek->SetCell(ColWarehouse, row, warehouse);
        sgTetelek->SetCell(ColWarehouseName, row, engine_->TopMan().UgyfelName(warehouse));
    }
    const QString article = engine_->ArticleFilterText();
    if (!article.isEmpty() && !engine_->ArticleIsGroup()) {
        sgTetelek->SetCell(ColArticle, row, article);
        sgTetelek->SetCell(ColArticleName, row, engine_->TopMan().CtorzsName(article));
    }
    sgTetelek->SetCell(ColFrom, row, TMinKeszlet::TodayInBusinessYear());
    sgTetelek->SetCell(ColTo, row, TMinKeszlet::TodayInBusinessYear());
}

bool TfrmMinKeszlet02::NewBegin(int row)
{
    // The row above must be a complete data row. With one fixed row, row 1 is refused and row 2
    // waits for row 1. The test precedes the filling, so a refused row gets no codes or dates.
    if (row - 1 < sgTetelek->FixedRows() || !RowComplete(row - 1))
        return false;
    FillFilterCodes(row);
    return true;
}

// Only the two code columns have a list, and only while their filter does not fix a single code.
void TfrmMinKeszlet02::CellEnter(int col)
{
    bool list = false;
    if (col == ColWarehouse)
        list = engine_->WarehouseFilterText().isEmpty() || engine_->WarehouseIsGroup();
    else if (col == ColArticle)
        list = engine_->ArticleFilterText().isEmpty() || engine_->ArticleIsGroup();
    BtnLista->setEnabled(list);
}

void TfrmMinKeszlet02::EditEnd(int col, int row)
{
    if (col == ColWarehouse) {
        schema::UGYFEL_Record partner{};
        // The engine check runs only after a successful read, so it never judges an empty buffer.
        const bool allowed = ReadCode(engine_->TopMan().Ugyfel(), sgTetelek->GetCell(col, row), 6, partner)
                             && engine_->PartnerAllowed(partner);
        // A refused code is cleared along with its name. Save counts a row with an empty warehouse
        // cell as removed.
        if (!allowed)
            sgTetelek->SetCell(ColWarehouse, row, QString());
        sgTetelek->SetCell(ColWarehouseName, row, allowed ? Trimmed(partner.nev, 40) : QString());
    } else if (col == ColArticle) {
        schema::CTORZS_Record article{};
        const bool allowed = ReadCode(engine_->TopMan().Ctorzs(), sgTetelek->GetCell(col, row), 8, article)
                             && engine_->ArticleAllowed(article);
        if (!allowed)
            sgTetelek->SetCell(ColArticle, row, QString());
        sgTetelek->SetCell(ColArticleName, row, allowed ? Trimmed(article.cnev, 40) : QString());
    }
}

void TfrmMinKeszlet02::alListaExecute()
{
    // The grid's drop-down and double click come here without passing the button, so its enabled
    // state is tested again.
    if (lastEntered_ != sgTetelek || !BtnLista->isEnabled()) {
        sgTetelek->setFocus();
        return;
    }
    if (sgTetelek->Col() == ColWarehouse) {
        // The list is built on first use and kept for the window's life; its callbacks read the
        // current row when they run, not when they are set.
        if (!partnerList_) {
            partnerList_ = std::make_unique<TUgyfelSegedLista>(this);
            // Data records are put to the engine's filter; the lsSelected phase is answered with
            // false and the other phases with true.
            partnerList_->OnFilter = [this](uint8_t phase) {
                if (phase == TLstd::lsData)
                    return PartnerFilter(partnerList_->Record());
                return phase != TLstd::lsSelected;
            };
            partnerList_->OnExecuted = [this](TLstd*) {
                const auto* partner = reinterpret_cast<const schema::UGYFEL_Record*>(partnerList_->Record());
                sgTetelek->SetCell(ColWarehouse, sgTetelek->Row(), Trimmed(partner->kod, 6));
                sgTetelek->SetCell(ColWarehouseName, sgTetelek->Row(), Trimmed(partner->nev, 40));
                sgTetelek->setFocus();
            };
        }
        partnerList_->Execute(this);
    } else if (sgTetelek->Col() == ColArticle) {
        if (!articleList_) {
            articleList_ = std::make_unique<TCikkSegedLista>(this);
            articleList_->OnFilter = [this](uint8_t phase) {
                if (phase == TLstd::lsData)
                    return ArticleFilter(articleList_->Record());
                return phase != TLstd::lsSelected;
            };
            articleList_->OnExecuted = [this](TLstd*) {
                const auto* article = reinterpret_cast<const schema::CTORZS_Record*>(articleList_->Record());
                sgTetelek->SetCell(ColArticle, sgTetelek->Row(), Trimmed(article->ckod, 8));
                sgTetelek->SetCell(ColArticleName, sgTetelek->Row(), Trimmed(article->cnev, 40));
                sgTetelek->setFocus();
            };
        }
        articleList_->Execute(this);
    } else {
        sgTetelek->setFocus();
    }
}

void TfrmMinKeszlet02::alUjExecute()
{
    // The last row decides whether another may be added, while the new one goes in at the current
    // row.
    if (RowComplete(sgTetelek->RowCount() - 1))
        sgTetelek->InsertRow(sgTetelek->Row());
    sgTetelek->setFocus();
}

void TfrmMinKeszlet02::alTorlesExecute()
{
    // Only the grid row goes now; its stored record is deleted on saving.
    sgTetelek->RemoveRow(sgTetelek->Row());
    sgTetelek->setFocus();
}

void TfrmMinKeszlet02::alRendbenExecute()
{
    // Save would refuse the same clash, but only with a message; asking first gives the row, so
    // the cursor can be put on its start date.
    if (const int clash = engine_->FirstPeriodClash(); clash >= 0) {
        PrfStd().Alert(ExistingPeriodText());
        sgTetelek->MoveTo(ColFrom, clash);
        sgTetelek->setFocus();
        return;
    }
    try {
        engine_->Save();
        // Reloading renews the engine's copy from what was stored. An error here also keeps the
        // window open, since accept comes after both calls.
        engine_->Reload();
    } catch (const Exception& error) {
        // The grid keeps what was typed; the store is as it was.
        PrfStd().Alert(error.Message());
        return;
    }
    accept();
}

} // namespace minstock
