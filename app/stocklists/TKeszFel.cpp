/*
 * Lays out three lists and a block of read-only totals, and fills them from a cost breakdown
 * calculated elsewhere. The weighted average and FIFO entry points both go through Show, which
 * keeps the breakdown in breakdown_ and fills the receipt and issue lists from it. Selecting a
 * receipt later reads that same copy to list the vouchers behind it, so list rows and breakdown_
 * rows must stay in step. The totals are worked out in showEvent, so the valuation, the issue cost
 * and the breakdown have to be set before the dialog is shown.
 */
#include "app/stocklists/TKeszFel.h"

#include "app/costs/TKltg.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/grids/TXListView.h"
#include "base/helpers/WindowOps.h"

#include <QGridLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace stocklists {

namespace {

const QList<QIcon>& BreakdownImages()
{
    static const QList<QIcon> images = [] {
        QList<QIcon> list;
        // A breakdown row gives its icon as a position in this list, so the order of the names
        // counts. A name that fails to load still takes a slot with an empty icon; otherwise the
        // icons behind it would move up by one.
        for (const char* name : {"SCSOMAG16", "SCSOMAGNYIT16", "SCSOMAGP16", "SCSOMAGNYITP16", "SCSOMAGS16",
                                 "SJOVAIR16", "SSTOP16"})
            if (!AddResourceIcon(list, QLatin1String(name) + QStringLiteral(".svg")))
                list << QIcon();
        return list;
    }();
    return images;
}

TXListView* MakeList(QWidget* parent, const char* name, const QList<std::pair<QString, int>>& columns,
                     const QString& numericColumns)
{
    auto* list = new TXListView(parent);
    list->setObjectName(QLatin1String(name));
    list->SetImages(BreakdownImages());
    int column = 0;
    for (const auto& [caption, width] : columns) {
        // numericColumns holds one letter per column: with "cdd" the first column is left aligned
        // and the next two, marked d, are right aligned. Columns beyond the end of the string
        // count as text.
        const bool numeric = column < numericColumns.size() && numericColumns.at(column) == u'd';
        list->AddColumn(caption, width, numeric ? Qt::AlignRight : Qt::AlignLeft);
        ++column;
    }
    list->ColumnType = numericColumns;
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return list;
}

QLineEdit* MakeTotal(QWidget* parent, const char* name)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(QLatin1String(name));
    field->setReadOnly(true);
    field->setAlignment(Qt::AlignRight);
    return field;
}

QString Amount(double value)
{
    return TPrfStdNumbers::FloatToNumStr(value, 2);
}

} // namespace

TKeszFel::TKeszFel(QWidget* owner, TTopMan& man, costs::TKltg& engine, QString dateText)
    : QDialog(owner), engine_(engine), dateText_(std::move(dateText))
{
    setObjectName(QStringLiteral("KeszFel"));
    // engine_ is a reference, so the engine must outlive the dialog. It is bound to the table
    // manager here, ahead of the first breakdown.
    engine_.SetTopMan(&man);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Beérkezés"), this));
    XLVBe = MakeList(this, "XLVBe",
                     {{QStringLiteral("Bizonylat"), 90}, {QStringLiteral("Mennyiség"), 70},
                      {QStringLiteral("Érték"), 70}},
                     QStringLiteral("cdd"));
    layout->addWidget(XLVBe);
    XLVLiq = MakeList(this, "XLVLiq",
                      {{QStringLiteral("Btip"), 30}, {QStringLiteral("Bizonylat"), 65},
                       {QStringLiteral("Dátum"), 80}, {QStringLiteral("Érték"), 90}},
                      QStringLiteral("cccd"));
    layout->addWidget(XLVLiq);
    layout->addWidget(new QLabel(QStringLiteral("Kiszállítás"), this));
    XLVKi = MakeList(this, "XLVKi",
                     {{QStringLiteral("Bizonylat"), 90}, {QStringLiteral("Mennyiség"), 70},
                      {QStringLiteral("ELÁBÉ"), 70}},
                     QStringLiteral("cdd"));
    layout->addWidget(XLVKi);
    auto* totals = new QGridLayout;
    totals->addWidget(new QLabel(QStringLiteral("Mennyiség"), this), 0, 1);
    totals->addWidget(new QLabel(QStringLiteral("Érték"), this), 0, 2);
    totals->addWidget(new QLabel(QStringLiteral("Egységár"), this), 0, 3);
    totals->addWidget(new QLabel(QStringLiteral("Be:"), this), 1, 0);
    BeMeny = MakeTotal(this, "BeMeny");
    BeErtek = MakeTotal(this, "BeErtek");
    Ar = MakeTotal(this, "Ar");
    totals->addWidget(BeMeny, 1, 1);
    totals->addWidget(BeErtek, 1, 2);
    totals->addWidget(Ar, 1, 3);
    totals->addWidget(new QLabel(QStringLiteral("Ki:"), this), 2, 0);
    KiMeny = MakeTotal(this, "KiMeny");
    KiErtek = MakeTotal(this, "KiErtek");
    totals->addWidget(KiMeny, 2, 1);
    totals->addWidget(KiErtek, 2, 2);
    totals->addWidget(new QLabel(QStringLiteral("ELÁBÉ:"), this), 3, 0);
    Elabe = MakeTotal(this, "Elabe");
    totals->addWidget(Elabe, 3, 1);
    layout->addLayout(totals);
    connect(XLVBe->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { XLVBeChange(current.isValid() ? current.row() : -1); });
    resize(420, 560);
}

TKeszFel::~TKeszFel() = default;

void TKeszFel::Fill(TXListView& list, const std::vector<costs::TBreakdownRow>& rows)
{
    for (const costs::TBreakdownRow& row : rows) {
        TXListItem& item = list.AddItem(row.Caption, {row.Quantity, row.Value});
        item.ImageIndex = row.Icon;
    }
}

void TKeszFel::Show(costs::TCostBreakdown breakdown)
{
    // Clearing and refilling XLVBe can move its current row and so call XLVBeChange while
    // breakdown_ and the list disagree; busy_ turns those calls away until both hold the new data.
    // lastReceipt_ goes back to -1 so that row 0 of the new breakdown isn't taken for one already
    // shown.
    busy_ = true;
    XLVLiq->ClearItems();
    XLVBe->setUpdatesEnabled(false);
    XLVKi->setUpdatesEnabled(false);
    XLVBe->ClearItems();
    XLVKi->ClearItems();
    lastReceipt_ = -1;
    breakdown_ = std::move(breakdown);
    Fill(*XLVBe, breakdown_.Receipts);
    Fill(*XLVKi, breakdown_.Issues);
    XLVBe->setUpdatesEnabled(true);
    XLVKi->setUpdatesEnabled(true);
    busy_ = false;
}

void TKeszFel::Merlegelt(const schema::CTORZS_Record& article, const QString& dateText)
{
    Show(costs::WeightedBreakdown(engine_, article, dateText));
}

void TKeszFel::FIFO(const schema::CTORZS_Record& article)
{
    // The cut-off date is the constructor's dateText_, while Merlegelt uses the date it is given.
    Show(costs::FifoBreakdown(engine_, article, dateText_, QString(), QString()));
}

void TKeszFel::XLVBeChange(int row)
{
    if (busy_ || row < 0 || row == lastReceipt_ || row >= int(breakdown_.Receipts.size()))
        return;
    const costs::TBreakdownRow& receipt = breakdown_.Receipts[size_t(row)];
    // A receipt without vouchers leaves both the voucher list and lastReceipt_ alone: going from
    // row 2 to such a row 3 and back to 2 needs no refill, as the vouchers of 2 are still listed.
    if (!receipt.HasVouchers)
        return;
    lastReceipt_ = row;
    XLVLiq->ClearItems();
    for (const costs::TBreakdownVoucher& voucher : receipt.Vouchers)
        XLVLiq->AddItem(QString::number(voucher.Type), {voucher.Number, voucher.Date, voucher.Value});
}

void TKeszFel::showEvent(QShowEvent* event)
{
    const costs::TBreakdownTotals totals = costs::BreakdownTotals(breakdown_, fifo_, elabe_);
    BeMeny->setText(Amount(totals.InQuantity));
    BeErtek->setText(Amount(totals.InValue));
    // UnitPrice and OutValue may hold no value; their fields are then left empty, which keeps that
    // case apart from a calculated zero.
    Ar->setText(totals.UnitPrice ? Amount(*totals.UnitPrice) : QString());
    KiMeny->setText(Amount(totals.OutQuantity));
    KiErtek->setText(totals.OutValue ? Amount(*totals.OutValue) : QString());
    Elabe->setText(Amount(totals.Elabe));
    CenterOn(this, parentWidget());
    QDialog::showEvent(event);
}

} // namespace stocklists
