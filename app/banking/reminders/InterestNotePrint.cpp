/*
 * Builds the printable image of an interest note and writes the two masks that lay it out.
 * InterestNoteImage fills a TBiz with named texts: names with "*" occur once in the letter, names
 * with "+" once per line. WriteInterestNoteMasks places fields of the same names on the page, so a
 * name changed on one side has to be changed on the other. Both layouts share the letterhead and
 * the closing block; they differ in the head fields and in what a line stands for, a period or an
 * invoice.
 */
#include "app/banking/reminders/InterestNotePrint.h"

#include "app/banking/reminders/InterestAppendix.h"
#include "app/banking/reminders/Letterhead.h"

#include "app/vouchers/RecordOps.h"
#include "base/core/CodePage.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/helpers/VoucherTexts.h"
#include "base/masks/TMaskFile.h"
#include "base/sheetform/TF1Form.h"
#include "base/tables/TTopMan.h"
#include "schema/records/UGYFEL.h"

#include <QDir>

#include <cstring>

namespace reminders {
namespace {

// Row n starts at 330 + (n - 1) * 18, so the thirtieth is at 852 and the closing block, placed 20
// below the end of the rows, at 890.
constexpr int kNoteRows = 30, kRowTop = 330, kRowDistance = 18;

QString InterestNotePrintText(const char* field, int width) { return FromCp1250(QByteArrayView(field, width)).trimmed(); }
QString Long(QDate date) { return date.isValid() ? date.toString(QStringLiteral("yyyy.MM.dd")) : QString(); }
// Four bytes: century, year, month, day. 20, 24, 3, 5 gives "2024.03.05"; bytes that make no valid
// date, such as four zeros, give an empty text.
QString Long4(const uint8_t* d) { return Long(QDate(d[0] * 100 + d[1], d[2], d[3])); }
// Three bytes without a century, each padded to two digits: 24, 3, 5 gives "24.03.05". Unlike
// Long4 it does not check that the bytes form a date.
QString Short3(const uint8_t* d)
{
    return QStringLiteral("%1.%2.%3").arg(d[0], 2, 10, QLatin1Char('0')).arg(d[1], 2, 10, QLatin1Char('0'))
        .arg(d[2], 2, 10, QLatin1Char('0'));
}

// Sets the sender, the buyer and the signers. When the partner's record is not found, the buyer's
// texts and biz.Partner stay as they were, while the sender and the signers are still filled in.
void Letterhead(TTopMan& man, TBiz& biz, const QString& partnerCode, const TNoteSigners& signers)
{
    SetSenderTexts(biz);
    schema::UGYFEL_Record partner{};
    const QByteArray code = vouchers::ops::FixedCode(ToCp1250(partnerCode), 6);
    if (vouchers::ops::ReadEqual(man.Ugyfel(), 0, code.constData(), 6, partner)) {
        biz.Partner = partner;
        biz.SetText(QStringLiteral("*Vevő kód"), partnerCode);
        biz.SetText(QStringLiteral("*Vevő neve"), InterestNotePrintText(partner.nev, sizeof partner.nev));
        // A postcode of 0 means none is recorded and prints as nothing, not as "0".
        biz.SetText(QStringLiteral("*Vevő irányítószáma"), partner.irsz ? QString::number(partner.irsz) : QString());
        biz.SetText(QStringLiteral("*Vevő címe (város)"), InterestNotePrintText(partner.varos, sizeof partner.varos));
        biz.SetText(QStringLiteral("*Vevő címe (utca, házszám)"), InterestNotePrintText(partner.utca, sizeof partner.utca));
    }
    biz.SetText(QStringLiteral("*Ügyintéző"), signers.clerk);
    biz.SetText(QStringLiteral("*Aláíró"), signers.signatory);
    biz.SetText(QStringLiteral("*Titulus"), signers.title);
}

// The part of the page above the note's own head fields. An entry without "*" or "+", such as the
// title or "Ügyintéző:", is a fixed caption; the marked ones take the values that Letterhead sets.
void AddLetterhead(std::vector<TMaskField>& f, const QString& title)
{
    AddSenderFields(f);
    f.push_back(DefaultMaskField(QStringLiteral("*Vevő neve"), 420, 120, 340, 0, 1));
    f.push_back(DefaultMaskField(QStringLiteral("*Vevő irányítószáma"), 420, 140, 55));
    f.push_back(DefaultMaskField(QStringLiteral("*Vevő címe (város)"), 475, 140, 285));
    f.push_back(DefaultMaskField(QStringLiteral("*Vevő címe (utca, házszám)"), 420, 160, 340));
    f.push_back(DefaultMaskField(title, 40, 200, 715, 2, 1));
    f.push_back(DefaultMaskField(QStringLiteral("Ügyintéző:"), 40, 230, 90));
    f.push_back(DefaultMaskField(QStringLiteral("*Ügyintéző"), 130, 230, 250));
}

// The total and the signature, placed relative to top: with 890 the signatory stands at 950 and
// the title at 970.
void AddClosing(std::vector<TMaskField>& f, int top)
{
    f.push_back(DefaultMaskField(QStringLiteral("Kamat összesen:"), 420, top, 200, 0, 1));
    f.push_back(DefaultMaskField(QStringLiteral("*Számlaérték Brutto"), 630, top, 125, 1, 1));
    f.push_back(DefaultMaskField(QStringLiteral("*Aláíró"), 500, top + 60, 255, 2));
    f.push_back(DefaultMaskField(QStringLiteral("*Titulus"), 500, top + 80, 255, 2));
}

void WriteMask(const QString& templateFolder, const QString& path, const std::vector<TMaskField>& heads,
               const std::vector<TMaskField>& rows, const QString& title)
{
    // Drops the mask already there, so that the pages go into a newly created file.
    QFile::remove(path);
    TMaskFile::Create(templateFolder, path);
    TMaskFile mask(path);
    const QString form = QStringLiteral("Kamatterhelés");
    // Pages 0 and 1 get the same letterhead, captions and rows; page 0 alone also has the total
    // and the signature.
    for (int page : {0, 1}) {
        TMaskPage content;
        AddLetterhead(content.fields, title);
        content.fields.insert(content.fields.end(), heads.begin(), heads.end());
        content.fields.insert(content.fields.end(), rows.begin(), rows.end());
        content.itemCount = kNoteRows;
        content.rowDistance = kRowDistance;
        if (page == 0)
            AddClosing(content.fields, kRowTop + kNoteRows * kRowDistance + 20);
        mask.WritePage(form, page, content);
    }
}

} // namespace

// Needs a note with at least one row, since the first row is read without a check. Per partner
// each row of the note becomes a line; otherwise the first row alone is printed and its periods
// become the lines.
std::unique_ptr<TBiz> InterestNoteImage(TTopMan& man, const TInterestNote& note, bool perPartner,
                                        const TNoteSigners& signers, int decimals)
{
    auto biz = std::make_unique<TBiz>();
    const TInterestNoteRow& first = note.rows.front();
    biz->Header = first.invoice;
    // Copies as many leading bytes of the invoice record as the key holds, so the key has to be
    // the first thing in that record.
    std::memcpy(biz->VoucherKey, &first.invoice, sizeof biz->VoucherKey);
    biz->MaskName = perPartner ? kPartnerNoteMask : kInvoiceNoteMask;
    biz->CopyNumber = 1;
    Letterhead(man, *biz, note.partner, signers);
    const auto money = [decimals](double value) { return TPrfStdNumbers::MoneyToStr(value, decimals); };
    int line = 0;
    if (perPartner) {
        for (const TInterestNoteRow& row : note.rows) {
            ++line;
            biz->SetLineText(QStringLiteral("+Azonosító"), line, BizIdShortText(&row.invoice, QLatin1Char('b')));
            biz->SetLineText(QStringLiteral("+Fizetési határidő"), line, Long4(row.invoice.fdatum));
            // An unpaid base goes under "+Tartozás", a paid one under "+Teljesítve". The partner
            // mask puts both fields in the same place, so a line must fill just one of them or the
            // two amounts would print over each other.
            biz->SetLineText(row.unpaid ? QStringLiteral("+Tartozás") : QStringLiteral("+Teljesítve"), line,
                             money(row.base));
            biz->SetLineText(QStringLiteral("+Teljesítés dátuma"), line, Long(row.interest.lastSettlement));
            biz->SetLineText(QStringLiteral("+Érték"), line, money(row.interest.total));
        }
    } else {
        biz->SetText(QStringLiteral("*Számlaszám"), InterestNotePrintText(first.invoice.bszam, 8));
        biz->SetText(QStringLiteral("*Számla kelt"), Short3(first.invoice.bdatum));
        biz->SetText(QStringLiteral("*Esedékesség"), Long4(first.invoice.fdatum));
        biz->SetText(QStringLiteral("*Teljesítés dátuma"), Long(first.interest.lastSettlement));
        // The base amount the interest was counted on, rounded for print to the caller's number of
        // decimals like the other sums of the note.
        biz->SetText(QStringLiteral("*Bázis érték"), money(first.base));
        for (const TInterestPeriod& period : first.interest.periods) {
            if (line == kBizPrintLines)
                break; // the image holds no more; the total still counts every period
            ++line;
            biz->SetLineText(QStringLiteral("+Dátum"), line, Long(period.from));
            biz->SetLineText(QStringLiteral("+Fizetési határidő"), line, Long(period.to));
            // "+AFA" carries the interest rate here: the invoice mask shows it under "Kamat %". In
            // the same way "+Dátum" and "+Fizetési határidő" hold the first and last date of the
            // period.
            biz->SetLineText(QStringLiteral("+AFA"), line, TPrfStdNumbers::FloatToFixed(period.rate, 2));
            biz->SetLineText(QStringLiteral("+Érték"), line, money(period.interest));
        }
    }
    // The number of lines filled above, counted from 1: a partner note of three invoices gives 3,
    // and a note without periods gives 0.
    biz->PrintLineCount = line;
    if (perPartner) {
        // Read again for the appendix, because Letterhead keeps its record to itself. An unknown
        // partner still gets an appendix, with an empty name.
        schema::UGYFEL_Record partner{};
        const QByteArray code = vouchers::ops::FixedCode(ToCp1250(note.partner), 6);
        const bool known = vouchers::ops::ReadEqual(man.Ugyfel(), 0, code.constData(), 6, partner);
        biz->AttachmentSheet = InterestAppendix(note, known ? InterestNotePrintText(partner.nev, 40) : QString());
    }
    // The field named for a gross invoice value holds the interest total; the mask prints it
    // beside "Kamat összesen:".
    biz->SetText(QStringLiteral("*Számlaérték Brutto"), money(note.total));
    return biz;
}

void WriteInterestNoteMasks(const QString& templateFolder, const QString& folder)
{
    const QDir dir(folder);
    // The column captions stand 25 above the first row, at 305.
    const int top = kRowTop - 25;
    // One note per invoice: the invoice's data go into the head fields, and each row is a period
    // with its rate and interest. The left edges of the captions match those of the row fields
    // below them, so a column has to be moved in both lists.
    WriteMask(templateFolder, dir.filePath(kInvoiceNoteMask),
              {DefaultMaskField(QStringLiteral("Számla:"), 40, 250, 90),
               DefaultMaskField(QStringLiteral("*Számlaszám"), 130, 250, 120, 0, 1),
               DefaultMaskField(QStringLiteral("*Számla kelt"), 250, 250, 90),
               DefaultMaskField(QStringLiteral("Esedékes:"), 420, 250, 90),
               DefaultMaskField(QStringLiteral("*Esedékesség"), 510, 250, 100),
               DefaultMaskField(QStringLiteral("Utolsó fizetés:"), 420, 270, 90),
               DefaultMaskField(QStringLiteral("*Teljesítés dátuma"), 510, 270, 100),
               DefaultMaskField(QStringLiteral("Alap:"), 40, 270, 90),
               DefaultMaskField(QStringLiteral("*Bázis érték"), 130, 270, 150),
               DefaultMaskField(QStringLiteral("Dátumtól"), 40, top, 120, 0, 1),
               DefaultMaskField(QStringLiteral("Dátumig"), 170, top, 120, 0, 1),
               DefaultMaskField(QStringLiteral("Kamat %"), 300, top, 80, 1, 1),
               DefaultMaskField(QStringLiteral("Kamat"), 500, top, 150, 1, 1)},
              {DefaultMaskField(QStringLiteral("+Dátum"), 40, kRowTop, 120),
               DefaultMaskField(QStringLiteral("+Fizetési határidő"), 170, kRowTop, 120),
               DefaultMaskField(QStringLiteral("+AFA"), 300, kRowTop, 80, 1),
               DefaultMaskField(QStringLiteral("+Érték"), 500, kRowTop, 150, 1)},
              QStringLiteral("KÉSEDELMI KAMAT TERHELÉSE"));
    // One note per partner: there are no head fields beyond the captions, as the invoice number
    // and due date are in the rows.
    WriteMask(templateFolder, dir.filePath(kPartnerNoteMask),
              {DefaultMaskField(QStringLiteral("Bizonylat"), 40, top, 170, 0, 1),
               DefaultMaskField(QStringLiteral("Esedékes"), 215, top, 90, 0, 1),
               DefaultMaskField(QStringLiteral("Fizetve / nyitott"), 310, top, 150, 1, 1),
               DefaultMaskField(QStringLiteral("Utolsó fizetés"), 465, top, 90, 0, 1),
               DefaultMaskField(QStringLiteral("Kamat"), 600, top, 155, 1, 1)},
              {DefaultMaskField(QStringLiteral("+Azonosító"), 40, kRowTop, 170),
               DefaultMaskField(QStringLiteral("+Fizetési határidő"), 215, kRowTop, 90),
               DefaultMaskField(QStringLiteral("+Teljesítve"), 310, kRowTop, 150, 1),
               DefaultMaskField(QStringLiteral("+Tartozás"), 310, kRowTop, 150, 1),
               DefaultMaskField(QStringLiteral("+Teljesítés dátuma"), 465, kRowTop, 90),
               DefaultMaskField(QStringLiteral("+Érték"), 600, kRowTop, 155, 1)},
              QStringLiteral("KÉSEDELMI KAMAT TERHELÉSE"));
}

} // namespace reminders
