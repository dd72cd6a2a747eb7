/*
 * Turns a partner's vouchers into rows of text, prints the excise list of given vouchers and
 * prepares the header of a new one. WalkPartnerVouchers steps through the headers type by type and
 * passes each to MakeVoucherRow, which joins the settled amount from InvoiceSettlement with the
 * net value from VoucherNet. The walk keeps its place in data.Bizfej(), so code called from it
 * must read other headers through the Aux cursors. WriteExciseList reads headers through that same
 * cursor and therefore must not run inside a walk.
 */
#include "app/managers/partnermanager/PartnerVouchers.h"
#include "app/managers/partnermanager/RecordDates.h"

#include "app/managers/columnsheader/ItemColumnCells.h"
#include "app/vouchers/Settlements.h"
#include "app/vouchers/TDMFkw32.h"
#include "app/vouchers/VatRows.h"
#include "app/vouchers/VoucherNumbering.h"
#include "app/vouchers/VoucherTexts.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStdBasics.h"
#include "base/core/TPrfStdDates.h"
#include "base/core/TPrfStdFields.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/core/TPrgIni.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"
#include "base/helpers/VoucherTexts.h"
#include "base/records/TTopFile.h"
#include "base/settings/Tert.h"
#include "base/report/TF1Pri.h"
#include "base/sheet/TF1Book6.h"
#include "engine/RecordFiles.h"
#include "engine/btrcall.h"
#include "schema/records/MOZGAS.h"

#include <QSet>

#include <cstring>

namespace partnermanager {
namespace {

namespace op = engine::op;

constexpr uint8_t kVatRow = 3;
constexpr int kPartnerTypeKey = 2;  // BIZFEJ: btip, ugyf, bszam
constexpr int kTextCell = 6;
constexpr int kNumberCell = 12;

template <typename Record>
bool ReadByKey(TTopFile& file, const void* key, int length, Record& record, int keyNumber = 0)
{
    // The engine may write the found key back into its buffer, so the caller's key is copied into
    // a full-size one; length must not exceed 255.
    uint8_t buffer[255] = {};
    std::memcpy(buffer, key, size_t(length));
    // DataLen goes in as the buffer size and comes back as the length read, so it is set again
    // before each read.
    file.DataLen = sizeof record;
    return file.btrv(op::kGetEqual, &record, uint8_t(keyNumber), buffer);
}

QString Text(const char* field, int width) { return TPrfStdFields::FromDbText(QByteArrayView(field, width)).trimmed(); }

QString Amount(double value, int decimals) { return TPrfStdNumbers::FloatToNumStr(value, decimals); }

bool IsInvoice(int btip) { return btip == 1 || btip == 2; }

// The item rows of the voucher that can be read, in line order.
template <typename Visit>
void ForEachItem(TDMFkw32& data, const vouchers::THeader& header, Visit visit)
{
    // Rows are numbered from 1 to tetdb, each read by its own full key. A missing line is passed
    // over without ending the loop.
    for (int line = 1; line <= header.tetdb; ++line) {
        uint8_t key[vouchers::kRowKeyLength];
        vouchers::RowKeyOf(header, uint8_t(line), key);
        vouchers::TRow item{};
        if (ReadByKey(data.Biztet(), key, sizeof key, item))
            visit(item);
    }
}

// What the invoice's settling vouchers settle, and whether a storno settles
// it in full. Reads through the module's second header cursor, so a walk
// over the first one keeps its place.
struct TSettlement {
    double Settled = 0;
    bool Stornoed = false;
};

TSettlement InvoiceSettlement(TDMFkw32& data, const vouchers::THeader& header)
{
    // Vouchers other than invoices count as unsettled: amount 0, no storno.
    if (!IsInvoice(header.btip))
        return {};
    vouchers::TKiegyenlitList list;
    uint8_t latest[4] = {};
    const double open = vouchers::CollectVoucherSettlements(&data.BizfejAux(), &data.BiztetAux(), header.btip, false,
                                                            nullptr, list, true, latest, QByteArray(8, ' '), header);
    // The first key byte is the settling voucher's type. One voucher of type 9 makes the whole
    // value settled, whatever amount is still reported open.
    for (const vouchers::TKiegyenlitRec& settling : list)
        if (settling.key[0] == 9)
            return {header.ertek, true};
    // The collector returns what is open, so the settled part is the difference: a value of 1000
    // with 300 open gives 700.
    return {header.ertek - open, false};
}

QString PaymentText(int mode) { return Rst().PaymentModeText(mode); }

} // namespace

TVoucherPageSettings TVoucherPageSettings::Current(TTopFile& movements)
{
    TVoucherPageSettings settings;
    settings.Voucher = vouchers::TVoucherSettings::Current();
    // Cleared first, so that if reading the parameters throws, no rule for advance items is left
    // in place.
    settings.Voucher.isAdvanceItem = {};
    try {
        const QList<QByteArray> articles = Ert().AdvanceItems;
        // Type and code share one number: type 2 with code 15 becomes 20015. The pairs stay
        // distinct as long as codes are below 10000.
        QSet<int> moves;  // type * 10000 + movement code
        schema::MOZGAS_Record movement{};
        uint8_t key[255] = {};
        movements.DataLen = sizeof movement;
        // The movement file is read through once here, so the function built below answers from
        // memory instead of reading the file for every item.
        for (bool found = movements.btrv(op::kGetFirst, &movement, 0, key); found;
             found = movements.btrv(op::kGetNext, &movement, 0, key)) {
            movements.DataLen = sizeof movement;
            for (int btip = 0; btip <= LastListedType; ++btip)
                if (Ert().IsAdvanceMove(btip, movement.kod))
                    moves.insert(btip * 10000 + movement.kod);
        }
        // Both collections are captured by value because the function outlives this call. The
        // article code is padded or cut to 8 bytes to compare equal with the listed ones.
        settings.Voucher.isAdvanceItem = [articles, moves](int btip, const QByteArray& article, int kod) {
            return articles.contains(article.leftJustified(8, ' ', true)) || moves.contains(btip * 10000 + kod);
        };
    } catch (const Exception&) {
        // Without its ERT parameters the company has no advance items.
    }
    settings.AmountDecimals = Sysr().kpkerekit;
    settings.QuantityDecimals = Sysr().kpmenytiz;
    settings.PriceDecimals = Sysr().kpartiz;
    return settings;
}

double VoucherNet(TDMFkw32& data, const vouchers::THeader& header, const vouchers::TVoucherSettings& settings)
{
    double net = 0;
    ForEachItem(data, header, [&](const vouchers::TRow& item) {
        // VAT rows hold tax, and adding them would turn the net sum into a gross one.
        if (item.tettip == kVatRow)
            return;
        const bool gross = vouchers::IsGrossPriceArticle(QByteArray(item.ckod, sizeof item.ckod), &data.CtorzsAux(),
                                                         header.ugyf, &data.UgyfelAux(), header.btip, item.tettip,
                                                         item.kod, settings);
        // For an article priced gross the VAT is taken out: 1270 at 27 percent is 1270 / 127 * 100
        // = 1000.
        net += gross ? item.ertek / (100.0 + item.afa) * 100.0 : item.ertek;
    });
    return net;
}

TTopFile* VoucherFilings(TDMFkw32& data)
{
    // The file is looked for before Protet() is called; a company without it gets a null pointer,
    // which MakeVoucherRow passes on when it asks for the process number.
    const bool exists =
        engine::RecordFileExists(FindFileNoCase(PrgIni().DataDir, QStringLiteral("PROTET.BDT")).toStdString());
    return exists ? &data.Protet() : nullptr;
}

bool MakeVoucherRow(TDMFkw32& data, TTopFile* filings, const vouchers::THeader& header,
                    const TVoucherPageSettings& settings, TVoucherRow& row)
{
    if (header.stat == 0 || header.btip > LastListedType)
        return false;
    const TSettlement settlement = InvoiceSettlement(data, header);
    // Concerns invoices only: one of 1000 with 1000 settled is left out, with 999 settled it
    // stays. Other types pass whatever the setting.
    if (settings.OnlyOpen && IsInvoice(header.btip) && !(header.ertek > settlement.Settled))
        return false;
    vouchers::VoucherKeyOf(header, row.Key);
    row.HasNotepad = header.extazon != 0;
    row.Stornoed = IsInvoice(header.btip) && settlement.Stornoed;
    const int decimals = settings.AmountDecimals;
    QStringList& cells = row.Cells;
    // All cells exist from the start as empty strings, so the column constants can index them in
    // any order and vcOpen stays empty for a voucher that is no invoice.
    cells = QStringList(VoucherColumnCount);
    cells[vcNumber] = Text(header.bszam, sizeof header.bszam);
    cells[vcDate] = ShortDate(header.bdatum);
    cells[vcType] = QString::number(header.btip);
    cells[vcNet] = Amount(VoucherNet(data, header, settings.Voucher), decimals);
    cells[vcGross] = Amount(header.ertek, decimals);
    cells[vcSettled] = Amount(settlement.Settled, decimals);
    if (IsInvoice(header.btip))
        cells[vcOpen] = Amount(header.ertek - settlement.Settled, decimals);
    cells[vcReference] = BizIdShortText(&header, u'h');
    cells[vcPayment] = PaymentText(header.fizmo);
    // fdatum starts with a century byte, which ShortDate does not take, hence the + 1.
    cells[vcDue] = ShortDate(header.fdatum + 1);
    cells[vcFiling] = QString::number(vouchers::GetVoucherProcessNumber(filings, header));
    cells[vcForeignId] = Text(header.LBszam, sizeof header.LBszam);
    return true;
}

bool WalkPartnerVouchers(TDMFkw32& data, const QByteArray& partner, const TVoucherPageSettings& settings,
                         const std::function<bool()>& stopped, const std::function<void(TVoucherRow&&)>& add)
{
    // The key and the comparison below need exactly 6 bytes: "A12" becomes "A12" and three spaces.
    const QByteArray code = partner.left(6).leftJustified(6, ' ');
    TTopFile& vouchers = data.Bizfej();
    TTopFile* filings = VoucherFilings(data);
    // The key begins with the type, so a partner's vouchers are not in one run and each type needs
    // its own positioning.
    for (int btip = 0; btip <= LastListedType; ++btip) {
        uint8_t key[255] = {};
        key[0] = uint8_t(btip);
        std::memcpy(key + 1, code.constData(), 6);
        // A voucher number of spaces sorts before real numbers, so the greater-or-equal read lands
        // on the partner's first voucher of this type. The loop ends at the first header of
        // another type or partner.
        std::memset(key + 7, ' ', 8);
        vouchers::THeader header{};
        vouchers.DataLen = sizeof header;
        for (bool found = vouchers.btrv(op::kGetGreaterOrEqual, &header, kPartnerTypeKey, key);
             found && header.btip == btip && std::memcmp(header.ugyf, code.constData(), 6) == 0;
             found = vouchers.btrv(op::kGetNext, &header, kPartnerTypeKey, key)) {
            // The returned length is replaced here, ahead of the GetNext in the loop head, which
            // also runs after continue.
            vouchers.DataLen = sizeof header;
            if (header.stat == 0)
                continue;
            // Asked before the costly part, the settlements and items. Rows already handed to add
            // stay with the caller when the walk is stopped.
            if (stopped())
                return false;
            TVoucherRow row;
            if (MakeVoucherRow(data, filings, header, settings, row))
                add(std::move(row));
        }
    }
    return true;
}

QStringList ItemCells(TDMFkw32& data, const QList<int>& kinds, const vouchers::TRow& item,
                      const TVoucherPageSettings& settings)
{
    return columnsheader::ItemColumnCells(
        data.TopMan, kinds, item, {settings.AmountDecimals, settings.QuantityDecimals, settings.PriceDecimals});
}

bool IsExciseArticle(const schema::CTORZS_Record& article) { return article.bevall == 1 || article.bevall == 2; }

bool ExciseListTicked(TExciseChoice choice)
{
    return choice == TExciseChoice::LicensedAllArticles || choice == TExciseChoice::LicensedExciseArticles;
}

bool ExciseListed(TExciseChoice choice, const vouchers::TRow& item, const schema::CTORZS_Record& article)
{
    // This limit holds for every choice: even with all articles chosen, articles with another isz
    // and VAT rows are left out. The choice only decides whether IsExciseArticle is asked as well.
    if ((article.isz != 5 && article.isz != 6) || item.tettip == kVatRow)
        return false;
    const bool allArticles =
        choice == TExciseChoice::AllPartnersAllArticles || choice == TExciseChoice::LicensedAllArticles;
    return allArticles || IsExciseArticle(article);
}

QString ExciseTypeName(int btip)
{
    // The excise list names the trading types only.
    return btip == 0 || btip == 5 || btip == 6 || btip == 14 ? QString() : vouchers::VoucherTypeName(btip);
}

void WriteExciseHead(TF1Pri& pri, const QStringList& texts, const schema::UGYFEL_Record& partner,
                     const QString& licence)
{
    pri.WritePageHeader(texts.value(24), QStringLiteral("FKV504"));
    // The first info row is remembered because the style is applied after the three rows have been
    // written.
    const int first = pri.Book->Row();
    // A postal code of 0 means none and is printed as nothing instead of "0".
    const QString postal = partner.irsz == 0 ? QString() : QString::number(partner.irsz);
    pri.WriteCell(1,
                  texts.value(27) + QStringLiteral(":[") + Text(partner.kod, sizeof partner.kod) + u']'
                      + Text(partner.nev, sizeof partner.nev) + u' ' + postal + u' '
                      + Text(partner.varos, sizeof partner.varos) + u' ' + Text(partner.utca, sizeof partner.utca),
                  kTextCell);
    pri.NewLine();
    pri.WriteCell(1, texts.value(28) + u':' + Text(partner.adoszam, sizeof partner.adoszam), kTextCell);
    pri.NewLine();
    pri.WriteCell(1, texts.value(29) + u':' + licence, kTextCell);
    pri.NewLine();
    pri.StyleInfoRows(1, pri.ColCount, first, 3);
    const QString heads = texts.value(25);
    pri.StyleColumnHeader(1, pri.ColCount, pri.Book->Row(), 1);
    // One format letter is needed per column: a heading text with two bars has three columns and
    // gets "ccc".
    pri.WriteRow(1, heads, QString(heads.count(u'|') + 1, u'c'));
    pri.NewLine();
}

void WriteListRow(TF1Pri& pri, const vouchers::TRow& item, const schema::CTORZS_Record& article,
                  const TVoucherPageSettings& settings)
{
    pri.WriteInt(1, item.btip, kNumberCell);
    pri.WriteCell(2, Text(item.bszam, sizeof item.bszam), kTextCell);
    pri.WriteCell(3, ShortDate(item.bdatum), kTextCell);
    pri.WriteCell(4, Text(article.cnev, sizeof article.cnev), kTextCell);
    pri.WriteFloat(5, settings.QuantityDecimals, item.menny, kNumberCell);
    pri.WriteFloat(6, settings.AmountDecimals, item.ertek, kNumberCell);
    pri.WriteCell(7, ExciseTypeName(item.btip), kTextCell);
    pri.NewLine();
}

void WriteExciseList(TF1Pri& pri, TDMFkw32& data, const QList<QByteArray>& voucherKeys, TExciseChoice choice,
                     const TVoucherPageSettings& settings)
{
    for (const QByteArray& key : voucherKeys) {
        vouchers::THeader header{};
        // A voucher that can no longer be read under its key is passed over, and the list goes on
        // with the next.
        if (!ReadByKey(data.Bizfej(), key.constData(), vouchers::kVoucherKeyLength, header))
            continue;
        ForEachItem(data, header, [&](const vouchers::TRow& item) {
            schema::CTORZS_Record article{};
            // An item whose article is not on file is left out, as its group and excise mark
            // cannot be checked.
            if (ReadByKey(data.Ctorzs(), item.ckod, sizeof item.ckod, article) && ExciseListed(choice, item, article))
                WriteListRow(pri, item, article, settings);
        });
    }
}

TNewVoucherStart NewVoucherStart(const vouchers::TVoucherSettings& settings, const QByteArray& partner, int btip,
                                 const QString& tickedSetName)
{
    TNewVoucherStart start;
    vouchers::THeader& header = start.Header;
    header = vouchers::ZeroHeader();
    vouchers::InitVoucherHeader(settings, header, true);
    vouchers::StampVoucherHeader(settings, header);
    // Type, number, partner and date are set after the general initialisation, so these values win
    // over whatever it put there. The number stays blank.
    header.btip = uint8_t(btip);
    std::memset(header.bszam, ' ', sizeof header.bszam);
    const QByteArray code = partner.left(6).leftJustified(6, ' ');
    std::memcpy(header.ugyf, code.constData(), sizeof header.ugyf);
    const Date3 today = TPrfStdDates::Today3;
    header.bdatum[0] = today.Year, header.bdatum[1] = today.Month, header.bdatum[2] = today.Day;
    start.ParamSet = tickedSetName;
    return start;
}

} // namespace partnermanager
