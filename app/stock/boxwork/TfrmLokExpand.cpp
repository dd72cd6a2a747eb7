/*
 * Collects the parts of one quantity in a grid that has a row for each part. The caller sets
 * article, name and amount, calls Execute, and reads Parts only when that gave true. Row 0 is the
 * heading, so part n stands in row n, column 1. The cells are the working state: total_ keeps the
 * amount as a number beside its displayed text, and parts_ changes only when btnOkClick finds no
 * refusal.
 */
#include "app/stock/boxwork/TfrmLokExpand.h"

#include "app/stock/boxwork/rules/LineSplit.h"
#include "base/containers/ButtonRow.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrfStd.h"
#include "base/core/TSysr.h"
#include "base/grids/TCustomSuperGrid.h"
#include "base/helpers/ControlHelpers.h"
#include "base/helpers/ShowModalScripted.h"

#include <QShortcut>
#include <QVBoxLayout>

namespace stock {

namespace {

TSuperIO* TfrmLokExpandField(QWidget* parent, QVBoxLayout* layout, const char* name, const QString& caption, bool editable)
{
    auto* io = new TSuperIO(parent);
    io->setObjectName(QString::fromLatin1(name));
    io->SetCaptionEnabled(true);
    io->SetCaption(caption);
    io->SetCaptionWidth(80);
    io->SetEditWidth(180);
    io->SetEditEnabled(editable);
    io->setFixedHeight(22);
    layout->addWidget(io);
    return io;
}

} // namespace

TfrmLokExpand::TfrmLokExpand(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmLokExpand"));
    setWindowTitle(QStringLiteral("Szétbontás"));
    auto* layout = new QVBoxLayout(this);
    ioCikk = TfrmLokExpandField(this, layout, "ioCikk", QStringLiteral("Cikk:"), false);
    ioNev = TfrmLokExpandField(this, layout, "ioNev", QStringLiteral("Név:"), false);
    ioMenny = TfrmLokExpandField(this, layout, "ioMenny", QStringLiteral("Mennyiség:"), false);
    ioMenny->SetValueType(u'n');
    ioPiece = TfrmLokExpandField(this, layout, "ioPiece", QStringLiteral("Bontás:"), true);
    ioPiece->SetValueType(u'i');
    ioPiece->SetUpDownEnabled(true);
    ioPiece->SetValueMin(1);
    ioPiece->SetValueMax(255);
    ioPiece->SetEditWidth(60);
    ioPiece->SetAsInteger(1);
    Grid = new TCustomSuperGrid(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->SetColCount(2);
    Grid->Columns()[0].SetWidth(50);
    Grid->Columns()[0].Alignment = Qt::AlignRight;
    Grid->Columns()[0].EditEnabled = false;
    Grid->Columns()[1].SetCaption(QStringLiteral("Mennyiség"));
    Grid->Columns()[1].SetWidth(80);
    Grid->Columns()[1].Alignment = Qt::AlignRight;
    Grid->Columns()[1].ValueType = u'n';
    Grid->Columns()[1].ValueDec = Sysr().kpmenytiz;
    Grid->SetReadOnly(false);
    // The row count belongs to ioPieceChange alone, so a new row begun in the grid is declined.
    Grid->OnNewBegin = [](int, int) { return false; };
    // Gives true whatever was typed; the amounts are judged only in btnOkClick.
    Grid->OnCellExit = [this](int col, int row) {
        GridCellExit(col, row);
        return true;
    };
    layout->addWidget(Grid);
    // Connected after the grid exists and the count has its first value, because ioPieceChange
    // writes into Grid.
    connect(ioPiece, &TSuperIO::OnChange, this, &TfrmLokExpand::ioPieceChange);
    btnOk = new TBtnRendben(this);
    btnCancel = new TBtnPardon(this);
    NameObjects({{btnOk, "btnOk"}, {btnCancel, "btnCancel"}});
    layout->addLayout(CentredButtonRow({btnOk, btnCancel}));
    connect(btnOk, &QPushButton::clicked, this, &TfrmLokExpand::btnOkClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(new QShortcut(QKeySequence(Qt::Key_F10), this), &QShortcut::activated, btnOk, &QPushButton::click);
}

void TfrmLokExpand::SetArticle(const QString& code) { ioCikk->SetText(code); }

void TfrmLokExpand::SetArticleName(const QString& name) { ioNev->SetText(name); }

// The amount's text must be set before ioPieceChange runs, which copies it into row 1. That call
// is made directly, so the layout does not depend on the setter signalling a change.
void TfrmLokExpand::SetAmount(double quantity)
{
    total_ = quantity;
    ioMenny->SetText(QuantityText(quantity));
    ioPiece->SetAsInteger(1);
    ioPieceChange();
}

bool TfrmLokExpand::Execute() { return ShowModalScripted(this) == QDialog::Accepted; }

int TfrmLokExpand::PartCount() const { return ioPiece->GetAsInteger(); }

void TfrmLokExpand::ioPieceChange()
{
    // A cleared or zero count is laid out as one part. For 3 parts the grid gets 4 rows: the
    // heading and rows 1 to 3.
    const int parts = std::max(1, PartCount());
    Grid->SetRowCount(std::max(2, parts + 1));
    for (int row = 1; row < Grid->RowCount(); ++row)
        Grid->SetCell(0, row, row <= parts ? QString::number(row) : QString());
    // Row 1 takes the whole amount again at each change of the count; the amounts in the other
    // rows are not written here.
    Grid->SetCell(1, 1, ioMenny->Text());
}

// Gives one entry for each row below the heading, blank cells included, so entry i belongs to row
// i + 1.
std::vector<double> TfrmLokExpand::TypedParts() const
{
    std::vector<double> parts;
    for (int row = 1; row < Grid->RowCount(); ++row)
        parts.push_back(TPrfStd::StrToNum(Grid->GetCell(1, row)));
    return parts;
}

void TfrmLokExpand::GridCellExit(int col, int row)
{
    // Acts only on leaving an amount that has a blank amount below it, so typed values are not
    // overwritten. With 2 parts RowCount is 3: leaving row 1 may fill row 2, while leaving row 2
    // returns at once because 2 + 1 is not below 3.
    if (col != 1 || row + 1 >= Grid->RowCount() || !Grid->GetCell(1, row + 1).trimmed().isEmpty())
        return;
    // Without a value from SplitRest the next part stays blank.
    if (const std::optional<double> rest = SplitRest(total_, TypedParts()))
        Grid->SetCell(1, row + 1, QuantityText(*rest));
}

void TfrmLokExpand::btnOkClick()
{
    std::vector<double> parts = TypedParts();
    const int count = PartCount();
    // Cuts rows beyond the count. A count below 1 is not used for cutting but goes to SplitRefusal
    // as it is.
    if (int(parts.size()) > count && count >= 1)
        parts.resize(size_t(count));
    const QString refusal = SplitRefusal(total_, parts, count, Sysr().kpmenytiz);
    if (!refusal.isEmpty()) {
        PrfStd().Alert(refusal);
        return;
    }
    // Stored before accept(), so Parts is ready when Execute returns; a refusal or a cancel leaves
    // the earlier parts in place.
    parts_ = std::move(parts);
    accept();
}

} // namespace stock
