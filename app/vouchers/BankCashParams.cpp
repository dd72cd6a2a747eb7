/*
 * Reads the bank and cash accounts, and the receipt account of a container, from the PARAM file.
 * LoadBankCashParams fetches the lines, lets BankCashSectionOfLines parse them and copies the
 * result into the caller's list. A malformed row raises an exception, while a missing file only
 * brings a message. GetContainerReceiptAccount searches the same file by its own rules and falls
 * back to a general account.
 */
#include "app/vouchers/BankCashParams.h"

#include "app/vouchers/RecordOps.h"
#include "base/settings/Tkesz.h"
#include "schema/records/KONTENER.h"

#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrgIni.h"
#include "base/core/TRst.h"
#include "base/params/ParamTable.h"
#include "base/settings/SectionText.h"

#include <QFileInfo>

namespace vouchers {
namespace {

constexpr uint8_t kDefaultIdLength = 3;

[[noreturn]] void RaiseParamError(const QString& fileName, const QByteArray& line)
{
    QString text = Tr(QStringLiteral(
        "rsParamError=A(z) \"%s\" állomány\r\n\"%s\" paramétere nincs helyesen beállítva!"));
    // Fills the placeholders one at a time, file name first; a translation that lacks one is still
    // shown.
    for (const QString& value : {fileName, FromCp1250(line).trimmed()})
        if (const qsizetype at = text.indexOf(QStringLiteral("%s")); at >= 0)
            text.replace(at, 2, value);
    throw EBorvikaException(text);
}

// Looks at the single character after "=": "azonlength=5" gives 5 and "azonlength=12" gives 1,
// while 0, a blank or nothing gives the default 3.
uint8_t IdLengthOf(const QByteArray& line)
{
    const qsizetype equals = line.indexOf('=');
    const char digit = equals >= 0 && equals + 1 < line.size() ? line.at(equals + 1) : '0';
    const int length = digit >= '1' && digit <= '9' ? digit - '0' : 0;
    return length == 0 ? kDefaultIdLength : uint8_t(length);
}

} // namespace

TBankCashSection BankCashSectionOfLines(const QList<QByteArray>& lines, const QString& section,
                                        const QString& fileName)
{
    const QByteArray header = ToCp1250(u'[' + section + u']');
    TBankCashSection result;
    qsizetype at = 0;
    while (at < lines.size() && !lines.at(at).contains(header))
        ++at;
    if (at == lines.size())
        return result;
    ++at;
    // Recognised only directly below the section header. Further down it would be read as an
    // account row and refused for having no parentheses.
    if (at < lines.size() && lines.at(at).startsWith("azonlength")) {
        result.idLength = IdLengthOf(lines.at(at));
        ++at;
    }
    for (; at < lines.size(); ++at) {
        QByteArray line = lines.at(at);
        if (line.trimmed().startsWith('['))
            break;
        if (const qsizetype comment = line.indexOf('|'); comment >= 0)
            line.truncate(comment);
        const qsizetype equals = line.indexOf('=');
        const QByteArray value = equals < 0 ? QByteArray() : line.mid(equals + 1).trimmed();
        // Lines without "=" or with nothing after it are skipped, not refused.
        if (value.isEmpty())
            continue;
        const qsizetype open = value.indexOf('(');
        const qsizetype close = open < 0 ? -1 : value.indexOf(')', open + 1);
        // One test catches a missing "(", a missing ")" and an empty pair. In "101(P)[Main]" open
        // is 3 and close is 5, which passes and gives account "101" filled to 8 characters, letter
        // P and name "Main".
        if (close <= open + 1)
            RaiseParamError(fileName, line);
        TBankCashEntry entry;
        entry.account = value.left(open).leftJustified(8, ' ', true);
        entry.letter = value.at(open + 1);
        const qsizetype nameStart = value.indexOf('[', close);
        const qsizetype nameEnd = nameStart < 0 ? -1 : value.indexOf(']', nameStart);
        // The name is optional; without a closed pair of brackets after the ")" it stays empty.
        if (nameEnd > nameStart)
            entry.name = FromCp1250(value.mid(nameStart + 1, nameEnd - nameStart - 1)).trimmed().left(24);
        result.entries.append(entry);
        // Reading ends at the limit, so later rows are not checked for errors either.
        if (result.entries.size() == kMaxBankCashEntries) {
            result.full = true;
            break;
        }
    }
    return result;
}

void LoadBankCashParams(const QString& section, TBankCashEntries& entries, uint8_t& idLength,
                        uint8_t& count)
{
    // Cleared before anything can fail, so a missing file or a malformed row leaves an empty list.
    // In both cases idLength keeps the caller's value.
    entries.fill(TBankCashEntry{});
    count = 0;
    const QString path = ParamFileName(PrgIni().DataDir, QStringLiteral("PARAM"));
    if (!QFileInfo::exists(path)) {
        PrfStd().Alert(QStringLiteral("rsNoexist=Nem létezik"),
                       PrgIni().DataDir + QStringLiteral("param.ini"));
        return;
    }
    const TBankCashSection read = BankCashSectionOfLines(ParamFileLines(path), section, path);
    idLength = read.idLength;
    for (const TBankCashEntry& entry : read.entries)
        entries[count++] = entry;
    if (read.full)
        PrfStd().ShowMsg(Tr(QStringLiteral("rsMaxBankPenztar=A megengedett bank vagy péznztár paraméter="))
                         + QString::number(kMaxBankCashEntries));
}

void GetContainerReceiptAccount(TTopFile& containers, uint8_t container, QByteArray& account)
{
    // Set first, so each early return below leaves this general account in place.
    account = ops::FixedCode(Kesz().befkvszla, 8);
    schema::KONTENER_Record record{};
    const QString path = ParamFileName(PrgIni().DataDir, QStringLiteral("PARAM"));
    if (!ops::ReadEqual(&containers, 0, &container, 1, record) || !QFileInfo::exists(path))
        return;
    const QByteArray header = "[" + QByteArray(record.nev, sizeof record.nev).trimmed() + "]";
    const QList<QByteArray> lines = ParamFileLines(path);
    qsizetype at = 0;
    while (at < lines.size() && lines[at].trimmed() != header)
        ++at;
    // The step past the header also covers a header that was not found: the index is then beyond
    // the end and the loop does not run.
    for (++at; at < lines.size(); ++at) {
        const QByteArray line = lines[at].trimmed();
        // Only "[END]" closes the section here, unlike in BankCashSectionOfLines, where a line
        // beginning with "[" does.
        if (line == "[END]")
            return;
        if (line.startsWith("befkvszla")) {
            const qsizetype equals = line.indexOf('=');
            if (equals >= 0)
                account = ops::FixedCode(line.mid(equals + 1, 8), 8);
            // The first befkvszla line decides, even one without "=", which keeps the general
            // account.
            return;
        }
    }
}

} // namespace vouchers
