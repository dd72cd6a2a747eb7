/*
 * Edits a ladder of discount rows in a grid laid over the fixed array block_. Start copies the
 * caller's rows into block_ and hands its memory to the grid; Rows copies them out again, so the
 * caller's vector changes only when Edit ends with acceptance. Between the two, CellExit keeps
 * percent, gross and net price of a row in step as the user leaves a cell. filling_ marks the
 * times when the code itself writes to the grid, so that CellExit does not answer its own changes.
 */
#include "app/masterdata/discounts/Tengtetel.h"

#include "base/controls/TXButton.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/core/TPrgIni.h"
#include "base/grids/TXGrid.h"
#include "base/helpers/ControlHelpers.h"
#include "base/helpers/ShowModalScripted.h"
#include "base/lists/RecLeir.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMenu>
#include <QMenuBar>
#include <QVBoxLayout>

#include <algorithm>

using discounts::TLadderRow;

namespace {

// Grid rows count from here while block_ counts from 0, so grid row 1 is block_[0].
constexpr int kFirstRow = 1;  // below the header row
constexpr int kColumns = 4;   // limit, percent, gross and net price

} // namespace

Tengtetel::Tengtetel(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("engtetel"));
    setWindowTitle(QStringLiteral("Engedmény tételek"));
    auto* layout = new QVBoxLayout(this);
    auto* menuBar = new QMenuBar(this);
    layout->setMenuBar(menuBar);
    QMenu* menu = menuBar->addMenu(QStringLiteral("Tét&elek"));
    Grid = new TXGrid(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    TRecLeirObj description;
    description.Name = QStringLiteral("engedmény tétel1");
    description.Folder = PrgIni().ProgramDir;
    LoadRecLeir(description);
    // The Col enum addresses columns 0 to 3, so a description with fewer than four columns is
    // unusable and Edit refuses to open. Further columns are cut off below.
    described_ = description.ColumnCount >= kColumns;
    if (described_) {
        description.ColumnCount = kColumns;
        Grid->SetRecLeir(description);
    }
    Grid->Editable = true;
    Grid->setMinimumWidth(380);
    layout->addWidget(Grid);
    auto* buttons = new QHBoxLayout;
    BtnUj = new TBtnUj(this);
    BtnModos = new TBtnModos(this);
    BtnTorol = new TBtnTorol(this);
    BtnRendben = new TBtnRendben(this);
    for (TXButton* button : {BtnUj, BtnModos, BtnTorol, BtnRendben}) {
        // Qt lets an auto-default button of a dialog answer Enter; switched off, Enter in the grid
        // does not press a button.
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);
    connect(BtnUj, &QAbstractButton::clicked, this, [this] { UjSor(); });
    menu->addAction(QStringLiteral("&Uj tételsor"), this, [this] { UjSor(); });
    Grid->SetButtonModos(BtnModos);
    Grid->SetButtonTorol(BtnTorol);
    Grid->SetMenuModos(menu->addAction(QStringLiteral("&Módosítás")));
    Grid->SetMenuTorol(menu->addAction(QStringLiteral("&Törlés")));
    menu->addAction(QStringLiteral("&Rögzítés"), this, &Tengtetel::BtnRendbenClick);
    // The names are given by position and must stay in the order in which the four actions were
    // added above.
    NameMenuItems(menu, {"MnuUjTetelsor", "MnuModositas", "MnuTorles", "MnuRogzites"});
    connect(BtnRendben, &QAbstractButton::clicked, this, &Tengtetel::BtnRendbenClick);
    Grid->OnMezoExit = [this](int col, int row) { return CellExit(col, row); };
    // Esc while browsing the rows leaves the dialog without saving.
    Grid->OnPardon = [this] { reject(); };
}

void Tengtetel::Start(const std::vector<TLadderRow>& rows, double listPrice, double vatRate, int decimals,
                      bool hidePrices)
{
    listPrice_ = listPrice;
    vatRate_ = vatRate;
    decimals_ = decimals;
    hidePrices_ = hidePrices;
    // Blank the whole array first, or rows of an earlier, longer ladder would remain behind the
    // new ones.
    block_.fill(TLadderRow{});
    // Rows beyond the array's size are not taken over: with a limit of 20, a vector of 23 gives
    // 20.
    const size_t count = std::min(rows.size(), block_.size());
    std::copy_n(rows.begin(), count, block_.begin());
    // Loading may move the current cell; the flag makes CellExit ignore that.
    filling_ = true;
    Grid->Reset();
    Grid->Execute(block_.data(), int(count), true, sizeof(TLadderRow), discounts::kMaxLadderRows);
    // Set in both directions at each start, because the same dialog can be opened for a kind with
    // prices after one without.
    for (int col : {int(ColBrutto), int(ColNetto)}) {
        Grid->setColumnHidden(col, hidePrices);
        if (!hidePrices)
            Grid->setColumnWidth(col, 80);
    }
    // The gross price follows from the others and is not typed.
    Grid->SetTabStop(ColBrutto, false);
    filling_ = false;
}

bool Tengtetel::Edit(std::vector<TLadderRow>& rows, double listPrice, double vatRate, int decimals,
                     bool hidePrices)
{
    if (!described_) {
        PrfStd().Alert(QStringLiteral("rsNoFieldName=Hiányoznak a mezőnevek"), QStringLiteral("engedmény tétel1"));
        return false;
    }
    Start(rows, listPrice, vatRate, decimals, hidePrices);
    if (ShowModalScripted(this) != QDialog::Accepted)
        return false;
    // Reached on acceptance alone; leaving with Esc keeps the caller's rows.
    rows = Rows();
    return true;
}

// Text that is no number, or no finite one, counts as 0, so the price arithmetic always gets a
// usable value.
double Tengtetel::CellValue(int col, int row) const
{
    bool invalid = false;
    const double value = TPrfStdNumbers::StrToNumEx(Grid->Cell(col, row).trimmed(), invalid);
    return invalid || !std::isfinite(value) ? 0 : value;
}

// The gross price is not looked at: it is calculated, so it says nothing about whether the user
// has entered something.
bool Tengtetel::RowBlank(int row) const
{
    return Grid->Cell(ColHatar, row).trimmed().isEmpty() && Grid->Cell(ColEngedm, row).trimmed().isEmpty()
        && Grid->Cell(ColNetto, row).trimmed().isEmpty();
}

bool Tengtetel::UjSor()
{
    Grid->setFocus(Qt::OtherFocusReason);
    // A ladder whose single row is still blank gets no second one; the cursor goes to the limit of
    // that row instead.
    if (Grid->DataRowCount() == 1 && RowBlank(kFirstRow)) {
        if (Grid->Mode() == TXGrid::mdBrowse)
            Grid->Modosit(TXGrid::mdNewRow);
        return Grid->MoveTo(ColHatar, kFirstRow);
    }
    if (Grid->DataRowCount() >= discounts::kMaxLadderRows) {
        // The limit plus one is the number of the row that was asked for, 21 at a limit of 20.
        PrfStd().Alert(QStringLiteral("rsLadderFull=Egy engedményhez legfeljebb 20 tételsor adható meg"),
                       QString::number(discounts::kMaxLadderRows + 1), true);
        return false;
    }
    return Grid->UjSor();
}

bool Tengtetel::CellExit(int col, int row)
{
    // Only the percent and the net price drive the others. Every path of this method returns true,
    // so leaving a cell is never blocked.
    if (hidePrices_ || filling_ || (col != ColEngedm && col != ColNetto))
        return true;
    // A cell passed by without a value leaves the row as it is, so that the
    // net price can be typed next.
    if (Grid->Cell(col, row).trimmed().isEmpty())
        return true;
    TLadderRow ladder;
    ladder.engedm = float(CellValue(ColEngedm, row));
    if (col == ColNetto) {
        // A net price left as the percent gives it is no new price: the
        // percent worked back from the rounded net would drift (5 to 5.0002).
        TLadderRow given = ladder;
        // The comparison is made on the two-decimal text, the form in which the price was written
        // to the cell, so rounding alone does not count as a change.
        discounts::PricesFromPercent(given, listPrice_, vatRate_, decimals_);
        if (Grid->Cell(ColNetto, row).trimmed() == TPrfStdNumbers::FloatToFixed(given.netto, 2))
            return true;
    }
    const double net = CellValue(ColNetto, row);
    // A net price above 0.1 sets the percent, and PercentFromNet then fills ladder itself. A
    // smaller one, such as 0 or 0.05, counts as not given and is replaced by the price that
    // follows from the percent.
    if (col == ColNetto && net > 0.1 && !discounts::PercentFromNet(ladder, net, listPrice_, vatRate_, decimals_)) {
        // Without a list price the net price gives no percent: the percent stands.
        PrfStd().Alert(QStringLiteral("rsNoListPrice=A cikknek nincs listaára, a nettó árból nem számolható engedmény"));
        discounts::PricesFromPercent(ladder, listPrice_, vatRate_, decimals_);
    } else if (col == ColEngedm || !(net > 0.1)) {
        discounts::PricesFromPercent(ladder, listPrice_, vatRate_, decimals_);
    }
    filling_ = true;
    // The percent keeps four decimals, since one worked back from a net price is rarely round; the
    // prices show two.
    Grid->SetCellText(ColEngedm, row, TPrfStdNumbers::FloatToFixed(ladder.engedm, 4));
    Grid->SetCellText(ColBrutto, row, TPrfStdNumbers::FloatToFixed(ladder.brutto, 2));
    Grid->SetCellText(ColNetto, row, TPrfStdNumbers::FloatToFixed(ladder.netto, 2));
    filling_ = false;
    return true;
}

std::vector<TLadderRow> Tengtetel::Rows()
{
    // The result is read from block_ and not from the cells, so the grid has to finish its editing
    // and filling before the rows are counted and copied.
    Grid->Nezeget();
    Grid->FillVar();
    int count = Grid->DataRowCount();
    // An empty new last row is no row of the ladder.
    if (count > 0 && RowBlank(kFirstRow + count - 1))
        --count;
    count = std::min(count, discounts::kMaxLadderRows);
    return std::vector<TLadderRow>(block_.begin(), block_.begin() + count);
}

void Tengtetel::BtnRendbenClick()
{
    accept();
}
