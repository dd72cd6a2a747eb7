/*
 * Builds the image of a payment reminder or a balance letter and writes the masks for both.
 * ReminderLetterImage reads the partner and the mailing address, fills the letterhead and then
 * writes a line per invoice and, where there are several invoices, the totals. The masks place
 * fields with the same "*" and "+" names, so names have to agree between the two halves.
 * DefaultSignatory and DefaultSignatoryTitle offer the signature texts, which reach the letter
 * through TReminderLetterTexts.
 */
#include "app/banking/reminders/ReminderPrint.h"

#include "app/banking/reminders/Letterhead.h"

#include "app/records/users/TUsersNames.h"
#include "app/vouchers/RecordOps.h"
#include "app/vouchers/VatKinds.h"
#include "base/core/CodePage.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/core/TPrgIni.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"
#include "base/masks/TMaskFile.h"
#include "base/tables/TTopMan.h"
#include "engine/RecordFiles.h"
#include "schema/records/UGYFEL.h"

#include <QDir>
#include <QFile>

namespace reminders {
namespace {

// A row is 24 high and has two lines: the first row's amounts stand at 330, its currency amounts
// 11 lower at 341, and the next row starts at 354. The offset has to stay below the row distance,
// or the currency line would run into the next row.
constexpr int kLetterRows = 25, kReminderPrintRowTop = 330, kReminderPrintRowDistance = 24, kCurrencyOffset = 11;

QString ReminderPrintText(const char* field, int width) { return FromCp1250(QByteArrayView(field, width)).trimmed(); }
// The two-digit year, "24.03.05", is for the narrow columns of the voucher and due dates; an
// invalid date prints as nothing.
QString Short(QDate date) { return date.isValid() ? date.toString(QStringLiteral("yy.MM.dd")) : QString(); }
QString ReminderPrintLong(QDate date) { return date.isValid() ? date.toString(QStringLiteral("yyyy.MM.dd")) : QString(); }

QString Money(double value) { return TPrfStdNumbers::MoneyToStr(value, 2); }
// The suffix call changes the formatted text in place, so the amount has to be formatted first.
QString CurrencyMoney(double value, const QString& currency)
{
    QString text = Money(value);
    vouchers::SetAmountCurrencySuffix(text, ToCp1250(currency));
    return text;
}

// Returns false for a blank code without reading the file. ReminderLetterImage relies on this for
// partners that have no mailing address of their own.
bool ReadPartner(TTopMan& man, const QByteArray& code, schema::UGYFEL_Record& partner)
{
    const QByteArray key = vouchers::ops::FixedCode(code, 6);
    return !key.trimmed().isEmpty() && vouchers::ops::ReadEqual(man.Ugyfel(), 0, key.constData(), 6, partner);
}

// Fills one address block. The name's token comes separately because it does not follow from the
// prefix: "*Vevő" goes with "*Vevő neve", but "*Levélcím" with "*Levélcím név".
void Address(TBiz& biz, const QString& prefix, const schema::UGYFEL_Record& partner, const QString& nameToken)
{
    biz.SetText(nameToken, ReminderPrintText(partner.nev, sizeof partner.nev));
    // A postcode of 0 is left empty.
    biz.SetText(prefix + QStringLiteral(" irányítószáma"), partner.irsz ? QString::number(partner.irsz) : QString());
    biz.SetText(prefix + QStringLiteral(" címe (város)"), ReminderPrintText(partner.varos, sizeof partner.varos));
    biz.SetText(prefix + QStringLiteral(" címe (utca, házszám)"), ReminderPrintText(partner.utca, sizeof partner.utca));
    biz.SetText(prefix + QStringLiteral(" ország"), Rst().CountryName(partner.orszag));
}

// Sets two addresses, the partner's own and the one the letter is sent to; they are equal when the
// partner has no separate mailing address. The mask shows the mailing address at the top and the
// partner's code and name below the title.
void ReminderPrintLetterhead(TBiz& biz, const schema::UGYFEL_Record& partner, const schema::UGYFEL_Record& mailing,
                const TReminderLetterTexts& texts)
{
    SetSenderTexts(biz);
    biz.Partner = partner;
    biz.SetText(QStringLiteral("*Vevő kód"), ReminderPrintText(partner.kod, sizeof partner.kod));
    Address(biz, QStringLiteral("*Vevő"), partner, QStringLiteral("*Vevő neve"));
    Address(biz, QStringLiteral("*Levélcím"), mailing, QStringLiteral("*Levélcím név"));
    biz.SetText(QStringLiteral("*Ügyintéző"), texts.clerk.trimmed());
    biz.SetText(QStringLiteral("*Titulus"), texts.title.trimmed());
    biz.SetText(QStringLiteral("*Aláíró"), texts.signatory.trimmed());
    biz.SetText(QStringLiteral("*Felszólítás"), QString::number(texts.reminderNumber));
    // The period of the letter.
    biz.SetText(QStringLiteral("*Megjegyzés2"), ReminderPrintLong(texts.from) + QStringLiteral(" - ") + ReminderPrintLong(texts.to));
}

// Writes the amounts of one line, for an invoice or a total alike. The paid part is not passed in
// but is the difference: an amount of 1000 with 300 open prints 700 as paid.
void Amounts(TBiz& biz, int line, const QString& currency, double amount, double currencyAmount, double open,
             double currencyOpen)
{
    biz.SetLineText(QStringLiteral("+Érték"), line, Money(amount));
    biz.SetLineText(QStringLiteral("+Teljesítve"), line, Money(amount - open));
    biz.SetLineText(QStringLiteral("+Tartozás"), line, Money(open));
    // No currency means there is no second line of amounts; those three fields stay unset.
    if (currency.isEmpty())
        return;
    biz.SetLineText(QStringLiteral("+ÉrtékDev"), line, CurrencyMoney(currencyAmount, currency));
    biz.SetLineText(QStringLiteral("+TeljesítveDev"), line, CurrencyMoney(currencyAmount - currencyOpen, currency));
    biz.SetLineText(QStringLiteral("+TartozásDev"), line, CurrencyMoney(currencyOpen, currency));
}

// The fields common to both letters and both of their pages; title and body are fixed texts that
// differ per letter. Entries without "*" or "+" print as they stand.
std::vector<TMaskField> LetterFields(const QString& title, const QString& body)
{
    std::vector<TMaskField> f;
    AddSenderFields(f);
    f.push_back(DefaultMaskField(QStringLiteral("*Levélcím név"), 420, 110, 340, 0, 1));
    f.push_back(DefaultMaskField(QStringLiteral("*Levélcím irányítószáma"), 420, 130, 55));
    f.push_back(DefaultMaskField(QStringLiteral("*Levélcím címe (város)"), 475, 130, 285));
    f.push_back(DefaultMaskField(QStringLiteral("*Levélcím címe (utca, házszám)"), 420, 150, 340));
    f.push_back(DefaultMaskField(QStringLiteral("*Levélcím ország"), 420, 170, 340));
    f.push_back(DefaultMaskField(title, 40, 200, 715, 2, 1, 12));
    f.push_back(DefaultMaskField(QStringLiteral("Ügyfél:"), 40, 235, 80));
    f.push_back(DefaultMaskField(QStringLiteral("*Vevő kód"), 120, 235, 70));
    f.push_back(DefaultMaskField(QStringLiteral("*Vevő neve"), 190, 235, 300));
    f.push_back(DefaultMaskField(QStringLiteral("Időszak:"), 500, 235, 70));
    f.push_back(DefaultMaskField(QStringLiteral("*Megjegyzés2"), 570, 235, 185));
    f.push_back(DefaultMaskField(QStringLiteral("Ügyintéző:"), 40, 255, 80));
    f.push_back(DefaultMaskField(QStringLiteral("*Ügyintéző"), 120, 255, 250));
    f.push_back(DefaultMaskField(QStringLiteral("Felszólítás száma:"), 500, 255, 130));
    f.push_back(DefaultMaskField(QStringLiteral("*Felszólítás"), 630, 255, 125));
    f.push_back(DefaultMaskField(body, 40, 280, 715));
    // The headings stand 22 above the rows, at 308, and the body text starts at 280, which leaves
    // it 28 before it meets them.
    const int head = kReminderPrintRowTop - 22;
    f.push_back(DefaultMaskField(QStringLiteral("Számlaszám"), 40, head, 95, 0, 1));
    f.push_back(DefaultMaskField(QStringLiteral("Kelt"), 140, head, 60, 0, 1));
    f.push_back(DefaultMaskField(QStringLiteral("Teljesítés"), 205, head, 75, 0, 1));
    f.push_back(DefaultMaskField(QStringLiteral("Esedékes"), 285, head, 65, 0, 1));
    f.push_back(DefaultMaskField(QStringLiteral("Számla értéke"), 350, head, 130, 1, 1));
    f.push_back(DefaultMaskField(QStringLiteral("Fizetve"), 485, head, 130, 1, 1));
    f.push_back(DefaultMaskField(QStringLiteral("Tartozás"), 620, head, 135, 1, 1));
    f.push_back(DefaultMaskField(QStringLiteral("+Azonosító"), 40, kReminderPrintRowTop, 95));
    f.push_back(DefaultMaskField(QStringLiteral("+Dátum"), 140, kReminderPrintRowTop, 60));
    f.push_back(DefaultMaskField(QStringLiteral("+Teljesítés dátuma"), 205, kReminderPrintRowTop, 75));
    f.push_back(DefaultMaskField(QStringLiteral("+Fizetési határidő"), 285, kReminderPrintRowTop, 65));
    f.push_back(DefaultMaskField(QStringLiteral("+Érték"), 350, kReminderPrintRowTop, 130, 1));
    f.push_back(DefaultMaskField(QStringLiteral("+Teljesítve"), 485, kReminderPrintRowTop, 130, 1));
    f.push_back(DefaultMaskField(QStringLiteral("+Tartozás"), 620, kReminderPrintRowTop, 135, 1));
    // The currency fields repeat the left edges and widths of the three amounts above them, so a
    // moved amount column has to be moved here too.
    const int currency = kReminderPrintRowTop + kCurrencyOffset;
    f.push_back(DefaultMaskField(QStringLiteral("+ÉrtékDev"), 350, currency, 130, 1, 0, 7));
    f.push_back(DefaultMaskField(QStringLiteral("+TeljesítveDev"), 485, currency, 130, 1, 0, 7));
    f.push_back(DefaultMaskField(QStringLiteral("+TartozásDev"), 620, currency, 135, 1, 0, 7));
    return f;
}

// Leaves a mask that already exists alone, so one adapted by the user is kept. A change to the
// layout in this code therefore reaches a folder only where the file is not there yet.
void ReminderPrintWriteMask(const QString& templateFolder, const QString& path, const QString& form, const QString& title,
               const QString& body, const QString& closing)
{
    if (engine::RecordFileExists(QFile::encodeName(path).toStdString()))
        return;
    TMaskFile::Create(templateFolder, path);
    TMaskFile mask(path);
    // Both pages have the same head and rows; the closing text and the signature go on page 0
    // alone.
    for (int page : {0, 1}) {
        TMaskPage content;
        content.fields = LetterFields(title, body);
        content.itemCount = kLetterRows;
        content.rowDistance = kReminderPrintRowDistance;
        if (page == 0) {
            // The 25 rows end at 330 + 25 * 24 = 930, so the closing text is at 940, the remark at
            // 962, the signatory at 990 and the title at 1010.
            const int top = kReminderPrintRowTop + kLetterRows * kReminderPrintRowDistance + 10;
            content.fields.push_back(DefaultMaskField(closing, 40, top, 715));
            content.fields.push_back(DefaultMaskField(QStringLiteral("*Megjegyzés1"), 40, top + 22, 715));
            content.fields.push_back(DefaultMaskField(QStringLiteral("*Aláíró"), 500, top + 50, 255, 2));
            content.fields.push_back(DefaultMaskField(QStringLiteral("*Titulus"), 500, top + 70, 255, 2));
        }
        mask.WritePage(form, page, content);
    }
}

} // namespace

// The signatory of the settings comes first; if it is empty or blank, the long name of the current
// user is taken.
QString DefaultSignatory()
{
    const QString setting = Sysr().alairo.trimmed();
    return setting.isEmpty() ? UsersNames().GetLongName(PrgIni().UserNumber).trimmed() : setting;
}

// Chosen in the same way but independently of the name: a signatory in the settings does not keep
// the title from coming from the user.
QString DefaultSignatoryTitle()
{
    const QString setting = Sysr().titul.trimmed();
    return setting.isEmpty() ? UsersNames().GetTitle(PrgIni().UserNumber).trimmed() : setting;
}

// Returns null when the document has no invoices or its partner cannot be read, so the caller has
// to test the result before printing.
std::unique_ptr<TBiz> ReminderLetterImage(TTopMan& man, const TReminderDocument& document, char mode,
                                          const TReminderLetterTexts& texts)
{
    schema::UGYFEL_Record partner{}, mailing{};
    if (document.invoices.empty() || !ReadPartner(man, ToCp1250(document.partner), partner))
        return nullptr;
    // levcim is the code of another partner record whose address receives the letter. When it is
    // blank or not found, the letter goes to the partner's own address.
    if (!ReadPartner(man, QByteArray(partner.levcim, sizeof partner.levcim), mailing))
        mailing = partner;
    auto biz = std::make_unique<TBiz>();
    // The first invoice identifies the letter. Its key is copied into VoucherKey and over the
    // first bytes of Header, the rest of which stays as TBiz made it.
    std::memcpy(biz->VoucherKey, document.invoices.front().key, sizeof biz->VoucherKey);
    std::memcpy(&biz->Header, document.invoices.front().key, sizeof biz->VoucherKey);
    // Mode 'E' takes the balance letter's mask; any other mode gives a reminder.
    biz->MaskName = mode == 'E' ? kBalanceLetterMask : kReminderMask;
    biz->CopyNumber = 1;
    ReminderPrintLetterhead(*biz, partner, mailing, texts);
    int line = 0;
    for (const TReminderInvoice& invoice : document.invoices) {
        ++line;
        biz->SetLineText(QStringLiteral("+Azonosító"), line, invoice.number);
        biz->SetLineText(QStringLiteral("+Dátum"), line, Short(invoice.voucherDate));
        biz->SetLineText(QStringLiteral("+Teljesítés dátuma"), line, ReminderPrintLong(invoice.fulfilment));
        biz->SetLineText(QStringLiteral("+Fizetési határidő"), line, Short(invoice.due));
        Amounts(*biz, line, invoice.currency, invoice.amount, invoice.currencyAmount, invoice.open,
                invoice.currencyOpen);
    }
    // With one invoice a total would repeat its line, so it is left out. Otherwise each entry of
    // totals adds a line after the invoices, with the label in the place of the invoice number:
    // three invoices in two currencies make 3 + 2 = 5 lines.
    if (document.invoices.size() > 1)
        for (const auto& [currency, total] : document.totals) {
            ++line;
            biz->SetLineText(QStringLiteral("+Azonosító"), line, texts.totalLabel);
            Amounts(*biz, line, currency, total.amount, total.currencyAmount, total.open, total.currencyOpen);
        }
    // Counts the total lines too, as they are lines of the letter like the invoices.
    biz->PrintLineCount = line;
    return biz;
}

// Writes the starting masks of both letters. They have the same fields and differ in file name,
// form name, title, body and closing text. Each file is checked on its own, so if one of the two
// is there, the other is still written.
void WriteReminderMasks(const QString& templateFolder, const QString& folder)
{
    const QDir dir(folder);
    ReminderPrintWriteMask(templateFolder, dir.filePath(kReminderMask), QStringLiteral("Fizetési felszólítás"),
              QStringLiteral("FIZETÉSI FELSZÓLÍTÁS"),
              QStringLiteral("Nyilvántartásunk szerint az alábbi számláink lejártak, kérjük, szíveskedjenek "
                             "a tartozást kiegyenlíteni."),
              QStringLiteral("Ha a tartozást időközben kiegyenlítették, levelünket tekintsék tárgytalannak."));
    ReminderPrintWriteMask(templateFolder, dir.filePath(kBalanceLetterMask), QStringLiteral("Egyenlegközlő levél"),
              QStringLiteral("EGYENLEGKÖZLŐ LEVÉL"),
              QStringLiteral("Tájékoztatjuk, hogy nyilvántartásunk szerint az időszak végén az alábbi számláink "
                             "voltak nyitottak."),
              QStringLiteral("Kérjük, az egyenleget egyeztessék, eltérés esetén jelezzék ügyintézőnknek."));
}

} // namespace reminders
