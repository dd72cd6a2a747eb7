// The order manager's actions the order window offers: order and offer
// entry over the window's tables, and "Raktár feltöltés".
#include "app/orders/customer/TVevoRend.h"

#include "app/orders/entry/TfrmRendFelv.h"
#include "app/orders/entry/TfrmRendRakt.h"
#include "app/vouchers/VoucherSettings.h"
#include "base/containers/SmallDialogs.h"
#include "base/controls/TSuperIO.h"
#include "base/core/TPrfStdDates.h"
#include "base/helpers/ShowModalScripted.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"

#include <QAction>
#include <QMenu>
#include <QTreeWidget>

#include <cstring>

namespace orders {

namespace {

constexpr int kVevoRendEntryKeyRole = Qt::UserRole;

QString WithoutMnemonic(QString caption)
{
    return caption.remove(u'&').remove(QStringLiteral("..."));
}

} // namespace

void TVevoRend::BuildEntryActions(QMenu* functions)
{
    functions->addSeparator();
    const auto add = [&](QAction*& action, const char* name, const QString& caption, auto run) {
        action = functions->addAction(caption);
        action->setObjectName(QLatin1String(name));
        connect(action, &QAction::triggered, this, run);
    };
    add(MnuRendFelv, "MnuRendFelv", QStringLiteral("Rendelés felvétel..."), [this] { OpenEntry(kEntryOrder, false); });
    add(MnuAjanlatFelv, "MnuAjanlatFelv", QStringLiteral("Ajánlat felvétel..."),
        [this] { OpenEntry(kEntryOffer, false); });
    add(MnuRendModos, "MnuRendModos", QStringLiteral("Rendelés módosítás..."), [this] { OpenEntry(kEntryOrder, true); });
    add(MnuAjanlatModos, "MnuAjanlatModos", QStringLiteral("Ajánlat módosítás..."),
        [this] { OpenEntry(kEntryOffer, true); });
    add(MnuElosztas, "MnuElosztas", QStringLiteral("Rendelés elosztás..."),
        [this] { OpenStockFill(TfrmRendRakt::Distribution); });
    add(MnuElokeszites, "MnuElokeszites", QStringLiteral("Szállítói rendelés előkészítés..."),
        [this] { OpenStockFill(TfrmRendRakt::Purchase); });
}

bool TVevoRend::OpenEntry(uint8_t mode, bool edit)
{
    TfrmRendFelv entry(this, *man_);
    entry.SetMode(mode);
    if (edit) {
        // Only an open voucher of the action's qualification is changed here.
        QTreeWidgetItem* item = RendLista->currentItem();
        if (!item)
            return false;
        const QByteArray key = item->data(0, kVevoRendEntryKeyRole).toByteArray();
        uint8_t headerKey[255] = {};
        std::memcpy(headerKey, key.constData(), size_t(key.size()));
        vouchers::THeader stored{};
        if (!man_->Bizfej()->btrv(engine::op::kGetEqual, &stored, 0, headerKey) || stored.etip != mode
            || stored.stat != kOrderOpen)
            return false;
        int32_t position = 0;
        man_->Bizfej()->GetPosition(position);
        entry.SetEditPosition(position);
        entry.SetEditedHeader(stored);
        entry.SetPartner(QByteArray(stored.ugyf, 6));
        entry.CheckPartner();
        PackedDate fulfilment{};
        std::memcpy(&fulfilment, stored.tdatum, sizeof fulfilment);
        entry.TeljesitesIO->SetDate(fulfilment);
        entry.LoadItems(stored);
    }
    const bool saved = ShowModalScripted(&entry) == QDialog::Accepted;
    if (saved)
        FillList();
    return saved;
}

void TVevoRend::OpenStockFill(uint8_t mode)
{
    TfrmRendRakt fill(this, *man_);
    fill.SetMode(mode);
    QAction* action = mode == TfrmRendRakt::Distribution ? MnuElosztas : MnuElokeszites;
    fill.setWindowTitle(WithoutMnemonic(action->text()));
    if (mode == TfrmRendRakt::Distribution) {
        const vouchers::TVoucherSettings settings = vouchers::TVoucherSettings::Current();
        TDateTime from = TPrfStdDates::DatumToDate(settings.yearStart);
        TDateTime to = TPrfStdDates::DatumToDate(settings.yearEnd);
        if (!AskPeriod(QStringLiteral("Teljesítés dátuma:"), from, to, true))
            return;
        PackedDate first{}, last{};
        TPrfStdDates::DateToDatum(first, from);
        TPrfStdDates::DateToDatum(last, to);
        fill.SetPeriod(first, last);
    }
    fill.LoadSheet();
    if (ShowModalScripted(&fill) == QDialog::Accepted)
        FillList();
}

} // namespace orders
