/*
 * Filters the rows of an article list, works out their stock, reserved quantity and price, and
 * fills the status bars. The list calls FilterCikkListaRow with a phase: the data phase rejects or
 * computes a row, the highlight phase shows supplier and technical texts, and the selected phase
 * tests the stock computed earlier. Stock and price reads share the readers kept in files.Cursors,
 * so they profit from rows being requested in code order.
 */
#include "app/picklists/articles/CikkListaRow.h"

#include "app/frames/functions/ParamSections.h"
#include "app/picklists/articles/CikkListaCursors.h"
#include "app/records/users/UserVisibility.h"
#include "app/vouchers/ArticleServices.h"
#include "app/vouchers/SpecialPrices.h"
#include "app/vouchers/StockQuantities.h"
#include "app/vouchers/VoucherTexts.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdDates.h"
#include "base/core/TPrgIni.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"
#include "base/lists/TLstd.h"
#include "base/records/TTopFile.h"
#include "base/settings/WarehouseLetters.h"
#include "base/userfields/TCtkiegx.h"
#include "schema/records/SZALIT.h"

#include <algorithm>
#include <cstring>
#include <vector>

TPanelBar::TPanelBar(int panels, QWidget* parent) : QStatusBar(parent)
{
    setSizeGripEnabled(false);
    for (int i = 0; i < panels; ++i)
        addWidget(new QLabel(this), 1);
}

// The panels are the bar's direct label children in order of creation, so another label parented
// to the bar would count as a panel too. An index out of range gives nullptr.
QLabel* TPanelBar::Panel(int index) const
{
    const QList<QLabel*> panels = findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
    return index >= 0 && index < panels.size() ? panels[index] : nullptr;
}

namespace {

bool IsStockKind(uint8_t kind)
{
    return kind == 2 || kind == 5 || kind == 6;
}

char SiteLetter()
{
    return Sysr().telephely.isEmpty() ? ' ' : Sysr().telephely.at(0);
}

// SetReadAhead returns at once when the size is unchanged, so it can run at every read. With
// PageRows at 0 the size set before stays in force.
TCikkListaCursors& Cursors(TCikkListaFiles& files, const TCikkListaParams& params)
{
    if (!files.Cursors)
        files.Cursors = std::make_shared<TCikkListaCursors>(files.Akeszl, files.Specar);
    if (params.PageRows > 0)
        files.Cursors->SetReadAhead(params.PageRows);
    return *files.Cursors;
}

// The index in the price file's eight prices for price types 1 to 8.
int SpecialPriceIndex(int priceType)
{
    // Slot 0 is a filler because the types start at 1: type 1 takes the price at index 3, type 2
    // the one at index 0. Types 0 and 9 give -1 and so go on to the partner's price.
    static constexpr int kIndex[] = {-1, 3, 0, 1, 2, 4, 5, 6, 7};
    return priceType >= 1 && priceType <= 8 ? kIndex[priceType] : -1;
}

double ShownPrice(const TCikkSor& row, const TCikkListaParams& params, TCikkListaFiles& files)
{
    // An article's own special price of the chosen type stands in for the
    // partner's price, which is then not looked up.
    const int index = SpecialPriceIndex(params.PriceType);
    // A price record that exists decides the matter even when the chosen price in it is 0; only an
    // article without a record falls through to the partner's price.
    if (index >= 0) {
        if (const schema::SPECAR_Record* prices = Cursors(files, params).Prices(QByteArrayView(row.Cikk.ckod, 8)))
            return prices->ar[index];
    }
    uint8_t today[4];
    std::memcpy(today, &TPrfStdDates::Today, sizeof today);
    // For the gross type the VAT code serves as the percentage: a price of 1000 with code 27 shows
    // as 1270.
    const double price = GetPartnerArticlePrice(row.Cikk, params.Partner, today, files.Vevokx, files.Deviza,
                                                files.Ugyfel, files.Engtip, files.Ctorzs, files.PriceSettings);
    // The gross price is the base price with VAT, whether or not the
    // article has special prices.
    return params.PriceType == atBrutto ? price * (100 + GetArticleVatCode(row.Cikk)) / 100 : price;
}

// The first failing test rejects the article. The host's own rule comes last, so it is asked only
// about articles that passed all the others.
bool ShowsArticle(const TCikkSor& row, const TCikkListaParams& params)
{
    const schema::CTORZS_Record& article = row.Cikk;
    if (!CanSeeUserRecord(1, article.modosito))
        return false;
    // byte 166: the article is restricted to users without a start-up user
    if (PrgIni().UserNumber != 0 && article.torlendo != 0 && article.torlendo != '0')
        return false;
    if (!params.AllowedTypes.isEmpty() && !params.AllowedTypes.contains(static_cast<char>(article.tip)))
        return false;
    if (!Sysr().statusz && article.stat == 0)
        return false;
    if (params.StockKindsOnly && !IsStockKind(article.isz))
        return false;
    return !params.Admits || params.Admits(article);
}

void ComputeRow(TCikkSor& row, const TCikkListaParams& params, TCikkListaFiles& files)
{
    const schema::CTORZS_Record& article = row.Cikk;
    const QByteArrayView code(article.ckod, 8);
    const bool stockTab = params.TabIndex == ctKeszletes || params.TabIndex == ctFoglalt;
    // Worked out for every row shown, so kept on the stack.
    char warehouseCode[sizeof article.rkod];
    std::memset(warehouseCode, ' ', sizeof warehouseCode);
    // The code is cut or blank-padded to the field width, so an empty Warehouse ends up blank and
    // takes the default below.
    std::memcpy(warehouseCode, params.Warehouse.constData(),
                std::min(sizeof warehouseCode, static_cast<size_t>(params.Warehouse.size())));
    // This view looks into warehouseCode and does not copy it. When the default is written into
    // the array below, the later reads through warehouse see the new code.
    const QByteArrayView warehouse(warehouseCode, sizeof warehouseCode);
    if (warehouse.trimmed().isEmpty()) {
        // The article's own warehouse, or the site's when it names none; the
        // row keeps the article as stored.
        schema::CTORZS_Record withWarehouse = article;
        FillWarehouseFromLetter(withWarehouse, SiteLetter());
        std::memcpy(warehouseCode, withWarehouse.rkod, sizeof warehouseCode);
    }
    // Tested after the default was filled in, so it judges the warehouse really used.
    const bool allWarehouses = warehouse.startsWith('_');
    // Zero stays when the tab shows no stock, the file is missing or no stock record is found; the
    // selected phase then sees no negative stock.
    row.Keszlet = 0;
    if (stockTab && allWarehouses) {
        // Without the partner file no warehouse can be told to hold stock of others.
        if (files.Akeszl != nullptr)
            row.Keszlet = static_cast<float>(files.Ugyfel != nullptr
                                                 ? SumArticleStockEx(code, *files.Akeszl, *files.Ugyfel)
                                                 : SumArticleStock(code, *files.Akeszl));
    } else if (stockTab) {
        if (const schema::AKESZL_Record* stock = Cursors(files, params).Stock(warehouse, code))
            row.Keszlet = stock->menny;
    }
    row.Foglalt = 0;
    // Reservations are summed for one warehouse only; with all warehouses chosen the reserved
    // quantity stays 0.
    if (params.TabIndex == ctFoglalt && files.Foglal != nullptr && !allWarehouses) {
        double reserved = SumArticleReservations(code, *files.Foglal, warehouse);
        if (files.Bizfej != nullptr && files.Biztet != nullptr)
            reserved += SumOpenDeliveryNoteQuantity(code, *files.Biztet, *files.Bizfej, 0, warehouse);
        row.Foglalt = static_cast<float>(reserved);
    }
    // The price is computed while ar still holds the value the row came with, and then replaces
    // it. From here on the row's ar is the shown price, not the stored one.
    row.Cikk.ar = static_cast<float>(ShownPrice(row, params, files));
}

}  // namespace

// Two lookups in a chain: the article code finds the supplier record, and its szallito finds the
// partner. Without a supplier record the result is the missing-supplier text and an empty article
// name; when only the partner is missing, the article name is still filled in.
TCikkSupplier ReadSupplier(const schema::CTORZS_Record& article, const TCikkListaFiles& files)
{
    TCikkSupplier result;
    result.Name = Tr(QStringLiteral("rsNoszallito=A szállító hiányzik a törzsből"));
    if (files.Szalit == nullptr)
        return result;
    schema::SZALIT_Record supplier{};
    uint8_t key[255] = {};
    std::memcpy(key, article.ckod, 8);  // and the main supplier's zero byte
    // A Btrieve data length is both input and output, so it is set to the buffer size before each
    // read.
    files.Szalit->DataLen = sizeof supplier;
    if (!files.Szalit->btrv(5, &supplier, 0, key) || files.Szalit->Status != 0)
        return result;
    result.ArticleName = TPrfStd::FromDbText(QByteArrayView(supplier.sznev, 50)).trimmed();
    if (files.Ugyfel != nullptr) {
        schema::UGYFEL_Record partner{};
        uint8_t partnerKey[255] = {};
        std::memcpy(partnerKey, supplier.szallito, 6);
        files.Ugyfel->DataLen = sizeof partner;
        if (files.Ugyfel->btrv(5, &partner, 0, partnerKey) && files.Ugyfel->Status == 0)
            result.Name = TPrfStd::FromDbText(QByteArrayView(partner.nev, 40)).trimmed();
    }
    return result;
}

QString ReadTechnicalData(const schema::CTORZS_Record& article, TTopFile* extensionFile)
{
    if (extensionFile == nullptr)
        return {};
    // At least 58 bytes, the 8 of the code and the 50 of the text, so that the view taken below
    // stays inside the buffer even if the file reports a shorter record.
    std::vector<uint8_t> record(static_cast<size_t>(std::max(extensionFile->RecordLength(), 58)));
    uint8_t key[255] = {};
    std::memcpy(key, article.ckod, 8);
    extensionFile->DataLen = static_cast<uint16_t>(record.size());
    if (!extensionFile->btrv(5, record.data(), 0, key) || extensionFile->Status != 0)
        return {};
    return TPrfStd::FromDbText(QByteArrayView(record.data() + 8, 50)).trimmed();
}

namespace {

// Every field of the layout: the technical data, the supplier's name and
// its name of the article by their codes, any other code an extension field.
void ShowStatusBarFields(const schema::CTORZS_Record& article, const TCikkSupplier& supplier,
                         const TCikkListaParams& params)
{
    // The caller has checked that Extension, StatusBarLayout and Form are all set; they are used
    // here without a test.
    TCtkiegx& extension = *params.Extension;
    // Read once before the loop, since the technical data is taken straight from the buffer this
    // call fills.
    extension.ReadRecord(article.ckod);  // zeros when the article has none
    for (const TStatusBarPanel& field : *params.StatusBarLayout) {
        QString value;
        if (field.FieldCode == QLatin1String("MUSZAKIA"))
            value = TPrfStd::FromDbText(QByteArrayView(extension.Buffer() + 8, 50)).trimmed();
        else if (field.FieldCode == QLatin1String("SZALLITO"))
            value = supplier.Name;
        else if (field.FieldCode == QLatin1String("SZALLNEV"))
            value = supplier.ArticleName;
        else
            value = extension.GetFieldTextByCode(article.ckod, TPrfStd::ToDbText(field.FieldCode));
        SetStatusBarPanelText(params.Form, field, value);
    }
}

}  // namespace

bool FilterCikkListaRow(uint8_t phase, const TCikkListaParams& params,
                        TCikkListaFiles& files, TCikkSor& row)
{
    switch (phase) {
    case TLstd::lsData:
        // Filtering comes first, so a rejected article costs no stock, reservation or price reads.
        if (!ShowsArticle(row, params))
            return false;
        ComputeRow(row, params, files);
        return true;
    case TLstd::lsHipos: {
        // Read once for both the fixed panels and the layout's fields.
        const TCikkSupplier supplier = ReadSupplier(row.Cikk, files);
        // Bar2 needs at least two panels and Bar1 at least one, because the labels are used just
        // as Panel returns them.
        if (params.Bar2 != nullptr) {
            params.Bar2->Panel(0)->setText(Tr(QStringLiteral("rsSzalito=Szállító")) + QStringLiteral(": ")
                                           + supplier.Name);
            params.Bar2->Panel(1)->setText(Tr(QStringLiteral("rsCikknev=Cikk neve")) + QStringLiteral(": ")
                                           + supplier.ArticleName);
        }
        if (params.Bar1 != nullptr && files.Ctkieg != nullptr)
            params.Bar1->Panel(0)->setText(ReadTechnicalData(row.Cikk, files.Ctkieg));
        if (params.Form != nullptr && params.StatusBarLayout != nullptr && params.Extension != nullptr)
            ShowStatusBarFields(row.Cikk, supplier, params);
        return true;
    }
    case TLstd::lsSelected:
        // Relies on the stock the data phase left in the row: -3 on the stock tab answers true, 0
        // answers false. Tabs that compute no stock hold 0 and so answer false as well.
        return params.TabIndex != ctNormal && row.Keszlet < 0;
    default:
        return true;
    }
}
