/*
 * Moves areas between the database, the TAreaFile structure and the bytes on disk. Saving runs
 * ReadProjectAreas, WriteAreaFile, SaveAreaFile; making them again runs LoadAreaFileBytes,
 * ReadAreaFile, InsertAreaFile. In the bytes a right or notification carries no area ID: it
 * belongs to the last area record before it, so the order of records must be kept. Writer and
 * reader must change together, field by field.
 */
#include "tools/kova/setup/KovaAreaFile.h"

#include "base/core/CodePage.h"
#include "base/core/TPrgIni.h"
#include "tools/kova/common/TKovaCom.h"
#include "tools/kova/data/EKovaException.h"
#include "tools/kova/data/KovaNotify.h"
#include "tools/kova/data/KovaProjects.h"
#include "tools/kova/data/KovaRights.h"
#include "tools/kova/data/TKovaDM.h"
#include "tools/kova/data/TKovaQuery.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QtEndian>

#include <cmath>
#include <cstring>

namespace kova::setup {

namespace {

const QString BadStructureText = QStringLiteral("Hibás a feldolgozandó állomány szerkezete");
// Version 4 bytes, user 4 and time 8 make the 16.
constexpr int HeaderSize = 16;
enum { TagArea = 1, TagRight = 2, TagNotify = 3 };

// Wall-clock days after 1899.12.30, so a daylight-saving change between
// never shifts the stored time by an hour.
double DayNumberOf(const QDateTime& value)
{
    // An invalid date is written as 0, the day number of NoDate(), so it reads back as "no date".
    // A valid one such as 1900.01.01 12:00 gives 2.5.
    if (!value.isValid())
        return 0;
    return double(value.date().toJulianDay() - data::NoDate().date().toJulianDay())
           + value.time().msecsSinceStartOfDay() / 86400000.0;
}

QDateTime DateTimeOfDays(double days)
{
    // A damaged file can hold any bit pattern here; NaN and infinity must be stopped before the
    // casts to integer below.
    if (!std::isfinite(days) || std::fabs(days) > 3.0e6)  // past year 9999: no date
        return data::NoDate();
    // Floor, not truncation, keeps the time part positive before the base date: -1.25 gives day -2
    // and 0.75 of a day, that is 1899.12.28 18:00, which DayNumberOf turns back into -1.25.
    double whole = std::floor(days);
    int msecs = int(std::llround((days - whole) * 86400000.0));
    // Rounding can reach a full day, which is no valid QTime: 2.999999999999 rounds to 86400000 ms
    // and becomes midnight of day 3.
    if (msecs >= 86400000) {
        whole += 1;
        msecs = 0;
    }
    return QDateTime(data::NoDate().date().addDays(qint64(whole)), QTime::fromMSecsSinceStartOfDay(msecs));
}

void PutInt(QByteArray& out, int value)
{
    char bytes[4];
    qToLittleEndian<qint32>(value, bytes);
    out.append(bytes, 4);
}

void PutDouble(QByteArray& out, double value)
{
    // The bits are copied into an integer because the byte order is set on integers; a cast of the
    // pointer would break the aliasing rules.
    quint64 bits;
    std::memcpy(&bits, &value, 8);
    char bytes[8];
    qToLittleEndian<quint64>(bits, bytes);
    out.append(bytes, 8);
}

// A length byte and the characters, padded to the field's size.
void PutShortString(QByteArray& out, const QString& text, int maxLength)
{
    // The text is cut before it is converted. Code page 1250 has one byte a character, so the
    // bytes fit the field, the padding count is not negative and a length up to 255 fits the
    // length byte. "Pál" in a 40-character field is 3, three bytes and 37 zeros.
    QByteArray bytes = ToCp1250(QStringView(text).left(maxLength));
    out.append(char(quint8(bytes.size())));
    out.append(bytes);
    out.append(maxLength - bytes.size(), '\0');
}

// A cursor over the file's bytes. Each value is read through Take, so an entry cut by the end
// raises instead of reading past the buffer. The array is held by reference and must outlive the
// reader.
class TReader {
public:
    explicit TReader(const QByteArray& bytes) : bytes_(bytes) {}
    bool AtEnd() const { return pos_ >= bytes_.size(); }
    const char* Take(int size)
    {
        if (bytes_.size() - pos_ < size)
            throw data::EKovaException(BadStructureText);
        const char* at = bytes_.constData() + pos_;
        pos_ += size;
        return at;
    }
    int Int() { return qFromLittleEndian<qint32>(Take(4)); }
    double Double()
    {
        quint64 bits = qFromLittleEndian<quint64>(Take(8));
        double value;
        std::memcpy(&value, &bits, 8);
        return value;
    }
    QString ShortString(int maxLength)
    {
        // The whole field is taken whatever the length byte says, so the next field starts at the
        // right place.
        const char* at = Take(1 + maxLength);
        // A length byte above the field's size is held to it: 200 in a name field reads 40
        // characters, not the bytes of the notes.
        int length = std::min<int>(quint8(at[0]), maxLength);
        return FromCp1250(QByteArrayView(at + 1, length));
    }

private:
    const QByteArray& bytes_;
    qsizetype pos_ = 0;
};

}  // namespace

QByteArray WriteAreaFile(const TAreaFile& file, QStringList* notesCut)
{
    QByteArray out;
    PutInt(out, AreaFileVersion);
    PutInt(out, file.UserID);
    PutDouble(out, DayNumberOf(file.Saved));
    for (const TAreaFileArea& area : file.Areas) {
        // The tag stands outside the 313-byte record: 41 for the name, 256 for the notes, 8 for
        // the date and 4 each for type and contact.
        PutInt(out, TagArea);
        PutShortString(out, area.Name, AreaNameLength);
        PutShortString(out, area.Notes, AreaNotesLength);
        PutDouble(out, DayNumberOf(area.DueDate));
        PutInt(out, area.AreaTypeID);
        PutInt(out, area.Contact);
        // Counts characters, the same measure by which PutShortString cuts, so exactly the
        // shortened notes are reported; 255 characters still fit.
        if (notesCut && area.Notes.size() > AreaNotesLength)
            notesCut->append(area.Name);
        for (const TAreaFileRight& right : area.Rights) {
            PutInt(out, TagRight);
            PutInt(out, right.UserID);
            PutInt(out, right.Rights);
            PutInt(out, right.Privilege);
        }
        for (const TAreaFileNotify& notify : area.Notifies) {
            PutInt(out, TagNotify);
            PutInt(out, notify.UserID);
            PutInt(out, notify.NotType);
        }
    }
    return out;
}

TAreaFile ReadAreaFile(const QByteArray& bytes)
{
    TReader in(bytes);
    TAreaFile file;
    if (bytes.size() < HeaderSize)
        throw data::EKovaException(BadStructureText);
    int version = in.Int();
    if (version != AreaFileVersion)
        throw data::EKovaException(QStringLiteral("Érvénytelen a mentett állomány verziószáma (%1)").arg(version));
    file.UserID = in.Int();
    file.Saved = DateTimeOfDays(in.Double());
    while (!in.AtEnd()) {
        int tag = in.Int();
        // A right or notification needs an area to go to; without this test the back() calls below
        // would run on an empty vector.
        if (tag != TagArea && file.Areas.empty())
            throw data::EKovaException(BadStructureText);
        switch (tag) {
        case TagArea: {
            TAreaFileArea area;
            area.Name = in.ShortString(AreaNameLength);
            area.Notes = in.ShortString(AreaNotesLength);
            area.DueDate = DateTimeOfDays(in.Double());
            area.AreaTypeID = in.Int();
            area.Contact = in.Int();
            file.Areas.push_back(std::move(area));
            break;
        }
        case TagRight: {
            TAreaFileRight right;
            right.UserID = in.Int();
            right.Rights = in.Int();
            right.Privilege = in.Int();
            file.Areas.back().Rights.push_back(right);
            break;
        }
        case TagNotify: {
            TAreaFileNotify notify;
            notify.UserID = in.Int();
            notify.NotType = in.Int();
            file.Areas.back().Notifies.push_back(notify);
            break;
        }
        // Records carry no length, so an unknown one cannot be stepped over and reading has to
        // stop.
        default:
            throw data::EKovaException(BadStructureText);
        }
    }
    return file;
}

TAreaFile ReadProjectAreas(common::TKovaCom& com, const std::vector<int>& areaIds)
{
    data::TKovaProjects projects(com.DM());
    data::TKovaRights rights(com.DM());
    data::TKovaNotify notify(com.DM(), com.Caches());
    TAreaFile file;
    file.UserID = com.DM().CurrentUserID;
    file.Saved = QDateTime::currentDateTime();
    for (int areaId : areaIds) {
        data::TKovaArea stored = projects.GetArea(areaId);
        // Neither the area's own ID nor its project's goes into the file; both are given anew by
        // InsertAreaFile.
        TAreaFileArea area{stored.Name, stored.Notes, stored.DueDate, stored.ArTypeID, stored.Contact, {}, {}};
        data::KovaQueryPtr rows = rights.OpenAreaRights(areaId);
        rows->Open();
        for (; !rows->Eof(); rows->Next())
            area.Rights.push_back({rows->Int(QStringLiteral("UserID")), rows->Int(QStringLiteral("Rights")),
                                   rows->Int(QStringLiteral("PrvIndex"))});
        rows->Close();
        rows = notify.OpenAreaNotifies(areaId);
        rows->Open();
        for (; !rows->Eof(); rows->Next())
            area.Notifies.push_back({rows->Int(QStringLiteral("UserID")), rows->Int(QStringLiteral("NotType"))});
        rows->Close();
        file.Areas.push_back(std::move(area));
    }
    return file;
}

void InsertAreaFile(common::TKovaCom& com, int projectId, const TAreaFile& file)
{
    // Nothing to make, so no transaction is opened and no IDs are asked for.
    if (file.Areas.empty())
        return;
    data::TKovaDM& dm = com.DM();
    int notifies = 0;
    for (const TAreaFileArea& area : file.Areas)
        notifies += int(area.Notifies.size());
    dm.RunVerb([&] {
        data::TKovaProjects projects(dm);
        data::TKovaRights rights(dm);
        data::TKovaNotify notify(dm, com.Caches());
        // The IDs of the whole file taken in one step a table, each statement
        // prepared once: the file may hold thousands of rows.
        int areaId = dm.NextIDs(data::KovaTable::AREAS, int(file.Areas.size()));
        // The notifications were counted beforehand so that their IDs come as one block, and with
        // none the table's counter is left alone. Two areas and three notifications starting at 10
        // and 50 use 10 to 11 and 50 to 52.
        int notifyId = notifies > 0 ? dm.NextIDs(data::KovaTable::ARNOTIFY, notifies) : 0;
        const data::KovaQueryPtr areaInsert = projects.AreaInsert();
        const data::KovaQueryPtr rightInsert = rights.AreaRightInsert();
        const data::KovaQueryPtr notifyInsert = notify.AreaNotifyInsert();
        // Taken once, so all areas of the file share one creation time.
        const QDateTime created = QDateTime::currentDateTime();
        for (const TAreaFileArea& area : file.Areas) {
            projects.InsertAreaAs(*areaInsert, areaId, projectId, area.Name, area.Notes, area.DueDate,
                                  area.AreaTypeID, area.Contact, created);
            for (const TAreaFileRight& right : area.Rights)
                data::TKovaRights::AddAreaRightAs(*rightInsert, areaId, right.UserID, right.Rights, right.Privilege);
            for (const TAreaFileNotify& one : area.Notifies)
                data::TKovaNotify::AddAreaNotifyAs(*notifyInsert, notifyId++, areaId, one.UserID, one.NotType);
            // Moved on after the rights and notifications are in, since they refer to the area by
            // this ID.
            ++areaId;
        }
    });
}

QString DefaultAreaFileName(const QString& setting)
{
    // An empty setting must stay empty: joined to the folder it would name the program's folder
    // itself.
    if (setting.isEmpty() || QDir::isAbsolutePath(setting))
        return setting;
    return QDir(PrgIni().ProgramDir).filePath(setting);
}

void SaveAreaFile(const QString& fileName, const QByteArray& bytes)
{
    // QSaveFile writes to a temporary file and replaces the target in commit(). When any step
    // fails, the exception leaves without a commit and an earlier file of that name stays as it
    // was.
    QSaveFile out(fileName);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
        throw data::EKovaException(QStringLiteral("A(z) %1 állomány nem írható: %2").arg(fileName, out.errorString()));
}

QByteArray LoadAreaFileBytes(const QString& fileName)
{
    QFile in(fileName);
    if (!in.open(QIODevice::ReadOnly))
        throw data::EKovaException(QStringLiteral("A(z) %1 állomány nem olvasható: %2").arg(fileName, in.errorString()));
    return in.readAll();
}

}  // namespace kova::setup
