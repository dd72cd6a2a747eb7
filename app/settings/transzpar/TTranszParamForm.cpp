#include "app/settings/transzpar/TTranszParamForm.h"

#include "app/frames/functions/Openers.h"
#include "app/frames/masterdataform/LedgerFields.h"
#include "app/settings/transzpar/TTranszIOForm.h"
#include "base/controls/FormPlacement.h"
#include "base/controls/TXButton.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/CTORZS.h"
#include "schema/records/UGYFEL.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cstring>

namespace {

namespace op = engine::op;
using TKey = uint8_t[engine::kMaxKeyLength];
using ledger::GetText;

constexpr int PositionRole = Qt::UserRole;

template <class Record, size_t N>
QString NameOf(TTopFile& file, const char* code, int length, const char (Record::*name)[N])
{
    Record record{};
    TKey key = {};
    std::memcpy(key, code, size_t(length));
    return QuietOp(file, op::kGetEqual, &record, sizeof record, 0, key) ? GetText(record.*name, int(N)) : QString();
}

} // namespace

TTranszParamForm::TTranszParamForm(QWidget* owner) : QDialog(owner), man_(std::make_unique<TTopMan>())
{
    setObjectName(QStringLiteral("TranszParamForm"));
    setWindowTitle(QStringLiteral("Adatátviteli paraméterek"));
    setAttribute(Qt::WA_DeleteOnClose);
    transz_ = man_->Transz();
    XLV = new QTreeWidget(this);
    XLV->setObjectName(QStringLiteral("XLV"));
    XLV->setRootIsDecorated(false);
    XLV->setSelectionBehavior(QAbstractItemView::SelectRows);
    XLV->setEditTriggers(QAbstractItemView::NoEditTriggers);
    XLV->setHeaderLabels({QStringLiteral("Btip"), QStringLiteral("Mozgás"), QStringLiteral("Partner"),
                          QStringLiteral("Név"), QStringLiteral("Cikk"), QStringLiteral("Név"),
                          QStringLiteral("Raktár"), QStringLiteral("Név")});
    XLV->headerItem()->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    int column = 0;
    for (int width : {40, 60, 70, 160, 80, 160, 70, 160})
        XLV->setColumnWidth(column++, width);
    BtnUj = new TBtnUj(this);
    BtnModos = new TBtnModos(this);
    BtnTorles = new TBtnTorol(this);
    BtnPardon = new TBtnPardon(this);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {static_cast<QPushButton*>(BtnUj), static_cast<QPushButton*>(BtnModos),
                                static_cast<QPushButton*>(BtnTorles)})
        buttons->addWidget(button);
    buttons->addStretch();
    buttons->addWidget(BtnPardon);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(XLV);
    layout->addLayout(buttons);
    resize(840, 360);
    Row = new TTranszIOForm(this, *man_);
    connect(BtnUj, &QPushButton::clicked, this, &TTranszParamForm::BtnUjClick);
    connect(BtnModos, &QPushButton::clicked, this, &TTranszParamForm::BtnModosClick);
    connect(BtnTorles, &QPushButton::clicked, this, &TTranszParamForm::BtnTorlesClick);
    connect(BtnPardon, &QPushButton::clicked, this, &QDialog::reject);
    LoadRows();
}

TTranszParamForm::~TTranszParamForm() = default;

void TTranszParamForm::showEvent(QShowEvent* event)
{
    CentreForm(this);
    QDialog::showEvent(event);
}

void TTranszParamForm::LoadRows()
{
    XLV->clear();
    schema::TRANSZ_Record row{};
    TKey key = {};
    for (bool more = QuietOp(*transz_, op::kGetFirst, &row, sizeof row, 0, key); more;
         more = QuietOp(*transz_, op::kGetNext, &row, sizeof row, 0, key)) {
        int32_t position = 0;
        transz_->GetPosition(position);
        ShowRow(new QTreeWidgetItem(XLV), row, position);
    }
    if (XLV->topLevelItemCount() > 0)
        XLV->setCurrentItem(XLV->topLevelItem(0));
}

void TTranszParamForm::ShowRow(QTreeWidgetItem* item, const schema::TRANSZ_Record& row, int32_t position)
{
    TTopFile& ugyfel = *man_->Ugyfel();
    item->setText(0, QString::number(row.btip));
    item->setText(1, QString::number(row.kod));
    item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    item->setText(2, GetText(row.ugyf, sizeof row.ugyf));
    item->setText(3, NameOf(ugyfel, row.ugyf, sizeof row.ugyf, &schema::UGYFEL_Record::nev));
    item->setText(4, GetText(row.ckod, sizeof row.ckod));
    item->setText(5, NameOf(*man_->Ctorzs(), row.ckod, sizeof row.ckod, &schema::CTORZS_Record::cnev));
    item->setText(6, GetText(row.raktar, sizeof row.raktar));
    item->setText(7, NameOf(ugyfel, row.raktar, sizeof row.raktar, &schema::UGYFEL_Record::nev));
    item->setData(0, PositionRole, position);
}

void TTranszParamForm::BtnUjClick()
{
    schema::TRANSZ_Record row{};
    std::memset(row.ugyf, ' ', sizeof row.ugyf);
    std::memset(row.ckod, ' ', sizeof row.ckod);
    std::memset(row.raktar, ' ', sizeof row.raktar);
    if (!Row->Edit(row))
        return;
    TKey key = {};
    transz_->DataLen = sizeof row;
    if (!QuietOp(*transz_, op::kInsert, &row, sizeof row, 0, key)) {
        ledger::Failed(*transz_);
        return;
    }
    int32_t position = 0;
    transz_->GetPosition(position);
    auto* item = new QTreeWidgetItem(XLV);
    ShowRow(item, row, position);
    XLV->setCurrentItem(item);
}

void TTranszParamForm::BtnModosClick()
{
    QTreeWidgetItem* item = XLV->currentItem();
    if (!item)
        return;
    const int32_t position = item->data(0, PositionRole).toInt();
    schema::TRANSZ_Record row{};
    TKey key = {};
    transz_->DataLen = sizeof row;
    if (!transz_->GetDirect(position, &row, 0, key) || !Row->Edit(row))
        return;
    transz_->DataLen = sizeof row;
    if (!QuietOp(*transz_, op::kUpdate, &row, sizeof row, 0, key)) {
        ledger::Failed(*transz_);
        return;
    }
    ShowRow(item, row, position);
}

void TTranszParamForm::BtnTorlesClick()
{
    QTreeWidgetItem* item = XLV->currentItem();
    if (!item)
        return;
    schema::TRANSZ_Record row{};
    TKey key = {};
    transz_->DataLen = sizeof row;
    if (!transz_->GetDirect(item->data(0, PositionRole).toInt(), &row, 0, key))
        return;
    if (!QuietOp(*transz_, op::kDelete, &row, sizeof row, 0, key)) {
        ledger::Failed(*transz_);
        return;
    }
    delete item;
}

void RegisterTranszParamFunction()
{
    RegisterFunctionFactory(QStringLiteral("TRANPAR"), [](QWidget* owner) -> QWidget* {
        return new TTranszParamForm(owner ? owner->window() : nullptr);
    });
}
