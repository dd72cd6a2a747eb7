/*
 * Shows what one article costs and earns in the context of a voucher: catalogue, supplier and
 * special prices, margin, stock and last purchase. SetArticle, SetVoucher and SetDocumentPrice
 * only store their data; showing the dialog runs Refresh, which fills the fields from the tables.
 * The labels also carry values between steps: the margin is computed from numbers parsed out of
 * SzKatar, Vam, ElabeAr and KeszletAr, so these must be filled before PriceAndMargin runs.
 * Choosing another supplier repeats the calculation without rebuilding the supplier list.
 */
#include "app/voucherentry/TCikkInfoForm.h"
#include "app/voucherentry/TBizfejFormInt.h"

#include "app/costs/LastPurchase.h"
#include "app/costs/TKltg.h"
#include "app/vouchers/CurrencyRates.h"
#include "app/vouchers/RecordOps.h"
#include "app/vouchers/VoucherImage.h"
#include "base/controls/FormPlacement.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/core/TPrfStdDates.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"
#include "base/records/TopFileExceptions.h"
#include "base/records/TTopFile.h"
#include "base/settings/TParamIni.h"
#include "base/settings/Tert.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/AKESZL.h"
#include "schema/records/BIZTET.h"
#include "schema/records/SPECAR.h"
#include "schema/records/SZALIT.h"
#include "schema/records/VEVOKX.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>
#include <cstring>

namespace {

namespace op = engine::op;
namespace ops = vouchers::ops;

constexpr int kArticleStockKey = 2;    // AKESZL: article, warehouse, code
constexpr int kCollector1Key = 4;      // UGYFEL: gy1
constexpr int kCollector2Key = 5;      // UGYFEL: gy2
constexpr int kSupplierLineKey = 4;    // SZALIT, VEVOKX: article, partner

// The placement kept in the registry under the form's name.
struct TCikkInfoFormInfoPlacement {
    int32_t Top, Left, AllowedDifference;
};
// The structure is stored as raw bytes, so its size and field order are the format of values
// already saved.
static_assert(sizeof(TCikkInfoFormInfoPlacement) == 12);

// Amounts are rounded to the set number of price decimals here, and later steps parse these texts
// back, so they calculate with the rounded amounts.
QString Price(double value) { return TPrfStdNumbers::FloatToFixed(value, Sysr().kpartiz); }
double CikkInfoFormNumber(const QString& text) { return TPrfStdNumbers::StrToNum(text); }

float BuyingRate(TTopMan& man, const char (&currency)[3])
{
    // The rate is that of today, not of the voucher's date. The currency is a three-character
    // field without a closing zero, hence the explicit length.
    uint8_t today[4];
    std::memcpy(today, &TPrfStdDates::Today, 4);
    return vouchers::GetCurrencyRate(man.Deviza(), 'v', today, QByteArray(currency, 3), false);
}

QLabel* Value(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setMinimumWidth(90);
    return label;
}

} // namespace

TCikkInfoForm::TCikkInfoForm(TTopMan& man, QWidget* owner) : QDialog(owner), man_(man)
{
    setObjectName(QStringLiteral("CikkInfoForm"));
    setWindowTitle(QStringLiteral("Cikk információ"));
    auto* layout = new QVBoxLayout(this);
    auto* fields = new QFormLayout;
    SBszam = new QLabel(this);
    SevHoNap = new QLabel(this);
    Beszerzar = Value(this);
    fields->addRow(QStringLiteral("Utolsó beszerzés:"), SBszam);
    fields->addRow(QStringLiteral("Dátum:"), SevHoNap);
    fields->addRow(QStringLiteral("Beszerzési ár:"), Beszerzar);
    Katar = new QLineEdit(this);
    Katar->setAlignment(Qt::AlignRight);
    fields->addRow(QStringLiteral("Katalógus ár:"), Katar);
    DevizaBazisAr = new QLabel(this);
    fields->addRow(QStringLiteral("Deviza:"), DevizaBazisAr);
    SzallitoNev = new QComboBox(this);
    fields->addRow(QStringLiteral("Szállító:"), SzallitoNev);
    SzKatar = Value(this);
    fields->addRow(QStringLiteral("Szállítói ár:"), SzKatar);
    DevizaSzallitAr = new QLabel(this);
    // This second row of the same caption holds the price in the supplier's own currency with the
    // rate used; the row above holds it converted.
    fields->addRow(QStringLiteral("Szállítói ár:"), DevizaSzallitAr);
    EngedmenyesAr = Value(this);
    fields->addRow(QStringLiteral("Engedményes ár:"), EngedmenyesAr);
    auto* margin = new QHBoxLayout;
    Fedezet = Value(this);
    FedezetSzazalek = new QLabel(this);
    margin->addWidget(Fedezet);
    margin->addWidget(FedezetSzazalek);
    fields->addRow(QStringLiteral("Fedezet:"), margin);
    Vam = Value(this);
    Termekdij = Value(this);
    Keszlet = Value(this);
    fields->addRow(QStringLiteral("Vám:"), Vam);
    fields->addRow(QStringLiteral("Termékdíj:"), Termekdij);
    fields->addRow(QStringLiteral("Készlet:"), Keszlet);
    auto* check = new QHBoxLayout;
    JelenAr = Value(this);
    ArDif = Value(this);
    SpinEdit = new QSpinBox(this);
    SpinEdit->setRange(0, 999999);
    check->addWidget(JelenAr);
    check->addWidget(ArDif);
    check->addWidget(new QLabel(QStringLiteral("Megengedett eltérés"), this));
    check->addWidget(SpinEdit);
    fields->addRow(check);
    Warning = new QLabel(this);
    fields->addRow(Warning);
    layout->addLayout(fields);

    auto* statics = new QGroupBox(QStringLiteral("Egyéb árjellegű statikus adatok"), this);
    auto* staticFields = new QFormLayout(statics);
    for (int n = 0; n < 3; ++n) {
        auto* line = new QHBoxLayout;
        Spec[size_t(n)] = new QLineEdit(statics);
        Spec[size_t(n)]->setAlignment(Qt::AlignRight);
        SpecSave[size_t(n)] = new QPushButton(QStringLiteral("&%1").arg(n + 1), statics);
        line->addWidget(Spec[size_t(n)]);
        line->addWidget(SpecSave[size_t(n)]);
        staticFields->addRow(QStringLiteral("Egyedi ár (%1):").arg(n + 1), line);
        // The index is captured by value, as the loop variable is gone when the button is clicked.
        // It runs from 0 to 2, so button 1 saves ar[0].
        connect(SpecSave[size_t(n)], &QPushButton::clicked, this, [this, n] { SaveSpecialPrice(n); });
    }
    NettoAr = Value(statics);
    ElabeAr = Value(statics);
    KeszletAr = Value(statics);
    staticFields->addRow(QStringLiteral("Nettó beszerzés:"), NettoAr);
    staticFields->addRow(QStringLiteral("Elábé szerint:"), ElabeAr);
    staticFields->addRow(QStringLiteral("Készlet érték:"), KeszletAr);
    layout->addWidget(statics);

    // editingFinished comes from the user's editing and not from setText, so Refresh can fill the
    // field without starting this calculation.
    connect(Katar, &QLineEdit::editingFinished, this, [this] { PriceAndMargin(); });
    // Refresh must get false here: refilling the list would set it back to its first supplier and
    // lose the choice just made.
    connect(SzallitoNev, &QComboBox::currentIndexChanged, this, [this] {
        SupplierPrice();
        Refresh(false);
    });
}

// Defined here, where costs::TKltg is a complete type, as the unique_ptr needs it to delete the
// object.
TCikkInfoForm::~TCikkInfoForm() = default;

void TCikkInfoForm::SetArticle(const QByteArray& code)
{
    // An unknown code leaves an all-zero record; its isz of 0 then makes Refresh blank the prices
    // instead of calculating.
    if (!ops::ReadEqual(man_.Ctorzs(), 0, ops::FixedCode(code, 8).constData(), 8, article_))
        article_ = {};
    // Drops a catalogue price typed for the previous article.
    catalogue_ = article_.ar;
}

void TCikkInfoForm::SetVoucher(const schema::BIZFEJ_Record& header)
{
    header_ = header;
    if (!ops::ReadEqual(man_.Ugyfel(), 0, header.ugyf, 6, partner_))
        partner_ = {};
    // A blank warehouse code is a valid value: ShowStock then adds up all warehouses.
    warehouse_ = QByteArray(header.kulso_rakt, 6);
}

void TCikkInfoForm::SetDocumentPrice(float price)
{
    // Only stored and shown here; the comparison with the last purchase is made in LastPurchase,
    // at the next Refresh.
    documentPrice_ = price;
    JelenAr->setText(Price(price));
}

void TCikkInfoForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Created at the first showing and kept. After a failure the pointer stays empty, so the next
    // showing tries again.
    if (!costs_) {
        try {
            costs_ = std::make_unique<costs::TKltg>();
            costs_->SetTopMan(&man_);
        } catch (const EBorvikaException&) {
            // The cost rules could not be read (the user was told): no
            // purchase price is shown.
            costs_.reset();
        }
    }
    if (!placed_) {
        TCikkInfoFormInfoPlacement placement{};
        // A stored position of 0, 0 counts as none: the dialog is centred and the allowed
        // difference is not restored either. This is done once per instance, so later showings
        // keep the place the user gave it.
        if (ReadBinaryValue(objectName(), &placement, sizeof placement) && (placement.Top || placement.Left)) {
            move(placement.Left, placement.Top);
            SpinEdit->setValue(placement.AllowedDifference);
        } else {
            CentreForm(this);
        }
        placed_ = true;
    }
    // Special prices change master data.
    for (QPushButton* button : SpecSave)
        button->setEnabled(Sysr().karbanmod);
    // Comes last, since LastPurchase needs both the cost rules and the allowed difference set
    // above.
    Refresh(true);
}

void TCikkInfoForm::SavePlacement()
{
    // The order follows the structure, Top before Left, so y comes before x.
    const TCikkInfoFormInfoPlacement placement{y(), x(), SpinEdit->value()};
    WriteBinaryValue(objectName(), &placement, sizeof placement);
}

void TCikkInfoForm::done(int result)
{
    // The position is taken before the base class hides the dialog.
    SavePlacement();
    QDialog::done(result);
}

void TCikkInfoForm::closeEvent(QCloseEvent* event)
{
    // The base class rejects a visible dialog, which leads through done as well and writes the
    // same values again.
    SavePlacement();
    QDialog::closeEvent(event);
}

void TCikkInfoForm::ClearPrices()
{
    for (QLabel* label : {SBszam, SevHoNap, Beszerzar, JelenAr, ArDif, Warning})
        label->clear();
    for (QLineEdit* price : Spec)
        price->clear();
}

void TCikkInfoForm::Refresh(bool withSuppliers)
{
    // The two excluded codes are compared over all 8 bytes with their padding blanks, so an
    // article "120" is not excluded by "12".
    const bool priced = (article_.isz == 5 || article_.isz == 6) && std::memcmp(article_.ckod, "12      ", 8) != 0
                        && std::memcmp(article_.ckod, "25      ", 8) != 0;
    if (!priced) {
        ClearPrices();
        return;
    }
    if (withSuppliers) {
        // Clearing and filling the box changes its current index, which would run SupplierPrice
        // and Refresh(false) in the middle of the loop. As the signal is held back, SupplierPrice
        // is called by hand at the end of the block.
        const QSignalBlocker quiet(SzallitoNev);
        SzallitoNev->clear();
        uint8_t key[255] = {};
        // The key holds the article code followed by zeros, so the first read lands on the
        // article's first supplier line; the loop ends at the first line of another article.
        std::memcpy(key, article_.ckod, 8);
        schema::SZALIT_Record line{};
        for (bool more = man_.Szalit()->btrv(op::kGetGreaterOrEqual, &line, 0, key);
             more && std::memcmp(line.cikk, article_.ckod, 8) == 0;
             more = man_.Szalit()->btrv(op::kGetNext, &line, 0, key)) {
            schema::UGYFEL_Record supplier{};
            const bool known = ops::ReadEqual(man_.Ugyfel(), 0, line.szallito, 6, supplier);
            // SupplierPrice cuts the code out of this text again, so the " - " separator has to be
            // the same in both places. An unknown supplier is listed with its code alone.
            SzallitoNev->addItem(FieldText(line.szallito) + QStringLiteral(" - ")
                                 + (known ? FieldText(supplier.nev) : QString()));
        }
        SzallitoNev->setCurrentIndex(SzallitoNev->count() > 0 ? 0 : -1);
        SupplierPrice();
    }
    // Starts from the kept price, so a typed one survives a change of supplier unless the customer
    // line below replaces it.
    Katar->setText(Price(catalogue_));
    DevizaBazisAr->clear();
    // The key is 8 bytes of article and 6 bytes of partner, without a separator.
    uint8_t customerKey[14];
    std::memcpy(customerKey, article_.ckod, 8);
    std::memcpy(customerKey + 8, partner_.kod, 6);
    schema::VEVOKX_Record customerLine{};
    if (!vouchers::IsBlank(partner_.kod, int(sizeof partner_.kod)) && ops::ReadEqual(man_.Vevokx(), kSupplierLineKey, customerKey, 14, customerLine)) {
        if (!vouchers::IsBlank(partner_.deviza, int(sizeof partner_.deviza))) {
            // The customer's own price replaces the catalogue price. For a partner with a foreign
            // currency it is converted: 10 at a rate of 400 gives 4000 here, with the 10 and the
            // currency shown beside it.
            Katar->setText(Price(customerLine.direct * BuyingRate(man_, partner_.deviza)));
            DevizaBazisAr->setText(Price(customerLine.direct) + u' ' + FieldText(partner_.deviza));
        } else {
            Katar->setText(Price(customerLine.direct));
        }
    }
    schema::SPECAR_Record special{};
    // One record holds all six values: the first three can be edited and saved, the other three
    // are shown only. Without a record the fields are blank, not zero.
    const bool hasSpecial = ops::ReadEqual(man_.Specar(), 0, article_.ckod, 8, special);
    for (int n = 0; n < 3; ++n)
        Spec[size_t(n)]->setText(hasSpecial ? Price(special.ar[n]) : QString());
    NettoAr->setText(hasSpecial ? Price(special.ar[3]) : QString());
    ElabeAr->setText(hasSpecial ? Price(special.ar[4]) : QString());
    KeszletAr->setText(hasSpecial ? Price(special.ar[5]) : QString());
    // The duty is a percentage of the supplier price, so SupplierPrice must have run: 2000 at 5
    // percent gives 100.
    Vam->setText(Price(CikkInfoFormNumber(SzKatar->text()) * article_.vamertek / 100));
    PriceAndMargin();
    ShowStock();
    LastPurchase();
}

void TCikkInfoForm::PriceAndMargin()
{
    // The text in the field becomes the kept catalogue price, whether it was typed or set by
    // Refresh.
    catalogue_ = CikkInfoFormNumber(Katar->text());
    const double discounted = UnitPrice ? UnitPrice(article_) : 0;
    EngedmenyesAr->setText(Price(discounted));
    // The value in ElabeAr is the cost when it is not zero, otherwise the one in KeszletAr.
    const double cost = CikkInfoFormNumber(ElabeAr->text()) != 0 ? CikkInfoFormNumber(ElabeAr->text()) : CikkInfoFormNumber(KeszletAr->text());
    double margin = discounted - cost;
    if (Ert().elabenetto)
        margin -= CikkInfoFormNumber(Vam->text()) * CikkInfoFormNumber(SzKatar->text()) / 100;
    Fedezet->setText(Price(margin));
    // The percentage is of the selling price, not of the cost: a margin of 200 on a price of 1000
    // is 20 %. A zero price leaves it blank, which also avoids the division by zero.
    FedezetSzazalek->setText(discounted == 0 ? QString()
                                             : TPrfStdNumbers::FloatToFixed(margin / discounted * 100, 2) + QStringLiteral(" %"));
}

void TCikkInfoForm::SupplierPrice()
{
    // Set first, because each early return below leaves the fields as they are then; otherwise the
    // previous supplier's values would remain.
    SzKatar->setText(Price(0));
    DevizaSzallitAr->clear();
    Termekdij->setText(Price(0));
    const QString chosen = SzallitoNev->currentText();
    if (chosen.isEmpty())
        return;
    const QByteArray supplierCode = ops::FixedCode(ToCp1250(chosen.section(QStringLiteral(" - "), 0, 0)), 6);
    schema::UGYFEL_Record supplier{};
    if (!ops::ReadEqual(man_.Ugyfel(), 0, supplierCode.constData(), 6, supplier))
        return;
    const double fee = ParamIni().CalcProductFee(*man_.Ctorzs(), *man_.Ugyfel(),
                                                 TPrfStdDates::DatumToDate(TPrfStdDates::Today), supplierCode,
                                                 QByteArray(article_.ckod, 8));
    // The fee is multiplied by the article's netto value. It is shown even if the supplier has no
    // line for this article, since that line is read only afterwards.
    Termekdij->setText(Price(fee * article_.netto));
    uint8_t key[14];
    std::memcpy(key, article_.ckod, 8);
    std::memcpy(key + 8, supplierCode.constData(), 6);
    schema::SZALIT_Record line{};
    if (!ops::ReadEqual(man_.Szalit(), kSupplierLineKey, key, 14, line))
        return;
    if (!vouchers::IsBlank(supplier.deviza, int(sizeof supplier.deviza))) {
        const float rate = BuyingRate(man_, supplier.deviza);
        SzKatar->setText(Price(rate * line.katalog));
        DevizaSzallitAr->setText(Price(line.katalog) + u' ' + FieldText(supplier.deviza) + QStringLiteral(" (")
                                 + TPrfStdNumbers::FloatToFixed(rate, 4) + u')');
    } else {
        SzKatar->setText(Price(line.katalog));
    }
}

void TCikkInfoForm::ShowStock()
{
    double stock = 0;
    uint8_t key[255] = {};
    schema::AKESZL_Record balance{};
    schema::UGYFEL_Record store{};
    // Reads one balance by warehouse, article and a two-byte code of zero, 16 bytes in all; a
    // missing record counts as no stock.
    const auto totalOf = [&](const char* warehouse) {
        uint8_t totalKey[16];
        std::memcpy(totalKey, warehouse, 6);
        std::memcpy(totalKey + 6, article_.ckod, 8);
        std::memset(totalKey + 14, 0, 2);
        return ops::ReadEqual(man_.Akeszl(), 0, totalKey, 16, balance) ? double(balance.menny) : 0.0;
    };
    if (warehouse_.trimmed().isEmpty()) {
        std::memcpy(key, article_.ckod, 8);
        for (bool more = man_.Akeszl()->btrv(op::kGetGreaterOrEqual, &balance, kArticleStockKey, key);
             more && std::memcmp(balance.cikk, article_.ckod, 8) == 0;
             more = man_.Akeszl()->btrv(op::kGetNext, &balance, kArticleStockKey, key))
            if (balance.kod == 0)
                stock += balance.menny;
    } else if (ops::ReadEqual(man_.Ugyfel(), 0, warehouse_.constData(), 6, store) && (store.kapcs & kPartnerCollector)) {
        // A collector's stock is its members'.
        for (const int collectorKey : {kCollector1Key, kCollector2Key}) {
            std::vector<QByteArray> members;
            // The reads put the key they found into this buffer, so it is built anew for each of
            // the two keys.
            std::memset(key, 0, sizeof key);
            std::memcpy(key, warehouse_.constData(), 6);
            schema::UGYFEL_Record member{};
            for (bool more = man_.Ugyfel()->btrv(op::kGetGreaterOrEqual, &member, uint8_t(collectorKey), key);
                 more && std::memcmp(collectorKey == kCollector1Key ? member.gy1 : member.gy2, warehouse_.constData(), 6) == 0;
                 more = man_.Ugyfel()->btrv(op::kGetNext, &member, uint8_t(collectorKey), key))
                members.emplace_back(member.kod, 6);
            for (const QByteArray& code : members)
                stock += totalOf(code.constData());
        }
    } else {
        stock = totalOf(warehouse_.constData());
    }
    Keszlet->setText(TPrfStdNumbers::FloatToFixed(stock, Sysr().kpmenytiz));
}

void TCikkInfoForm::LastPurchase()
{
    // Cleared before the search, so that an article without a purchase does not keep the previous
    // one's data.
    SBszam->clear();
    SevHoNap->clear();
    Beszerzar->clear();
    ArDif->clear();
    Warning->clear();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    schema::BIZTET_Record latest{};
    const bool found = costs::FindLastPurchase(man_, article_.ckod, ops::FixedCode(Sysr().ugyf, 6), latest);
    QApplication::restoreOverrideCursor();
    // Without the cost rules there is no way to value the row, and a zero quantity cannot be
    // divided by.
    if (!found || !costs_ || latest.menny == 0)
        return;
    // The cost is that of the whole row, so it is divided by its quantity: 12000 for 10 pieces
    // gives 1200.
    const double price = costs_->GetItemCost(latest, nullptr, true, true, article_, false) / latest.menny;
    Beszerzar->setText(Price(price));
    SBszam->setText(FieldText(latest.bszam));
    // The first two bytes are century and year and are printed together as a four-digit year.
    SevHoNap->setText(QString::asprintf("%02d%02d.%02d.%02d", latest.tdatum[0], latest.tdatum[1], latest.tdatum[2],
                                        latest.tdatum[3]));
    if (PurchaseCheck && documentPrice_ > 0) {
        // A difference in either direction counts. With 1000 on the document and 1200 at the last
        // purchase it is 200: an allowed 200 gives no warning, 199 does.
        const double difference = std::abs(price - documentPrice_);
        ArDif->setText(Price(difference));
        if (SpinEdit->value() < difference)
            Warning->setText(Tr(QStringLiteral("rsOverPrice=Túl nagy áreltérés")));
    }
}

void TCikkInfoForm::SaveSpecialPrice(int number)
{
    // The maintenance right is checked here too, not only by the state of the buttons.
    if (!Sysr().karbanmod || vouchers::IsBlank(article_.ckod, int(sizeof article_.ckod)))
        return;
    const float price = float(CikkInfoFormNumber(Spec[size_t(number)]->text()));
    schema::SPECAR_Record special{};
    try {
        if (ops::ReadEqual(man_.Specar(), 0, article_.ckod, 8, special)) {
            // The record was read whole and only one price is changed, so the other five values
            // are written back as they were. A new record starts from zeros.
            special.ar[number] = price;
            ops::Update(man_.Specar(), special);
        } else {
            special = {};
            std::memcpy(special.cikk, article_.ckod, 8);
            special.ar[number] = price;
            ops::Insert(man_.Specar(), special);
        }
    } catch (const ETranException& error) {
        PrfStd().Alert(error.Message());
    }
}
