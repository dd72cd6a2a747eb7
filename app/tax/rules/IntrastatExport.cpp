/*
 * Turns the voucher items of a date range into summed trade lines, and those into CSV bytes.
 * ParseIntrastatIni supplies the code lists that TIntrastatRun::Execute compares against. Execute
 * looks up the records behind each item, then skips it, names it in a message or adds it to
 * arrivals or dispatches, which SumLines merges by Key(). IntrastatInputError has to accept the
 * head before IntrastatCsv joins its fields, since nothing is quoted there.
 */
#include "app/tax/rules/IntrastatExport.h"

#include "app/costs/TKltg.h"
#include "app/vouchers/ArticleServices.h"
#include "app/vouchers/VoucherImage.h"
#include "base/core/CodePage.h"
#include "base/core/TPrfStdFields.h"
#include "base/core/TSysr.h"
#include "base/helpers/VoucherTexts.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/BIZFEJ.h"
#include "schema/records/BIZTET.h"
#include "schema/records/CTORZS.h"
#include "schema/records/MOZGAS.h"
#include "schema/records/UGYFEL.h"

#include <QDir>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>

namespace tax {

namespace {

// Bits of the partner's kapcs field: Execute wants the first set and the other two clear, so 16
// passes while 48 (16 + 32) is skipped.
constexpr uint8_t kTradingPartner = 16, kWarehouse = 32, kPlant = 64;
const QByteArray kSpecialProduct = "99500000";

// Cuts as well as pads: at width 2, "ABC" gives "AB" and "A" gets one blank. Key() relies on the
// exact width.
QByteArray Fixed(const QByteArray& text, int width) { return text.left(width).leftJustified(width, ' '); }

// Looks up one record by key 0. False stands for any failed call, and the record is then not to be
// used. keyLength has to stay within kMaxKeyLength.
template <typename Record>
bool Read(TTopFile* file, const void* key, int keyLength, Record& record)
{
    // A copy, because Btrieve writes the key it found back into the buffer it is given; key itself
    // must stay unchanged.
    uint8_t buffer[engine::kMaxKeyLength] = {};
    std::memcpy(buffer, key, size_t(keyLength));
    file->DataLen = sizeof record;
    const bool showErrors = file->ErrorMsg;
    file->ErrorMsg = false;
    const bool found = file->btrv(engine::op::kGetEqual, &record, 0, buffer);
    file->ErrorMsg = showErrors;
    return found;
}

// What a typed field may hold: no separator of the file, no line break,
// only letters of the file's code page.
bool FitsTheFile(const QString& text)
{
    if (text.contains(QLatin1Char(';')) || text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r')))
        return false;
    // A letter missing from the code page does not survive the way there and back: "ő" does, a
    // Cyrillic letter does not.
    return FromCp1250(ToCp1250(text)) == text;
}

QByteArray Padded(long long value, int width) { return QByteArray::number(value).rightJustified(width, '0'); }

} // namespace

// Fills the three known lists. A line that fails its section's test goes to errors as it was read,
// and parsing continues; lines before the first heading or under an unknown one are skipped
// without an error.
TIntrastatSettings ParseIntrastatIni(const QStringList& lines, QStringList& errors)
{
    TIntrastatSettings settings;
    QStringList* section = nullptr;
    for (const QString& raw : lines) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            const QString name = line.mid(1, line.size() - 2).trimmed().toUpper();
            section = name == QLatin1String("ORSZAGKODOK")   ? &settings.countries
                      : name == QLatin1String("UGYLETKODOK") ? &settings.transactions
                      : name == QLatin1String("KIVETELEK")   ? &settings.exceptions
                                                             : nullptr;
            continue;
        }
        if (!section)
            continue;
        if (section == &settings.countries) {
            // Only the part before the first equals sign counts, in capitals: "de=Németország"
            // gives DE, while "DEU=x" goes to errors.
            const QString code = line.section(QLatin1Char('='), 0, 0).trimmed().toUpper();
            if (code.size() == 2)
                section->append(code);
            else
                errors << raw;
        } else if (section == &settings.transactions) {
            bool ok = false;
            line.toInt(&ok);
            // Stored in the form Execute builds from res181, so "01" in the ini becomes "1" and
            // matches the number 1.
            if (ok)
                section->append(QString::number(line.toInt()));
            else
                errors << raw;
        } else {
            section->append(line);
        }
    }
    return settings;
}

// Returns the message of the first test that fails, or an empty string when the head can be used.
// Name, fax and remark may be empty; only their characters are tested.
QString IntrastatInputError(const TIntrastatHead& head)
{
    if (head.taxBase.trimmed().isEmpty() || head.euPrefix.trimmed().isEmpty())
        return QStringLiteral("A cégadatok karbantartásánál nincs megadva az adószám vagy az EU adószám (törzsszám)!");
    if (head.email.trimmed().isEmpty())
        return QStringLiteral("A \"EMail\" mező kitöltése kötelező!");
    if (head.phone.trimmed().isEmpty())
        return QStringLiteral("A \"Telefon\" mező kitöltése kötelező!");
    const std::pair<const char*, const QString*> typed[] = {
        {"Neve", &head.name}, {"EMail", &head.email}, {"Telefon", &head.phone}, {"Fax", &head.fax},
        {"Megjegyzés", &head.remark}};
    for (const auto& [caption, text] : typed)
        if (!FitsTheFile(*text))
            return QStringLiteral("A \"%1\" mező nem tartalmazhat pontosvesszőt, sortörést vagy a fájl "
                                  "kódlapján kívüli betűt!")
                .arg(QString::fromUtf8(caption));
    // The file goes nowhere without its folder: refused before the run.
    if (head.folder.trimmed().isEmpty() || !QDir(head.folder).exists())
        return QStringLiteral("Nem létező export útvonal: %1").arg(head.folder);
    return QString();
}

// The widths are fixed, 8+2+3+1+2+2 = 18 bytes, so the join needs no separator and comparing two
// keys compares them field by field, product first.
QByteArray TIntrastatLine::Key() const
{
    return Fixed(product, 8) + Fixed(transaction, 2) + Fixed(terms, 3) + Fixed(mode, 1) + Fixed(state, 2)
           + Fixed(country, 2);
}

std::vector<TIntrastatLine> SumLines(std::vector<TIntrastatLine> lines)
{
    // Each line's key made once: the lines of a key are summed in their
    // order, the keys come out ascending.
    std::map<QByteArray, TIntrastatLine> byKey;
    for (TIntrastatLine& line : lines) {
        // The first line of a key is stored with its amounts, hence the continue: adding it again
        // would double it. Weights 2 and 3 under one key leave a line of 5.
        const auto [at, added] = byKey.try_emplace(line.Key(), line);
        if (added)
            continue;
        TIntrastatLine& sum = at->second;
        sum.weight += line.weight;
        sum.quantity += line.quantity;
        sum.value += line.value;
        sum.statistical += line.statistical;
    }
    std::vector<TIntrastatLine> summed;
    summed.reserve(byKey.size());
    for (auto& [key, line] : byKey)
        summed.push_back(std::move(line));
    return summed;
}

// Form X, March 2024 and tax base 12345678 give X20240312345678.csv; the same values and folder
// give the same path again.
QString IntrastatFileName(const TIntrastatHead& head, const QString& formCode)
{
    return QDir(head.folder).filePath(QStringLiteral("%1%2%3%4.csv")
                                          .arg(formCode)
                                          .arg(head.year, 4, 10, QLatin1Char('0'))
                                          .arg(head.month, 2, 10, QLatin1Char('0'))
                                          .arg(head.taxBase));
}

// With no entries the head line stands alone and its count field is 0. Product, transaction, terms
// and mode keep their padding, state and country lose theirs.
QByteArray IntrastatCsv(const TIntrastatHead& head, const QString& formCode, const std::vector<TIntrastatLine>& summed)
{
    const QStringList fields = {QStringLiteral("02"), head.taxBase, head.taxBase, head.name, head.email, head.phone,
                                head.fax, head.today, formCode, QString::number(head.year).rightJustified(4, u'0'),
                                QString::number(head.month).rightJustified(2, u'0'),
                                QString::number(summed.size()), head.remark};
    QByteArray file = ToCp1250(fields.join(QLatin1Char(';'))) + "\r\n";
    int number = 0;
    for (const TIntrastatLine& line : summed) {
        QByteArray row;
        row += Padded(++number, 4) + ';';
        row += Fixed(line.product, 8) + ';' + Fixed(line.transaction, 2) + ';' + Fixed(line.terms, 3) + ';'
               + Fixed(line.mode, 1) + ';' + line.state.trimmed() + ';' + line.country.trimmed() + ';';
        // Weight and quantity are rounded up, and only after summing: two items of 0.4 give 0.8
        // and so 1, where rounding each first would give 2.
        row += Padded((long long)std::ceil(line.weight), 10) + ';';
        row += Padded((long long)std::ceil(line.quantity), 10) + ';';
        row += Padded(std::llrint(line.value), 12) + ';';
        file += row + "\r\n";
    }
    return file;
}

TIntrastatRun::TIntrastatRun(TTopMan& man, costs::TKltg& costs, const TIntrastatSettings& settings,
                             const TIntrastatChecks& checks)
    : man_(man), costs_(costs), settings_(settings), checks_(checks)
{
}

// The dates must sort chronologically as raw bytes, since memcmp ends the walk; until itself is
// included. When Stopped answers true, the result carries the messages so far but no lines.
TIntrastatResult TIntrastatRun::Execute(const uint8_t (&from)[4], const uint8_t (&until)[4])
{
    TIntrastatResult result;
    std::vector<TIntrastatLine> dispatches, arrivals;
    TTopFile* biztet = man_.Biztet();
    TTopFile* bizfej = man_.Bizfej();
    TTopFile* ugyfel = man_.Ugyfel();
    TTopFile* ctorzs = man_.Ctorzs();
    TTopFile* mozgas = man_.Mozgas();
    TTopFile* vamtar = man_.Vamtar();
    // ForceNew is raised for this one call. The file it returns goes only to ResolveArticleTariff;
    // the article lookups below use ctorzs.
    man_.ForceNew = true;
    TTopFile* articles = man_.Ctorzs();
    man_.ForceNew = false;
    schema::BIZTET_Record row;
    uint8_t key[engine::kMaxKeyLength] = {};
    std::memcpy(key, from, 4);
    // Key 12: the items by fulfilment date.
    biztet->DataLen = sizeof row;
    for (bool ok = biztet->btrv(engine::op::kGetGreaterOrEqual, &row, 12, key);
         ok && std::memcmp(row.tdatum, until, 4) <= 0; ok = biztet->btrv(engine::op::kGetNext, &row, 12, key)) {
        if (Stopped && Stopped()) {
            result.stopped = true;
            return result;
        }
        // The voucher and line texts are made only for a message.
        const auto message = [&](const QString& text, const QString& detail = QString()) {
            const QString voucher = BizIdShortText(&row, u'b');
            const QString line = QString::number(row.sor).rightJustified(3, u'0');
            result.messages << (detail.isEmpty() ? QStringLiteral("%1; %2; %3").arg(voucher, line, text)
                                                 : QStringLiteral("%1; %2; %3; %4").arg(voucher, line, text, detail));
        };
        if (Status)
            Status(BizIdText(&row, u'b'));
        // Set ahead of the first continue, because the loop's GetNext needs it and Btrieve writes
        // the length it returned into that parameter.
        biztet->DataLen = sizeof row;
        if (row.stat == 0)
            continue;
        schema::BIZFEJ_Record header;
        // The item record begins with its voucher's key, so its first kVoucherKeyLength bytes find
        // the header.
        if (!Read(bizfej, &row, vouchers::kVoucherKeyLength, header)) {
            message(QStringLiteral("Nemlétező bizonylat!"));
            continue;
        }
        if (header.stat == 0)
            continue;
        schema::UGYFEL_Record partner;
        if (!Read(ugyfel, header.ugyf, 6, partner)) {
            message(QStringLiteral("Nemlétező ügyfél!"));
            continue;
        }
        if (partner.ervenyes == 0) {
            message(QStringLiteral("Érvénytelen ügyfél!"));
            continue;
        }
        if (!(partner.kapcs & kTradingPartner) || (partner.kapcs & (kWarehouse | kPlant)))
            continue;
        const QByteArray state = QByteArray(partner.euadoszam, 20).trimmed().left(2).toUpper();
        // A partner outside the listed states is no error, so the item goes without a message; HU
        // is left out even if the ini lists it. The list holds capitals, hence toUpper above.
        if (!settings_.countries.contains(QString::fromLatin1(state)) || state == "HU")
            continue;
        schema::CTORZS_Record article;
        if (!Read(ctorzs, row.ckod, 8, article)) {
            message(QStringLiteral("Nemlétező cikk!"));
            continue;
        }
        if (article.stat == 0) {
            message(QStringLiteral("Érvénytelen cikk!"));
            continue;
        }
        schema::MOZGAS_Record movement;
        if (!Read(mozgas, &row.kod, 2, movement)) {
            message(QStringLiteral("Nemlétező mozgás!"));
            continue;
        }
        if (movement.ervenyes == 0) {
            message(QStringLiteral("Érvénytelen mozgás!"), QString::number(row.kod));
            continue;
        }
        // The sign later decides the direction: positive is an arrival, negative a dispatch. With
        // keszlet -1, kjel 1 and menny 5 it is -5; a kjel other than 1 gives 0 and the item is
        // skipped silently.
        const double signedQuantity = movement.keszlet * (article.kjel == 1 ? 1 : 0) * row.menny;
        if (signedQuantity == 0)
            continue;
        QByteArray product = ResolveArticleTariff(article, *vamtar, *articles).toLatin1().trimmed();
        // With itjout set, the tariff code is itself looked up as an article, and the first itjout
        // characters of that record's cnev, less blanks, replace it: at 10, "8471 30 00 x" gives
        // 84713000. A failed lookup leaves it empty, which is reported below.
        if (Sysr().itjout > 0) {
            schema::CTORZS_Record named;
            const QByteArray code = product.left(8).leftJustified(8, ' ');
            product = Read(ctorzs, code.constData(), 8, named)
                          ? TPrfStdFields::FromDbText(QByteArrayView(named.cnev, 40)).left(Sysr().itjout).trimmed()
                                .remove(QLatin1Char(' ')).toLatin1()
                          : QByteArray();
        }
        const QString articleCode = TPrfStdFields::FromDbText(QByteArrayView(row.ckod, 8));
        if (product.isEmpty()) {
            message(QStringLiteral("Nemlétező termékkód (KN)!"), articleCode);
            continue;
        }
        // This product may leave transaction, terms and mode unfilled. A transaction other than 0
        // must still be in the list when that check is on.
        const bool special = product == kSpecialProduct;
        const QByteArray terms(row.Paritas, 3);
        if (checks_.transaction && !(special && row.res181 == 0)
            && !settings_.transactions.contains(QString::number(row.res181))) {
            message(QStringLiteral("Hibás ügyletkód!"), QString::number(row.res181));
            continue;
        }
        if (checks_.terms && !(special && terms.trimmed().isEmpty()) && terms.trimmed().isEmpty()) {
            message(QStringLiteral("A szállítási feltétel nincs megadva!"));
            continue;
        }
        if (checks_.mode && !(special && row.Fuvar == 0) && row.Fuvar == 0) {
            message(QStringLiteral("A fuvarozás mód nincs megadva!"));
            continue;
        }
        const double weight = std::fabs(row.menny) * article.netto;
        if (checks_.weight && weight == 0 && !settings_.exceptions.contains(QString::fromLatin1(product))) {
            message(QStringLiteral("A nettó tömeg nem lehet nulla!"));
            continue;
        }
        TIntrastatLine entry;
        entry.product = Fixed(product, 8);
        entry.transaction = Fixed(QByteArray::number(row.res181), 2);
        entry.terms = terms;
        entry.mode = QByteArray::number(row.Fuvar).left(1);
        entry.state = state;
        char country[2];
        std::memcpy(country, &row.res187, 2);
        entry.country = Fixed(QByteArray(country, 2).trimmed(), 2);
        entry.weight = weight;
        entry.quantity = std::fabs(row.menny);
        schema::BIZTET_Record valued = row;
        // Arrivals are valued by GetItemCost, dispatches by GetInvoicedValue; both get a copy, so
        // row stays as read.
        entry.value = signedQuantity > 0 ? costs_.GetItemCost(valued, nullptr, true, true, article, false)
                                         : costs_.GetInvoicedValue(valued, true);
        if (entry.weight > 0 && entry.value > 0)
            (signedQuantity > 0 ? arrivals : dispatches).push_back(entry);
        else
            // Dropped lines are named, so nothing leaves the report unseen.
            message(QStringLiteral("Nulla tömegű vagy értékű tétel kimaradt!"), articleCode);
    }
    // Summed once the walk has ended, since lines of one key can come from different days and
    // vouchers. The directions stay in separate lists because Key() does not carry them.
    result.arrivals = SumLines(std::move(arrivals));
    result.dispatches = SumLines(std::move(dispatches));
    return result;
}

} // namespace tax
