/*
 * Builds the printable image of a supplier order, moves a printed order to its next status, and
 * answers field codes asked about an order or one of its lines. OrderImage reads the order and its
 * supplier, then fills a TBiz with header texts and numbered line texts; it writes nothing back,
 * so the status changes only through MarkPrinted. TOrderVariables::Text looks a code up among the
 * partner fields first, then among the article fields and the supplier's own article texts. Both
 * paths take their lines from ReadableLines, which keeps a line number asked of Text equal to the
 * printed one.
 */
#include "app/orders/supplier/OrderPrint.h"

#include "app/orders/supplier/rules/OrderRecords.h"
#include "app/print/TBiz.h"
#include "app/records/units/ArticleFieldValue.h"
#include "app/records/units/TMennyCalc.h"
#include "app/records/users/TUsersNames.h"
#include "app/vouchers/PartnerLinks.h"
#include "app/vouchers/ArticleServices.h"
#include "app/vouchers/OrderQuantities.h"
#include "app/vouchers/RecordOps.h"
#include "app/vouchers/VoucherImage.h"
#include "base/core/CodePage.h"
#include "base/core/TPrfStdDates.h"
#include "base/core/TSysr.h"
#include "base/core/TRst.h"
#include "base/helpers/DateHelpers.h"
#include "base/settings/Tert.h"
#include "base/tables/OwnCompany.h"
#include "base/userfields/TCtkiegx.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/CTORZS.h"
#include "schema/records/DISZPO.h"
#include "schema/records/MENNYI.h"
#include "schema/records/MUSZAM.h"
#include "schema/records/RENFUJ.h"
#include "schema/records/RENTUJ.h"
#include "schema/records/SZALIT.h"
#include "schema/records/UGYFEL.h"
#include "schema/records/VEVOKX.h"

#include <algorithm>
#include <cstring>

namespace supplierorders {

namespace {

namespace op = engine::op;
namespace ops = vouchers::ops;

// A text field, zero bytes read as blanks.
QString Trimmed(const char* bytes, int width)
{
    // The field has a fixed width and need not end in a zero byte, so the width bounds the copy.
    // Zeros become blanks first so that trimming removes the padding whichever byte was used for
    // it.
    QByteArray text(bytes, width);
    text.replace('\0', ' ');
    return FromCp1250(text).trimmed();
}

QString DateText(const uint8_t (&date3)[3])
{
    // Three zero bytes mean that no date is stored, and they print as nothing instead of as a
    // formatted zero date.
    if (date3[0] == 0 && date3[1] == 0 && date3[2] == 0)
        return {};
    return TPrfStdDates::CenturyText(date3[0]) + TPrfStdDates::Datum3ToStr(Date3{date3[0], date3[1], date3[2]});
}

QString PaymentText(uint8_t mode)
{
    // The mode is the index itself, so slot 0 holds a null pointer that must never reach fromUtf8.
    // The range test below keeps it out and turns 0 and anything above 10 into an empty text; a
    // new mode needs both an entry here and a higher bound there.
    static const char* const texts[] = {nullptr,
                                        "rsStfizmo1=Kp. felvételi utalvány",
                                        "rsStfizmo2=Csekk",
                                        "rsStfizmo3=Készpénz",
                                        "rsStfizmo4=Átutalási megbízás",
                                        "rsStfizmo5=Beszedési megbízás",
                                        "rsStfizmo6=Azonnali inkasszó",
                                        "rsStfizmo7=Terv szerinti inkasszó",
                                        "rsStfizmo8=Elszámolási utalvány",
                                        "rsStfizmo9=Belső ügykezelés",
                                        "rsStfizmo10=Bank/hitelkártya"};
    return mode >= 1 && mode <= 10 ? Tr(QString::fromUtf8(texts[mode])) : QString();
}

// The date text of the line's first disposition; empty when none.
QString FirstDispositionDate(TTopMan& man, const schema::RENFUJ_Record& order)
{
    uint8_t key[255] = {};
    std::memcpy(key, order.rszam, 8);
    key[8] = 1;
    schema::DISZPO_Record disposition{};
    if (!man.Diszpo()->btrv(op::kGetGreaterOrEqual, &disposition, 0, key)
        || std::memcmp(disposition.rszam, order.rszam, 8) != 0 || disposition.sorsz != 1)
        return {};
    return DateToTextOrEmpty(disposition.ddatum);
}

// The name of a unit from its definition record (no conversion, no article).
QString UnitName(TTopMan& man, const char (&unit)[2])
{
    char key[12];
    // The key is 12 characters wide; the ten behind the unit stay blank, which selects the
    // definition that belongs to no conversion or article.
    std::memset(key, ' ', sizeof key);
    std::memcpy(key, unit, 2);
    schema::MENNYI_Record record{};
    return ops::ReadEqual(man.Mennyi(), 0, key, sizeof key, record) ? Trimmed(record.nev, 20) : QString();
}

// The lines of the order that can be read, in line order: the printed lines.
QList<schema::RENTUJ_Record> ReadableLines(TTopMan& man, const schema::RENFUJ_Record& order)
{
    QList<schema::RENTUJ_Record> lines;
    for (int n = 1; n <= order.tetdb; ++n) {
        uint8_t key[9] = {};
        std::memcpy(key, order.rszam, 8);
        key[8] = uint8_t(n);
        schema::RENTUJ_Record line{};
        if (ops::ReadEqual(man.Rentuj(), 0, key, sizeof key, line))
            lines.append(line);  // an unreadable line is not printed with another's values
    }
    return lines;
}

// A field text made of digits, "," and "." only is a number, not a formula.
bool IsPlainNumber(const QString& text)
{
    // A minus sign is not accepted, so "12,5" counts as a number while "-5" and a blank text do
    // not and go the callers' other ways.
    const QString trimmed = text.trimmed();
    return !trimmed.isEmpty()
           && std::all_of(trimmed.begin(), trimmed.end(), [](QChar c) { return c.isDigit() || c == u',' || c == u'.'; });
}

double PlainNumber(const QString& text) { return QString(text.trimmed()).replace(u',', u'.').toDouble(); }

} // namespace

QString PrintedRemark(const QStringList& noteLines)
{
    // Only text between double quotes is printed, each quoted piece as its own line. The note
    // lines `a "bc` and `de" f` give "bc de": the quote stays open over the line end, which counts
    // as one blank. A quote that is never closed is dropped, because a piece is stored only at its
    // closing mark.
    QStringList parts;
    QString current;
    bool inside = false;
    for (const QString& line : noteLines) {
        for (const QChar c : line) {
            if (c == u'"') {
                if (inside)
                    parts.append(current);
                current.clear();
                inside = !inside;
            } else if (inside) {
                current += c;
            }
        }
        if (inside)
            current += u' ';  // a quote running over the line goes on
    }
    return parts.join(u'\r').trimmed();
}

std::unique_ptr<TBiz> OrderImage(TTopMan& man, const QByteArray& number, const TRenv02Texts& texts)
{
    // The order and its supplier are both required, and without either the result is null, which
    // the caller must check. The job, the delivery address and the articles are optional and only
    // leave texts blank or replaced.
    schema::RENFUJ_Record order{};
    schema::UGYFEL_Record supplier{};
    if (!ops::ReadEqual(man.Renfuj(), 0, ops::FixedCode(number, 8).constData(), 8, order)
        || !ops::ReadEqual(man.Ugyfel(), 0, order.ugyf, 6, supplier))
        return nullptr;
    auto biz = std::make_unique<TBiz>();
    std::memcpy(biz->VoucherKey, order.rszam, 8);
    biz->Header.btip = 0;
    biz->Partner = supplier;
    biz->MaskName = Sysr().wrendmaszk;
    biz->SetText(QStringLiteral("*Számlaszám"), QString::fromLatin1(QByteArray(order.rszam, 8)));
    biz->SetText(QStringLiteral("*Munkaszámkód"), Trimmed(order.muszam, 12));
    schema::MUSZAM_Record job{};
    if (ops::ReadEqual(man.Muszam(), 0, order.muszam, 12, job))
        biz->SetText(QStringLiteral("*Munkaszám"), Trimmed(job.nev, sizeof job.nev));
    // We are the buyer of the order: the own company stands as the customer.
    const TOwnCompanyRecord& own = OwnCompanyRecord();
    biz->SetText(QStringLiteral("*Vevő neve"), Trimmed(own.cegnev, 80));
    biz->SetText(QStringLiteral("*Vevő adószám"), Trimmed(own.adoszam, 13));
    biz->SetText(QStringLiteral("*Vevő irányítószáma"), Trimmed(own.irszam, 8));
    biz->SetText(QStringLiteral("*Vevő címe (város)"), Trimmed(own.varos, 60));
    biz->SetText(QStringLiteral("*Vevő címe (utca, házszám)"), Trimmed(own.utca, 60));
    biz->SetText(QStringLiteral("*Szállító neve"), Trimmed(supplier.nev, 40));
    biz->SetText(QStringLiteral("*Szállító irányítószáma"), supplier.irsz != 0 ? QString::number(supplier.irsz) : QString());
    biz->SetText(QStringLiteral("*Szállító címe (város)"), Trimmed(supplier.varos, 30));
    biz->SetText(QStringLiteral("*Szállító címe (utca, házszám)"), Trimmed(supplier.utca, 30));
    biz->SetText(QStringLiteral("*Fizetési mód"), PaymentText(order.fizmo));
    biz->SetText(QStringLiteral("*Rendelés dátuma"), DateText(order.rdatum));
    const uint8_t dateFrom = Ert().rendeltdat;
    const uint8_t(*dates[])[3] = {&order.datum1, &order.datum2, &order.datum3};
    biz->SetText(QStringLiteral("*Teljesítés dátuma"),
                 dateFrom >= 1 && dateFrom <= 3 ? DateText(*dates[dateFrom - 1]) : FirstDispositionDate(man, order));
    for (int d = 0; d < 3; ++d)
        biz->SetText(QStringLiteral("*Szállító rendelés dátum%1").arg(d + 1), DateText(*dates[d]));
    // When the delivery address code finds no partner, a configured text is printed in place of
    // town and street.
    schema::UGYFEL_Record address{};
    biz->SetText(QStringLiteral("*Szállítási cím"),
                 ops::ReadEqual(man.Ugyfel(), 0, order.szallcim, 6, address)
                     ? Trimmed(address.varos, 30) + QStringLiteral(", ") + Trimmed(address.utca, 30)
                     : texts.Slot(34));
    // The setting decides how line values are priced. With neither word set, every value and the
    // total print as 0.
    const bool net = Sysr().rendert1 == QLatin1String("netto");
    const bool gross = Sysr().rendert1 == QLatin1String("brutto");
    double total = 0;
    int printed = 0;
    for (const schema::RENTUJ_Record& line : ReadableLines(man, order)) {
        // Counts printed lines, not stored ones, so the numbers run from 1 without gaps even when
        // a line was skipped.
        ++printed;
        schema::CTORZS_Record article{};
        QString code, name;
        int rate = 0;
        if (ops::ReadEqual(man.Ctorzs(), 0, line.cikk, 8, article)) {
            // Key 4 is the article code followed by the partner code, 8 and 6 characters, with no
            // terminator.
            uint8_t ownKey[14] = {};
            std::memcpy(ownKey, line.cikk, 8);
            std::memcpy(ownKey + 8, order.ugyf, 6);
            schema::SZALIT_Record own{};
            if (ops::ReadEqual(man.Szalit(), 4, ownKey, sizeof ownKey, own)) {
                // The supplier's own code is printed even when blank; only a blank name falls back
                // to the article's name.
                code = Trimmed(own.szkod, 15);
                name = Trimmed(own.sznev, 50);
                if (name.isEmpty())
                    name = Trimmed(article.cnev, 40);
            } else {
                code = Trimmed(article.ckod, 8);
                name = Trimmed(article.cnev, 40);
            }
            // Stays 0 when the article is missing, which makes the gross value equal to the net
            // one.
            rate = GetArticleVatCode(article);
            biz->SetLineText(QStringLiteral("+Mennyiség egység"), printed, Trimmed(article.mee, 2));
            if (Sysr().menyfill.value_or(false))
                biz->SetLineText(QStringLiteral("+Mennyiség egység neve"), printed, UnitName(man, article.mee));
            biz->SetLineText(QStringLiteral("+IdegenCikk-kód"), printed, Trimmed(article.ikod, 15));
        }
        // The free text of the line is added behind the article name, not printed in its place.
        const QString text = Trimmed(line.nev, 40);
        if (!text.isEmpty())
            name += QStringLiteral(", ") + text;
        // With 3 pieces at 100 and a rate of 27, net gives 300 and gross 381.
        const double value = net ? double(line.menny) * line.egysar
                             : gross ? double(line.menny) * line.egysar * (1 + rate / 100.0)
                                     : 0;
        // The total adds unrounded values; rounding happens only when a number is turned into
        // text, so it can differ slightly from the sum of the printed lines.
        total += value;
        biz->SetLineText(QStringLiteral("+Cikk-kód"), printed, code);
        biz->SetLineText(QStringLiteral("+Cikknév"), printed, name);
        biz->SetLineText(QStringLiteral("+Mennyiség"), printed, QString::number(line.menny, 'f', Sysr().kpmenytiz));
        biz->SetLineText(QStringLiteral("+Egységár"), printed, QString::number(line.egysar, 'f', Sysr().kpartiz));
        biz->SetLineText(QStringLiteral("+Érték"), printed, QString::number(value, 'f', Sysr().kpkerekit));
    }
    biz->ItemCount = printed;
    biz->PrintLineCount = printed;
    biz->SetText(net ? QStringLiteral("*Számlaérték Netto") : QStringLiteral("*Számlaérték Brutto"),
                 QString::number(total, 'f', Sysr().kpkerekit));
    biz->SetText(QStringLiteral("*Megjegyzés1"), PrintedRemark(ReadOrderNote(man, order)));
    // The setting is a position counted from 1 in the order's event bytes. The bound is checked
    // because it indexes that array; outside it the second remark is not set at all.
    const uint8_t printEvent = Ert().rendeltran;
    if (printEvent >= 1 && printEvent <= sizeof order.esemeny)
        biz->SetText(QStringLiteral("*Megjegyzés2"), texts.Slot(order.esemeny[printEvent - 1] != 0 ? 33 : 32));
    biz->SetText(QStringLiteral("*Kiállító"), UsersNames().GetLongName(order.user).trimmed());
    return biz;
}

void MarkPrinted(TTopMan& man, const QByteArray& number)
{
    // The order is read afresh and only status 1 moves to 2, so printing again, or printing an
    // order that has moved on, leaves its status alone. A missing order is passed over silently.
    schema::RENFUJ_Record order{};
    if (!ops::ReadEqual(man.Renfuj(), 0, ops::FixedCode(number, 8).constData(), 8, order) || order.stat != 1)
        return;
    order.stat = 2;
    ops::Update(man.Renfuj(), order);
}

// Each field set is opened only when its setting is on and otherwise stays null, so every use must
// first test the pointer, as Text does.
TOrderVariables::TOrderVariables(TTopMan& man) : man_(man)
{
    if (Sysr().cikkfield)
        articleFields_ = std::make_unique<TCtkiegx>(man.Ctkieg(), nullptr);
    if (Sysr().ugyffield)
        partnerFields_ = std::make_unique<TCtkiegx>(man.Utkieg(), nullptr);
}

TOrderVariables::~TOrderVariables() = default;

QString TOrderVariables::Text(const QByteArray& number, const QString& code, int line)
{
    schema::RENFUJ_Record order{};
    if (!ops::ReadEqual(man_.Renfuj(), 0, ops::FixedCode(number, 8).constData(), 8, order))
        return {};
    // Field codes are exactly three characters: "A1" becomes "A1 " and longer codes are cut.
    const QByteArray fieldCode = ToCp1250(code).leftJustified(3, ' ', true);
    // A code known among the partner fields is settled here, whatever the line number. Types other
    // than 'f' and 's' give an empty text and do not go on to the article fields.
    if (partnerFields_ && partnerFields_->FieldIndexOfCode(fieldCode) != TCtkiegx::NoField) {
        const char type = partnerFields_->GetFieldType(partnerFields_->FieldIndexOfCode(fieldCode));
        return type == 'f' || type == 's' ? partnerFields_->GetFieldTextByCode(order.ugyf, fieldCode) : QString();
    }
    const QList<schema::RENTUJ_Record> lines = ReadableLines(man_, order);
    const bool articleField = articleFields_ && articleFields_->FieldIndexOfCode(fieldCode) != TCtkiegx::NoField;
    if (line == 0) {
        if (!articleField)
            return {};
        double sum = 0;
        for (const schema::RENTUJ_Record& item : lines)
            sum += ArticleFieldNumber(QByteArray(item.cikk, 8), fieldCode, item.menny);
        return QString::number(sum, 'f', 2);
    }
    if (line < 1 || line > lines.size())
        return {};
    const schema::RENTUJ_Record& item = lines[line - 1];
    const QByteArray article(item.cikk, 8);
    // The two fixed codes are compared with the code as passed, before padding: @01 asks for the
    // supplier's article code and @02 for its name. Any other code starting with @ is empty.
    if (code == u"@01" || code == u"@02")
        return OwnArticleText(QByteArray(order.ugyf, 6), article, code == u"@01");
    if (code.startsWith(u'@') || !articleField)
        return {};
    return ArticleFieldText(article, fieldCode, item.menny);
}

double TOrderVariables::ArticleFieldNumber(const QByteArray& article, const QByteArray& code, double quantity)
{
    // Needs articleFields_ and a known code, both checked by Text. The order of the tests matters:
    // a plain number is taken as it stands, without the quantity, type 'd' uses the stored number,
    // blank is 0, and only what remains is evaluated as a formula.
    const QString text = articleFields_->GetFieldTextByCode(article.constData(), code);
    if (IsPlainNumber(text))
        return PlainNumber(text);
    if (articleFields_->GetFieldType(articleFields_->FieldIndexOfCode(code)) == 'd')
        return articleFields_->GetFieldNumberByCode(article.constData(), code);
    if (text.trimmed().isEmpty())
        return 0;
    TArticleFieldValue value(*articleFields_, quantity, true);
    TTermekCalc calc(articleFields_->FieldDefFile());
    // The callback holds a reference to the local value reader, so the calculator must not outlive
    // this call.
    calc.OnFieldValue = [&value](const QByteArray& a, bool formulas, const QByteArray& f) { return value(a, formulas, f); };
    return calc.Evaluate(text, article, quantity, true);
}

QString TOrderVariables::ArticleFieldText(const QByteArray& article, const QByteArray& code, double quantity)
{
    const char type = articleFields_->GetFieldType(articleFields_->FieldIndexOfCode(code));
    const QString text = articleFields_->GetFieldTextByCode(article.constData(), code);
    // Only type 'r' is calculated; other types return their stored text.
    if (type != 'r')
        return text;
    // A plain number keeps its stored form, so "12,5" is not turned into "12.50". A blank text is
    // not a plain number and ends up as "0.00".
    if (text.startsWith(u'[') || !IsPlainNumber(text)) {
        // A reference to another article's field, or a formula.
        TArticleFieldValue value(*articleFields_, quantity, true);
        return QString::number(text.startsWith(u'[') ? value(article, true, code)
                                                     : ArticleFieldNumber(article, code, quantity),
                               'f', 2);
    }
    return text;
}

QString TOrderVariables::OwnArticleText(const QByteArray& supplier, const QByteArray& article, bool wantCode)
{
    // Tries the supplier first and then the partners linked to it, one after another, until one
    // has a record for the article. The first record found decides, even if its text is blank.
    schema::UGYFEL_Record partner{};
    const bool known = ops::ReadEqual(man_.Ugyfel(), 0, supplier.constData(), 6, partner);
    for (QByteArray holder = supplier;;) {
        uint8_t key[14] = {};
        std::memcpy(key, article.constData(), 8);
        std::memcpy(key + 8, holder.constData(), 6);
        schema::VEVOKX_Record own{};
        if (ops::ReadEqual(man_.Vevokx(), 4, key, sizeof key, own))
            return wantCode ? Trimmed(own.szkod, 15) : Trimmed(own.sznev, 50);
        // On success partner becomes the linked partner, whose code is the next holder. The walk
        // ends without a link, when the supplier itself was not found, or when the link gives the
        // same partner again, which would otherwise loop forever.
        if (!known || !vouchers::ReadLinkedPartner(*man_.Ugyfel(), partner, Ert().ugyfcsop)
            || QByteArray(partner.kod, 6) == holder)
            break;
        holder = QByteArray(partner.kod, 6);
    }
    // Nobody in the chain has a record, so the article's general code or name is used. If the
    // article is missing too, the code asked for is returned as it is and the name stays empty.
    schema::CTORZS_Record stored{};
    if (!ops::ReadEqual(man_.Ctorzs(), 0, article.constData(), 8, stored))
        return wantCode ? Trimmed(article.constData(), 8) : QString();
    return wantCode ? Trimmed(stored.ckod, 8) : Trimmed(stored.cnev, 40);
}

} // namespace supplierorders
