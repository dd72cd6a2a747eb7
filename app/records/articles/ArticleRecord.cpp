/*
 * Holds the byte-level rules of article records: how odd stored values are read, how new records
 * are filled and how the next code of a group is found. New records are first filled with one byte
 * value, then given their numbers, and an article's defaults come last from PARAM. Supplier and
 * customer lines copy code and name from an article that must already carry them. The numbering
 * reads the article file by key 0 and stores nothing, so a code is taken once the caller has
 * stored its record.
 */
#include "app/records/articles/ArticleRecord.h"

#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrgIni.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"
#include "base/records/TTopFile.h"
#include "base/settings/TParamIni.h"
#include "engine/btrcall.h"

#include <QDate>
#include <QStringList>

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {

// Fills a fixed-width field that has no terminating zero: longer text is cut to N bytes, shorter
// text is followed by blanks, and an empty text leaves the field blank.
template <size_t N>
void PutText(char (&field)[N], const QString& text)
{
    const QByteArray bytes = ToCp1250(text).left(N);
    std::memset(field, ' ', N);
    std::memcpy(field, bytes.constData(), static_cast<size_t>(bytes.size()));
}

const QString kArticleSection = QStringLiteral("Tétel törzs");

// A value that does not fit a byte gives 0 rather than its low byte: 256 and -1 both become 0.
uint8_t ByteParam(const char* key)
{
    const int value = ParamIni().ReadInteger(kArticleSection, QString::fromUtf8(key), 0);
    return value >= 0 && value <= 255 ? static_cast<uint8_t>(value) : 0;
}

QString TextParam(const char* key)
{
    return ParamIni().ReadString(kArticleSection, QString::fromUtf8(key), QString());
}

} // namespace

namespace {
const uint8_t kTypeCodes[] = {0, 1, 2, 5, 6, 7, 9};
} // namespace

QStringList ArticleTypeLines()
{
    return {QStringLiteral("0 - Termékjegyzék"), QStringLiteral("1 - Szolgáltatási jegyz."),
            QStringLiteral("2 - Könyvelési tétel"), QStringLiteral("5 - Termék"), QStringLiteral("6 - Szolgáltatás"),
            QStringLiteral("7 - Termelő berendezés"), QStringLiteral("9 - Gyűjtő kód")};
}

uint8_t ArticleTypeOfLine(int line)
{
    return line >= 0 && line < int(std::size(kTypeCodes)) ? kTypeCodes[line] : 0;
}

int ArticleTypeLine(uint8_t type)
{
    const uint8_t* found = std::find(std::begin(kTypeCodes), std::end(kTypeCodes), type);
    return found == std::end(kTypeCodes) ? -1 : int(found - kTypeCodes);
}

schema::CTORZS_Record ArticleAsRead(const schema::CTORZS_Record& article)
{
    // The work is done on a copy, so the caller's record keeps its stored bytes. A blank byte is
    // 32, above each limit tested below, so a blank-filled number falls back to its default.
    schema::CTORZS_Record shown = article;
    if (shown.charge > 2)
        shown.charge = 0;
    for (uint8_t* picture : {&shown.termkep, &shown.ertkep, &shown.arind})
        if (*picture > 31)
            *picture = 0;
    if (shown.tomegjel >= 3)
        shown.tomegjel = 0;
    if (shown.foglal >= 3)
        shown.foglal = 0;
    if (shown.bevall >= 7)
        shown.bevall = 0;
    // The default is not 0 here but the system-wide setting, the same one a new article gets.
    if (shown.arsig >= 5)
        shown.arsig = Sysr().kpartiz;
    // The character '0' (byte 48) stands for the number 0 here; other values are kept.
    if (shown.lokacio == '0')
        shown.lokacio = 0;
    if (std::memcmp(shown.hcikk, "00000000", sizeof shown.hcikk) == 0)
        std::memset(shown.hcikk, ' ', sizeof shown.hcikk);
    return shown;
}

QString ArticlePriceKindText(uint8_t arind)
{
    static const char* const kinds[] = {"Nincs", "Bázis", "Szállító", "Vevő", "Egyedi(1)", "Egyedi(2)",
                                        "Egyedi(3)", "Nettó beszerzés", "Utolsó beszerzés", "Elábé", "Készlet érték"};
    // The names cover kinds 0 to 10. Kinds 11 to 31 are valid but unnamed and give an empty text,
    // while 32 and above read as kind 0, "Nincs".
    const uint8_t kind = arind > 31 ? 0 : arind;
    return kind < std::size(kinds) ? QString::fromUtf8(kinds[kind]) : QString();
}

void InitArticleRecord(schema::CTORZS_Record& article)
{
    // Blanks suit the text fields, but a one-byte number left blank would hold 32. Number fields
    // therefore have to be set one by one after this.
    std::memset(&article, ' ', sizeof article);
    const QDate today = QDate::currentDate();
    article.stat = 1;
    article.modosito = static_cast<uint8_t>(PrgIni().UserNumber);
    // The year is kept as two digits in one byte: 2031 is stored as 31.
    article.moddat[0] = static_cast<uint8_t>(today.year() % 100);
    article.moddat[1] = static_cast<uint8_t>(today.month());
    article.moddat[2] = static_cast<uint8_t>(today.day());
    article.afa = article.kjel = article.tomegjel = article.res73 = article.tip = 0;
    article.ar = 0;
    article.alap = 0;
    article.charge = article.arind = 0;
    article.lokacio = article.ugylet = 0;
    article.netto = article.brutto = 0;
    article.arsig = Sysr().kpartiz;
    article.torlendo = 0;
    std::memset(article.res209, 0, sizeof article.res209);

    // PARAM values replace the zeros set above, so this block has to stay behind them.
    article.tip = ByteParam("listavezér");
    article.isz = ByteParam("tételtíp");
    article.afakapcs = ByteParam("ÁFA kapcs");
    article.afa = ByteParam("Adó %");
    PutText(article.mee, TextParam("mértékegys"));
    PutText(article.rkod, TextParam("raktár"));
    article.kjel = ByteParam("készletjel");
    // Read as a plain integer because the field is a float: amounts above 255, which ByteParam
    // would turn into 0, are kept.
    article.alap = static_cast<float>(ParamIni().ReadInteger(kArticleSection, QStringLiteral("alapmennyi"), 0));
    article.foglal = ByteParam("foglal");
    article.charge = ByteParam("charge");
    article.lokacio = ByteParam("lokáció");
    PutText(article.szarmazas, TextParam("származás"));
}

void InitSupplierLine(schema::SZALIT_Record& line, const schema::CTORZS_Record& article)
{
    std::memset(&line, ' ', sizeof line);
    line.szalkltg = line.illetek = line.katalog = line.potlek = 0;
    line.szalido = 0;
    std::memset(line.vonalkod, 0, sizeof line.vonalkod);
    std::memcpy(line.cikk, article.ckod, sizeof line.cikk);
    line.fo = 1;
    // The length copied is that of the article's name; the rest of the line's name field stays
    // blank.
    if (Sysr().szallitnev)
        std::memcpy(line.sznev, article.cnev, sizeof article.cnev);
}

void InitCustomerLine(schema::VEVOKX_Record& line, const schema::CTORZS_Record& article)
{
    std::memset(&line, 0, sizeof line);
    std::memcpy(line.cikk, article.ckod, sizeof line.cikk);
    line.fo = 1;
    // Here the bytes behind the copied name stay zero, unlike in a supplier line.
    if (Sysr().vevonev)
        std::memcpy(line.sznev, article.cnev, sizeof article.cnev);
}

bool NextArticleCode(char (&code)[8], TTopFile& articles)
{
    const int prefixLength = std::min<int>(Sysr().prekod, 8);
    QByteArray typed(code, 8);
    // Digits behind the prefix are dropped before the length is checked. With a prefix of 2,
    // "AB12" becomes "AB" and is numbered, while "ABX1" becomes "ABX" and is turned down.
    for (int i = prefixLength; i < 8; ++i)
        if (typed[i] >= '0' && typed[i] <= '9')
            typed[i] = ' ';
    const QByteArray prefix = typed.trimmed();
    if (prefix.size() != prefixLength)
        return false;
    const int digits = 8 - prefixLength;
    uint8_t key[255] = {};
    // Nines behind the prefix give the highest number the group can have, so a get of less or
    // equal lands on the group's last code, or on an earlier group's, which the prefix test then
    // rejects.
    const QByteArray search = prefix + QByteArray(digits, '9');
    std::memcpy(key, search.constData(), 8);
    schema::CTORZS_Record found{};
    qint64 number = 1;
    bool isNumber = true;
    if (articles.btrv(engine::op::kGetLessOrEqual, &found, 0, key) && QByteArray(found.ckod, 8).startsWith(prefix))
        number = QByteArray(found.ckod + prefixLength, digits).trimmed().toLongLong(&isNumber) + 1;
    // The last code by key 0 need not be the highest number: a shorter code
    // of the prefix ("P0001") sorts after the padded ones ("P0000007"), so a
    // number already given is passed over.
    QByteArray made;
    // With "AB000041" found, the first try is 42, padded to "AB000042". The loop ends at the first
    // code not stored, or raises once the number outgrows the digits, here at 1000000.
    for (;; ++number) {
        const QByteArray tail = QByteArray::number(number).rightJustified(digits, '0');
        // A tail that is no number, or no digit left, would give a code cut or
        // given twice.
        if (!isNumber || tail.size() > digits)
            throw EBorvikaException(Tr(QStringLiteral("rsTulsokKod=Nincs több szabad kód a sorozatban: "))
                                    + FromCp1250(prefix));
        made = prefix + tail;
        std::memcpy(key, made.constData(), 8);
        if (!articles.btrv(engine::op::kGetEqual, &found, 0, key))
            break;
    }
    // The caller's code changes at this point and not before, so a false return or an exception
    // leaves it as typed.
    std::memcpy(code, made.constData(), 8);
    return true;
}
