/*
 * Chooses the output name from the mode, the company and the day, and tells whether the file is
 * continued or rewritten. The OTP pair is named separately: NextOtpNumber() looks for a free
 * number in the folder and OtpFileName() turns it into the two names.
 */
#include "app/banking/transferfiles/TransferFileName.h"

#include <QDir>
#include <QRegularExpression>

namespace {

QString CleanedName(QString name)
{
    for (QChar& ch : name)
        if (QStringView(u"/?\"<>|*").contains(ch))
            ch = u'_';
    return name;
}

} // namespace

QString TransferFileName(int mode, const QString& company, const QDate& today,
                         QChar dateSeparator)
{
    const auto digits = [](int number) {
        return QStringLiteral("%1").arg(number, 2, 10, QChar(u'0'));
    };
    // 5 March 2024 with the separator "." gives 24.03.05; a "/" from the locale is turned into "_"
    // by CleanedName() below.
    const QString dated = digits(today.year() % 100) + dateSeparator + digits(today.month())
                          + dateSeparator + digits(today.day());
    QString name;
    switch (mode) {
    case 1:
    case 2:
    case 3:
        name = QStringLiteral("atutal.txt");
        break;
    case 4:
        name = company + QStringLiteral(".FLT");
        break;
    case 5:
    case 10:
    case 13:
    case 14:
        name = dated + QStringLiteral(".UNG");
        break;
    case 6:
        name = company + QStringLiteral(".IMP");
        break;
    case 7:
        name = today.toString(QStringLiteral("yyMMdd")) + QStringLiteral(".PAY");
        break;
    case 9:
    case 15:
        name = company + QStringLiteral(".UNG");
        break;
    case 11:
        name = dated + QStringLiteral(".TXT");
        break;
    case 12:
        name = company + QStringLiteral(".BBA");
        break;
    case 16:
        name = company + QStringLiteral(".EDF");
        break;
    // Mode 8 ends here as well, as its two files are named by OtpFileName(). An empty answer
    // therefore does not by itself mean a printed order.
    default:
        return {};
    }
    return CleanedName(name);
}

bool TransferFileAppends(int mode)
{
    // Mode 3 is absent although it shares the name atutal.txt with modes 1 and 2.
    return mode == 1 || mode == 2 || mode == 4 || mode == 6 || mode == 12 || mode == 16;
}

std::optional<int> NextOtpNumber(const QString& folder)
{
    static const QRegularExpression pattern(QStringLiteral("^C(\\d\\d)\\.DAT$"),
                                            QRegularExpression::CaseInsensitiveOption);
    int next = 0;
    for (const QString& name : QDir(folder).entryList(QDir::Files)) {
        const QRegularExpressionMatch match = pattern.match(name);
        // Only the "C" files are looked at. C00 and C07 give 8, so gaps are not filled again; C99
        // gives 100, which has no two-digit name.
        if (match.hasMatch())
            next = std::max(next, match.captured(1).toInt() + 1);
    }
    if (next > 99)
        return std::nullopt;
    return next;
}

QString OtpFileName(QChar letter, int number)
{
    return letter + QStringLiteral("%1.DAT").arg(number, 2, 10, QChar(u'0'));
}
