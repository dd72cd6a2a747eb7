// What the compensation letter shows: the compensations made (grouped by
// the first five characters of their voucher numbers, "!", mark and
// counter) and, for one of them, the invoices it settled on both sides
// with what is left of each, and the partner's mailing address.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <vector>

class TTopMan;

namespace clearing {

struct TCompensationEntry {
    QString number; // "!", the mark, the 3-digit counter
    QDate date;     // of its first voucher
    QString partner, partnerName;
    QStringList references; // the invoices' numbers
};

// The live compensation vouchers of every mark character in turn, in number
// order, one entry per compensation.
std::vector<TCompensationEntry> ListCompensations(TTopMan& man, const QString& marks);

struct TLetterItem {
    QString invoice;          // type-number-yy.mm.dd
    bool invoiceFound = false; // the amounts only when it is
    double value = 0, remainder = 0;
};

struct TCompensationLetter {
    bool partnerFound = false;
    QString partner, partnerName, date;
    // The mailing address: the partner's address link when it names a
    // partner, else the partner itself.
    QString nameLine, town, street, postalCode;
    std::vector<TLetterItem> left, right; // type 3 vouchers left, the others right
    double leftSum = 0, rightSum = 0;     // the compensated amounts
};

TCompensationLetter ReadCompensationLetter(TTopMan& man, const TCompensationEntry& entry);

} // namespace clearing
