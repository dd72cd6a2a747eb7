#include "app/stocklists/StockCardSheet.h"

#include "app/records/units/ArticleFieldValue.h"
#include "app/records/units/TMennyCalc.h"
#include "base/core/CodePage.h"
#include "base/records/TTopFile.h"
#include "base/report/TF1Pri.h"
#include "base/settings/WarehouseLetters.h"
#include "base/sheet/TF1Book6.h"
#include "base/tables/TTopMan.h"
#include "base/userfields/TCtkiegx.h"
#include "engine/btrcall.h"
#include "schema/records/CTORZS.h"
#include "schema/records/SZALIT.h"
#include "schema/records/UGYFEL.h"

#include <cstring>
#include <memory>

namespace stocklists {

namespace {

namespace op = engine::op;

constexpr int kStockCardSheetTextKind = 6;
constexpr int kAmountKind = 5;
constexpr int kStockCardSheetDecimalsKind = 12;
constexpr int kStockCardSheetColumns = 15;
constexpr uint8_t kStockCardSheetStockArticle = 5;

QString StockCardSheetText(const char* field, int width)
{
    return FromCp1250(QByteArrayView(field, width)).trimmed();
}

bool Blank(const QByteArray& code)
{
    return code.trimmed().isEmpty();
}

class TCardRun {
public:
    TCardRun(const TStockCardSheetParams& params, listings::TListingRun& run) : p_(params), run_(run) {}
    void Execute();

private:
    QString PartnerName(const char* code);
    void WritePageHead();
    void WriteOpening(double balance);
    void WriteLine(const stock::TStockCardLine& line);

    const TStockCardSheetParams& p_;
    listings::TListingRun& run_;
    TTopMan* man_ = nullptr;
    std::unique_ptr<TF1Pri> pri_;
    schema::CTORZS_Record article_{};
};

QString TCardRun::PartnerName(const char* code)
{
    uint8_t key[255] = {};
    std::memcpy(key, code, 6);
    schema::UGYFEL_Record partner;
    return man_->Ugyfel()->btrv(op::kGetEqual, &partner, 0, key) ? StockCardSheetText(partner.nev, 40) : QString();
}

void TCardRun::WritePageHead()
{
    TF1Pri& pri = *pri_;
    const QStringList& t = p_.texts;
    pri.WritePageHeader(t.value(0), QStringLiteral("Kesz2"));
    pri.StyleInfoRows(1, pri.ColCount, pri.Book->Row(), 4);
    const auto info = [&](int slot, const QString& value) {
        pri.WriteCell(1, t.value(slot), kStockCardSheetTextKind);
        pri.WriteCell(4, value, kStockCardSheetTextKind);
        pri.NewLine();
    };
    const PackedDate& from = p_.card.from;
    const PackedDate& to = p_.card.to;
    info(3, TF1Pri::FormatPeriodText(from.Year, from.Month, from.Day, to.Year, to.Month, to.Day));
    const char* warehouse = Blank(p_.card.warehouse) ? article_.rkod : p_.card.warehouse.constData();
    QString warehouseName = PartnerName(warehouse);
    info(6, warehouseName.isEmpty() ? t.value(7) : warehouseName);
    info(8, StockCardSheetText(article_.cnev, 40) + QStringLiteral(" [") + StockCardSheetText(article_.ckod, 8) + QStringLiteral("] - [")
                + StockCardSheetText(article_.mee, 2) + u']');
    QString supplier;
    uint8_t key[255] = {};
    std::memcpy(key, article_.ckod, 8);
    schema::SZALIT_Record link;
    if (man_->Szalit()->btrv(op::kGetGreaterOrEqual, &link, 0, key) && std::memcmp(link.cikk, article_.ckod, 8) == 0) {
        const QString partner = PartnerName(link.szallito);
        if (!partner.isEmpty())
            supplier = StockCardSheetText(link.sznev, 50) + QStringLiteral(" [") + StockCardSheetText(link.szkod, 15) + QStringLiteral("] ")
                       + partner;
    }
    info(9, supplier);
    pri.StyleColumnHeader(1, pri.ColCount, pri.Book->Row(), 1);
    pri.WriteRow(1, t.value(1), QString(kStockCardSheetColumns, u'c'));
    pri.NewLine();
}

void TCardRun::WriteOpening(double balance)
{
    TF1Pri& pri = *pri_;
    pri.NewPage(false);
    pri.StyleTotalRow(1, pri.ColCount, pri.Book->Row(), 1);
    pri.WriteCell(1, p_.texts.value(5), kStockCardSheetTextKind);
    pri.WriteFloat(5, p_.quantityDecimals, balance, kStockCardSheetDecimalsKind);
    pri.NewLine();
}

void TCardRun::WriteLine(const stock::TStockCardLine& line)
{
    TF1Pri& pri = *pri_;
    const schema::BIZTET_Record& row = line.row;
    pri.WriteInt(1, row.btip, 0);
    pri.WriteCell(2, StockCardSheetText(row.bszam, 8), kStockCardSheetTextKind);
    pri.WriteShortDate(3, row.tdatum[1], row.tdatum[2], row.tdatum[3], kStockCardSheetTextKind);
    pri.WriteFloat(4, p_.quantityDecimals, line.quantity, kStockCardSheetDecimalsKind);
    pri.WriteFloat(5, p_.quantityDecimals, line.balance, kStockCardSheetDecimalsKind);
    if (line.component)
        pri.WriteCell(6, FromCp1250(line.product).trimmed(), kStockCardSheetTextKind);
    pri.WriteInt(7, row.vjel, 0);
    pri.WriteCell(8, StockCardSheetText(row.fk1, 8), kStockCardSheetTextKind);
    pri.WriteCell(9, StockCardSheetText(row.fk2, 8), kStockCardSheetTextKind);
    if (p_.valueColumn)
        pri.WriteFloat(10, 2, line.value, kAmountKind);
    else if (line.componentValue > 0)
        pri.WriteFloat(10, 2, line.componentValue, kAmountKind);
    pri.WriteFloat(11, 2, row.ertek, kAmountKind);
    const QString text = StockCardSheetText(row.szoveg, 40);
    pri.WriteCell(12, text.isEmpty() && p_.movementNames ? line.movementName : text, kStockCardSheetTextKind);
    pri.WriteCell(13, StockCardSheetText(row.ugyf, 6), kStockCardSheetTextKind);
    pri.WriteCell(14, PartnerName(row.ugyf), kStockCardSheetTextKind);
    pri.WriteCell(15, StockCardSheetText(article_.ikod, 15), kStockCardSheetTextKind);
    pri.NewLine();
}

void TCardRun::Execute()
{
    man_ = &run_.Man();
    stock::TStockCard card(*man_, p_.card);
    std::unique_ptr<TCtkiegx> extension;
    std::unique_ptr<TArticleFieldValue> fieldValue;
    std::unique_ptr<TMennyCalc> converter;
    if (p_.converter) {
        extension = std::make_unique<TCtkiegx>(man_->Ctkieg(), nullptr);
        fieldValue = std::make_unique<TArticleFieldValue>(*extension, 0, true);
        converter = std::make_unique<TMennyCalc>();
        converter->MennyiFile = man_->Mennyi();
        converter->FieldDefFile = extension->FieldDefFile();
        converter->OnFieldValue = [&fieldValue](const QByteArray& article, bool evaluate, const QByteArray& code) {
            return (*fieldValue)(article, evaluate, code);
        };
        card.Converter = converter.get();
    }
    pri_ = std::make_unique<TF1Pri>(run_.Book(), [this] { WritePageHead(); }, p_.texts.value(2),
                                    run_.Options().pageFeed);
    const QByteArray to = Blank(p_.toArticle) ? QByteArray(8, char(0xFF)) : p_.toArticle;
    TTopFile* articles = man_->Ctorzs();
    uint8_t key[255] = {};
    std::memcpy(key, p_.fromArticle.constData(), 8);
    for (bool on = articles->btrv(op::kGetGreaterOrEqual, &article_, 0, key); on;
         on = articles->btrv(op::kGetNext, &article_, 0, key)) {
        if (std::memcmp(article_.ckod, to.constData(), 8) > 0)
            break;
        run_.Progress([this] { return StockCardSheetText(article_.ckod, 8); });
        if (article_.isz != kStockCardSheetStockArticle || article_.kjel != 1)
            continue;
        if (run_.Stopped())
            return;
        if (p_.card.siteLetters)
            FillWarehouseFromLetter(article_, p_.card.siteLetter);
        if (!card.HasStockRecord(article_))
            continue;
        QString error;
        card.Walk(
            article_, [this](double opening) { WriteOpening(opening); },
            [this](const stock::TStockCardLine& line) { WriteLine(line); }, &error);
        if (!error.isEmpty()) {
            run_.Alert(error);
            run_.Discard();
            return;
        }
    }
}

} // namespace

void TStockCardSheet::Execute(listings::TListingRun& run)
{
    TCardRun(params_, run).Execute();
}

} // namespace stocklists
