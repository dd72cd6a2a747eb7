#include "base/core/TPrfStdCheckDigits.h"

#include "base/core/TPrfStd.h"
#include "base/core/TRst.h"

namespace {

// Upper case, the first "IBAN" removed, only digits and ASCII letters kept.
QString CleanIban(const QString& text)
{
    QString upper = text.toUpper();
    if (const qsizetype at = upper.indexOf(u"IBAN"); at >= 0)
        upper.remove(at, 4);
    QString clean;
    for (QChar ch : upper)
        if ((ch >= u'0' && ch <= u'9') || (ch >= u'A' && ch <= u'Z'))
            clean.append(ch);
    return clean;
}

int Mod97OfCleaned(const QString& clean)
{
    const QString moved = clean.mid(4) + clean.left(4);
    QString digits;
    for (QChar ch : moved)
        digits += ch.isLetter() ? QString::number(ch.unicode() - u'A' + 10) : QString(ch);
    // Nine digits at a time keep every step inside 32 bits.
    QString rest;
    qsizetype at = 0;
    int remainder = 0;
    while (at < digits.size()) {
        const qsizetype take = 9 - rest.size();
        rest += digits.mid(at, take);
        at += take;
        bool ok = false;
        const long long value = rest.toLongLong(&ok);
        if (!ok)
            return 0;
        remainder = int(value % 97);
        rest = QString::number(remainder);
    }
    return remainder;
}

} // namespace

bool TPrfStdCheckDigits::CheckTaj(const QString& text)
{
    if (IsValidTaj(text))
        return true;
    PrfStd().Alert(Tr(QStringLiteral("rsTAJError=Hibás TAJ szám")), u'[' + text + u']', true);
    return false;
}

bool TPrfStdCheckDigits::IsValidTaj(const QString& text)
{
    if (text.size() < 9)
        return false;
    int sum = 0;
    for (int i = 0; i < 8; ++i)
        sum += (text.at(i).unicode() - u'0') * (i % 2 == 0 ? 3 : 7);
    return text.at(8).unicode() - u'0' == ((sum % 10) + 10) % 10;
}

QString TPrfStdCheckDigits::AppendLuhnDigit(const QString& digits)
{
    QString clean = digits;
    for (QChar& ch : clean)
        if (ch < u'0' || ch > u'9')
            ch = u'0';
    int sum = 0;
    for (qsizetype i = clean.size() - 1, position = 1; i >= 0; --i, ++position) {
        int digit = clean.at(i).unicode() - u'0';
        if (position % 2 == 1) {
            digit *= 2;
            digit = digit / 10 + digit % 10;
        }
        sum += digit;
    }
    return clean + QChar(u'0' + (10 - sum % 10) % 10);
}

int IbanMod97(const QString& text)
{
    return Mod97OfCleaned(CleanIban(text));
}

int IbanCheckDigits(const QString& text)
{
    return 98 - IbanMod97(text);
}

QString CompleteIban(const QString& text)
{
    QString clean = CleanIban(text);
    if (clean.size() < 5)
        return QString();
    // Only the third and fourth characters are check digits: "00" asks for
    // them, any others must already hold.
    if (clean.mid(2, 2) == u"00") {
        const int check = 98 - Mod97OfCleaned(clean);
        clean.replace(2, 2, QStringLiteral("%1").arg(check, 2, 10, QChar(u'0')));
    }
    return Mod97OfCleaned(clean) == 1 ? clean : QString();
}
