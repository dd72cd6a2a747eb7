/*
 * Builds up to three extra sheets for a voucher and stores them in the given TBiz: the identifiers
 * and components of its rows, the totals by tariff number, and the location instruction. The
 * builders share helpers that read records by an exact key or a key prefix, and write through a
 * TF1Pri that calls a page-head function for the pages. The tariff and location builders return
 * without a sheet when they find nothing to list, while the component builder relies on
 * AttachSheets to have checked first. A sheet is moved into TBiz after its last row is written.
 */
#include "app/print/AttachmentSheets.h"

#include "app/print/RecordFieldText.h"
#include "app/print/TBiz.h"
#include "app/vouchers/ArticleServices.h"
#include "app/vouchers/VatKinds.h"
#include "app/vouchers/VoucherTexts.h"
#include "base/core/CodePage.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"
#include "base/helpers/VoucherTexts.h"
#include "base/records/TTopFile.h"
#include "base/report/TF1Pri.h"
#include "base/sheet/TF1Book6.h"
#include "base/sheetform/TF1Form.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/BIZMIN.h"
#include "schema/records/BIZVAR.h"
#include "schema/records/CTORZS.h"
#include "schema/records/LOKBOX.h"
#include "schema/records/UGYFEL.h"

#include <QRegularExpression>

#include <cstring>
#include <functional>
#include <map>
#include <vector>

namespace {

constexpr char kListCode[] = "FKV32";
// Numbers with the decimals asked for, in groups.
constexpr int kDecimalsKind = 4;
constexpr int kTextLines = 20;
// The roles of the lines of VARIA and VAMANNEX.
enum { kTitleLine = 0, kPartnerLine = 1, kHeadsLine = 2, kWidthsLine = 3, kTotalLine = 4 };

using vouchers::THeader;
using vouchers::TRow;

// A record read by a key of keyLength bytes.
template <typename Record>
bool ReadEqual(TTopFile* file, const void* key, int keyLength, Record& record, int keyNumber = 0)
{
    // The engine may write the found key back into the key buffer, so the caller's key is copied
    // into one of the largest key size. keyLength must not exceed that size.
    uint8_t buffer[engine::kMaxKeyLength] = {};
    std::memcpy(buffer, key, size_t(keyLength));
    file->DataLen = sizeof record;
    return file->btrv(engine::op::kGetEqual, &record, keyNumber, buffer);
}

// Every record of the file whose key 0 starts with the prefix, in key order.
template <typename Record>
void ForEachWithPrefix(TTopFile* file, const uint8_t* prefix, int length, const std::function<void(const Record&)>& visit)
{
    // The zeros after the prefix make this the lowest key beginning with it, so the first read
    // lands on the first match.
    uint8_t key[engine::kMaxKeyLength] = {};
    std::memcpy(key, prefix, size_t(length));
    Record record{};
    file->DataLen = sizeof record;
    // The prefix is compared with the start of the record, so the record must begin with the
    // fields of key 0 in key order. GetNext continues from the file's current position; visit must
    // therefore not read from the same file, though it may read others.
    for (bool more = file->btrv(engine::op::kGetGreaterOrEqual, &record, 0, key);
         more && std::memcmp(&record, prefix, size_t(length)) == 0;
         more = file->btrv(engine::op::kGetNext, &record, 0, key))
        visit(record);
}

// The voucher key, followed by the line and the component when given.
std::vector<uint8_t> KeyOf(const THeader& header, int line = -1, int component = -1)
{
    std::vector<uint8_t> key(vouchers::kVoucherKeyLength);
    std::memcpy(key.data(), &header, key.size());
    if (line >= 0)
        key.push_back(uint8_t(line));
    if (component >= 0)
        key.push_back(uint8_t(component));
    return key;
}

template <typename Record>
bool AnyWithPrefix(TTopFile* file, const std::vector<uint8_t>& prefix)
{
    bool found = false;
    ForEachWithPrefix<Record>(file, prefix.data(), int(prefix.size()), [&found](const Record&) { found = true; });
    return found;
}

// The stored rows of the voucher by line, a missing line skipped.
void ForEachRow(TTopMan& man, const THeader& header, const std::function<void(const TRow&)>& visit)
{
    // Lines count from 1 up to tetdb. Each row is fetched by its own full key, so visit may move
    // the position of the row file without upsetting the loop.
    for (int line = 1; line <= header.tetdb; ++line) {
        const std::vector<uint8_t> key = KeyOf(header, line);
        TRow row{};
        if (ReadEqual(man.Biztet(), key.data(), int(key.size()), row))
            visit(row);
    }
}

// The code is passed with its padding, as the key has 8 fixed bytes. An unknown article gives an
// empty name, and its row is still written.
QString ArticleName(TTopMan& man, const char (&code)[8])
{
    schema::CTORZS_Record article{};
    return ReadEqual(man.Ctorzs(), code, 8, article) ? FieldText(article.cnev) : QString();
}

// The lines of a language text file, as many as its roles; a missing file
// has been said and gives empty lines.
QStringList LanguageTexts(const QString& name)
{
    QStringList lines;
    if (!PrfStd().ReadTextLines(name, lines, kTextLines - 2))
        lines.clear();
    // Padding to 20 lines keeps the role constants 0 to 4 valid as indexes, even after a missing
    // or short file.
    while (lines.size() < kTextLines)
        lines << QString();
    return lines;
}

// The sheet window, its placement kept under its own name.
std::unique_ptr<TF1Form> NewSheet(const QString& title, const QString& placementName)
{
    auto sheet = std::make_unique<TF1Form>(nullptr, false);
    sheet->RegName = placementName;
    sheet->setWindowTitle(title);
    // The image keeps its sheets for every look until the print form closes.
    sheet->FreeOnClose = false;
    return sheet;
}

// The page head of a sheet with its information row: the label and the
// partner's name.
void WriteSheetHead(TF1Pri& pri, const QString& title, const QString& partnerLine)
{
    pri.WritePageHeader(title, QString::fromLatin1(kListCode));
    pri.StyleInfoRows(1, pri.ColCount, pri.Book->Row(), 1);
    pri.WriteCell(1, partnerLine, 6);
    pri.NewLine();
}

void WriteColumnHeads(TF1Pri& pri, const QString& heads, int columns)
{
    pri.StyleColumnHeader(1, pri.ColCount, pri.Book->Row(), 1);
    // One letter per column is passed as the format, so columns must agree with the number of
    // texts in heads: "Cikk kód|Cikk név|Mennyiség|Hely|Azonosító" goes with 5.
    pri.WriteRow(1, heads, QString(columns, u'c'));
    pri.NewLine();
}

// The identifiers of an item (component 0) or of a component, joined.
QString Identifiers(TTopMan& man, const THeader& header, int line, int component)
{
    if (!Sysr().bizmin)
        return {};
    QStringList codes;
    const std::vector<uint8_t> key = KeyOf(header, line, component);
    ForEachWithPrefix<schema::BIZMIN_Record>(man.Bizmin(), key.data(), int(key.size()),
                                             [&codes](const schema::BIZMIN_Record& row) {
                                                 const QString code = FieldText(row.charge);
                                                 if (!code.isEmpty())
                                                     codes << code;
                                             });
    return codes.join(u", "_qs);
}

// The text in the last column, broken at blanks into the rows its width
// takes; a part without a blank stays whole. The rows after the first are
// rows of their own.
void WriteWrapped(TF1Pri& pri, int col, const QString& text)
{
    // The writer measures texts in screen pixels, 15 twips each.
    constexpr int kTwipsPerPixel = 15;
    // A column of 3000 twips, for instance, takes texts up to 200 pixels wide.
    const int width = pri.Book->ColWidthTwips(col) / kTwipsPerPixel;
    QString rest = text.trimmed();
    bool first = true;
    while (!rest.isEmpty()) {
        QString part = rest;
        // Drops one word at a time from the end until the part fits. If "AB12, CD34, EF56" is too
        // wide, it is cut at the blank at index 11; "AB12, CD34," is written and "EF56" stays for
        // the next row. At least one word remains each time, so rest shrinks and the outer loop
        // ends.
        for (qsizetype blank = part.lastIndexOf(u' '); pri.TextWidth(part) > width && blank > 0;
             blank = part.lastIndexOf(u' '))
            part.truncate(blank);
        if (!first)
            pri.NewLine();
        pri.WriteCell(col, part.trimmed(), 6);
        rest = rest.mid(part.size()).trimmed();
        first = false;
    }
}

void BuildComponentSheet(TBiz& biz)
{
    TTopMan& man = *biz.Man;
    const THeader& header = biz.Header;
    const QStringList texts = LanguageTexts(u"VARIA"_qs);
    const QString number = FieldText(header.bszam);
    QString title = texts[kTitleLine];
    title.replace(u"..."_qs, number);
    auto sheet = NewSheet(title, u"Melleklet"_qs);
    bool headsWritten = false;
    // The page head writes through the same TF1Pri that takes it as a constructor argument, so it
    // reaches it by this pointer, which must be set before NewPage draws the first head.
    TF1Pri* writer = nullptr;
    const auto pageHead = [&] {
        WriteSheetHead(*writer, title, texts[kPartnerLine] + u' ' + FieldText(biz.Partner.nev));
        // The page head itself has no column heads here. Clearing the flag makes the next item
        // with identifiers write them on the new page.
        headsWritten = false;
    };
    TF1Pri pri(sheet->F1Book(), pageHead, texts[kWidthsLine], true);
    writer = &pri;
    pri.NewPage(false);
    const int quantityDecimals = Sysr().kpmenytiz, priceDecimals = Sysr().kpartiz;
    ForEachRow(man, header, [&](const TRow& row) {
        const int line = row.sor;
        // Component 0 stands for the item itself, so identifiers that belong just to its
        // components do not bring the item row out.
        if (Sysr().bizmin && AnyWithPrefix<schema::BIZMIN_Record>(man.Bizmin(), KeyOf(header, line, 0))) {
            if (!headsWritten)
                WriteColumnHeads(pri, texts[kHeadsLine], 6);
            headsWritten = true;
            pri.WriteCell(1, FieldText(row.ckod), 6);
            pri.WriteCell(2, ArticleName(man, row.ckod), 6);
            pri.WriteFloat(3, quantityDecimals, row.menny, kDecimalsKind);
            // The unit price is worked out from the row's value: 1000 for a quantity of 4 prints
            // 250. A quantity of 0 prints 0 instead of dividing by it.
            pri.WriteFloat(4, priceDecimals, row.menny != 0 ? row.ertek / row.menny : 0, kDecimalsKind);
            pri.WriteFloat(5, 2, row.ertek, kDecimalsKind);
            // Written last, because wrapping can move on to further rows and the other cells
            // belong in the first one.
            WriteWrapped(pri, 6, Identifiers(man, header, line, 0));
            pri.NewLine();
        }
        // Without a component byte the key matches the records of every component of the line.
        const std::vector<uint8_t> itemKey = KeyOf(header, line);
        if (!AnyWithPrefix<schema::BIZVAR_Record>(man.Bizvar(), itemKey))
            return;
        pri.StyleInfoRows(1, pri.ColCount, pri.Book->Row(), 1);
        pri.NewLine();
        WriteColumnHeads(pri, texts[kHeadsLine], 6);
        // The heads just written also serve the following items on this page.
        headsWritten = true;
        double total = 0;
        ForEachWithPrefix<schema::BIZVAR_Record>(
            man.Bizvar(), itemKey.data(), int(itemKey.size()), [&](const schema::BIZVAR_Record& component) {
                const double value = double(component.menny) * double(component.ar);
                // The total row shows the sum of these products: components of 2 at 150 and 3 at
                // 100 give 600.
                total += value;
                pri.WriteCell(1, FieldText(component.kckod), 6);
                pri.WriteCell(2, ArticleName(man, component.kckod), 6);
                pri.WriteFloat(3, quantityDecimals, component.menny, kDecimalsKind);
                pri.WriteFloat(4, priceDecimals, component.ar, kDecimalsKind);
                pri.WriteFloat(5, 2, value, kDecimalsKind);
                // The gyariszam parameter chooses which field is shown. When that one is empty,
                // the identifiers stored under the component's own number take its place.
                QString text = Sysr().gyariszam ? FieldText(component.azon) : FieldText(component.leiras);
                if (text.isEmpty())
                    text = Identifiers(man, header, line, component.komp);
                WriteWrapped(pri, 6, text);
                pri.NewLine();
            });
        pri.StyleTotalRow(1, pri.ColCount, pri.Book->Row(), 1);
        pri.WriteCell(1, texts[kTotalLine], 6);
        pri.WriteFloat(5, 2, total, kDecimalsKind);
        pri.NewLine();
    });
    // Moving the pointer leaves the form where it is, so the book pri refers to remains valid
    // until pri is destroyed.
    biz.AttachmentSheet = std::move(sheet);
}

void BuildTariffAnnex(TBiz& biz)
{
    TTopMan& man = *biz.Man;
    struct TSums {
        QString shown;  // the number, or with "itjout" its description
        double quantity = 0, mass = 0, value = 0, currencyAmount = 0;
    };
    // Keyed by tariff number, so items with the same number fall into one row and the rows come
    // out in the order of the number's text, even when a description is shown instead.
    std::map<QString, TSums> tariffs;
    QByteArray currency(3, ' ');
    for (int n = 1; n <= biz.ItemCount; ++n) {
        const vouchers::TItemImage item = biz.GetItem(n);
        schema::CTORZS_Record article{};
        // Items without an article record or a tariff number are left out of the sums.
        if (!ReadEqual(man.Ctorzs(), item.ckod, 8, article))
            continue;
        const QString number = ResolveArticleTariff(article, *man.Vamtar(), *man.Ctorzs());
        if (number.isEmpty())
            continue;
        TSums& sums = tariffs[number];
        // The first item of a number fixes the shown text for the whole row. With itjout at 30 it
        // is the description's first 30 characters, or the number if the description is empty.
        if (sums.shown.isEmpty()) {
            const QString description =
                Sysr().itjout > 0 ? TariffDescription(article, *man.Vamtar()).left(Sysr().itjout) : QString();
            sums.shown = description.isEmpty() ? number : description;
        }
        sums.quantity += item.menny;
        sums.mass += biz.MassQuantity(n);
        sums.value += item.ertek;
        // Items with a blank deviza add nothing to the currency amount. A single currency code is
        // kept for the whole annex, the last one met that is not blank.
        if (!vouchers::IsBlank(item.deviza, 3)) {
            sums.currencyAmount += item.devertek;
            currency = QByteArray(item.deviza, 3);
        }
    }
    if (tariffs.empty())
        return;
    const QStringList texts = LanguageTexts(u"VAMANNEX"_qs);
    QString title = texts[kTitleLine];
    title.replace(u"..."_qs, FieldText(biz.Header.bszam));
    auto sheet = NewSheet(title, u"VamTarifa"_qs);
    TF1Pri* writer = nullptr;
    const auto pageHead = [&] {
        WriteSheetHead(*writer, title, texts[kPartnerLine] + u' ' + FieldText(biz.Partner.nev));
        // All rows form one table here, so the column heads belong to the page head and return on
        // each page.
        WriteColumnHeads(*writer, texts[kHeadsLine], 5);
    };
    TF1Pri pri(sheet->F1Book(), pageHead, texts[kWidthsLine], true);
    writer = &pri;
    pri.NewPage(false);
    for (const auto& [number, sums] : tariffs) {
        pri.WriteCell(1, sums.shown, 6);
        pri.WriteFloat(2, Sysr().kpmenytiz, sums.quantity, kDecimalsKind);
        pri.WriteFloat(3, 2, sums.mass, kDecimalsKind);
        pri.WriteFloat(4, Sysr().kpkerekit, sums.value, kDecimalsKind);
        QString amount = TPrfStdNumbers::MoneyToStr(sums.currencyAmount, Sysr().kpdevker);
        vouchers::SetAmountCurrencySuffix(amount, currency);
        pri.WriteCell(5, amount, 7);
        pri.NewLine();
    }
    biz.TariffSheet = std::move(sheet);
}

// One row of the location instruction.
struct TLocated {
    QByteArray warehouse;  // 6
    char article[8];
    // Exactly four bytes, because its address and size are handed to ReadEqual as the key of the
    // LOKBOX record.
    int32_t box;
    QString identifier;
    double quantity;
};

void CollectLocated(TTopMan& man, const THeader& header, std::vector<TLocated>& located)
{
    ForEachRow(man, header, [&](const TRow& row) {
        // A lokazon of 0 means the row has no location to print.
        if (row.lokazon == 0)
            return;
        TLocated entry{QByteArray(header.kulso_rakt, 6), {}, int32_t(row.lokazon), QString(), row.menny};
        std::memcpy(entry.article, row.ckod, 8);
        // No component is given, so the identifiers of the item and of its components are both
        // looked through; the first in key order that is not empty is kept.
        const std::vector<uint8_t> key = KeyOf(header, row.sor);
        ForEachWithPrefix<schema::BIZMIN_Record>(man.Bizmin(), key.data(), int(key.size()),
                                                 [&entry](const schema::BIZMIN_Record& batch) {
                                                     if (entry.identifier.isEmpty())
                                                         entry.identifier = FieldText(batch.charge);
                                                 });
        located.push_back(entry);
    });
}

// An invoice names the delivery notes it was made of in its note, quoted
// and separated by ";": their located rows follow its own.
void CollectNamedNotes(TTopMan& man, const THeader& invoice, std::vector<TLocated>& located)
{
    if (invoice.btip != 1 || invoice.extazon == 0)
        return;
    QStringList lines;
    vouchers::LoadExtensionTexts(man.Extend(), invoice.extazon, lines);
    // Joined without a separator, so a quoted list that runs over a line end reads as one text.
    const QString text = lines.join(QString());
    const qsizetype open = text.indexOf(u'"');
    const qsizetype close = open < 0 ? -1 : text.indexOf(u'"', open + 1);
    if (close < 0)
        return;
    // Just the first quoted part counts: from a note with "1001;1002" in quotes come the numbers
    // 1001 and 1002. Without a closing quote nothing is collected, and empty pieces are passed
    // over.
    for (const QString& number : text.mid(open + 1, close - open - 1).split(u';')) {
        if (number.trimmed().isEmpty())
            continue;
        // Key 1 takes 8 bytes, so 1001 is filled up with four blanks and a longer number is cut to
        // 8. A number that is not found, or whose record has stat 0, adds no rows.
        const QByteArray key = ToCp1250(number.trimmed()).leftJustified(8, ' ', true);
        THeader note{};
        if (ReadEqual(man.Bizfej(), key.constData(), 8, note, 1) && note.stat != 0)
            CollectLocated(man, note, located);
    }
}

void BuildLocationSheet(TBiz& biz)
{
    const THeader& header = biz.Header;
    if (header.btip != 1 && header.btip != 2 && header.btip != 12 && header.btip != 13)
        return;
    TTopMan& man = *biz.Man;
    std::vector<TLocated> located;
    CollectLocated(man, header, located);
    CollectNamedNotes(man, header, located);
    if (located.empty())
        return;
    const QString title = Tr(u"rsLocalOut=Ki-Betárolási utasítás"_qs);
    auto sheet = NewSheet(title, u"Kitarolas"_qs);
    TF1Pri* writer = nullptr;
    const auto pageHead = [&] {
        TF1Pri& pri = *writer;
        pri.WritePageHeader(title, QString::fromLatin1(kListCode));
        pri.StyleInfoRows(1, pri.ColCount, pri.Book->Row(), 1);
        pri.WriteCell(2, FieldText(biz.Partner.nev), 6);
        // The voucher's short text without the padding of its number.
        pri.WriteCell(4, BizIdShortText(&header, u'b').replace(QRegularExpression(u" +-"_qs), u"-"_qs), 6);
        pri.NewLine();
        WriteColumnHeads(pri, Tr(u"rsLocalOutHead=Cikk kód|Cikk név|Mennyiség|Hely|Azonosító"_qs), 5);
    };
    TF1Pri pri(sheet->F1Book(), pageHead, u"8,40,12,40,15"_qs, true);
    writer = &pri;
    pri.NewPage(false);
    // Starting from blanks, entries with a blank warehouse get no heading row while they come
    // first.
    QByteArray warehouse(6, ' ');
    for (const TLocated& entry : located) {
        // Compared just with the entry before, as the rows stay in the order they were collected.
        // A warehouse that returns after another one gets its heading again.
        if (entry.warehouse != warehouse) {
            warehouse = entry.warehouse;
            schema::UGYFEL_Record partner{};
            const QString name =
                ReadEqual(man.Ugyfel(), warehouse.constData(), 6, partner) ? FieldText(partner.nev) : QString();
            pri.WriteCell(2, FromCp1250(warehouse).trimmed() + u" - "_qs + name, 6);
            pri.NewLine();
        }
        schema::LOKBOX_Record box{};
        pri.WriteCell(1, FieldText(entry.article, 8), 6);
        pri.WriteCell(2, ArticleName(man, entry.article), 6);
        pri.WriteFloat(3, Sysr().kpmenytiz, entry.quantity, kDecimalsKind);
        // A box without a record leaves the cell empty, and the row is still printed.
        pri.WriteCell(4, ReadEqual(man.Lokbox(), &entry.box, sizeof entry.box, box) ? FieldText(box.nev) : QString(),
                      6);
        pri.WriteCell(5, entry.identifier, 6);
        pri.NewLine();
    }
    biz.LocationSheet = std::move(sheet);
}

} // namespace

void AttachSheets(TBiz& biz)
{
    // The bare voucher key is a prefix of all its rows and components, so one lookup per file
    // tells whether the component sheet would have any content.
    const std::vector<uint8_t> voucher = KeyOf(biz.Header);
    if (Sysr().jegyz
        && (AnyWithPrefix<schema::BIZVAR_Record>(biz.Man->Bizvar(), voucher)
            || (Sysr().bizmin && AnyWithPrefix<schema::BIZMIN_Record>(biz.Man->Bizmin(), voucher))))
        BuildComponentSheet(biz);
    if (Sysr().vamannex)
        BuildTariffAnnex(biz);
    // Called without a parameter check, as the builder decides by the voucher's btip and by the
    // located rows it finds.
    BuildLocationSheet(biz);
}
