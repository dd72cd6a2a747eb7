// "Egyéb utalások": transfers of no voucher, typed into a grid of up to
// 1000 rows ("Utalások" of RECLEIRO.DAT) or dropped on it as the transfer
// lines of vouchers' item rows, and their run "Utalá&s".
#include "app/banking/transfers/TUtal.h"

#include "app/vouchers/TransferLineDrag.h"
#include "base/controls/TXButton.h"
#include "base/core/CodePage.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdDates.h"
#include "base/core/TPrgIni.h"
#include "base/grids/TXGrid.h"
#include "base/lists/RecLeir.h"
#include "base/tables/TTopMan.h"

#include <QAction>
#include <QComboBox>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <cstring>

namespace transfers {
namespace {

// These are the 0-based column numbers given to Cell and SetCellText, so their order has to follow
// the columns of the "Utalások" description.
enum GridColumn { kYear, kMonth, kDay, kGridAmount, kGridPartner, kGridName, kNote1, kNote2 };

} // namespace

// Builds the page in a fixed order: the grid gets its column description and handlers first, then
// its buttons, and is started on the rows of others_ last.
QWidget* TUtal::BuildOtherTransfers(QWidget* parent)
{
    auto* page = new QWidget(parent);
    UtalGrid = new TXGrid(page);
    UtalGrid->setObjectName(QStringLiteral("UtalGrid"));
    TRecLeirObj description;
    description.Name = QStringLiteral("Utalások");
    description.Folder = PrgIni().ProgramDir;
    LoadRecLeir(description);
    UtalGrid->SetRecLeir(description);
    UtalGrid->Editable = true;
    // A new row starts with today's date, which the user can overwrite.
    UtalGrid->OnFelvBegin = [this](int, int row) {
        const PackedDate& today = TPrfStdDates::Today;
        UtalGrid->SetCellText(kYear, row, QString::number(today.Year));
        UtalGrid->SetCellText(kMonth, row, QString::number(today.Month));
        UtalGrid->SetCellText(kDay, row, QString::number(today.Day));
    };
    // Leaving the partner column asks PartnerTest; every other column may be left freely.
    UtalGrid->OnMezoExit = [this](int col, int row) { return col != kGridPartner || PartnerTest(row); };
    MnuTorol = new QAction(QStringLiteral("Utalások törlése"), UtalGrid);
    UtalGrid->addAction(MnuTorol);
    UtalGrid->setContextMenuPolicy(Qt::ActionsContextMenu);
    BtnUj = new TBtnUj(page);
    BtnTorol = new TBtnTorol(page);
    BtnGridPardon = new TBtnPardon(page);
    BtnGridPardon->setObjectName(QStringLiteral("BtnGridPardon"));
    // The window's "&Pardon" keeps the access key; the grid's row is given up by Esc.
    BtnGridPardon->setText(QStringLiteral("Pardon"));
    BtnUtalKezi = new TXButton(page);
    BtnUtalKezi->setObjectName(QStringLiteral("BtnUtalKezi"));
    BtnUtalKezi->setText(QStringLiteral("Utalá&s"));
    UtalGrid->SetButtonUj(BtnUj);
    UtalGrid->SetButtonTorol(BtnTorol);
    UtalGrid->SetButtonPardon(BtnGridPardon);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {BtnUj, BtnTorol, BtnGridPardon, BtnUtalKezi}) {
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(UtalGrid, 1);
    layout->addLayout(buttons);
    connect(MnuTorol, &QAction::triggered, this, &TUtal::ClearOthers);
    connect(BtnUtalKezi, &QAbstractButton::clicked, this, &TUtal::TransferOthers);
    // The vector takes its full size before the grid is given its address. The grid works on this
    // storage directly, so others_ must not be resized to another length while the grid uses it.
    others_.assign(kMaxOtherTransfers, OtherTransfer{});
    UtalGrid->Execute(others_.data(), 0, true, sizeof(OtherTransfer), kMaxOtherTransfers);
    UtalGrid->SetTabStop(kGridName, false);
    UtalGrid->viewport()->setAcceptDrops(true);
    // Drag and drop events of a scrolling view arrive at its viewport, so both the drop switch and
    // the filter belong there and not on the grid itself.
    UtalGrid->viewport()->installEventFilter(this);
    return page;
}

// Checks the partner code of a row and fills in the name beside it. An empty code passes, so a row
// can be left unfinished; an unknown or invalid partner is reported and answers false. The name
// cell is cleared for an invalid partner but left alone for an unknown one.
bool TUtal::PartnerTest(int row)
{
    const QString code = UtalGrid->Cell(kGridPartner, row).trimmed();
    if (code.isEmpty())
        return true;
    schema::UGYFEL_Record partner;
    // The key is exactly six bytes, filled up with blanks: "12" is looked up as "12" and four
    // blanks, and a longer code is cut.
    const QByteArray field = ToCp1250(code).left(6).leftJustified(6, ' ');
    char key[6];
    std::copy_n(field.constData(), 6, key);
    if (!ReadPartner(*man_->Ugyfel(), key, partner)) {
        PrfStd().Alert(QStringLiteral("A partner hiányzik a törzsből"), code, true);
        return false;
    }
    if (partner.ervenyes == 0) {
        PrfStd().Alert(QStringLiteral("Érvénytelen"), code, true);
        UtalGrid->SetCellText(kGridName, row, QString());
        return false;
    }
    UtalGrid->SetCellText(kGridName, row, FromCp1250(QByteArrayView(partner.nev, 40)).trimmed());
    return true;
}

bool TUtal::eventFilter(QObject* watched, QEvent* event)
{
    // The null test covers events that come before the grid exists; those and the events of other
    // objects go on to QDialog.
    if (UtalGrid == nullptr || watched != UtalGrid->viewport())
        return QDialog::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both cases.
        auto* drag = static_cast<QDragMoveEvent*>(event);
        if (vouchers::DraggedTransferLine(drag->mimeData()))
            drag->acceptProposedAction();
        else
            drag->ignore();
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        const std::optional<QByteArray> line = vouchers::DraggedTransferLine(drop->mimeData());
        // The drop is accepted only when the row was really added; a full grid or a line of the
        // wrong size refuses it.
        if (line && AppendTransferLine(*line))
            drop->acceptProposedAction();
        else
            drop->ignore();
        return true;
    }
    default:
        return QDialog::eventFilter(watched, event);
    }
}

// Adds one dragged line behind the rows already in the grid. The line is the raw image of an
// OtherTransfer, so any other length is refused before it is copied.
bool TUtal::AppendTransferLine(const QByteArray& line)
{
    if (line.size() != int(sizeof(OtherTransfer)))
        return false;
    const bool newRowWithoutPartner = UtalGrid->Mode() == TXGrid::mdNewRow
                                      && UtalGrid->Cell(kGridPartner, UtalGrid->Row()).trimmed().isEmpty();
    int count = 0;
    // An empty grid is its one new row: it gives way whole.
    if (!newRowWithoutPartner || UtalGrid->DataRowCount() > 1) {
        // The unfinished row is given up before the rows are counted, so the dropped line takes
        // its place and no blank row stays in between.
        if (newRowWithoutPartner)
            UtalGrid->Escape();
        UtalGrid->FillVar();
        count = UtalGrid->DataRowCount();
    }
    // With count at the limit the index below would lie past the end of others_.
    if (count >= kMaxOtherTransfers)
        return false;
    std::memcpy(&others_[size_t(count)], line.constData(), sizeof(OtherTransfer));
    // The grid is started again to show the new row: with three rows counted, the line goes to
    // index 3 and the grid gets four.
    UtalGrid->Execute(others_.data(), count + 1, true, sizeof(OtherTransfer), kMaxOtherTransfers);
    return true;
}

void TUtal::ClearOthers()
{
    others_.assign(kMaxOtherTransfers, OtherTransfer{});
    UtalGrid->Execute(others_.data(), 0, true, sizeof(OtherTransfer), kMaxOtherTransfers);
}

// Turns the typed rows into transfer items and writes them as one run in the chosen mode.
void TUtal::TransferOthers()
{
    const int mode = UtalMod->currentIndex();
    // The printed order is not built for other transfers.
    if (mode == 0)
        return;
    // Has to come before others_ is read, so that the rows copied next are the ones the grid
    // holds.
    UtalGrid->FillVar();
    const std::vector<OtherTransfer> rows(others_.begin(), others_.begin() + UtalGrid->DataRowCount());
    const std::vector<TransferItem> items = OtherTransferItems(rows, *man_->Ugyfel());
    // OtherTransferItems leaves out rows it can't pay, so the list may be empty although the grid
    // has rows; the grid is then kept as it is.
    if (items.empty())
        return;
    // The grid is emptied only after a successful run, so the typed rows are still there for
    // another try when it fails.
    if (WriteRun(mode, OwnRun(), items))
        ClearOthers();
}

} // namespace transfers
