/*
 * Reads posted compensations back for the letter. ListCompensations walks the voucher numbers of
 * each mark and folds those with the same first five characters into one entry;
 * ReadCompensationLetter takes such an entry, looks up the partner's address and walks the same
 * numbers again to list the invoices. Both go through ForEachNumbered, which passes on live
 * vouchers only.
 */
#include "app/banking/clearing/rules/CompensationLetter.h"

#include "app/vouchers/RecordOps.h"
#include "app/vouchers/VoucherImage.h"
#include "base/core/CodePage.h"
#include "base/core/TPrfStdFields.h"
#include "base/helpers/VoucherTexts.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/UGYFEL.h"

#include <cstring>
#include <functional>

namespace clearing {
namespace {

namespace op = engine::op;
namespace ops = vouchers::ops;
using vouchers::THeader;

// Key 1 begins with the voucher number. Five characters cover "!", the mark and the counter, so
// "!M013001" and "!M013002" both belong to "!M013".
constexpr int kCompensationLetterNumberKey = 1, kCompensationLength = 5;
constexpr uint8_t kCompensationLetterCustomerCredit = 3;

// Database fields have a fixed width and need not end in a zero byte, so the width must be given.
QString Text(const char* field, int width) { return TPrfStdFields::FromDbText(QByteArrayView(field, width)).trimmed(); }

// The live vouchers whose number starts with the prefix, in number order.
void ForEachNumbered(TTopFile& bizfej, const QByteArray& prefix, const std::function<void(const THeader&)>& take)
{
    THeader header = vouchers::ZeroHeader();
    uint8_t key[engine::kMaxKeyLength] = {};
    // The bytes after the prefix stay zero, which places the first read at the lowest number that
    // starts with it.
    std::memcpy(key, prefix.constData(), size_t(prefix.size()));
    bizfej.DataLen = sizeof header;
    // The callback runs between two reads of this cursor, so it must not read through the same
    // bizfej instance, or the walk would go on from the wrong place.
    for (bool more = bizfej.btrv(op::kGetGreaterOrEqual, &header, kCompensationLetterNumberKey, key);
         more && QByteArray(header.bszam, 8).startsWith(prefix);
         more = bizfej.btrv(op::kGetNext, &header, kCompensationLetterNumberKey, key)) {
        if (header.stat > 0)
            take(header);
        bizfej.DataLen = sizeof header;
    }
}

// The code must be six bytes wide, padded as stored; a missing partner gives false and no
// exception.
bool ReadPartner(TTopMan& man, const char* code, schema::UGYFEL_Record& partner)
{
    return ops::ReadEqual(man.Ugyfel(), 0, code, 6, partner);
}

// Makes spellings of one name comparable: "Minta Kft." and "MINTA K.F.T." both become "MINTAKFT".
QString Compact(const QString& name)
{
    QString upper = TPrfStdFields::UpperHu(name);
    upper.remove(u'.');
    upper.remove(u' ');
    return upper;
}

} // namespace

std::vector<TCompensationEntry> ListCompensations(TTopMan& man, const QString& marks)
{
    std::vector<TCompensationEntry> entries;
    for (const QChar mark : marks) {
        const QByteArray prefix = QByteArray("!") + ToCp1250(QString(mark));
        ForEachNumbered(*man.Bizfej(), prefix, [&](const THeader& header) {
            const QString number = Text(header.bszam, kCompensationLength);
            // Comparing with the last entry is enough, because number order keeps the vouchers of
            // a compensation next to each other. Date and partner therefore come from its first
            // live voucher.
            if (entries.empty() || entries.back().number != number) {
                TCompensationEntry entry;
                entry.number = number;
                entry.date = QDate(header.kdatum[0] * 100 + header.kdatum[1], header.kdatum[2], header.kdatum[3]);
                entry.partner = Text(header.ugyf, 6);
                schema::UGYFEL_Record partner{};
                if (ReadPartner(man, header.ugyf, partner))
                    entry.partnerName = Text(partner.nev, 40);
                entries.push_back(entry);
            }
            // Runs for each voucher, including the one that opened the entry.
            entries.back().references << Text(header.hszam, 8);
        });
    }
    return entries;
}

TCompensationLetter ReadCompensationLetter(TTopMan& man, const TCompensationEntry& entry)
{
    TCompensationLetter letter;
    letter.partner = entry.partner;
    letter.date = entry.date.toString(QStringLiteral("yyyy.MM.dd"));
    schema::UGYFEL_Record partner{};
    const QByteArray code = ops::FixedCode(ToCp1250(entry.partner), 6);
    // A missing partner leaves name and address empty, but the invoices below are still listed.
    letter.partnerFound = ReadPartner(man, code.constData(), partner);
    if (letter.partnerFound) {
        letter.partnerName = Text(partner.nev, 40);
        schema::UGYFEL_Record address = partner;
        schema::UGYFEL_Record linked{};
        letter.nameLine = letter.partnerName;
        // When the link is empty or leads to no partner, the partner's own address stays in use.
        if (!Text(partner.levcim, 6).isEmpty() && ReadPartner(man, partner.levcim, linked)) {
            address = linked;
            const QString linkedName = Text(linked.nev, 40);
            // The second name is added only if it differs by more than case, dots and spaces, so
            // the same name is not printed twice.
            if (!linkedName.isEmpty() && Compact(linkedName) != Compact(letter.partnerName))
                letter.nameLine += QStringLiteral(" / ") + linkedName;
        }
        letter.town = Text(address.varos, 30);
        letter.street = Text(address.utca, 30);
        letter.postalCode = address.irsz ? QString::number(address.irsz) : QString();
    }
    // The invoices are read on their own instance: the walk keeps its place.
    TTopFile& invoices = *man.Bizfej();
    man.ForceNew = true;
    TTopFile& walk = *man.Bizfej();
    ForEachNumbered(walk, ToCp1250(entry.number), [&](const THeader& voucher) {
        TLetterItem item;
        item.invoice = BizIdShortText(&voucher, QLatin1Char('h'));
        THeader invoice = vouchers::ZeroHeader();
        // A zeroed header serves as the key image, since a record starts with type, number and
        // date. The century byte of hdatum is skipped because bdatum has none.
        THeader key = vouchers::ZeroHeader();
        key.btip = voucher.htip;
        std::memcpy(key.bszam, voucher.hszam, 8);
        std::memcpy(key.bdatum, voucher.hdatum + 1, 3);
        item.invoiceFound = ops::ReadEqual(&invoices, 0, &key, vouchers::kVoucherKeyLength, invoice);
        if (item.invoiceFound) {
            item.value = invoice.ertek;
            // The voucher brings the amount closer to zero from either side: 1000 with 300 leaves
            // 700, -1000 with 300 leaves -700. Other settlements of the invoice are not counted
            // here.
            item.remainder = invoice.ertek >= 0 ? invoice.ertek - voucher.ertek : invoice.ertek + voucher.ertek;
        }
        // The sums take the voucher's amount, so they are complete even when an invoice was not
        // found.
        const bool left = voucher.btip == kCompensationLetterCustomerCredit;
        (left ? letter.left : letter.right).push_back(item);
        (left ? letter.leftSum : letter.rightSum) += voucher.ertek;
    });
    return letter;
}

} // namespace clearing
