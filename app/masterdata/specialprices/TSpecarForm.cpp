/*
 * Shows the listed articles in an editable grid and writes prices back row by row as the cursor
 * moves. Fill loads all rows and takes a snapshot of the first row's price cells; each later row
 * change writes the row left if its cells differ from the snapshot, then takes a new one for the
 * row entered. filling_ marks the stretches in which the form itself changes the grid, so that
 * cursor signals are ignored there. Grid rows count from kFirstRow, unlike the rows in Qt's
 * signals.
 */
#include "app/masterdata/specialprices/TSpecarForm.h"

#include "app/frames/masterdataform/LedgerFields.h"
#include "app/masterdata/specialprices/SpecialPrices.h"
#include "app/masterdata/specialprices/TTetelKod.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"
#include "base/grids/TCustomSuperGrid.h"
#include "base/helpers/ShowModalScripted.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"
#include "schema/records/CTORZS.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <cstring>
#include <vector>

using specialprices::TPrices;

namespace {

constexpr int kFirstRow = 1;  // below the header row
constexpr int kHeaderLines = 19;

} // namespace

TSpecarForm::TSpecarForm(QWidget* owner, TTopFile* ctorzs, TTopFile* specar, uint8_t keyNumber, bool allArticles)
    : QDialog(owner), ctorzs_(ctorzs), specar_(specar), keyNumber_(keyNumber), allArticles_(allArticles)
{
    setObjectName(QStringLiteral("SpecarForm"));
    setWindowTitle(QStringLiteral("Egyedi árak karbantartása"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    Grid = new TSuperGrid(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->SetColCount(ColumnCount);
    TSuperGridColumns& columns = Grid->Columns();
    // One width for each column in front of the prices; a column added before ColFirstPrice needs
    // an entry here as well.
    const int widths[] = {65, 260, 14};
    for (int col = ColCode; col < ColFirstPrice; ++col) {
        columns[col].SetWidth(widths[col]);
        columns[col].EditEnabled = false;
    }
    for (int col = ColFirstPrice; col < ColumnCount; ++col) {
        columns[col].SetWidth(75);
        columns[col].Alignment = Qt::AlignRight;
        columns[col].Separator = true;
        columns[col].ValueType = u'd';
        columns[col].MaxLength = 16;
    }
    layout->addWidget(Grid, 1);
    auto* buttons = new QHBoxLayout;
    StatusPanel = new QLabel(this);
    StatusPanel->setObjectName(QStringLiteral("StatusPanel"));
    buttons->addWidget(StatusPanel, 1);
    BtnKeres = new TBtnKeres(this);
    BtnRendben = new TBtnRendben(this);
    for (TXButton* button : {BtnKeres, BtnRendben}) {
        // In a QDialog the Enter key can press an auto-default button, which would start a search
        // or close the form while prices are being typed.
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);
    resize(900, 560);
    connect(BtnKeres, &QAbstractButton::clicked, this, &TSpecarForm::BtnKeresClick);
    connect(BtnRendben, &QAbstractButton::clicked, this, &TSpecarForm::BtnRendbenClick);
    // Every article has its row already.
    Grid->OnNewBegin = [](int, int) { return false; };
    // Qt counts the table's rows from 0 without the header, so its row 0 is grid row 1. A previous
    // row of -1 means there was none; it is passed on as -1, which WriteRow ignores. Moves within
    // one row, between price cells, do nothing.
    connect(Grid, &QTableWidget::currentCellChanged, this, [this](int row, int, int previous, int) {
        if (!filling_ && row != previous)
            RowChanged(previous < 0 ? -1 : previous + kFirstRow, row + kFirstRow);
    });
    // A missing header file is told by the reader; the headers stay empty.
    PrfStd().ReadTextLines(QStringLiteral("ertv11"), headers_, kHeaderLines);
}

void TSpecarForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // currentRow_ is -1 until Fill has run, so showing the window again does not reload the grid.
    if (currentRow_ < 0)
        Fill();
}

QString TSpecarForm::PriceText(float price) const { return TPrfStdNumbers::FloatToFixed(price, decimals_); }

// Takes the cells as trimmed text, so blanks around a price do not count as a change when WriteRow
// compares two such lists.
QStringList TSpecarForm::PriceCells(int row) const
{
    QStringList cells;
    for (int p = 0; p < specialprices::kPriceCount; ++p)
        cells << Grid->GetCell(ColFirstPrice + p, row).trimmed();
    return cells;
}

void TSpecarForm::Fill()
{
    // MoveTo below changes the current cell; without the flag that would run RowChanged in the
    // middle of the fill.
    filling_ = true;
    // Has to come before the rows are filled, because PriceText formats with it.
    decimals_ = Sysr().kpartiz;
    TSuperGridColumns& columns = Grid->Columns();
    for (int col = 0; col < ColumnCount; ++col) {
        // With fewer header lines than columns, the remaining captions are empty.
        columns[col].SetCaption(col < headers_.size() ? headers_[col] : QString());
        if (col >= ColFirstPrice)
            columns[col].ValueDec = decimals_;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Grid->ClearRows();
    // Read first: the grid then grows once and takes its cells in one go.
    std::vector<specialprices::TArticleRow> articles;
    specialprices::ForEachListedArticle(*ctorzs_, *specar_, keyNumber_, allArticles_,
                                        [&articles](const specialprices::TArticleRow& article) {
                                            articles.push_back(article);
                                        });
    Grid->SetRowCount(kFirstRow + int(articles.size()));
    Grid->BeginFill();
    int row = kFirstRow;
    for (const specialprices::TArticleRow& article : articles) {
        Grid->SetCellText(ColCode, row, QString::fromLatin1(article.Code).trimmed());
        Grid->SetCellText(ColName, row, article.Name);
        // An article without a record keeps its price cells blank, which tells it apart from
        // stored prices of 0.
        if (article.Stored) {
            Grid->SetCellText(ColStar, row, QStringLiteral("*"));
            for (int p = 0; p < specialprices::kPriceCount; ++p)
                Grid->SetCellText(ColFirstPrice + p, row, PriceText(article.Prices[size_t(p)]));
        }
        ++row;
    }
    Grid->EndFill();
    QApplication::restoreOverrideCursor();
    Grid->SetReadOnly(false);
    Grid->MoveTo(ColFirstPrice, kFirstRow);
    // No RowChanged ran for the first row, so its number, snapshot and list price are set by hand.
    currentRow_ = kFirstRow;
    enteredPrices_ = PriceCells(kFirstRow);
    ShowListPrice(kFirstRow);
    filling_ = false;
}

void TSpecarForm::ShowListPrice(int row)
{
    const QString word = Tr(QStringLiteral("rsBazisAr=Bázis ár"));
    schema::CTORZS_Record article{};
    uint8_t key[engine::kMaxKeyLength] = {};
    const QByteArray code = ledger::FieldBytes(Grid->GetCell(ColCode, row), 8);
    std::memcpy(key, code.constData(), 8);
    // An empty code cell is caught before the lookup. In both cases the panel shows a question
    // mark in place of the price. The lookup uses key 0 whatever order the grid has, since it goes
    // by code.
    if (Grid->GetCell(ColCode, row).isEmpty()
        || !QuietOp(*ctorzs_, engine::op::kGetEqual, &article, sizeof article, 0, key)) {
        StatusPanel->setText(word + QStringLiteral(": ?"));
        return;
    }
    StatusPanel->setText(word + QStringLiteral(": ") + TPrfStdNumbers::FloatToNumStr(article.ar, decimals_));
}

// Reads the row's prices again from the file, so a change stored since the fill becomes visible on
// entering the row. Without a record the cells stay as they are.
void TSpecarForm::RefreshRow(int row)
{
    TPrices prices{};
    if (!specialprices::ReadPrices(*specar_, ledger::FieldBytes(Grid->GetCell(ColCode, row), 8), prices))
        return;
    Grid->SetCellText(ColStar, row, QStringLiteral("*"));
    for (int p = 0; p < specialprices::kPriceCount; ++p)
        Grid->SetCellText(ColFirstPrice + p, row, PriceText(prices[size_t(p)]));
}

// Turns the row's cells into prices, stores them and shows the result. Rows outside the list, such
// as the -1 for no previous row, and rows without a code are passed over.
void TSpecarForm::WriteRow(int row)
{
    if (row < kFirstRow || row >= Grid->RowCount() || Grid->GetCell(ColCode, row).isEmpty())
        return;
    // A row only passed through keeps its stored prices: its cells show
    // them rounded to the price decimals.
    if (row == currentRow_ && PriceCells(row) == enteredPrices_)
        return;
    TPrices prices{};
    for (int p = 0; p < specialprices::kPriceCount; ++p) {
        bool invalid = false;
        const double value = TPrfStdNumbers::StrToNumEx(Grid->GetCell(ColFirstPrice + p, row).trimmed(), invalid);
        // Text that is not a number counts as 0. If all eight prices come to 0, WritePrices
        // removes the record.
        prices[size_t(p)] = invalid ? 0.0f : float(value);
    }
    bool stored = false;
    // After a failed write the cells keep what was typed.
    if (!specialprices::WritePrices(*specar_, ledger::FieldBytes(Grid->GetCell(ColCode, row), 8), prices, stored))
        return;
    Grid->SetCellText(ColStar, row, stored ? QStringLiteral("*") : QString());
    // Shows the prices in the form they were stored, with the fixed decimals, or clears them when
    // no record is left.
    for (int p = 0; p < specialprices::kPriceCount; ++p)
        Grid->SetCellText(ColFirstPrice + p, row, stored ? PriceText(prices[size_t(p)]) : QString());
}

// The order matters. WriteRow needs currentRow_ and enteredPrices_ to describe the row being left,
// so they are replaced after it. The new snapshot in turn must follow RefreshRow: taken earlier,
// it would differ from the refreshed cells and an untouched row would be written.
void TSpecarForm::RowChanged(int fromRow, int toRow)
{
    filling_ = true;
    ShowListPrice(toRow);
    RefreshRow(toRow);
    WriteRow(fromRow);
    currentRow_ = toRow;
    enteredPrices_ = PriceCells(toRow);
    filling_ = false;
}

// The comparison is case-sensitive and starts at the top each time, so repeating a search finds
// the same row. Moving to a match raises the cursor signal, and RowChanged then writes the row
// left behind. Without a match the cursor stays in its row and goes to the first price.
bool TSpecarForm::FindRow(const QString& text)
{
    const int col = keyNumber_ == 1 ? ColName : ColCode;
    for (int row = kFirstRow; row < Grid->RowCount(); ++row)
        if (Grid->GetCell(col, row).startsWith(text, Qt::CaseSensitive)) {
            Grid->MoveTo(ColFirstPrice, row);
            Grid->setFocus();
            return true;
        }
    Grid->MoveTo(ColFirstPrice, Grid->Row());
    return false;
}

void TSpecarForm::BtnKeresClick()
{
    // Cleared first, so a dialog closed without a text leaves it empty and the search is skipped.
    // An empty text would otherwise match the first row.
    SearchText.clear();
    TTetelKod* dialog = keyNumber_ == 1 ? new TTetelNev(this, SearchText) : new TTetelKod(this, SearchText);
    dialog->move(geometry().left() + 5, geometry().top() + 112);
    ShowModalScripted(dialog);
    if (!SearchText.isEmpty())
        FindRow(SearchText);
}

void TSpecarForm::BtnRendbenClick()
{
    // The row still selected is written too: closing never loses it.
    Grid->ShowEditor(false);
    // WriteRow takes its prices from the grid's cells, so the editor has to be closed before this
    // call. An unchanged row is left unwritten here too.
    WriteRow(Grid->Row());
    accept();
}
