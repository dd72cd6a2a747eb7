/*
 * Shows the cells of a pending evaluation order in a grid and moves the workbook's active cell to
 * the one chosen. ShowPending creates the single window or reuses it, and Fill writes one row per
 * entry and keeps the book for later jumps. A jump starts from the action, its key or a double
 * click, and finds its target by parsing the cell name back out of the current grid row.
 */
#include "app/designedlists/TfrmRecurs.h"

#include "app/users/TBorvikaDM.h"
#include "base/controls/FormPlacement.h"
#include "base/core/TRst.h"
#include "base/grids/TCustomSuperGrid.h"
#include "base/helpers/ControlHelpers.h"
#include "base/report/SheetHelpers.h"
#include "base/sheet/TF1Book6.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>

namespace designedlists {

namespace {

constexpr int kTfrmRecursCloseImage = 29;
constexpr int kJumpImage = 30;
constexpr int kCellColumn = 1;

// The QPointer turns null when the window is destroyed. As the window deletes itself on close, the
// next ShowPending then sees null and makes a new one.
QPointer<TfrmRecurs>& TheWindow()
{
    static QPointer<TfrmRecurs> window;
    return window;
}

} // namespace

TfrmRecurs::TfrmRecurs() : QWidget(nullptr, Qt::Window)
{
    setObjectName(QStringLiteral("frmRecurs"));
    setWindowTitle(Tr(QStringLiteral("rsRecursCaption=Rekurzív cellák")));
    setAttribute(Qt::WA_DeleteOnClose);
    Grid = new TCustomSuperGrid(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->SetColCount(3);
    Grid->Columns()[0].SetCaption(QString());
    Grid->Columns()[1].SetCaption(QStringLiteral("Cella"));
    Grid->Columns()[2].SetCaption(QStringLiteral("Szöveg"));
    Grid->SetReadOnly(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Grid);

    Ugras = new QAction(BorvikaDM().Image(kJumpImage), Tr(QStringLiteral("rsJump=Ugrás")), this);
    Ugras->setObjectName(QStringLiteral("Ugras"));
    Ugras->setShortcut(Qt::Key_Return);
    connect(Ugras, &QAction::triggered, this, &TfrmRecurs::Jump);
    auto* close = new QAction(BorvikaDM().Image(kTfrmRecursCloseImage), Tr(QStringLiteral("rsBezaras=Bezárás")), this);
    close->setObjectName(QStringLiteral("Bezaras"));
    close->setShortcut(Qt::Key_Escape);
    connect(close, &QAction::triggered, this, &QWidget::close);
    addAction(Ugras);
    addAction(close);
    Grid->setContextMenuPolicy(Qt::ActionsContextMenu);
    Grid->addAction(Ugras);
    Grid->addAction(close);
    // A double click goes straight to Jump and bypasses the enabled state of Ugras, so Jump
    // repeats the check for an empty cell itself.
    connect(Grid, &QTableWidget::cellDoubleClicked, this, [this](int, int) { Jump(); });
    connect(Grid, &QTableWidget::currentCellChanged, this, [this](int, int, int, int) { PopupPopup(); });
    resize(420, 300);
    // Comes after resize, so that a stored placement can replace the default size; the destructor
    // saves it.
    LoadFormPlacement(this);
    SetFormTopmost(this);
}

TfrmRecurs::~TfrmRecurs()
{
    SaveFormPlacement(this);
}

// Null while no window is open.
TfrmRecurs* TfrmRecurs::Instance()
{
    return TheWindow();
}

TfrmRecurs* TfrmRecurs::ShowPending(TF1Book6* book, const std::vector<TOrderEntry>& pending)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (!TheWindow())
        TheWindow() = new TfrmRecurs();
    TheWindow()->Fill(book, pending);
    QApplication::restoreOverrideCursor();
    TheWindow()->show();
    TheWindow()->raise();
    return TheWindow();
}

void TfrmRecurs::Fill(TF1Book6* book, const std::vector<TOrderEntry>& pending)
{
    // Kept as a plain pointer without ownership, so the book has to stay alive for as long as Jump
    // can be used.
    book_ = book;
    Grid->ClearRows();
    // Row 0 is the heading, and at least one row is kept below it. Three entries give 4 rows,
    // filled from 1 to 3; no entries give 2 rows, the second one empty.
    Grid->SetRowCount(std::max(2, int(pending.size()) + 1));
    for (size_t i = 0; i < pending.size(); ++i) {
        const int row = int(i) + 1;
        // The number shown is the zero-based place in the order, so grid row 1 shows 0.
        Grid->SetCell(0, row, QString::number(i));
        Grid->SetCell(kCellColumn, row, CellName(pending[i].Row, pending[i].Col));
        Grid->SetCell(2, row, pending[i].Text);
    }
    // Refreshes the action explicitly, since refilling may change the text of the current row
    // without moving the current cell.
    PopupPopup();
}

void TfrmRecurs::PopupPopup()
{
    const int row = Grid->Row();
    // Row 0 or no current row (-1) gives an empty name, which disables the action, as does an
    // empty filler row.
    const QString cell = row >= 1 ? Grid->GetCell(kCellColumn, row) : QString();
    Ugras->setEnabled(!cell.isEmpty());
    Ugras->setText(cell.isEmpty() ? Tr(QStringLiteral("rsJump=Ugrás"))
                                  : QStringLiteral("%1 - %2").arg(Tr(QStringLiteral("rsJump=Ugrás")), cell));
}

void TfrmRecurs::Jump()
{
    const int row = Grid->Row();
    const QString cell = row >= 1 ? Grid->GetCell(kCellColumn, row) : QString();
    if (cell.isEmpty() || !book_)
        return;
    int bookRow = 0;
    int bookCol = 0;
    ParseCellName(cell, bookRow, bookCol);
    book_->SetActiveCell(bookRow, bookCol);
}

} // namespace designedlists
