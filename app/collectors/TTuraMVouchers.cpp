// The commands on the vouchers of the shown collector and its voucher list.
#include "app/collectors/TBizValogatas.h"
#include "app/collectors/TTuraM.h"
#include "app/collectors/rules/CollectorLists.h"
#include "app/userlists/TLisEditor.h"
#include "app/voucherentry/CollectorVoucherEntry.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/core/TPrgIni.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"
#include "base/helpers/ShowModalScripted.h"
#include "base/helpers/VoucherTexts.h"
#include "base/helpers/WindowOps.h"

#include <QMenu>
#include <QPointer>
#include <QTreeWidget>

using namespace collectors;

namespace {

enum TVoucherColumn : int { vcCaption = 0, vcValue = 3, vcMain = 4, vcCash = 5 };

QIcon SettlementIcon(int icon)
{
    static const QList<QIcon> images = [] {
        QList<QIcon> list;
        for (const char* name : {"SPARDON16", "SRENDBEN16", "SBOOK16", "SRESZ16"})
            if (!AddResourceIcon(list, QLatin1String(name) + QStringLiteral(".svg")))
                list << QIcon();
        return list;
    }();
    return icon >= 0 && icon < images.size() ? images[icon] : QIcon();
}

} // namespace

void TTuraM::FillVoucherList()
{
    BizLis->clear();
    if (current_.kod == 0)
        return;
    for (const TCollectorVoucher& voucher : CollectorVouchers(current_, LastListYear())) {
        auto* row = new QTreeWidgetItem(BizLis);
        row->setText(vcCaption, voucher.Caption);
        row->setData(vcCaption, Qt::UserRole + 1, voucher.Identifier);
        if (kind_ == ckContract) {
            row->setText(1, voucher.ArticleCode);
            row->setText(2, voucher.HasItem ? TPrfStdNumbers::FloatToNumStr(voucher.Quantity, Sysr().kpmenytiz)
                                            : QString());
            row->setText(vcCash, voucher.CashVoucher);
        } else {
            row->setText(1, CollectorText(voucher.Header.ugyf, sizeof voucher.Header.ugyf));
            row->setText(2, voucher.PartnerName);
        }
        row->setText(vcValue, TPrfStdNumbers::FloatToNumStr(voucher.Header.ertek, Sysr().kpkerekit));
        row->setData(vcCaption, Qt::UserRole, voucher.PartnerAddress);
        row->setData(vcCaption, Qt::UserRole + 2, voucher.Icon);
        row->setData(vcCash, Qt::UserRole, voucher.CashVoucher);
        if (voucher.Main)
            row->setIcon(vcMain, SettlementIcon(siMainVoucher));
        else
            row->setIcon(vcCaption, SettlementIcon(voucher.Icon));
    }
}

QStringList TTuraM::SelectedVouchers() const
{
    QStringList identifiers;
    for (QTreeWidgetItem* row : BizLis->selectedItems())
        identifiers << row->data(vcCaption, Qt::UserRole + 1).toString();
    return identifiers;
}

void TTuraM::MnuBizSelectClick()
{
    if (current_.kod == 0)
        return;
    TBizValogatas picker(this);
    if (ShowModalScripted(&picker) != QDialog::Accepted || picker.Chosen().isEmpty())
        return;
    JoinVouchers(current_.kod, picker.Chosen());
    ShowCollector(mode_);
}

void TTuraM::MnuBizOutClick()
{
    const QStringList chosen = SelectedVouchers();
    if (chosen.isEmpty())
        return;
    RemoveVouchers(chosen);
    ShowCollector(mode_);
}

void TTuraM::MnubizUjClick()
{
    if (current_.kod == 0)
        return;
    TCollectorVoucherCall call;
    call.Header = CollectorVoucherHeader(current_, 0);
    call.CaptionSuffix = QStringLiteral(" [") + CollectorKindName(kind_) + u']';
    call.JobNumber = CollectorJobNumber(current_);
    schema::BIZFEJ_Record saved{};
    if (!RunCollectorVoucherWindow(this, call, saved))
        return;
    const QString identifier = BizIdText(&saved, u'b');
    TakeEnteredVoucher(current_.kod, identifier);
    ReadCollector(current_.kod, current_);
    ShowCollector(mode_);
    for (int i = 0; i < BizLis->topLevelItemCount(); ++i)
        if (BizLis->topLevelItem(i)->data(vcCaption, Qt::UserRole + 1).toString() == identifier)
            BizLis->setCurrentItem(BizLis->topLevelItem(i));
}

void TTuraM::MnuBizModosClick()
{
    QTreeWidgetItem* row = BizLis->currentItem();
    if (!row)
        return;
    const QString identifier = row->data(vcCaption, Qt::UserRole + 1).toString();
    TCollectorVoucherCall call;
    if (!ReadCurrentYearVoucher(identifier, call.Header)) {
        PrfStd().Alert(Tr(QStringLiteral("rsModifyUnableForBIZGYU=Csak tárgyévben módosítható a bizonylat")),
                       identifier);
        return;
    }
    call.Modify = true;
    call.CaptionSuffix = QStringLiteral(" [") + CollectorKindName(kind_) + u']';
    schema::BIZFEJ_Record saved{};
    if (RunCollectorVoucherWindow(this, call, saved))
        ShowCollector(mode_);
}

void TTuraM::LoadUserListsMenu()
{
    FelhListak->clear();
    const QList<userlists::TListHeader> lists = TourLists(PrgIni().UserNumber);
    if (lists.isEmpty()) {
        FelhListak->addAction(QStringLiteral("-"));
        return;
    }
    for (const userlists::TListHeader& list : lists) {
        QAction* item = FelhListak->addAction(list.Name);
        item->setData(list.Id);
        connect(item, &QAction::triggered, this, [this, id = list.Id] { FelhListClick(id); });
    }
}

void TTuraM::FelhListClick(int listId)
{
    userlists::TListHeader header;
    if (current_.kod == 0 || !userlists::ReadHeader(listId, header))
        return;
    auto* editor = new TLisEditor(this, header, ColumnsForCollector(listId, current_.kod));
    editor->show();
}
