/*
 * Finds out what the itj field of an article stands for and which VAT rate follows from it. The
 * same eight bytes are either a number stored as a double or a text code; TariffDigits tells them
 * apart by value. ResolveArticleTariff then looks for the number in VAMTAR and, failing that, for
 * the bytes as a code in CTORZS, while the description and the three-argument VAT lookup build on
 * the same steps.
 */
#include "app/vouchers/ArticleServices.h"

#include "base/core/CodePage.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"

#include <cmath>
#include <cstddef>
#include <cstring>
#include <vector>

int GetArticleVatCode(const schema::CTORZS_Record& article)
{
    return article.afa;
}

// "8471609015" becomes "8471 60" followed by the bytes 90 and 15. Shorter input is filled with
// zeros on the left. The last two bytes may be zero, so the key must be copied by its size.
QByteArray TariffKey(const QString& tenDigits)
{
    const QByteArray digits = tenDigits.toLatin1().rightJustified(10, '0', true);
    QByteArray key = digits.left(4) + ' ' + digits.mid(4, 2);
    key += static_cast<char>(digits.mid(6, 2).toInt());
    key += static_cast<char>(digits.mid(8, 2).toInt());
    return key;
}

bool IsFullTariffNumber(const schema::VAMTAR_Record& tariff)
{
    return tariff.vamalsz1 < 255 && tariff.vamalsz2 < 255;
}

namespace {

// The ten digits of the tariff number the itj field holds as a double;
// empty when it holds none. Eight bytes of text read as a double are rarely
// a whole number of ten digits; such a value is no tariff number.
QString TariffDigits(const schema::CTORZS_Record& article)
{
    double number = 0;
    std::memcpy(&number, article.itj, sizeof number);
    if (std::isfinite(number) && number >= 1 && number < 1e10 && number == std::floor(number))
        return QString::number(static_cast<qint64>(number)).rightJustified(10, u'0');
    return {};
}

} // namespace

QString TariffFieldText(const schema::CTORZS_Record& article)
{
    const QString digits = TariffDigits(article);
    if (!digits.isEmpty())
        return digits;
    // A field never written holds zeros.
    return FromCp1250(QByteArray(article.itj, sizeof article.itj).replace('\0', ' ')).trimmed();
}

namespace {

// The VAMTAR record of a ten-digit tariff number, its variable part with it.
bool ReadTariff(const QString& digits, TTopFile& tariffs, std::vector<uint8_t>& tariff)
{
    tariff.assign(16555, 0);
    uint8_t key[255] = {};
    const QByteArray tariffKey = TariffKey(digits);
    std::memcpy(key, tariffKey.constData(), static_cast<size_t>(tariffKey.size()));
    // The length is raised so that the variable part is read too, one byte short of the buffer so
    // that a zero always ends the text. It is set back after a miss as well, because callers go on
    // using the same file object.
    tariffs.DataLen = static_cast<uint16_t>(tariff.size() - 1);
    const bool found = tariffs.btrv(engine::op::kGetEqual, tariff.data(), 0, key);
    tariffs.DataLen = static_cast<uint16_t>(tariffs.RecordLength());
    return found;
}

} // namespace

QString TariffDescription(const schema::CTORZS_Record& article, TTopFile& tariffs)
{
    constexpr size_t kDescriptionOffset = offsetof(schema::VAMTAR_Record, vamszov);
    const QString digits = TariffDigits(article);
    std::vector<uint8_t> tariff;
    if (digits.isEmpty() || !ReadTariff(digits, tariffs, tariff))
        return {};
    const char* description = reinterpret_cast<const char*>(tariff.data() + kDescriptionOffset);
    return FromCp1250(QByteArray(description, qsizetype(qstrnlen(description, tariff.size() - kDescriptionOffset))))
        .trimmed();
}

QString ResolveArticleTariff(schema::CTORZS_Record& article, TTopFile& tariffs, TTopFile& articles)
{
    const QByteArray field(article.itj, sizeof article.itj);
    if (field.trimmed().isEmpty())
        return {};
    if (const QString digits = TariffDigits(article); !digits.isEmpty()) {
        std::vector<uint8_t> tariff;
        if (ReadTariff(digits, tariffs, tariff)) {
            article.afa = tariff[14];
            return digits;
        }
    }
    // Read into a record of its own so that the article keeps its other fields. The read moves the
    // position of articles, so a caller stepping through that file must not count on its place.
    schema::CTORZS_Record number_record{};
    uint8_t key[255] = {};
    std::memcpy(key, article.itj, sizeof article.itj);
    if (!articles.btrv(engine::op::kGetEqual, &number_record, 0, key))
        return {};
    article.afa = number_record.afa;
    return FromCp1250(field).trimmed();
}

int GetArticleVatCode(const schema::CTORZS_Record& article, TTopFile& tariffs, TTopFile& articles)
{
    // The lookup writes the rate into the record it is given; the copy keeps the caller's article
    // unchanged.
    schema::CTORZS_Record copy = article;
    ResolveArticleTariff(copy, tariffs, articles);
    return copy.afa;
}
