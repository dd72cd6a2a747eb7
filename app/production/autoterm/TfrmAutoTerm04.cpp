/*
 * Lists one row for each store and article received and has the user assign a location box to it.
 * FillGrid creates the lines without a box, ChooseBox opens the picker and stores the answer
 * through SetRowBox, and OK passes through CheckBoxesChosen, which closes the dialog only when no
 * row lacks a box. CollectLines then hands the lines over.
 */
#include "app/production/autoterm/TfrmAutoTerm04.h"

#include "app/production/autoterm/AutoTermNeeds.h"
#include "app/stock/TLokDM.h"
#include "app/stock/boxes/BoxPickers.h"
#include "base/controls/TXButton.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TRst.h"
#include "base/helpers/WindowOps.h"

#include <QHBoxLayout>
#include <QLayout>
#include <QTableWidget>

#include <cstring>

namespace {

constexpr int kBoxColumn = 3;

} // namespace

TfrmAutoTerm04::TfrmAutoTerm04(QWidget* owner)
    : TAutoTermBoxDialog(owner, {QStringLiteral("Raktárnév"), QStringLiteral("Cikknév"), QStringLiteral("Mennyiség"),
                                 QStringLiteral("Hely")}),
      locations_(std::make_unique<stock::TLokDM>())
{
    setObjectName(QStringLiteral("frmAutoTerm04"));
    setWindowTitle(QStringLiteral("Betárolás"));
    for (const auto& [column, width] : {std::pair{0, 140}, {1, 200}, {2, 70}, {3, 200}})
        sgLista->setColumnWidth(column, width);
    btnLista = new TBtnLista(this);
    btnLista->setObjectName(QStringLiteral("btnLista"));
    // Relies on the base dialog keeping its button row as the second item of its layout; the cast
    // skips the insertion when that item is not a horizontal layout.
    if (auto* buttons = qobject_cast<QHBoxLayout*>(layout()->itemAt(1)->layout()))
        buttons->insertWidget(1, btnLista);
    connect(btnLista, &QPushButton::clicked, this, &TfrmAutoTerm04::ChooseBox);
    connect(sgLista, &QTableWidget::cellDoubleClicked, this, [this](int, int column) {
        if (column == kBoxColumn)
            ChooseBox();
    });
    connect(btnRendben, &QPushButton::clicked, this, &TfrmAutoTerm04::CheckBoxesChosen);
    resize(680, 340);
}

// Defined here because the header only declares TLokDM, and unique_ptr needs the complete type to
// delete it.
TfrmAutoTerm04::~TfrmAutoTerm04() = default;

int TfrmAutoTerm04::FillGrid()
{
    TWaitCursor wait;
    ClearGrid();
    int counter = 0;
    for (const auto& [store, warehouse] : stores_)
        for (const auto& [article, need] : articles_) {
            // Each store gets a row with the full quantity of each article; the quantity is not
            // split between stores.
            TAutoTermLine line = MakeLine(article, need.quantity);
            line.lineId = ++counter;
            std::memcpy(line.store, store.constData(), 6);
            line.variant = need.variant;
            AddRow({PartnerName(store), ArticleName(article), QuantityText(need.quantity), QString()}, &line);
        }
    sgLista->setEnabled(counter > 0);
    // With a current row set, the picker can be opened at once, without a click into the grid.
    if (counter > 0)
        sgLista->setCurrentCell(0, kBoxColumn);
    return counter;
}

void TfrmAutoTerm04::SetRowBox(int row, int32_t box, const QString& text)
{
    // The line and the cell have to change together: the check and CollectLines read the line, the
    // user sees the cell.
    lines_[size_t(row)].second.box = box;
    sgLista->item(row, kBoxColumn)->setText(text);
}

void TfrmAutoTerm04::ChooseBox()
{
    const int row = sgLista->currentRow();
    if (row < 0 || size_t(row) >= lines_.size())
        return;
    const TAutoTermLine& line = lines_[size_t(row)].second;
    const QByteArray store(line.store, 6);
    if (store.trimmed().isEmpty())
        return;
    stock::TChosenBox chosen;
    // The picker receives the box already chosen. When it is cancelled or raises an error, the row
    // keeps that box.
    chosen.box = line.box;
    try {
        // The cell shows code and name, as in "A1 Polc", or the name alone when the code is empty.
        if (stock::SelectBox(locations_->Location(), store, chosen, QByteArray(line.article, 8), 0))
            SetRowBox(row, chosen.box, chosen.code.isEmpty() ? chosen.name : chosen.code + u' ' + chosen.name);
    } catch (const Exception& error) {
        PrfStd().Alert(error.Message());
    }
    sgLista->setFocus();
}

void TfrmAutoTerm04::CheckBoxesChosen()
{
    // Stops at the first row without a box and moves there, so missing boxes are reported one at a
    // time.
    for (size_t row = 0; row < lines_.size(); ++row)
        if (lines_[row].first && lines_[row].second.box == 0) {
            PrfStd().Alert(Tr(QStringLiteral("rsLokacioKotelezo=A lokációs hely megadása kötelező!")));
            sgLista->setCurrentCell(int(row), kBoxColumn);
            return;
        }
    accept();
}

void TfrmAutoTerm04::CollectLines(TProductionList& list)
{
    for (const auto& [data, line] : lines_)
        if (data && line.box > 0)
            list.Add(line);
}
