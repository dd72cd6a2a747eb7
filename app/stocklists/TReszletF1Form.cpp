/*
 * Adds two actions to the sheet viewer that work from what the sheet holds: a cost breakdown of
 * the current row and a save of the closing prices. Both read fixed columns, so the sheet must be
 * laid out by the same kChange constants. The breakdown window is made at first use and then
 * reused. The table manager and the engine are held by reference and must outlive this window.
 */
#include "app/stocklists/TReszletF1Form.h"

#include "app/stocklists/StockChangeSheet.h"
#include "app/stocklists/TKeszFel.h"
#include "app/stocklists/rules/StockChange.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/helpers/ShowModalScripted.h"
#include "base/records/TTopFile.h"
#include "base/sheet/TF1Book6.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QToolBar>

#include <cstring>

namespace stocklists {

namespace {

constexpr int kPriceNames = 8;

// The code is trimmed, then padded with spaces or cut to exactly eight bytes to form the key: "AB"
// becomes AB and six spaces. A blank code is refused before the table is touched.
bool ReadArticle(TTopMan& man, const QString& code, schema::CTORZS_Record& article)
{
    if (code.trimmed().isEmpty())
        return false;
    uint8_t key[255] = {};
    std::memcpy(key, ToCp1250(code.trimmed()).leftJustified(8, ' ', true).constData(), 8);
    return man.Ctorzs()->btrv(engine::op::kGetEqual, &article, 0, key);
}

} // namespace

TReszletF1Form::TReszletF1Form(QWidget* owner, TTopMan& man, costs::TKltg& engine, std::uint8_t method,
                               const QStringList& texts, QString dateText)
    : TF1Form(owner), man_(man), engine_(engine), method_(method), dateText_(std::move(dateText))
{
    SetRegName(QStringLiteral("F1Form.Elabe"));
    BtnReszlet = AddToolButton(QStringLiteral("BtnReszlet"), texts.value(5));
    BtnArSave = AddToolButton(QStringLiteral("BtnArSave"), texts.value(6));
    ArTipus = new QComboBox(BtnArSave->parentWidget());
    ArTipus->setObjectName(QStringLiteral("ArTipus"));
    ArTipus->setMinimumWidth(173);
    // The position in the box is the price number that ArSaveClick passes on, so the names must
    // keep this order.
    for (int i = 0; i < kPriceNames; ++i)
        ArTipus->addItem(texts.value(7 + i));
    ArTipus->setCurrentIndex(0);
    if (auto* bar = qobject_cast<QToolBar*>(BtnArSave->parentWidget()))
        bar->addWidget(ArTipus);
    connect(BtnReszlet, &QPushButton::clicked, this, &TReszletF1Form::ListaClick);
    connect(BtnArSave, &QPushButton::clicked, this, &TReszletF1Form::ArSaveClick);
}

TReszletF1Form::~TReszletF1Form() = default;

void TReszletF1Form::ListaClick()
{
    TF1Book6& book = F1Book();
    const int row = book.Row();
    schema::CTORZS_Record article{};
    if (!ReadArticle(man_, book.Text(row, kChangeCodeColumn), article))
        return;
    // Methods 0 and 2 both show the FIFO breakdown, with valuation 0. Methods other than these and
    // the weighted one open nothing.
    const bool fifo = method_ == 0 || method_ == 2;
    if (!fifo && method_ != kWeightedValuation)
        return;
    if (!breakdown_)
        breakdown_ = std::make_unique<TKeszFel>(this, man_, engine_, dateText_);
    breakdown_->setWindowTitle(book.Text(2, 1) + QStringLiteral(" (")
                               + FromCp1250(QByteArrayView(article.cnev, 40)).trimmed() + u')');
    breakdown_->SetValuation(fifo ? 0 : kWeightedValuation);
    if (fifo) {
        breakdown_->FIFO(article);
        breakdown_->SetElabe(book.Number(row, kChangeIssueCostColumn));
    } else {
        breakdown_->Merlegelt(article, dateText_);
    }
    ShowModalScripted(static_cast<QDialog*>(breakdown_.get()));
}

void TReszletF1Form::ArSaveClick()
{
    TF1Book6& book = F1Book();
    std::vector<TPriceCell> cells;
    // Rows whose price cell is not a number are passed on too, with the default Price and the
    // shown text.
    for (int row = FirstDataRow; row <= book.LastRow(); ++row) {
        const TSheetValue price = book.Value(row, kChangeClosingPriceColumn);
        TPriceCell cell;
        cell.Code = book.Text(row, kChangeCodeColumn);
        cell.Shown = book.Text(row, kChangeClosingPriceColumn);
        if (price.Type == TSheetValue::Kind::Number)
            cell.Price = price.Number;
        cells.push_back(std::move(cell));
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString error;
    try {
        // A refused write rolls the save back; its message is the engine's.
        SaveClosingPrices(man_, cells, ArTipus->currentIndex(), error);
    } catch (const Exception& failure) {
        error = failure.Message();
    }
    // The cursor is restored before the alert, so the message does not appear under a wait cursor.
    QApplication::restoreOverrideCursor();
    if (!error.isEmpty())
        PrfStd().Alert(error);
}

} // namespace stocklists
