/*
 * Turns a list of article changes in one warehouse into an issue voucher, a receipt voucher and
 * the links between them, and prints the pairs. Execute sorts the lines and calls SaveVoucher
 * twice, which has FillItem build the items; the headers left in issue_ and receipt_ then give the
 * keys for the links and later for WritePairingSheet. Line n of one voucher belongs to line n of
 * the other, because both are built from the same sorted list. The free functions supply the
 * settings check, the stock list and the price.
 */
#include "app/stockvaluation/rules/Reclassification.h"

#include "app/vouchers/TTetelSave.h"
#include "app/vouchers/VoucherNumbering.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"
#include "base/helpers/VoucherTexts.h"
#include "base/records/RecordTransaction.h"
#include "base/report/TF1Pri.h"
#include "base/settings/Tkesz.h"
#include "base/sheet/TF1Book6.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/AKESZL.h"
#include "schema/records/BIZKAP.h"
#include "schema/records/CTORZS.h"
#include "schema/records/MOZGAS.h"
#include "schema/records/SPECAR.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>

namespace stockvaluation {
namespace {

namespace op = engine::op;

constexpr uint8_t kIssueType = 12;
constexpr uint8_t kReceiptType = 13;
constexpr uint8_t kReclassLink = 5;
constexpr int kTextKind = 6;
// The cell kind passed to WriteFloat; that it equals kIssueType has no meaning.
constexpr int kNumberKind = 12;

// Gives exactly width bytes, so the memcpy calls that use the result stay inside it: "AB" at width
// 6 gets four blanks, and a longer code is cut.
QByteArray Fixed(const QByteArray& code, int width) { return code.left(width).leftJustified(width, ' '); }

QString Text(const char* bytes, int width) { return FromCp1250(QByteArrayView(bytes, width)).trimmed(); }

// Throws in every case, which is why CheckReclassSettings needs no return after a call.
[[noreturn]] void Missing(const char* text) { throw EBorvikaException(Tr(QString::fromUtf8(text))); }

} // namespace

// The site is padded because SaveVoucher copies six bytes of it. The masks are trimmed so that a
// blank one counts as empty there and leaves the firm's numbering in force.
TReclassSettings TReclassSettings::From(const Tkesz& kesz)
{
    TReclassSettings settings;
    settings.site = Fixed(kesz.atminuzem, 6);
    settings.issueCode = kesz.atmin12;
    settings.receiptCode = kesz.atmin13;
    settings.valueIndex = kesz.atminertek;
    settings.issueMask = kesz.atminpre12.trimmed();
    settings.receiptMask = kesz.atminpre13.trimmed();
    return settings;
}

// The masks are not tested, since they are optional.
void CheckReclassSettings(const TReclassSettings& settings)
{
    // From pads the site with blanks, so only the trimmed text shows that it was not set.
    if (settings.site.trimmed().isEmpty())
        Missing("rsNincsAtminUzem=Nincs megadva a átminősítés üzem (Lásd: keszlet.ini: atminuzem)!");
    if (settings.issueCode == 0)
        Missing("rsNincsAtmin12=Nincs megadva a kitárolás mozgáskódja (Lásd: keszlet.ini: atmin12)!");
    if (settings.receiptCode == 0)
        Missing("rsNincsAtmin13=Nincs megadva a betárolás mozgáskódja (Lásd: keszlet.ini: atmin13)!");
    if (settings.valueIndex == 0)
        Missing("rsNincsAtminErtek=Nincs megadva a kitárolásnál használt érték index paramétere (Lásd: "
                "keszlet.ini: atminertek)!");
}

// Starts at the first record not below the warehouse code followed by zero bytes and reads on
// until the code changes. The article names come from another table, so those reads leave the
// walk's position in AKESZL alone.
std::vector<TStockLine> WarehouseStock(TTopMan& man, const QByteArray& warehouse)
{
    std::vector<TStockLine> lines;
    const QByteArray code = Fixed(warehouse, 6);
    schema::AKESZL_Record stock{};
    uint8_t key[255] = {};
    std::memcpy(key, code.constData(), 6);
    for (bool on = man.Akeszl()->btrv(op::kGetGreaterOrEqual, &stock, 0, key)
                   && std::memcmp(stock.raktar, code.constData(), 6) == 0;
         on; on = man.Akeszl()->btrv(op::kGetNext, &stock, 0, key)
                  && std::memcmp(stock.raktar, code.constData(), 6) == 0) {
        if (stock.kod != 0 || stock.idegen != 0 || stock.menny <= 0)
            continue;
        schema::CTORZS_Record article{};
        uint8_t articleKey[255] = {};
        std::memcpy(articleKey, stock.cikk, 8);
        // An article without a master record still gets a line, with 40 blanks as its name, so the
        // width of name is the same either way.
        const bool known = man.Ctorzs()->btrv(op::kGetEqual, &article, 0, articleKey);
        lines.push_back({QByteArray(stock.cikk, 8), known ? QByteArray(article.cnev, 40) : QByteArray(40, ' '),
                         stock.menny});
    }
    return lines;
}

double SpecialPrice(TTopMan& man, const QByteArray& article, int index)
{
    schema::SPECAR_Record prices{};
    uint8_t key[255] = {};
    std::memcpy(key, Fixed(article, 8).constData(), 8);
    // The index is tested before the read, so a wrong one costs no table access. The result 0 does
    // not tell a missing price from a stored price of 0.
    if (index < 1 || index > 8 || !man.Specar()->btrv(op::kGetEqual, &prices, 0, key))
        return 0;
    // Index 1 is ar[0] and index 8 is ar[7].
    return prices.ar[index - 1];
}

// Fills the placeholders from left to right, first the name and then the code: "Main" and "R1    "
// give "Main [R1]" at the end of the caption.
QString ReclassCaption(const QString& warehouseName, const QByteArray& warehouse)
{
    QString caption = Tr(QStringLiteral("rsAtminCaption=Cikk átminősítés - %s [%s]"));
    for (const QString& part : {warehouseName.trimmed(), FromCp1250(warehouse).trimmed()}) {
        const qsizetype at = caption.indexOf(QStringLiteral("%s"));
        // The text passes through Tr, so a placeholder may be absent; its part is then left out.
        if (at >= 0)
            caption.replace(at, 2, part);
    }
    return caption;
}

// man is kept by reference and must outlive this object. The warehouse is brought to six bytes
// here because SaveVoucher copies that many.
TReclassification::TReclassification(TTopMan& man, const vouchers::TVoucherSettings& voucherSettings,
                                     TReclassSettings settings, QByteArray warehouse)
    : man_(man), voucherSettings_(voucherSettings), settings_(std::move(settings)), warehouse_(Fixed(warehouse, 6))
{
}

// The steps depend on each other: the links need the keys of both vouchers, so they come after
// both saves, and Commit comes last.
bool TReclassification::Execute(std::vector<TReclassLine> lines)
{
    Error.clear();
    // Row numbers are stored in a uint8_t, so the limit also keeps uint8_t(n) below from wrapping.
    if (int(lines.size()) > kMaxLines) {
        Error = Tr(QStringLiteral("rsAtminTobbSor=Egy átminősítés legfeljebb %d sort tartalmazhat"))
                    .replace(QStringLiteral("%d"), QString::number(kMaxLines));
        return false;
    }
    // The sort is stable: lines with the same article A keep the order they were given in. A2, A1,
    // A2 becomes A1, then the two A2 lines as they stood.
    std::stable_sort(lines.begin(), lines.end(),
                     [](const TReclassLine& a, const TReclassLine& b) { return Fixed(a.from, 8) < Fixed(b.from, 8); });
    // Set back first, so that after a failed run LineCount is 0 and WritePairingSheet prints no
    // rows of an earlier one.
    count_ = 0;
    try {
        TRecordTransaction transaction(true);
        if (!transaction.Started())
            throw ETranException(Tr(QStringLiteral("rsSaveError=Adat rögzítési hiba")));
        // Leaves without Commit when either save answers false. Error stays empty in that case.
        if (!SaveVoucher(kIssueType, lines, issue_) || !SaveVoucher(kReceiptType, lines, receipt_))
            return false;
        // Rows count from 1 while the vector counts from 0, hence the bounds.
        for (size_t n = 1; n <= lines.size(); ++n) {
            schema::BIZKAP_Record link{};
            link.tipus = kReclassLink;
            uint8_t source[vouchers::kRowKeyLength];
            vouchers::RowKeyOf(issue_, uint8_t(n), source);
            // The source is held as one full row key, the target as a voucher key with its row
            // number in celsor.
            std::memcpy(link.tetel, source, sizeof source);
            std::memcpy(link.cel, &receipt_, vouchers::kVoucherKeyLength);
            link.celsor = uint8_t(n);
            uint8_t key[255] = {};
            if (!man_.Bizkap()->btrv(op::kInsert, &link, 0, key))
                throw ETranException(Tr(QStringLiteral("rsSaveError=Adat rögzítési hiba")));
        }
        if (!transaction.Commit())
            throw ETranException(Tr(QStringLiteral("rsSaveError=Adat rögzítési hiba")));
    } catch (const Exception& error) {
        Error = error.Message();
        return false;
    }
    // Set only after Commit, so a count above 0 stands for saved vouchers.
    count_ = int(lines.size());
    return true;
}

// Builds one voucher of the pair from the same lines; type selects the mask here and the movement
// code, article and value in FillItem.
bool TReclassification::SaveVoucher(uint8_t type, const std::vector<TReclassLine>& lines, vouchers::THeader& header)
{
    vouchers::TTetelSave saver(voucherSettings_);
    // Generated vouchers are numbered whatever the user numbers by hand.
    saver.Settings.autoNumbering = true;
    saver.BindTables(&man_);
    saver.LoadProcessRules();
    const QByteArray& mask = type == kIssueType ? settings_.issueMask : settings_.receiptMask;
    // The prefix numbers this voucher whatever numbering the firm uses.
    if (!mask.isEmpty()) {
        saver.Settings.bizazonmod = true;
        // The mask goes in the slot of this voucher type only, padded to eight characters.
        saver.Settings.bizazon[type] = Fixed(mask, 8);
    }
    header = vouchers::ZeroHeader();
    vouchers::InitVoucherHeader(saver.Settings, header, true);
    header.btip = type;
    header.stat = 1;
    std::memcpy(header.ugyf, settings_.site.constData(), 6);
    std::memcpy(header.kulso_rakt, warehouse_.constData(), 6);
    // The type and the numbering settings must be in place before this call, as the number is
    // drawn from them.
    vouchers::AssignNextVoucherNumber(saver.Settings, man_.Bizfej(), header);
    // The item array has room for the largest voucher, so it is put on the heap instead of the
    // stack.
    auto items = std::make_unique<vouchers::TItems>();
    vouchers::ClearItems(*items);
    for (size_t n = 0; n < lines.size(); ++n)
        FillItem(type, lines[n], (*items)[n]);
    int32_t position = 0;
    // SaveNew takes two headers; the copy keeps them separate objects.
    vouchers::THeader copy = header;
    bool stopped = false;
    return saver.SaveNew(position, copy, 1, false, false, 0, stopped, *items, int(lines.size()), header);
}

// Texts of the movement and the article are copied into the item. When a record is not found they
// are blanked, and the item is still saved with its code.
void TReclassification::FillItem(uint8_t type, const TReclassLine& line, vouchers::TItemImage& item)
{
    item.kod = type == kIssueType ? settings_.issueCode : settings_.receiptCode;
    schema::MOZGAS_Record movement{};
    uint8_t key[255] = {};
    std::memcpy(key, &item.kod, 2);
    if (man_.Mozgas()->btrv(op::kGetEqual, &movement, 0, key)) {
        std::memcpy(item.mozgasNev, movement.nev, 40);
        std::memcpy(item.fk1, movement.fk1, 32);
    } else {
        vouchers::SetText(item.mozgasNev, "");
        vouchers::SetText(item.fk1, "");
        vouchers::SetText(item.fk2, "");
        vouchers::SetText(item.fk3, "");
        vouchers::SetText(item.fk4, "");
    }
    // The issue takes article A out, the receipt brings article B in.
    const QByteArray code = Fixed(type == kIssueType ? line.from : line.to, 8);
    schema::CTORZS_Record article{};
    std::memset(key, 0, sizeof key);
    std::memcpy(key, code.constData(), 8);
    std::memcpy(item.ckod, code.constData(), 8);
    if (man_.Ctorzs()->btrv(op::kGetEqual, &article, 0, key)) {
        std::memcpy(item.cikkNev, article.cnev, 40);
        std::memcpy(item.me, article.mee, 2);
    } else {
        vouchers::SetText(item.cikkNev, "");
        vouchers::SetText(item.me, "");
    }
    vouchers::SetText(item.muszam, "");
    vouchers::SetText(item.deviza, "");
    vouchers::SetText(item.szoveg, "");
    item.menny = float(line.quantity);
    // The issue carries no value. On the receipt 3 pieces at 120 give 360, worked out from the
    // double quantity and not from the float stored in menny.
    item.ertek = type == kIssueType ? 0 : line.unitValue * line.quantity;
    item.tettip = ' ';
}

// Reads the items back from BIZTET by the keys of the two saved headers, so the sheet shows what
// was stored and not what was passed to Execute. It has rows only after a successful Execute.
void TReclassification::WritePairingSheet(TF1Book6& book, const QString& warehouseName, bool pageFeed)
{
    const QString caption = ReclassCaption(warehouseName, warehouse_);
    TF1Pri pri(book, {}, QStringLiteral("10,20,10,20,10,20,10,20,10"), pageFeed);
    // Must be set before NewPage below, so that the first page gets its heading too. The lambda
    // refers to the local pri and caption, which live as long as the printing does.
    pri.OnNewPage = [&pri, &caption] {
        pri.WritePageHeader(caption, QStringLiteral("CikkAtminosites"));
        pri.NewLine();
        pri.StyleColumnHeader(1, pri.ColCount, pri.Book->Row(), 1);
        pri.WriteRow(1,
                     QStringLiteral("Cikk-kód (A)|Cikk (A)|Érték (A)|Bizonylat (A)|Cikk-kód (B)|Cikk (B)|Érték (B)|"
                                    "Bizonylat (B)|Mennyiség"),
                     QStringLiteral("ccccccccc"));
        pri.NewLine();
    };
    pri.NewPage(false);
    const int valueDecimals = Sysr().kpartiz;
    const int quantityDecimals = Sysr().kpmenytiz;
    // Voucher number and three-digit row: row 7 ends in " [007]".
    auto itemText = [](const vouchers::THeader& header, int n) {
        return BizIdShortText(&header, u'b') + QStringLiteral(" [") + QString::number(n).rightJustified(3, u'0') + u']';
    };
    for (int n = 1; n <= count_; ++n) {
        vouchers::TRow out{}, in{};
        uint8_t row[vouchers::kRowKeyLength];
        uint8_t key[255] = {};
        vouchers::RowKeyOf(receipt_, uint8_t(n), row);
        std::memcpy(key, row, sizeof row);
        // A pair is printed only when both of its items can be read; otherwise the row is left
        // out.
        if (!man_.Biztet()->btrv(op::kGetEqual, &in, 0, key))
            continue;
        vouchers::RowKeyOf(issue_, uint8_t(n), row);
        std::memcpy(key, row, sizeof row);
        if (!man_.Biztet()->btrv(op::kGetEqual, &out, 0, key))
            continue;
        schema::CTORZS_Record from{}, to{};
        std::memcpy(key, out.ckod, 8);
        man_.Ctorzs()->btrv(op::kGetEqual, &from, 0, key);
        std::memcpy(key, in.ckod, 8);
        man_.Ctorzs()->btrv(op::kGetEqual, &to, 0, key);
        pri.WriteCell(1, Text(out.ckod, 8), kTextKind);
        pri.WriteCell(2, Text(from.cnev, 40), kTextKind);
        pri.WriteFloat(3, valueDecimals, out.ertek, kNumberKind);
        pri.WriteCell(4, itemText(issue_, n), kTextKind);
        pri.WriteCell(5, Text(in.ckod, 8), kTextKind);
        pri.WriteCell(6, Text(to.cnev, 40), kTextKind);
        pri.WriteFloat(7, valueDecimals, in.ertek, kNumberKind);
        pri.WriteCell(8, itemText(receipt_, n), kTextKind);
        pri.WriteFloat(9, quantityDecimals, in.menny, kNumberKind);
        pri.NewLine();
    }
}

} // namespace stockvaluation
