// The commands on the vouchers of the shown collector and its voucher list.
#include "app/collectors/TBizValogatas.h"
#include "app/collectors/TTuraM.h"
#include "app/collectors/rules/CollectorLists.h"
#include "app/frames/functions/UserParamMenu.h"
#include "app/userlists/TLisEditor.h"
#include "app/print/TSzamla.h"
#include "app/records/users/TUserRights.h"
#include "app/voucherentry/CollectorVoucherEntry.h"
#include "app/voucherentry/TBtipForm.h"
#include "base/core/CodePage.h"
#include "base/core/TPrfStdDialogs.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"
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

#include <algorithm>
#include <cstring>

using namespace collectors;

namespace {

// Columns 1 and 2 have no name here because their content depends on the kind.
enum TVoucherColumn : int { vcCaption = 0, vcValue = 3, vcMain = 4, vcCash = 5 };

QIcon SettlementIcon(int icon)
{
    static const QList<QIcon> images = [] {
        QList<QIcon> list;
        // A picture that cannot be loaded leaves an empty icon in its place, so the ones after it
        // keep the number the vouchers refer to.
        for (const char* name : {"SPARDON16", "SRENDBEN16", "SBOOK16", "SRESZ16"})
            if (!AddResourceIcon(list, QLatin1String(name) + QStringLiteral(".svg")))
                list << QIcon();
        return list;
    }();
    return icon >= 0 && icon < images.size() ? images[icon] : QIcon();
}

} // namespace

// Rebuilds vouchers_ and the rows together. Each row carries its index into vouchers_ for
// RowVoucher and the voucher's identifier for the commands that must outlast a refill. With code 0
// both end up empty.
void TTuraM::FillVoucherList()
{
    BizLis->clear();
    vouchers_ = current_.kod == 0 ? QList<TCollectorVoucher>() : CollectorVouchers(current_, LastListYear());
    for (qsizetype index = 0; index < vouchers_.size(); ++index) {
        const TCollectorVoucher& voucher = vouchers_[index];
        auto* row = new QTreeWidgetItem(BizLis);
        row->setData(vcValue, Qt::UserRole, int(index));
        row->setText(vcCaption, voucher.Caption);
        row->setData(vcCaption, Qt::UserRole + 1, voucher.Identifier);
        if (kind_ == ckContract) {
            row->setText(1, voucher.ArticleCode);
            // Contracts show article, quantity and cash voucher, the other kinds the partner's
            // code and name. A contract voucher without an item has a blank quantity, not a zero.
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
        // Kept as data for every kind, though only contracts show it as text.
        row->setData(vcCash, Qt::UserRole, voucher.CashVoucher);
        // The main voucher is marked in its own column and gets no settlement icon at its caption.
        if (voucher.Main)
            row->setIcon(vcMain, SettlementIcon(siMainVoucher));
        else
            row->setIcon(vcCaption, SettlementIcon(voucher.Icon));
    }
}

// The pointer leads into vouchers_ and is good until the next FillVoucherList, so it must not be
// held across ShowCollector. No row, or an index outside the list, gives null.
const TCollectorVoucher* TTuraM::RowVoucher(QTreeWidgetItem* row) const
{
    const int index = row ? row->data(vcValue, Qt::UserRole).toInt() : -1;
    return index >= 0 && index < vouchers_.size() ? &vouchers_[index] : nullptr;
}

void TTuraM::MnuSzlaNyomtatClick()
{
    const TCollectorVoucher* voucher = RowVoucher(BizLis->currentItem());
    if (!voucher)
        return;
    try {
        TSzamla szamla(this);
        szamla.SetHeader(voucher->Header);
        szamla.AddToPrintForm(CollectorText(voucher->Header.bszam, sizeof voucher->Header.bszam), true);
    } catch (const Exception& error) {
        PrfStd().Alert(error.Message());
    }
}

// Returns identifiers rather than pointers, so the choice stays usable after the list is refilled.
QStringList TTuraM::SelectedVouchers() const
{
    QStringList identifiers;
    for (QTreeWidgetItem* row : BizLis->selectedItems())
        identifiers << row->data(vcCaption, Qt::UserRole + 1).toString();
    return identifiers;
}

// Runs a move of vouchers and reports it. The collector is redrawn after a failure as well as
// after success, and before the message, so the user reads it over the current list. Vouchers
// passed over and an error's text share the same alert.
void TTuraM::TellMove(const std::function<collectors::TVoucherMove()>& move)
{
    QString told;
    try {
        told = move().passedOver.Text();
    } catch (const Exception& error) {
        told = error.Message();
    }
    ShowCollector(mode_);
    if (!told.isEmpty())
        PrfStd().Alert(told);
}

void TTuraM::MnuBizSelectClick()
{
    if (current_.kod == 0)
        return;
    TBizValogatas picker(this);
    if (ShowModalScripted(&picker) != QDialog::Accepted || picker.Chosen().isEmpty())
        return;
    TellMove([&] { return JoinVouchers(current_.kod, picker.Chosen()); });
}

void TTuraM::MnuBizOutClick()
{
    const QStringList chosen = SelectedVouchers();
    if (chosen.isEmpty())
        return;
    TellMove([&] { return RemoveVouchers(current_.kod, chosen); });
}

void TTuraM::LoadParamSets()
{
    // Kept as a member because KarbanTetelClick reads the sets through this file later on.
    winpar_ = std::make_unique<TTopFile>(PrgIni().ProgramDir, QStringLiteral("WINPAR.DAT"), 0, nullptr);
    try {
        TUserRights rights(PrgIni().ProgramDir);
        rights.Load();
        QString caption;
        LoadUserParamMenu(*winpar_, rights, Karbantarto, [this](QAction* item) { KarbanTetelClick(item); }, paramSet_,
                          caption);
        // Set only after the whole load went through; MnubizUjClick relies on it and otherwise
        // shows the stored error.
        hasParamSet_ = true;
    } catch (const EBorvikaException& error) {
        // Without a set no voucher is entered here, said when one is asked
        // for; the rest of the window works.
        paramSetError_ = error.Message();
    }
}

// Loads the parameter set of a menu item into paramSet_. The key is 41 bytes long, the user's
// number in the first and the name blank-filled to 40 after it, so a name must be padded this way
// to be found.
void TTuraM::KarbanTetelClick(QAction* item)
{
    uint8_t key[255] = {};
    key[0] = static_cast<uint8_t>(PrgIni().UserNumber);
    const QByteArray name = ToCp1250(item->data().toString()).leftJustified(40, ' ', true);
    std::memcpy(key + 1, name.constData(), 40);
    winpar_->DataLen = sizeof paramSet_;
    if (winpar_->btrv(engine::op::kGetEqual, &paramSet_, 0, key))
        chosenType_ = -1;
}

bool TTuraM::KarbanMenu()
{
    TBtipForm choice(this);
    std::memcpy(choice.ParamSet.data(), &paramSet_, sizeof paramSet_);
    // The dialog takes no negative type, so "none chosen yet" (-1) opens it at type 0. On cancel
    // chosenType_ stays as it was.
    choice.VoucherType = static_cast<uint8_t>(std::max(chosenType_, 0));
    if (ShowModalScripted(&choice) != mrOk)
        return false;
    chosenType_ = choice.VoucherType;
    return true;
}

// Enters a new voucher for the shown collector: settles the type, runs the entry window, then
// attaches the saved voucher, redraws and selects it. A cancelled type choice or entry leaves
// before the collector is touched.
void TTuraM::MnubizUjClick()
{
    if (current_.kod == 0)
        return;
    if (!hasParamSet_) {
        PrfStd().Alert(paramSetError_);
        return;
    }
    // A set that fixes no type: the type is asked once for tours, for every
    // voucher of the other kinds.
    const bool typeFixed = paramSet_.alap != 0;
    // With type 3 chosen before, a tour goes straight on, while a work sheet asks again with 3
    // offered. A set with its own type never asks, and the header is then built with 0.
    if (!typeFixed && (chosenType_ < 0 || kind_ != ckTour) && !KarbanMenu())
        return;
    TCollectorVoucherCall call;
    call.Header = CollectorVoucherHeader(current_, typeFixed ? 0 : chosenType_);
    call.ParamSetGiven = true;
    call.ParamSet = paramSet_;
    call.KindName = CollectorKindName(kind_);
    call.JobNumber = CollectorJobNumber(current_);
    schema::BIZFEJ_Record saved{};
    if (!RunCollectorVoucherWindow(this, call, saved))
        return;
    const QString identifier = BizIdText(&saved, u'b');
    TakeEnteredVoucher(current_.kod, identifier);
    // Read again after the voucher is attached and before the redraw, so current_ shows the stored
    // state and not the one from before the entry.
    ReadCollector(current_.kod, current_);
    ShowCollector(mode_);
    // The refill made new rows, so the entered voucher is found by its identifier.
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
    // The header is read afresh by identifier instead of being taken from the list; a voucher
    // outside the current year is refused here.
    if (!ReadCurrentYearVoucher(identifier, call.Header)) {
        PrfStd().Alert(Tr(QStringLiteral("rsModifyUnableForBIZGYU=Csak tárgyévben módosítható a bizonylat")),
                       identifier);
        return;
    }
    call.Modify = true;
    // Unlike a new voucher, a change is allowed without a loaded set; the flag tells the entry
    // window whether ParamSet counts.
    call.ParamSetGiven = hasParamSet_;
    call.ParamSet = paramSet_;
    call.KindName = CollectorKindName(kind_);
    schema::BIZFEJ_Record saved{};
    if (RunCollectorVoucherWindow(this, call, saved))
        ShowCollector(mode_);
}

void TTuraM::LoadUserListsMenu()
{
    FelhListak->clear();
    const QList<userlists::TListHeader> lists = TourLists(PrgIni().UserNumber);
    if (lists.isEmpty()) {
        // A placeholder that is connected to nothing, so the menu is not empty.
        FelhListak->addAction(QStringLiteral("-"));
        return;
    }
    for (const userlists::TListHeader& list : lists) {
        QAction* item = FelhListak->addAction(list.Name);
        item->setData(list.Id);
        // The id is captured by value, because the handler runs long after the loop's list is
        // gone.
        connect(item, &QAction::triggered, this, [this, id = list.Id] { FelhListClick(id); });
    }
}

void TTuraM::FelhListClick(int listId)
{
    userlists::TListHeader header;
    if (current_.kod == 0 || !userlists::ReadHeader(listId, header))
        return;
    // Created on the heap because show returns at once; a local editor would be destroyed with
    // this call.
    auto* editor = new TLisEditor(this, header, ColumnsForCollector(listId, current_.kod));
    editor->show();
}
