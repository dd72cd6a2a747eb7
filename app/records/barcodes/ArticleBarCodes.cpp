/*
 * Computes and checks EAN digits, hands out in-house bar codes, finds articles by bar code and
 * cleans up what a reader sends. Searches go through quiet gets that switch the file's error box
 * off and put its setting back. Stored codes are blank-padded to a fixed width, so search texts
 * are padded alike before they are compared. The numbering reads the greatest stored code and
 * reserves nothing: a new code counts as used once an article carrying it is stored.
 */
#include "app/records/barcodes/ArticleBarCodes.h"

#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdDialogs.h"
#include "base/core/TRst.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"
#include "schema/records/CTORZS.h"
#include "schema/records/SZALIT.h"

#include <QGuiApplication>

#include <cmath>
#include <cstring>
#include <limits>

namespace barcodes {

namespace {

constexpr int kBarCodeLength = 20;
constexpr int kSequenceDigits = 4;

// A get with the file's own error box off: a code not found is no error.
template <typename TRecord>
bool QuietGet(TTopFile& file, uint16_t op, TRecord& record, int keyNumber, const QByteArray& keyText)
{
    // The caller passes the key padded to its full width; the bytes behind it stay zero.
    uint8_t key[engine::kMaxKeyLength] = {};
    std::memcpy(key, keyText.constData(), size_t(keyText.size()));
    const bool saved = file.ErrorMsg;
    file.ErrorMsg = false;
    // Set before the call because the engine writes the length it returned back into it.
    file.DataLen = sizeof record;
    const bool found = file.btrv(op, &record, keyNumber, key) && file.Status == 0;
    file.ErrorMsg = saved;
    return found;
}

// A get by key 6.
bool ReadByBarCode(TTopFile& articles, uint16_t op, const QByteArray& barCode, schema::CTORZS_Record& article)
{
    return QuietGet(articles, op, article, 6, barCode.leftJustified(kBarCodeLength, ' ', true));
}

constexpr int kSupplierBarCodeLength = 30;

} // namespace

int EanCheckDigit(const QString& code)
{
    const int length = int(code.size());
    if (length != 8 && length != 13)
        return -1;
    int sum = 0;
    for (int i = 0; i < length - 1; ++i) {
        if (!code[i].isDigit())
            return -1;
        const int digit = code[i].digitValue();
        // The weight depends on the place from the left, which makes the digit before the check
        // digit count three times in both lengths. For "20000011" the sum is 3*2 + 3*1 = 9, so the
        // check digit is 1.
        const bool tripled = length == 13 ? i % 2 == 1 : i % 2 == 0;
        sum += tripled ? 3 * digit : digit;
    }
    // A sum ending in 0 needs a case of its own, as 10 - 0 would give two digits.
    return sum % 10 == 0 ? 0 : 10 - sum % 10;
}

bool EanCheckHolds(const QString& code, QString& expected)
{
    // Set first, so that a wrong length or a non-digit returns with the blank still in place.
    expected = QStringLiteral(" ");
    if (code.startsWith(u' ') || code.isEmpty())
        return true;
    // The cut at 19 does not affect the verdict: a code that long has no EAN length either way.
    const QString digits = code.left(std::min<qsizetype>(code.indexOf(u' ') < 0 ? code.size() : code.indexOf(u' '), 19));
    const int check = EanCheckDigit(digits);
    if (check < 0)
        return false;
    expected = QString::number(check);
    return digits.back() == expected[0];
}

QString NextInHouseBarCode(TTopFile& articles, const QString& prefix)
{
    const QByteArray prefixBytes = ToCp1250(prefix);
    // Prefix "200" searches for "200" followed by seventeen nines, so the get returns the greatest
    // code not above it.
    QByteArray search(kBarCodeLength, '9');
    std::memcpy(search.data(), prefixBytes.constData(), size_t(std::min<qsizetype>(prefixBytes.size(), kBarCodeLength)));
    schema::CTORZS_Record greatest{};
    int last = 0;
    if (ReadByBarCode(articles, engine::op::kGetLessOrEqual, search, greatest)) {
        const QByteArray code(greatest.vonalkod, kBarCodeLength);
        // Without a code of this prefix the get lands on a lower one, which must not be counted
        // on; the sequence then starts at 1.
        if (code.startsWith(prefixBytes)) {
            bool number = false;
            // Four digits are read and the check digit behind them is left out: "20000011" gives
            // 1, and the next code is "20000028".
            last = code.mid(prefixBytes.size(), kSequenceDigits).toInt(&number);
            if (!number)
                last = 0;
        }
    }
    // Room for a check digit is demanded even where none is added, so a prefix may have at most 15
    // bytes.
    if (last >= 9999 || prefixBytes.size() + kSequenceDigits + 1 > kBarCodeLength)
        throw EBorvikaException(Tr(QStringLiteral("rsVonalTele=Nincs több szabad belső vonalkód a sorozatban: ")) + prefix);
    const QString body = prefix + QStringLiteral("%1").arg(last + 1, kSequenceDigits, 10, QChar(u'0'));
    // 3 + 4 + 1 characters make an EAN-8, 8 + 4 + 1 an EAN-13.
    if (prefix.size() != 3 && prefix.size() != 8)
        return body;
    // The check digit goes over the body: a placeholder stands in its place.
    return body + QString::number(EanCheckDigit(body + u'0'));
}

QString OtherArticleWithBarCode(TTopFile& articles, const QString& barCode, const QByteArray& ownCode)
{
    schema::CTORZS_Record found{};
    const QByteArray bytes = ToCp1250(barCode);
    if (!ReadByBarCode(articles, engine::op::kGetEqual, bytes, found))
        return {};
    // Several articles may share a code: the first one that is not ours.
    const QByteArray padded = bytes.leftJustified(kBarCodeLength, ' ', true);
    const bool saved = articles.ErrorMsg;
    articles.ErrorMsg = false;
    QString other;
    uint8_t key[engine::kMaxKeyLength] = {};
    do {
        // Key 6 keeps equal codes side by side, so the first different one ends the search.
        if (std::memcmp(found.vonalkod, padded.constData(), kBarCodeLength) != 0)
            break;
        // The own code is padded to the field's 8 bytes; unpadded, a short code would differ from
        // its own record and be reported as another article.
        if (QByteArray(found.ckod, 8) != ownCode.leftJustified(8, ' ', true)) {
            other = FromCp1250(QByteArray(found.ckod, 8)).trimmed();
            break;
        }
        articles.DataLen = sizeof found;
    } while (articles.btrv(engine::op::kGetNext, &found, 6, key) && articles.Status == 0);
    articles.ErrorMsg = saved;
    return other;
}

QString ReaderText(const QByteArray& bytes)
{
    QByteArray data = bytes.left(255);
    if (QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier) {
        QString hex;
        for (const char byte : data)
            hex += QStringLiteral("%1 ").arg(uint8_t(byte), 2, 16, QChar(u'0')).toUpper();
        PrfStd().ShowMsg(FromCp1250(data) + QStringLiteral("(") + hex + QStringLiteral(")"));
    }
    // The cast matters: where char is signed, accented letters are negative and would pass for
    // control characters.
    for (qsizetype i = 0; i < data.size(); ++i)
        if (uint8_t(data[i]) < 32) {
            data.truncate(i);
            break;
        }
    return FromCp1250(data);
}

QString ReaderFields(const QByteArray& bytes)
{
    QByteArray data = bytes;
    // "123", CR LF, "5", CR LF becomes "123", TAB, "5", TAB. The closing TAB is then dropped,
    // which avoids an empty last field.
    data.replace("\r\n", "\t");
    if (!data.isEmpty() && uint8_t(data.back()) < 32)
        data.chop(1);
    return FromCp1250(data);
}

bool ReaderQuantityFits(double quantity)
{
    // A double such as 1e39 is finite but beyond the largest float, about 3.4e38, so both tests
    // are needed.
    return std::isfinite(quantity) && std::fabs(quantity) <= std::numeric_limits<float>::max();
}

bool ArticleOfBarCode(TTopFile& articles, TTopFile* supplierLines, const QString& code,
                      schema::CTORZS_Record& article)
{
    const QByteArray bytes = ToCp1250(code.trimmed());
    if (bytes.isEmpty())
        return false;
    if (ReadByBarCode(articles, engine::op::kGetEqual, bytes, article))
        return true;
    // The supplier's line yields an article code, and the article is then read by key 0. Without
    // supplier lines the chain stops at the null pointer.
    schema::SZALIT_Record line{};
    return supplierLines
           && QuietGet(*supplierLines, engine::op::kGetEqual, line, 6,
                    bytes.leftJustified(kSupplierBarCodeLength, ' ', true))
           && QuietGet(articles, engine::op::kGetEqual, article, 0, QByteArray(line.cikk, sizeof line.cikk));
}

} // namespace barcodes
