/*
 * Writes stock cards by walking the article file over a code range and letting TStockCard::Walk
 * drive the output for each article that qualifies. Walk's first callback opens a page and writes
 * the opening balance, its second writes one row per movement. The current article sits in
 * article_, which the read loop fills and both the page head and the rows read, so a head always
 * shows the article being walked. The TF1Pri must exist before the first walk.
 */
#include "app/stock/cardsheet/StockCardWriter.h"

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

namespace stock {

namespace {

namespace op = engine::op;

constexpr int kCardTextKind = 6;
constexpr int kCardAmountKind = 5;
constexpr int kCardDecimalsKind = 12;
constexpr int kCardColumns = 15;
constexpr uint8_t kCardStockArticle = 5;

// Record fields have a fixed width and need no closing zero, so exactly width bytes are decoded.
QString CardText(const char* field, int width)
{
    return FromCp1250(QByteArrayView(field, width)).trimmed();
}

bool CardBlank(const QByteArray& code)
{
    return code.trimmed().isEmpty();
}

class TCardWriter {
public:
    TCardWriter(TTopMan& man, TF1Book6& book, const TStockCardSheetParams& params)
        : p_(params), man_(man), book_(book)
    {
    }
    TStockCardSheetEnd Execute(const TStockCardSheetHooks& hooks, QString* error);

private:
    QString PartnerName(const char* code);
    void WritePageHead();
    void WriteOpening(double balance);
    void WriteLine(const TStockCardLine& line);

    // Held by reference: the parameters must live as long as the writer, which WriteStockCardSheet
    // keeps only for one Execute call.
    const TStockCardSheetParams& p_;
    TTopMan& man_;
    TF1Book6& book_;
    std::unique_ptr<TF1Pri> pri_;
    // The read buffer of the article loop and at the same time the source of the head's names and
    // codes.
    schema::CTORZS_Record article_{};
};

// Reads exactly six bytes from code, so a record field can be passed as it is. A partner that is
// not found gives an empty string, which callers use as the sign to fall back.
QString TCardWriter::PartnerName(const char* code)
{
    uint8_t key[255] = {};
    std::memcpy(key, code, 6);
    schema::UGYFEL_Record partner;
    return man_.Ugyfel()->btrv(op::kGetEqual, &partner, 0, key) ? CardText(partner.nev, 40) : QString();
}

// Passed to TF1Pri as its head callback. Texts are fetched with value(), so a list that is too
// short gives empty labels instead of an access out of range.
void TCardWriter::WritePageHead()
{
    TF1Pri& pri = *pri_;
    const QStringList& t = p_.texts;
    pri.WritePageHeader(t.value(0), QStringLiteral("Kesz2"));
    // The rows are styled before they are written; the 4 must equal the number of info calls
    // below.
    pri.StyleInfoRows(1, pri.ColCount, pri.Book->Row(), 4);
    const auto info = [&](int slot, const QString& value) {
        pri.WriteCell(1, t.value(slot), kCardTextKind);
        pri.WriteCell(4, value, kCardTextKind);
        pri.NewLine();
    };
    const PackedDate& from = p_.card.from;
    const PackedDate& to = p_.card.to;
    info(3, TF1Pri::FormatPeriodText(from.Year, from.Month, from.Day, to.Year, to.Month, to.Day));
    // Without a chosen warehouse the card is headed by the article's own one.
    const char* warehouse = CardBlank(p_.card.warehouse) ? article_.rkod : p_.card.warehouse.constData();
    QString warehouseName = PartnerName(warehouse);
    info(6, warehouseName.isEmpty() ? t.value(7) : warehouseName);
    info(8, CardText(article_.cnev, 40) + QStringLiteral(" [") + CardText(article_.ckod, 8) + QStringLiteral("] - [")
                + CardText(article_.mee, 2) + u']');
    QString supplier;
    uint8_t key[255] = {};
    std::memcpy(key, article_.ckod, 8);
    schema::SZALIT_Record link;
    // Greater-or-equal may land on the next article's record when this one has no supplier, hence
    // the comparison of the code. Only the first link found is shown.
    if (man_.Szalit()->btrv(op::kGetGreaterOrEqual, &link, 0, key) && std::memcmp(link.cikk, article_.ckod, 8) == 0) {
        const QString partner = PartnerName(link.szallito);
        if (!partner.isEmpty())
            supplier = CardText(link.sznev, 50) + QStringLiteral(" [") + CardText(link.szkod, 15) + QStringLiteral("] ")
                       + partner;
    }
    // Written even when no supplier was found, which keeps the head at four info rows.
    info(9, supplier);
    pri.StyleColumnHeader(1, pri.ColCount, pri.Book->Row(), 1);
    pri.WriteRow(1, t.value(1), QString(kCardColumns, u'c'));
    pri.NewLine();
}

// Called once at the start of a card, so each card begins on a new page. The balance goes to
// column 5, the column in which WriteLine puts the running balance.
void TCardWriter::WriteOpening(double balance)
{
    TF1Pri& pri = *pri_;
    pri.NewPage(false);
    pri.StyleTotalRow(1, pri.ColCount, pri.Book->Row(), 1);
    pri.WriteCell(1, p_.texts.value(5), kCardTextKind);
    pri.WriteFloat(5, p_.quantityDecimals, balance, kCardDecimalsKind);
    pri.NewLine();
}

void TCardWriter::WriteLine(const TStockCardLine& line)
{
    TF1Pri& pri = *pri_;
    const schema::BIZTET_Record& row = line.row;
    pri.WriteInt(1, row.btip, 0);
    pri.WriteCell(2, CardText(row.bszam, 8), kCardTextKind);
    // Bytes 1 to 3 of tdatum hold the date; byte 0 is not part of it.
    pri.WriteShortDate(3, row.tdatum[1], row.tdatum[2], row.tdatum[3], kCardTextKind);
    pri.WriteFloat(4, p_.quantityDecimals, line.quantity, kCardDecimalsKind);
    pri.WriteFloat(5, p_.quantityDecimals, line.balance, kCardDecimalsKind);
    if (line.component)
        pri.WriteCell(6, FromCp1250(line.product).trimmed(), kCardTextKind);
    pri.WriteInt(7, row.vjel, 0);
    pri.WriteCell(8, CardText(row.fk1, 8), kCardTextKind);
    pri.WriteCell(9, CardText(row.fk2, 8), kCardTextKind);
    // Column 10 has two uses. With valueColumn on it shows the line's value, even a zero;
    // otherwise it shows a component value above zero, and stays empty for other rows.
    if (p_.valueColumn)
        pri.WriteFloat(10, 2, line.value, kCardAmountKind);
    else if (line.componentValue > 0)
        pri.WriteFloat(10, 2, line.componentValue, kCardAmountKind);
    pri.WriteFloat(11, 2, row.ertek, kCardAmountKind);
    const QString text = CardText(row.szoveg, 40);
    // The row's own text wins; the movement's name fills in only for an empty text and only when
    // movementNames is on.
    pri.WriteCell(12, text.isEmpty() && p_.movementNames ? line.movementName : text, kCardTextKind);
    pri.WriteCell(13, CardText(row.ugyf, 6), kCardTextKind);
    pri.WriteCell(14, PartnerName(row.ugyf), kCardTextKind);
    pri.WriteCell(15, CardText(article_.ikod, 15), kCardTextKind);
    pri.NewLine();
}

TStockCardSheetEnd TCardWriter::Execute(const TStockCardSheetHooks& hooks, QString* error)
{
    TStockCard card(man_, p_.card);
    // Each of these three builds on the one before it, and the converter's callback refers to
    // fieldValue. Locals are destroyed in reverse order, so this order of declaration keeps every
    // reference valid to the end.
    std::unique_ptr<TCtkiegx> extension;
    std::unique_ptr<TArticleFieldValue> fieldValue;
    std::unique_ptr<TMennyCalc> converter;
    if (p_.converter) {
        extension = std::make_unique<TCtkiegx>(man_.Ctkieg(), nullptr);
        fieldValue = std::make_unique<TArticleFieldValue>(*extension, 0, true);
        converter = std::make_unique<TMennyCalc>();
        converter->MennyiFile = man_.Mennyi();
        converter->FieldDefFile = extension->FieldDefFile();
        converter->OnFieldValue = [&fieldValue](const QByteArray& article, bool evaluate, const QByteArray& code) {
            return (*fieldValue)(article, evaluate, code);
        };
        // The card gets a plain pointer; ownership stays with the local, which lives until Execute
        // returns.
        card.Converter = converter.get();
    }
    pri_ = std::make_unique<TF1Pri>(book_, [this] { WritePageHead(); }, p_.texts.value(2), p_.pageFeed);
    // Eight 0xFF bytes compare at or above any code, because memcmp compares unsigned bytes. A
    // blank upper limit thus never ends the loop.
    const QByteArray to = CardBlank(p_.toArticle) ? QByteArray(8, char(0xFF)) : p_.toArticle;
    TTopFile* articles = man_.Ctorzs();
    uint8_t key[255] = {};
    // Copies eight bytes whatever the length, so fromArticle must be filled to its full width.
    std::memcpy(key, p_.fromArticle.constData(), 8);
    for (bool on = articles->btrv(op::kGetGreaterOrEqual, &article_, 0, key); on;
         on = articles->btrv(op::kGetNext, &article_, 0, key)) {
        // The upper limit itself is still included. Leaving the loop here relies on the file being
        // read in code order.
        if (std::memcmp(article_.ckod, to.constData(), 8) > 0)
            break;
        // Reported before the filters, so the caller also sees articles that get no card.
        if (hooks.progress)
            hooks.progress(article_);
        if (article_.isz != kCardStockArticle || article_.kjel != 1)
            continue;
        // Asked only between cards, so a stop never cuts a card in half.
        if (hooks.stopped && hooks.stopped())
            return TStockCardSheetEnd::Stopped;
        // Has to come before the stock check and the walk: both are given article_, and the head
        // takes rkod from it when no warehouse is chosen.
        if (p_.card.siteLetters)
            FillWarehouseFromLetter(article_, p_.card.siteLetter);
        if (!card.HasStockRecord(article_))
            continue;
        QString failure;
        card.Walk(
            article_, [this](double opening) { WriteOpening(opening); },
            [this](const TStockCardLine& line) { WriteLine(line); }, &failure);
        // Walk reports a problem through this text. The caller may pass no error pointer and still
        // learns of the failure from the result.
        if (!failure.isEmpty()) {
            if (error)
                *error = failure;
            return TStockCardSheetEnd::Failed;
        }
    }
    return TStockCardSheetEnd::Finished;
}

} // namespace

TStockCardSheetEnd WriteStockCardSheet(TTopMan& man, TF1Book6& book, const TStockCardSheetParams& params,
                                       const TStockCardSheetHooks& hooks, QString* error)
{
    return TCardWriter(man, book, params).Execute(hooks, error);
}

} // namespace stock
