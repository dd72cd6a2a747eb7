/*
 * Edits the table of UN quantity limits in a modal dialog and writes it back to the file it was
 * read from. EditUNLimits picks the file name, fills the grid through LoadRows and runs the
 * dialog; the buttons and the grid's context menu share the slots for new and deleted rows.
 * Nothing reaches the file before aOkExecute, which gathers the grid through Rows, so leaving with
 * BtnPardon drops the edits. The cells stay plain text from loading to saving, with no check of
 * numbers here.
 */
#include "app/orders/transport/TfrmUN.h"

#include "base/controls/FormPlacement.h"
#include "base/controls/TXButton.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TRst.h"
#include "base/grids/TCustomSuperGrid.h"
#include "base/helpers/ShowModalScripted.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace transport {

namespace {

enum { ColUn = 0, ColPg, ColLimit, ColMultiplier, ColumnCount };

// White space counts as nothing, so aNewExecute still takes a row of blanks as free.
bool RowEmpty(const TCustomSuperGrid& grid, int row)
{
    for (int col = 0; col < ColumnCount; ++col)
        if (!grid.GetCell(col, row).trimmed().isEmpty())
            return false;
    return true;
}

} // namespace

TfrmUN::TfrmUN(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmUN"));
    setWindowTitle(QStringLiteral("UN mennyiségi határok"));
    auto* layout = new QVBoxLayout(this);
    Grid = new TCustomSuperGrid(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->SetColCount(ColumnCount);
    Grid->SetReadOnly(false);
    const struct {
        const char* Caption;
        int Width;
    } columns[] = {{"rsUNAzonosito=UN azonosító", 154},
                   {"rsPG=PG", 84},
                   {"rsUNHatar=Mennyiségi határ", 92},
                   {"rsSzorzo=Szorzószám", 64}};
    // The array index is the grid column, so captions and widths must stay in the order of the Col
    // constants that LoadRows and Rows use.
    for (int col = 0; col < ColumnCount; ++col) {
        Grid->Columns()[col].SetCaption(Tr(QString::fromUtf8(columns[col].Caption)));
        Grid->Columns()[col].SetWidth(columns[col].Width);
    }
    layout->addWidget(Grid, 1);
    auto* buttons = new QHBoxLayout;
    BtnUj = new TBtnUj(this);
    BtnTorles = new TBtnTorol(this);
    BtnTorles->setObjectName(QStringLiteral("BtnTorles"));
    BtnTorles->SetHotKey(Qt::Key_Delete, Qt::ControlModifier);
    BtnRendben = new TBtnRendben(this);
    BtnPardon = new TBtnPardon(this);
    buttons->addWidget(BtnUj);
    buttons->addWidget(BtnTorles);
    buttons->addStretch();
    buttons->addWidget(BtnRendben);
    buttons->addWidget(BtnPardon);
    layout->addLayout(buttons);
    Grid->setContextMenuPolicy(Qt::ActionsContextMenu);
    const auto popup = [this](const QString& caption, void (TfrmUN::*slot)()) {
        auto* action = new QAction(caption, Grid);
        connect(action, &QAction::triggered, this, slot);
        Grid->addAction(action);
    };
    popup(QStringLiteral("&Uj"), &TfrmUN::aNewExecute);
    popup(QStringLiteral("&Törlés"), &TfrmUN::aDelExecute);
    popup(QStringLiteral("Mindent töröl"), &TfrmUN::aClearExecute);
    resize(440, 320);
    LoadFormPlacement(this, nullptr, 0, false);
    connect(BtnUj, &QPushButton::clicked, this, &TfrmUN::aNewExecute);
    connect(BtnTorles, &QPushButton::clicked, this, &TfrmUN::aDelExecute);
    connect(BtnRendben, &QPushButton::clicked, this, &TfrmUN::aOkExecute);
    connect(BtnPardon, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmUN::~TfrmUN() { SaveFormPlacement(this, nullptr, 0, false); }

void TfrmUN::LoadRows(const std::vector<TUnLimitRow>& rows)
{
    Grid->ClearRows();
    // With no rows the grid keeps what ClearRows left, because a count of FixedRows alone would
    // leave no line to type in.
    if (!rows.empty())
        Grid->SetRowCount(Grid->FixedRows() + int(rows.size()));
    int row = Grid->FixedRows();
    for (const TUnLimitRow& limit : rows) {
        Grid->SetCellText(ColUn, row, limit.UnNumber);
        Grid->SetCellText(ColPg, row, limit.PackingGroup);
        Grid->SetCellText(ColLimit, row, limit.Limit);
        Grid->SetCellText(ColMultiplier, row, limit.Multiplier);
        ++row;
    }
    Grid->MoveTo(ColUn, Grid->FixedRows());
}

std::vector<TUnLimitRow> TfrmUN::Rows() const
{
    std::vector<TUnLimitRow> rows;
    // Blank rows are passed on too; only the white space around each text is dropped.
    for (int row = Grid->FixedRows(); row < Grid->RowCount(); ++row)
        rows.push_back({Grid->GetCell(ColUn, row).trimmed(), Grid->GetCell(ColPg, row).trimmed(),
                        Grid->GetCell(ColLimit, row).trimmed(), Grid->GetCell(ColMultiplier, row).trimmed()});
    return rows;
}

void TfrmUN::aNewExecute()
{
    // A blank last row is reused, so repeated calls do not pile up empty rows: with rows A, B and
    // a blank one the cursor just goes to the third, while after A and B alone a row is inserted
    // first.
    const int last = Grid->RowCount() - 1;
    if (RowEmpty(*Grid, last))
        Grid->MoveTo(ColUn, last);
    else
        Grid->InsertRow(-1);
    Grid->MoveTo(ColUn, Grid->RowCount() - 1);
    Grid->setFocus();
}

void TfrmUN::aDelExecute()
{
    // The grid empties its only data row instead of removing it.
    Grid->RemoveRow(Grid->Row());
    Grid->setFocus();
}

void TfrmUN::aClearExecute()
{
    Grid->ClearRows();
    Grid->setFocus();
}

void TfrmUN::aOkExecute()
{
    try {
        // accept comes only after a write that did not throw, which is what lets EditUNLimits
        // return true for a saved file.
        SaveUnLimitRows(FileName, Rows());
    } catch (const Exception& error) {
        PrfStd().Alert(error.Message());
        return;
    }
    accept();
}

bool EditUNLimits()
{
    TfrmUN dialog(QApplication::activeWindow());
    // FileName must be set before the dialog runs, as aOkExecute writes there.
    dialog.FileName = UnLimitsFileName();
    dialog.LoadRows(LoadUnLimitRows(dialog.FileName));
    return ShowModalScripted(&dialog) == QDialog::Accepted;
}

} // namespace transport
