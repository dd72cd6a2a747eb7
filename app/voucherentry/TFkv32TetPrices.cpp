// The prices of the item rows: the proposed unit price, the quantity in the
// article's unit it is computed on, the supplier's catalogue price as the
// lower limit, the partner's special prices, a discount on the whole
// voucher and the currency prices of the current row.
#include "app/voucherentry/TFkv32Tet.h"

#include "app/records/units/TMennyCalc.h"
#include "app/voucherentry/TBizfejForm.h"
#include "app/voucherentry/TFkv32TetText.h"
#include "app/vouchers/CurrencyRates.h"
#include "app/vouchers/TTetelSave.h"
#include "app/vouchers/VatRows.h"
#include "base/containers/TXDialog.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/core/TPrgIni.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"
#include "base/grids/TXGrid.h"
#include "base/records/TTopFile.h"
#include "base/settings/Tert.h"
#include "base/tables/TTopMan.h"
#include "base/userfields/FieldDefinitions.h"
#include "base/userfields/TCtkiegx.h"
#include "engine/btrcall.h"
#include "schema/records/MENNYI.h"
#include "schema/records/SPECAR.h"
#include "schema/records/SZALIT.h"
#include "schema/records/UGYFEL.h"
#include "schema/records/UGYFEN.h"

#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>

#include <cstring>

using namespace vouchers;
using itemtext::Padded;
using itemtext::Text;

namespace {

bool SellingType(int type)
{
    return type == 1 || type == 3 || type == 5 || type == 7 || type == 10 || type == 12 || type == 14;
}

bool PurchaseType(int type) { return type == 2 || type == 8 || type == 13; }

// The outgoing delivery note (type 12) and the in-transit receipt (13,
// qualification 2).
constexpr int kDeliveryOut = 12;
constexpr int kDeliveryIn = 13;
constexpr uint8_t kInTransit = 2;

// The bits of the partner's discount head that allow special prices 1-3.
constexpr uint16_t kSpecialPriceBits[3] = {1u << 6, 1u << 7, 1u << 8};

} // namespace

void TFkv32Tet::ConnectPrices()
{
    for (int n = 0; n < 3; ++n)
        connect(SpecialPriceItems[size_t(n)], &QAction::triggered, this, [this, n] { SpecarKezel(n + 1); });
    connect(ArMenu, &QMenu::aboutToShow, this, [this] { ArPopupMenuPopup(); });
    connect(MnuEnged, &QMenu::aboutToShow, this, [this] { MnuEngedClick(); });
    // The currency pane below the totals.
    if (auto* totals = findChild<QGroupBox*>(QStringLiteral("GroupBox1"))) {
        auto* grid = static_cast<QGridLayout*>(totals->layout());
        DevizaBazisAr = new QLabel(totals);
        DevizaAr = new QLabel(totals);
        int line = grid->rowCount();
        for (auto [caption, value] : {std::pair{"Bázis:", DevizaBazisAr}, {"Ár:", DevizaAr}}) {
            grid->addWidget(new QLabel(QString::fromUtf8(caption), totals), line, 0);
            value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grid->addWidget(value, line++, 1);
        }
    }
    connect(tetelek, &QTableWidget::cellClicked, this, [this](int, int) { DevizaInfo(tetelek->Row()); });
}

TMennyCalc& TFkv32Tet::QuantityConverter()
{
    if (!mennyCalc_) {
        mennyCalc_ = std::make_unique<TMennyCalc>();
        mennyCalc_->MennyiFile = header_->Tables().Mennyi();
        mennyCalc_->OnFieldValue = [this](const QByteArray& article, bool computeFormulas, const QByteArray& code) {
            return UserDefValue(article, computeFormulas, code);
        };
    }
    return *mennyCalc_;
}

bool TFkv32Tet::ArticleHasUnit(const QByteArray& unit) const
{
    schema::MENNYI_Record record{};
    uint8_t key[255] = {};
    std::memcpy(key, unit.constData(), 2);
    std::memset(key + 2, ' ', 2);
    std::memcpy(key + 4, CurrentArticle.ckod, 8);
    TTopFile* units = header_->Tables().Mennyi();
    const bool savedErrorMsg = units->ErrorMsg;
    units->ErrorMsg = false;
    const bool found = units->btrv(engine::op::kGetEqual, &record, 0, key);
    units->ErrorMsg = savedErrorMsg;
    return found;
}

double TFkv32Tet::AlapMenny(int row)
{
    const double quantity = CurrentArticle.alap;
    const QByteArray unit = Padded<2>(CellText(cMe, row));
    if (!Sysr().mennyi || IsBlank(unit.constData(), 2) || std::memcmp(unit.constData(), CurrentArticle.mee, 2) == 0
        || !ArticleHasUnit(unit))
        return quantity;
    return QuantityConverter().ConvertQuantity(unit, QByteArray(CurrentArticle.mee, 2),
                                               QByteArray(CurrentArticle.ckod, 8), quantity);
}

// Step 1 of the price: the price service's unit price for the base
// quantity, per unit of the row; with the limit warning and the gross
// price of an outgoing delivery note when selling.
double TFkv32Tet::ProposedPrice(int row, bool selling)
{
    const double base = AlapMenny(row);
    // The buffer carries the row's quantity in the article's base quantity;
    // the price service holds the row against the article's own (the
    // surcharge below it), so it gets the stored one.
    schema::CTORZS_Record article = CurrentArticle;
    schema::CTORZS_Record stored{};
    uint8_t key[255] = {};
    std::memcpy(key, CurrentArticle.ckod, 8);
    if (header_->Tables().Ctorzs()->btrv(engine::op::kGetEqual, &stored, 0, key))
        article.alap = stored.alap;
    double price = header_->ArticleUnitPrice(article, double(CurrentArticle.ar) * CurrentArticle.alap, base,
                                             CurrentMovement, PartnerFields(), discountEntries_);
    if (selling)
        LimitPasses(price);
    if (CurrentArticle.alap != 0)
        price = base * price / CurrentArticle.alap;
    if (selling && header_->Header.btip == kDeliveryOut && !Ert().szlevnetto)
        price = price * (CurrentArticle.afa + 100) / 100;
    return price;
}

double TFkv32Tet::ArKezel(int row)
{
    const schema::BIZFEJ_Record& header = header_->Header;
    double price = 0;
    if (SellingType(header.btip))
        price = ProposedPrice(row, true);
    else if (header.btip == kDeliveryIn && header.etip == kInTransit)
        price = CellNumber(cEgysegar, row);
    else if (Ert().arkat && PurchaseType(header.btip))
        price = ProposedPrice(row, false);
    CurrentArticle.ar = float(price);
    return price;
}

bool TFkv32Tet::LimitPasses(double price)
{
    if (!Ert().arellenor)
        return true;
    TTopMan& man = header_->Tables();
    double limit = 0;
    uint8_t key[255] = {};
    std::memcpy(key, CurrentArticle.ckod, 8);
    if (Ert().arelindex >= 1 && Ert().arelindex <= 8) {
        schema::SPECAR_Record special{};
        if (man.Specar()->btrv(engine::op::kGetEqual, &special, 0, key))
            limit = special.ar[Ert().arelindex - 1];
    } else {
        // The article's first supplier line; its catalogue price is in the
        // supplier's currency.
        schema::SZALIT_Record line{};
        if (!man.Szalit()->btrv(engine::op::kGetGreaterOrEqual, &line, 0, key)
            || std::memcmp(line.cikk, CurrentArticle.ckod, 8) != 0)
            return true;
        schema::UGYFEL_Record supplier{};
        std::memset(key, 0, sizeof key);
        std::memcpy(key, line.szallito, 6);
        double rate = 1;
        if (man.Ugyfel()->btrv(engine::op::kGetEqual, &supplier, 0, key) && !IsBlank(supplier.deviza, 3)
            && supplier.deviza[0] != 0
            && QByteArray(supplier.deviza, 3) != Sysr().homedev.toLatin1().leftJustified(3, ' ', true)) {
            uint8_t date4[4];
            HeaderDate4(date4);
            rate = GetCurrencyRate(man.Deviza(), 'e', date4, QByteArray(supplier.deviza, 3), true);
        }
        limit = line.katalog * rate;
    }
    if (price >= limit)
        return true;
    PrfStd().Alert(Tr(QStringLiteral("rsarlimit=Szállítói katalógus ár alatti értékesítés")), Text(CurrentArticle.ckod),
                   true);
    return false;
}

bool TFkv32Tet::limitar(int row) { return LimitPasses(CellNumber(cEgysegar, row)); }

bool TFkv32Tet::ReadSpecialPrices(int row, schema::SPECAR_Record& prices)
{
    uint8_t key[255] = {};
    std::memcpy(key, Padded<8>(CellText(cCkod, row)).constData(), 8);
    return header_->Tables().Specar()->btrv(engine::op::kGetEqual, &prices, 0, key);
}

// The discount record of the voucher's partner, else of its paying centre,
// else of its collector (the one the price rules follow).
bool TFkv32Tet::ReadPartnerDiscounts(schema::UGYFEN_Record& discounts)
{
    const schema::UGYFEL_Record& partner = header_->Partner;
    const char* collector = Ert().ugyfcsop == 1 ? partner.gy1 : partner.gy2;
    for (const char* code : {static_cast<const char*>(header_->Header.ugyf), static_cast<const char*>(partner.fizkozp),
                             collector}) {
        if (IsBlank(code, 6))
            continue;
        uint8_t key[255] = {};
        std::memcpy(key, code, 6);
        if (header_->Tables().Ugyfen()->btrv(engine::op::kGetEqual, &discounts, 0, key))
            return true;
    }
    return false;
}

bool TFkv32Tet::PartnerHasSpecialPrices()
{
    schema::UGYFEN_Record discounts{};
    if (!ReadPartnerDiscounts(discounts))
        return false;
    for (uint16_t bit : kSpecialPriceBits)
        if (discounts.engjel & bit)
            return true;
    return false;
}

void TFkv32Tet::ArPopupMenuPopup()
{
    for (QAction* item : SpecialPriceItems)
        item->setEnabled(false);
    const int row = tetelek->Row();
    schema::SPECAR_Record prices{};
    if (row < 1 || !ReadSpecialPrices(row, prices))
        return;
    schema::UGYFEN_Record discounts{};
    if (!ReadPartnerDiscounts(discounts))
        return;
    for (int n = 0; n < 3; ++n)
        SpecialPriceItems[size_t(n)]->setEnabled((discounts.engjel & kSpecialPriceBits[n]) && prices.ar[n] != 0);
}

void TFkv32Tet::SpecarKezel(int number)
{
    const int row = tetelek->Row();
    schema::SPECAR_Record prices{};
    if (row < 1 || number < 1 || number > 3 || !ReadSpecialPrices(row, prices))
        return;
    CurrentArticle.ar = prices.ar[number - 1];
    WriteCell(cEgysegar, row, QString::number(TPrfStdNumbers::RoundTo(prices.ar[number - 1], Sysr().kpartiz), 'f',
                                              Sysr().kpartiz));
}

// "En&gedmények" for the voucher being shown: the entries of its type that
// its partner may have, unless the voucher had its discount already.
void TFkv32Tet::BuildDiscountMenu()
{
    header_->Saver().DiscountText.clear();
    MnuEnged->clear();
    const uint8_t mark = header_->Header.engjel;
    const bool given = mark >= 'a' && mark <= 'c';
    MnuEnged->menuAction()->setVisible(!Ert().engbtn.isEmpty() && !given);
    if (given)
        return;
    const QString type = QString::number(header_->Header.btip);
    for (int n = 0; n < Ert().engbtn.size(); ++n) {
        const Tert::TEngBtn& entry = Ert().engbtn[n];
        QStringList types = entry.Text.split(u',', Qt::SkipEmptyParts);
        for (QString& listed : types)
            listed = listed.trimmed();
        if ((types.isEmpty() || types.contains(type)) && PartnerMayHaveDiscount(entry.Code))
            connect(MnuEnged->addAction(entry.Caption), &QAction::triggered, this,
                    [this, n] { MnuEngVisszaClick(n); });
    }
}

// The entry's code names a user field of the partner; a partner whose value
// of it is the first choice of the code's list in ARTSORT.PAR is left out.
bool TFkv32Tet::PartnerMayHaveDiscount(const QByteArray& code)
{
    if (IsBlank(code.constData(), int(code.size())))
        return true;
    char key[8];
    std::memset(key, ' ', sizeof key);
    std::memcpy(key, header_->Header.ugyf, 6);
    const QString value = PartnerFields()->GetFieldTextByCode(key, code).trimmed();
    if (value.isEmpty())
        return true;
    const QStringList choices = ReadUserChoiceList(PrgIni().DataDir, code);
    return choices.isEmpty() || choices.first().trimmed() != value;
}

void TFkv32Tet::MnuEngedClick()
{
    if (tetelek->Mode() == TXGrid::mdNewRow && !CellText(cKod, tetelek->Row()).isEmpty()
        && tetelekFelvEnd(tetelek->Row()))
        tetelek->Nezeget();
}

void TFkv32Tet::MnuEngVisszaClick(int entry)
{
    // 1-2
    TakeRows();
    TItems& items = header_->Items();
    for (int i = 0; i < header_->ItemCount; ++i)
        if (items[size_t(i)].tettip == kVatRowKind) {
            PrfStd().Alert(Tr(QStringLiteral("rsAfasortorol=Az ÁFA sorok képzéséhez törölni kell a tételekből")));
            return;
        }
    // 3: the menu is offered once per voucher.
    MnuEnged->menuAction()->setVisible(false);
    header_->Header.engjel = 'a';
    header_->Saver().DiscountText = Ert().engbtn[entry].Caption;
    // 4
    double percent = Ert().engbtn[entry].Value;
    if (percent == 0) {
        TXDialog dialog;
        dialog.Caption = QStringLiteral("Engedmény:");
        dialog.PostScript = QStringLiteral("%");
        dialog.MaxLength = 8;
        if (dialog.Execute())
            percent = TPrfStdNumbers::StrToNum(dialog.Text);
    }
    // 5
    ApplyVoucherDiscount(header_->Tables().Ctorzs(), float(percent), header_->ItemCount, items,
                         TPriceSettings::Current());
    // 6
    RefillGrid();
    changed_ = true;
}

void TFkv32Tet::DevizaInfo(int row)
{
    if (!DevizaBazisAr || row < 1)
        return;
    DevizaBazisAr->clear();
    DevizaAr->clear();
    const QByteArray currency = Padded<3>(CellText(cDeviza, row));
    if (IsBlank(currency.constData(), 3))
        return;
    uint8_t date4[4];
    HeaderDate4(date4);
    const double rate = GetCurrencyRate(header_->Tables().Deviza(), 'e', date4, currency, false);
    const int decimals = Sysr().kpdevartiz;
    if (rate > 1)
        DevizaBazisAr->setText(TPrfStdNumbers::FloatToNumStr(CurrentArticle.ar / rate, decimals));
    const double currencyValue = CellNumber(cDevertek, row);
    const double quantity = CellNumber(cMenny, row);
    if (currencyValue != 0 && quantity > 0) {
        DevizaAr->setText(TPrfStdNumbers::FloatToNumStr(currencyValue / quantity, decimals));
    } else if (rate > 1 && SellingType(header_->Header.btip)) {
        const float kept = CurrentArticle.ar;
        const double price = ProposedPrice(row, true);
        CurrentArticle.ar = kept;
        DevizaAr->setText(TPrfStdNumbers::FloatToNumStr(price / rate, decimals));
    }
}

// The quantity cell left: the article read again and its price proposed
// for the quantity. A priced row whose quantity stayed keeps its price, so
// that tabbing through a stored row never sets a price its value does not
// follow.
void TFkv32Tet::ProposePrice(int row)
{
    if (!PriceRecalculation || ComputationOption() >= 2 || CellText(cCkod, row).isEmpty()
        || CellText(cTettip, row).toInt() == kVatRowKind
        || (rowPriced_ && !CellText(cEgysegar, row).isEmpty()))
        return;
    const float quantity = CurrentArticle.alap;
    double discount = 0;
    if (!LoadArticle(row, discount))
        return;
    CurrentArticle.alap = quantity;
    SetNumber(cEgysegar, row, ArKezel(row), Sysr().kpartiz);
    DevizaInfo(row);
}
