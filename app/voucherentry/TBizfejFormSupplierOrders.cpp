// A receipt made from open lines of supplier orders ("Szállítói rendelések"):
// each ticked line becomes a row priced from the order, its order line kept
// in the row's companion. The receipt's save links every such row to its line
// and closes the lines and orders it covers, inside the save's transaction,
// so that a refused save leaves the orders as they were.
#include "app/voucherentry/TBizfejForm.h"
#include "app/voucherentry/TBizfejFormInt.h"

#include "app/voucherentry/TFkv32Tet.h"
#include "app/voucherentry/TSzallRendelForm.h"
#include "app/vouchers/CurrencyRates.h"
#include "app/vouchers/RecordOps.h"
#include "app/vouchers/SupplierOrderLinks.h"
#include "app/vouchers/TTetelSave.h"
#include "app/vouchers/TetelRow.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdDates.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"
#include "base/helpers/ShowModalScripted.h"
#include "base/records/TTopFile.h"
#include "base/settings/Tert.h"
#include "base/tables/TTopMan.h"
#include "schema/records/CTORZS.h"
#include "schema/records/MOZGAS.h"
#include "schema/records/RENTUJ.h"

#include <QLineEdit>

#include <cstring>
#include <vector>

using namespace vouchers;

namespace {

uint16_t SupplierOrderMovementCode(int btip)
{
    switch (btip) {
    case 12: return Ert().kiszallito;
    case 13: return Ert().beszallito;
    case 14: return Ert().tervezes;
    default: return 0;
    }
}

// The row text that names the order line: "order (line)".
void SetOrderReference(TItemImage& row, const QByteArray& order, uint8_t line)
{
    const QByteArray text = order + " (" + QByteArray::number(line) + ')';
    std::memset(row.szoveg, ' ', sizeof row.szoveg);
    std::memcpy(row.szoveg, text.constData(), std::min<size_t>(size_t(text.size()), sizeof row.szoveg));
}

} // namespace

void TBizfejForm::MnuSzallRendelClick()
{
    if (EditMode == 0)
        BtnUjClick();
    if (EditMode != 1)
        return;
    DatesLoad();
    // The partner as typed, whether or not its field was left yet.
    SetFieldText(Header.ugyf, ugyf->text());
    if (!ReadPartnerCode(FieldBytes(Header.ugyf), Partner))
        Partner = {};
    TSzallRendelForm chooser(this, *man_);
    chooser.SetPartner(Partner);
    if (ShowModalScripted(&chooser) != 1)
        return;
    // More lines than a voucher has rows: nothing is taken.
    int ticked = 0;
    for (int i = 0; i < chooser.LineCount(); ++i)
        ticked += chooser.IsLineChecked(i) ? 1 : 0;
    if (ticked > kMaxItems) {
        PrfStd().Alert(Tr(QStringLiteral("rsTulSokTetel=Túl sok tétel került a karbantartóba")),
                       QString::number(kMaxItems));
        return;
    }
    const QByteArray supplier = chooser.SupplierCode();
    if (supplier != FieldBytes(Header.ugyf)) {
        std::memcpy(Header.ugyf, supplier.constData(), 6);
        ReadPartnerCode(supplier, Partner);
        ugyf->setText(FieldText(Header.ugyf));
        ugyfXExit();
    }
    ClearItems(Items());
    ItemCount = 0;
    const uint16_t code = SupplierOrderMovementCode(Header.btip);
    const QByteArray homeCurrency = Sysr().homedev.toLatin1().leftJustified(3, ' ', true);
    const bool foreign = !IsBlank(Partner.deviza, 3) && FieldBytes(Partner.deviza) != homeCurrency;
    for (int i = 0; i < chooser.LineCount(); ++i) {
        if (!chooser.IsLineChecked(i))
            continue;
        TItemImage& row = Items()[size_t(ItemCount++)];
        uint8_t key[9];
        std::memcpy(key, chooser.LineOrderNumber(i).constData(), 8);
        key[8] = chooser.LineNumber(i);
        schema::RENTUJ_Record line{};
        if (!ops::ReadEqual(man_->Rentuj(), 0, key, sizeof key, line))
            continue;
        row.kod = code;
        schema::MOZGAS_Record movement{};
        if (!ops::ReadEqual(man_->Mozgas(), 0, &code, 2, movement)) {
            PrfStd().Alert(Tr(QStringLiteral("rsNomozgas=A mozgáskód hiányzik a törzsből")), QString::number(code));
            return;
        }
        std::memcpy(row.mozgasNev, movement.nev, sizeof row.mozgasNev);
        std::memcpy(row.fk1, movement.fk1, 32);
        SetFieldText(row.muszam, mszamkod->text());
        std::memcpy(row.ckod, line.cikk, 8);
        schema::CTORZS_Record article{};
        if (ops::ReadEqual(man_->Ctorzs(), 0, line.cikk, 8, article)) {
            std::memcpy(row.cikkNev, article.cnev, sizeof row.cikkNev);
            std::memcpy(row.me, article.mee, sizeof row.me);
        } else {
            std::memset(row.cikkNev, '?', sizeof row.cikkNev);
            std::memset(row.me, ' ', sizeof row.me);
        }
        row.menny = chooser.LineQuantity(i);
        std::memset(row.deviza, ' ', sizeof row.deviza);
        const double price = line.egysar;
        // A currency without a rate of the day is no rate, never 1.
        double rate = 0;
        if (foreign) {
            uint8_t today[4];
            std::memcpy(today, &TPrfStdDates::Today, sizeof today);
            bool found = false;
            rate = GetCurrencyRate(man_->Deviza(), 'v', today, FieldBytes(Partner.deviza), false,
                                   Sysr().DefaultBankCode, found);
            if (!found)
                rate = 0;
        }
        if (rate > 0) {
            std::memcpy(row.deviza, Partner.deviza, 3);
            row.arfolyam = rate;
            row.devertek = double(row.menny) * price;
            row.egysegar = float(rate * price);
            row.ertek = double(row.menny) * row.egysegar;
        } else {
            row.egysegar = float(price);
            row.ertek = price * row.menny;
        }
        SetOrderReference(row, FieldBytes(line.rszam), line.sorsz);
        const TTetelRow companion = TTetelRow::Create(SideLists);
        std::memcpy(companion.Lists().orderNumber, line.rszam, 8);
        companion.Lists().orderLine = line.sorsz;
        row.sideList = companion.Handle();
    }
    BtnUjClick();
    // The rows are all there: the item window opens on them, no new row.
    if (itemWindow_->isVisible() && ItemCount > 0)
        itemWindow_->FirstActivation = false;
}

void TBizfejForm::InstallSupplierOrderLinks()
{
    bool any = false;
    for (int i = 0; i < ItemCount && !any; ++i)
        any = Items()[size_t(i)].sideList != 0
            && TTetelRow(SideLists, Items()[size_t(i)].sideList).Lists().orderLine != 0;
    if (!any)
        return;
    saver_->OnSave = [this, chained = std::move(saver_->OnSave)](THeader& header, bool before) {
        if (chained && !chained(header, before))
            return false;
        if (!before)
            SzallRendelKezel(header);
        return true;
    };
}

void TBizfejForm::SzallRendelKezel(const THeader& header)
{
    LinkRowsToOrderLines(header);
    CloseFulfilledOrders();
}

void TBizfejForm::LinkRowsToOrderLines(const THeader& header)
{
    TTopFile* bizkap = man_->Bizkap();
    for (int n = 1; n <= ItemCount; ++n) {
        const TTetelRow companion(SideLists, Items()[size_t(n - 1)].sideList);
        if (companion.IsNone() || companion.Lists().orderLine == 0)
            continue;
        TRow stored{};
        uint8_t key[kRowKeyLength];
        RowKeyOf(header, uint8_t(n), key);
        if (!ops::ReadEqual(man_->Biztet(), 0, key, sizeof key, stored))
            continue;
        schema::BIZKAP_Record link =
            SupplierOrderLink(companion.Lists().orderNumber, companion.Lists().orderLine, header, uint8_t(n));
        ops::Insert(bizkap, link);
    }
}

void TBizfejForm::CloseFulfilledOrders()
{
    std::vector<QByteArray> orders;
    for (int i = 0; i < ItemCount; ++i) {
        const TTetelRow companion(SideLists, Items()[size_t(i)].sideList);
        if (companion.IsNone() || companion.Lists().orderLine == 0)
            continue;
        const QByteArray order = FieldBytes(companion.Lists().orderNumber);
        if (std::find(orders.begin(), orders.end(), order) == orders.end())
            orders.push_back(order);
    }
    for (const QByteArray& order : orders)
        CloseFulfilledOrder(*man_, order);
}
