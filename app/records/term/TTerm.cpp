/*
 * Serves three tasks: reading named icons from the container store, totalling bills of materials,
 * and writing events. Container calls go through one file object opened by the constructor; when
 * it could not be opened they yield empty results. The totals use none of that state: they give
 * TBomWalk a function that values one line and let it do the recursion. WriteEvent numbers the
 * event, inserts the notes record, then the header that points to it, and keeps the header in
 * LastEvent once the commit succeeds.
 */
#include "app/records/term/TTerm.h"

#include "app/records/term/BomWalk.h"

#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrgIni.h"
#include "base/core/TRst.h"
#include "base/records/RecordTransaction.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/CTORZS.h"
#include "schema/records/EXTEND.h"
#include "schema/records/SPECAR.h"
#include "schema/records/STRTER.h"
#include "schema/records/STRTET.h"

#include <QBuffer>
#include <QDateTime>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QListWidget>
#include <QPixmap>

#include <cstring>

namespace {

namespace op = engine::op;

constexpr int kIconOffset = 151;
constexpr int kMaxIconBytes = 55000;
// 151 + 55000 = 55151 bytes, which still fits the 16-bit length.
constexpr uint16_t kContainerBuffer = kIconOffset + kMaxIconBytes;
constexpr uint8_t kEventType = 99;
constexpr int kMaxEventText = 2000;
// The text follows four bytes for the record's identifier and twelve copied from the event header.
constexpr int kNotesTextOffset = 16;

template <typename Record>
bool TermReadEqual(TTopFile* file, const void* key, int keyLength, Record& record)
{
    uint8_t buffer[255] = {};
    std::memcpy(buffer, key, size_t(keyLength));
    file->DataLen = sizeof record;
    return file->btrv(op::kGetEqual, &record, 0, buffer);
}

} // namespace

QStringList ContainerGroupTexts()
{
    return {QStringLiteral("Termelési norma"), QStringLiteral("Értékszámítás"), QStringLiteral("Folyamatkezelő"),
            QStringLiteral("CRM"), QStringLiteral("KXRT jelölő")};
}

double ArticlePriceColumn(TTopFile* ctorzs, TTopFile* specar, const char* article, int column)
{
    if (column == 0) {
        schema::CTORZS_Record record;
        return ctorzs && TermReadEqual(ctorzs, article, 8, record) ? record.ar : 0;
    }
    schema::SPECAR_Record prices;
    // The column is checked before the file is read, and column 8 is the array's index 7. A
    // missing file counts like a missing record.
    if (column < 1 || column > 8 || !specar || !TermReadEqual(specar, article, 8, prices))
        return 0;
    return prices.ar[column - 1];
}

QImage ContainerIcon(const QByteArray& record)
{
    // A record of 151 bytes ends before the icon, and one above 55151 is over the size limit; both
    // give a null image.
    if (record.size() <= kIconOffset || record.size() > kContainerBuffer)
        return QImage();
    QByteArray bytes = record.mid(kIconOffset);
    QBuffer stream(&bytes);
    stream.open(QIODevice::ReadOnly);
    QImageReader reader(&stream, "ICO");
    // The content decides over the ICO hint, so a picture stored in another format that Qt can
    // read loads too.
    reader.setDecideFormatFromContent(true);
    return reader.read();
}

double ArticleContainerValue(TTopMan& man, const QByteArray& article, const QString& variant, int priceKind,
                             int column)
{
    // Pads or cuts the code to the eight bytes that both keys below copy.
    const QByteArray code = article.leftJustified(8, ' ', true);
    schema::CTORZS_Record record;
    if (!TermReadEqual(man.Ctorzs(), code.constData(), 8, record))
        return 0;
    bool valid = false;
    const int number = variant.trimmed().toInt(&valid);
    // The range must hold before the number is narrowed to the key's last byte. Text that is no
    // number, or is empty, also ends here.
    if (!valid || number < 1 || number > 255)
        return 0;
    uint8_t key[9];
    std::memcpy(key, code.constData(), 8);
    key[8] = uint8_t(number);
    schema::STRFEJ_Record header;
    if (!TermReadEqual(man.Strfej(), key, 9, header))
        return 0;
    // StructureTotal touches no member, so the total does not depend on whether the container
    // store opened.
    TTerm term;
    return term.StructureTotal(man.Strfej(), man.Strtet(), priceKind, column, header, man.Specar(), man.Ctorzs(),
                               man.Strter());
}

TTerm::TTerm()
{
    containerFile_ = std::make_unique<TTopFile>();
    containerFile_->ErrorMsg = false;
    containerFile_->PrepareOpen(QStringLiteral("adat"), QStringLiteral("KONTENER.BDT"), 0,
                                QStringLiteral("KONTENER.BDT"));
    if (containerFile_->Status != 0)
        containerFile_.reset();  // no container store: every name is empty
}

// Defined here because the header only declares TTopFile, and unique_ptr needs the complete type
// to delete it.
TTerm::~TTerm() = default;

QByteArray TTerm::ReadContainer(uint8_t number)
{
    if (!containerFile_)
        return QByteArray();
    QByteArray record(kContainerBuffer, '\0');
    uint8_t key[255] = {number};
    // DataLen goes in as the room in the buffer and comes back as the length read, to which the
    // record is then cut.
    containerFile_->DataLen = kContainerBuffer;
    if (!containerFile_->btrv(op::kGetEqual, record.data(), 0, key) || containerFile_->Status != 0)
        return QByteArray();
    record.truncate(containerFile_->DataLen);
    return record;
}

QImage TTerm::ContainerImage(uint8_t number) { return ContainerIcon(ReadContainer(number)); }

QString TTerm::ContainerName(uint8_t number)
{
    const QByteArray record = ReadContainer(number);
    // Byte 0 is the container number and bytes 1 to 50 the name, so 51 bytes are the least that
    // hold a name.
    return record.size() < 51 ? QString() : FromCp1250(QByteArrayView(record.constData() + 1, 50));
}

void TTerm::LoadTableIcons(QList<QIcon>& images, std::vector<TTableIcon>* names, int kind)
{
    images.clear();
    if (!containerFile_)
        return;
    QByteArray record(kContainerBuffer, '\0');
    uint8_t key[255] = {};
    containerFile_->DataLen = kContainerBuffer;
    for (bool on = containerFile_->btrv(op::kGetFirst, record.data(), 0, key); on;
         on = containerFile_->btrv(op::kGetNext, record.data(), 0, key)) {
        // A record longer than the buffer (status 22) carries no usable icon.
        const QByteArray read = containerFile_->Status == 0 ? record.left(containerFile_->DataLen)
                                                              : record.left(kIconOffset);
        // The last read left its own length here; without the full size put back, a longer record
        // following would not fit.
        containerFile_->DataLen = kContainerBuffer;
        // Byte 51 holds the group counted from 0, so kind 1 selects group 0. A record too long for
        // the buffer was cut to 151 bytes above: it keeps its name and group but gets a null icon.
        if (read.size() < 52 || (kind != 0 && read.at(51) != kind - 1))
            continue;
        const QImage icon = ContainerIcon(read);
        images.append(icon.isNull() ? QIcon() : QIcon(QPixmap::fromImage(icon)));
        if (names)
            names->push_back({FromCp1250(QByteArrayView(read.constData() + 1, 50)).trimmed(),
                              int32_t(uint8_t(read.at(0))), int(images.size()) - 1});
    }
}

void TTerm::FillIconList(QListWidget& view, int kind)
{
    QList<QIcon> images;
    std::vector<TTableIcon> names;
    LoadTableIcons(images, &names, kind);
    for (const TTableIcon& entry : names) {
        auto* item = new QListWidgetItem(entry.Name, &view);
        item->setData(Qt::UserRole, entry.Id);
        const QIcon& icon = images[entry.ImageIndex];
        if (!icon.isNull()) {
            // The size applies to the whole view, so the last container with an icon decides it.
            view.setIconSize(icon.availableSizes().value(0));
            item->setIcon(icon);
        }
    }
}

int ImageIndexOfId(const std::vector<TTableIcon>& names, int32_t id)
{
    for (const TTableIcon& entry : names)
        if (entry.Id == id)
            return entry.ImageIndex;
    return -1;
}

double TTerm::StructureTotal(TTopFile* headers, TTopFile* lines, int priceKind, int column,
                             const schema::STRFEJ_Record& header, TTopFile* specar, TTopFile* articles,
                             TTopFile* columns)
{
    TBomWalk walk(headers, lines);
    // Column 1 is stored on the line itself; another column is looked up in STRTER by ten bytes
    // from fkod and the 4-byte column number, and counts 0 when absent. A line value of 2 over a
    // sub-structure worth 30 adds 60.
    return walk.Sum(header, [&](const schema::STRTET_Record& line, const double* sub) {
        double value = 0;
        if (column == 1) {
            value = line.term1;
        } else {
            uint8_t columnKey[14];
            std::memcpy(columnKey, line.fkod, 10);
            const int32_t number = column;
            std::memcpy(columnKey + 10, &number, 4);
            schema::STRTER_Record stored;
            if (columns && TermReadEqual(columns, columnKey, 14, stored))
                value = stored.jertek;
        }
        if (line.varia != 0)
            return sub ? value * *sub : 0.0;
        // Price kind -1 multiplies by 1, which leaves the plain quantity.
        return value * (priceKind == -1 ? 1 : ArticlePriceColumn(articles, specar, line.kod, priceKind));
    });
}

double TTerm::StructureCost(TTopFile* headers, TTopFile* lines, uint8_t priceKind, const schema::STRFEJ_Record& header,
                            TTopFile* specar)
{
    TBomWalk walk(headers, lines);
    // Norma 3 over oszto 2 is 1.5 units: a plain line priced 10 adds 15, a sub-structure costing
    // 40 adds 60.
    return walk.Sum(header, [&](const schema::STRTET_Record& line, const double* sub) {
        // A sub-assembly counts norma / oszto of its units, as a plain line
        // and every explosion do.
        const double quantity = line.oszto == 0 ? line.norma : double(line.norma) / line.oszto;
        if (line.varia != 0)
            return sub ? *sub * quantity : 0.0;
        double price = 0;
        // Kind 0 is the price on the line here, whereas StructureTotal takes the article's list
        // price for it. A kind above 8 leaves the price 0. The article file may be null below
        // because column 0 is never asked for.
        if (priceKind == 0)
            price = line.ar;
        else if (priceKind <= 8)
            price = ArticlePriceColumn(nullptr, specar, line.kod, priceKind);
        return price * quantity;
    });
}

bool TTerm::WriteEvent(uint8_t kind, const QString& text, int32_t referenceDate, const QString& referenceNumber,
                       int referenceType, TTopFile* notes, TTopFile* headers, TDateTime eventDate, int responsible,
                       const QByteArray& partner)
{
    // Opens a transaction only when none is running, so the event joins the caller's.
    TRecordTransaction transaction(!InTransaction());
    if (!transaction.Started()) {
        PrfStd().Alert(headers->StatusText());
        return false;
    }
    schema::BIZFEJ_Record event{};
    uint8_t key[255] = {kEventType};
    // Eight nines and three 0xFF bytes sort behind the numbered events, so kGetLess lands on the
    // last one. It may also land on a lower type when there are no events yet, hence the btip
    // test. After 00000041 comes 00000042.
    std::memset(key + 1, '9', 8);
    std::memset(key + 9, 0xFF, 3);
    schema::BIZFEJ_Record last;
    const bool hadLast = headers->btrv(op::kGetLess, &last, 0, key) && last.btip == kEventType;
    const long number = hadLast ? QByteArray(last.bszam, 8).trimmed().toLong() + 1 : 1;
    const QByteArray numberText = QByteArray::number(qlonglong(number)).rightJustified(8, '0', true);
    event.btip = kEventType;
    std::memcpy(event.bszam, numberText.constData(), 8);
    const Date3 today = TPrfStdDates::Today3;
    const int businessYear = PrgIni().YearShort();
    // An event written after the business year has ended is dated 31 December of that year, so
    // that its header stays within it.
    if (businessYear < today.Year) {
        event.bdatum[0] = uint8_t(businessYear);
        event.bdatum[1] = 12;
        event.bdatum[2] = 31;
    } else {
        std::memcpy(event.bdatum, &today, 3);
    }
    const QDateTime now = QDateTime::currentDateTime();
    // Days since 30 December 1899 with the time as a fraction of the day: 1 January 1900 at 18:00
    // is 2.75.
    event.ertek = double(QDate(1899, 12, 30).daysTo(now.date())) + now.time().msecsSinceStartOfDay() / 86400000.0;
    event.etip = uint8_t(kind - 1);

    const QByteArray body = ToCp1250(text.left(kMaxEventText));
    QByteArray notesRecord(kNotesTextOffset, '\0');
    // Copies the start of the event, so type, number and date must be set before this; fields
    // filled later do not reach the notes record.
    std::memcpy(notesRecord.data() + 4, &event, 12);
    notesRecord.append(body);

    event.muser = uint8_t(PrgIni().UserNumber);
    const QByteArray reference = ToCp1250(referenceNumber);
    // A reference needs its type, number and date together; if one is missing, all the reference
    // fields stay zero.
    if (referenceType >= 0 && !reference.trimmed().isEmpty() && referenceDate != 0) {
        event.htip = uint8_t(referenceType);
        std::memcpy(event.hszam, reference.left(8).leftJustified(8, ' ').constData(), 8);
        uint8_t date[3];
        std::memcpy(date, &referenceDate, 3);
        // The date arrives as three bytes without a century, which is derived from the first of
        // them and stored in front.
        event.hdatum[0] = uint8_t(TPrfStdDates::CenturyOf(date[0]));
        std::memcpy(event.hdatum + 1, date, 3);
    }
    std::memcpy(event.ugyf, partner.left(6).leftJustified(6, ' ').constData(), 6);
    if (eventDate != 0) {
        PackedDate date;
        TPrfStdDates::DateToDatum(date, eventDate);
        std::memcpy(event.tdatum, &date, 4);
    }
    event.iktszam = responsible;

    uint8_t noKey[255] = {};
    // The notes record varies in length, so its actual size is set for the insert. The usual
    // length is restored before the result is tested, so a failed insert leaves it right as well.
    notes->DataLen = uint16_t(notesRecord.size());
    const bool notesWritten = notes->btrv(op::kInsert, notesRecord.data(), 0, noKey);
    notes->DataLen = uint16_t(notes->RecordLength());
    if (!notesWritten)
        return false;  // the record file showed why; the transaction rolls back
    // The first four bytes, sent as zero, are read back after the insert and link the header to
    // its text. The notes record must therefore be inserted first.
    std::memcpy(&event.extazon, notesRecord.constData(), 4);
    if (!headers->btrv(op::kInsert, &event, 0, noKey))
        return false;
    if (!transaction.Commit())
        return false;
    // Reached only after the commit, so a failed call leaves the previous event in place.
    LastEvent = event;
    return true;
}
