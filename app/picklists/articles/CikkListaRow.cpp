#include "app/picklists/articles/CikkListaRow.h"

#include "app/users/TUserRights.h"
#include "app/vouchers/ArticleServices.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrgIni.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"
#include "base/lists/TLstd.h"
#include "base/records/TTopFile.h"
#include "schema/records/AKESZL.h"
#include "schema/records/CTKIEG.h"
#include "schema/records/FOGLAL.h"
#include "schema/records/SPECAR.h"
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

QLabel* TPanelBar::Panel(int index) const
{
    const QList<QLabel*> panels = findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
    return index >= 0 && index < panels.size() ? panels[index] : nullptr;
}

bool CanSeeUserRecord(uint8_t kind, uint8_t owner)
{
    const int user = PrgIni().UserNumber;
    if (user == 0 || owner == 0 || owner == user)
        return true;
    TUserRights& rights = UserRights();
    return !rights.ViewHasRows(kind) || rights.SharesGroupWithCurrentUser(kind, owner);
}

namespace {

bool IsStockKind(uint8_t kind)
{
    return kind == 2 || kind == 5 || kind == 6;
}

float StockInWarehouse(const schema::CTORZS_Record& article, const QByteArray& warehouse,
                       TTopFile& stockFile)
{
    uint8_t key[255] = {};
    std::memcpy(key, warehouse.constData(), 6);
    std::memcpy(key + 6, article.ckod, 8);  // then the movement code 0 of the total record
    schema::AKESZL_Record stock{};
    stockFile.DataLen = sizeof stock;
    if (!stockFile.btrv(5, &stock, 0, key) || stockFile.Status != 0)
        return 0;
    return stock.menny;
}

float ReservedInWarehouse(const schema::CTORZS_Record& article, const QByteArray& warehouse,
                          TTopFile& reservations)
{
    uint8_t key[255] = {};
    std::memcpy(key, warehouse.constData(), 6);
    std::memcpy(key + 6, article.ckod, 8);
    schema::FOGLAL_Record reservation{};
    float total = 0;
    reservations.DataLen = sizeof reservation;
    for (bool ok = reservations.btrv(9, &reservation, 0, key);
         ok && reservations.Status == 0
         && std::memcmp(reservation.raktar, warehouse.constData(), 6) == 0
         && std::memcmp(reservation.cikk, article.ckod, 8) == 0;
         ok = reservations.btrv(6, &reservation, 0, key)) {
        total += reservation.menny;
        reservations.DataLen = sizeof reservation;
    }
    return total;
}

// The index in the price file's eight prices for price types 1 to 8.
int SpecialPriceIndex(int priceType)
{
    static constexpr int kIndex[] = {-1, 3, 0, 1, 2, 4, 5, 6, 7};
    return priceType >= 1 && priceType <= 8 ? kIndex[priceType] : -1;
}

double ShownPrice(const TCikkSor& row, const TCikkListaParams& params, const TCikkListaFiles& files)
{
    double price = GetPartnerArticlePrice(row.Cikk, params.Partner);
    const int index = SpecialPriceIndex(params.PriceType);
    if (index >= 0 && files.Specar != nullptr) {
        schema::SPECAR_Record prices{};
        uint8_t key[255] = {};
        std::memcpy(key, row.Cikk.ckod, 8);
        files.Specar->DataLen = sizeof prices;
        if (files.Specar->btrv(5, &prices, 0, key) && files.Specar->Status == 0)
            price = prices.ar[index];
    }
    // The gross price is the base price with VAT, whether or not the
    // article has special prices.
    if (params.PriceType == atBrutto)
        price = price * (100 + GetArticleVatCode(row.Cikk)) / 100;
    return price;
}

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
    return !params.StockKindsOnly || IsStockKind(article.isz);
}

void ComputeRow(TCikkSor& row, const TCikkListaParams& params, const TCikkListaFiles& files)
{
    const schema::CTORZS_Record& article = row.Cikk;
    const bool stockTab = params.TabIndex == ctKeszletes || params.TabIndex == ctFoglalt;
    QByteArray warehouse = params.Warehouse.leftJustified(6, ' ', true);
    if (warehouse.trimmed().isEmpty())
        warehouse = QByteArray(article.rkod, 6);
    const bool allWarehouses = warehouse.startsWith('_');
    row.Keszlet = 0;
    if (stockTab && files.Akeszl != nullptr)
        row.Keszlet = static_cast<float>(allWarehouses
                                             ? SumArticleStockEx(article, *files.Akeszl)
                                             : StockInWarehouse(article, warehouse, *files.Akeszl));
    row.Foglalt = 0;
    if (params.TabIndex == ctFoglalt && files.Foglal != nullptr && !allWarehouses)
        row.Foglalt = ReservedInWarehouse(article, warehouse, *files.Foglal);
    row.Cikk.ar = static_cast<float>(ShownPrice(row, params, files));
}

}  // namespace

TCikkSupplier ReadSupplier(const schema::CTORZS_Record& article, const TCikkListaFiles& files)
{
    TCikkSupplier result;
    result.Name = Tr(QStringLiteral("rsNoszallito=A szállító hiányzik a törzsből"));
    if (files.Szalit == nullptr)
        return result;
    schema::SZALIT_Record supplier{};
    uint8_t key[255] = {};
    std::memcpy(key, article.ckod, 8);  // and the main supplier's zero byte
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
    std::vector<uint8_t> record(static_cast<size_t>(std::max(extensionFile->RecordLength(), 58)));
    uint8_t key[255] = {};
    std::memcpy(key, article.ckod, 8);
    extensionFile->DataLen = static_cast<uint16_t>(record.size());
    if (!extensionFile->btrv(5, record.data(), 0, key) || extensionFile->Status != 0)
        return {};
    return TPrfStd::FromDbText(QByteArrayView(record.data() + 8, 50)).trimmed();
}

bool FilterCikkListaRow(uint8_t phase, const TCikkListaParams& params,
                        const TCikkListaFiles& files, TCikkSor& row)
{
    switch (phase) {
    case TLstd::lsData:
        if (!ShowsArticle(row, params))
            return false;
        ComputeRow(row, params, files);
        return true;
    case TLstd::lsHipos: {
        const TCikkSupplier supplier = ReadSupplier(row.Cikk, files);
        if (params.Bar2 != nullptr) {
            params.Bar2->Panel(0)->setText(Tr(QStringLiteral("rsSzalito=Szállító")) + QStringLiteral(": ")
                                           + supplier.Name);
            params.Bar2->Panel(1)->setText(Tr(QStringLiteral("rsCikknev=Cikk neve")) + QStringLiteral(": ")
                                           + supplier.ArticleName);
        }
        if (params.Bar1 != nullptr && files.Ctkieg != nullptr)
            params.Bar1->Panel(0)->setText(ReadTechnicalData(row.Cikk, files.Ctkieg));
        return true;
    }
    case TLstd::lsSelected:
        return params.TabIndex != ctNormal && row.Keszlet < 0;
    default:
        return true;
    }
}
