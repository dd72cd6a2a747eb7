/*
 * Reads and edits the records of USERSPER.DAT, which are found by kind and then by user or group
 * id. ForEachRecord walks the records of one such pair; the checks collect payloads through
 * RestrictionPayloads, which adds those of the user's groups, and then compare or convert them.
 * The editing functions use the same walk to stop on a record, delete it and scan again.
 * GrantServerCompanyRights carries the company checks over to the login roles of a server, so it
 * needs current users and groups.
 */
#include "app/records/users/UserRestrictions.h"

#include "app/records/users/TUserRights.h"
#include "app/records/users/TUsersNames.h"
#include "base/core/CodePage.h"
#include "base/core/TPrfStdFields.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrgIni.h"
#include "base/core/TRst.h"
#include "base/params/ParamTable.h"
#include "base/records/RecordTransaction.h"
#include "base/records/TTopFile.h"
#include "engine/PgPasswords.h"
#include "engine/btrcall.h"

#include <QFile>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

namespace {

const QString RestrictionsFileName = QStringLiteral("USERSPER.DAT");
// The greatest length RestrictionRecordLength gives; a longer kind would need this raised too,
// since reads and inserts go through buffers of this size.
constexpr int LongestRecord = 76;

using TRecordBuffer = std::array<uint8_t, LongestRecord>;

// A record starts with its kind in bytes 0-1 and its id in bytes 2-5, low byte first: kind 57 of
// user 300 begins 39 00 2C 01 00 00 in hex.
int16_t KindOf(const TRecordBuffer& record)
{
    return qFromLittleEndian<int16_t>(record.data());
}

int32_t IdOf(const TRecordBuffer& record)
{
    return qFromLittleEndian<int32_t>(record.data() + 2);
}

// A read that neither found a record nor ran off the end.
[[noreturn]] void RaiseReadError(const TTopFile& file)
{
    throw TopFileException(file.FilePath + file.FileName + QStringLiteral(": ") + file.StatusText());
}

// Calls visit with every record of the kind and id, in file order; visit
// answers false to stop.
template <typename Visit>
void ForEachRecord(TTopFile& file, int16_t kind, int32_t id, Visit visit)
{
    uint8_t key[255] = {};
    qToLittleEndian(kind, key);
    qToLittleEndian(id, key + 2);
    TRecordBuffer record{};
    file.DataLen = LongestRecord;
    // Lands on the first record at or after the kind and id. When the pair has no record, that is
    // a neighbour's, and the loop test ends the walk without a visit or an error.
    bool found = file.btrv(engine::op::kGetGreaterOrEqual, record.data(), 0, key);
    while (found && KindOf(record) == kind && IdOf(record) == id) {
        // Stopping here leaves the file positioned on the record just visited; the delete loops
        // below depend on that.
        if (!visit(record))
            return;
        // A shorter record after a longer one must not show old bytes, and the read may have
        // changed DataLen to the length it returned.
        record.fill(0);
        file.DataLen = LongestRecord;
        found = file.btrv(engine::op::kGetNext, record.data(), 0, key);
    }
    if (!found && file.Status != engine::status::kEndOfFile && file.Status != engine::status::kKeyNotFound)
        RaiseReadError(file);
}

// The file of the program folder; an open that fails raises.
class TRestrictionsFile : public TTopFile {
public:
    explicit TRestrictionsFile(int openMode)
        : TTopFile(PrgIni().ProgramDir, RestrictionsFileName, openMode, nullptr)
    {
        ErrorMsg = false;
    }
};

QString FolderNameOf(const QString& folder)
{
    QString name = folder.trimmed();
    // Trailing separators go first, or the last part would be empty: "C:/Data/Abc/" gives "ABC". A
    // name without separators gives cut -1 and is kept whole.
    while (name.endsWith(u'/') || name.endsWith(u'\\'))
        name.chop(1);
    const qsizetype cut = std::max(name.lastIndexOf(u'/'), name.lastIndexOf(u'\\'));
    return name.mid(cut + 1).toUpper();
}

void InsertRecord(TTopFile& file, int16_t kind, int32_t id, const QByteArray& payload)
{
    TRecordBuffer record{};
    qToLittleEndian(kind, record.data());
    qToLittleEndian(id, record.data() + 2);
    // Reserved bytes and unused payload stay zero. The copy is bounded by the buffer (76 - 26 = 50
    // bytes), while DataLen below sets how much of it belongs to the kind.
    std::memcpy(record.data() + RestrictionHeaderLength, payload.constData(),
                size_t(std::min<qsizetype>(payload.size(), LongestRecord - RestrictionHeaderLength)));
    uint8_t key[255] = {};
    file.DataLen = uint16_t(RestrictionRecordLength(kind));
    if (!file.btrv(engine::op::kInsert, record.data(), 0, key))
        RaiseReadError(file);
}

QByteArray Int32Payload(int value)
{
    QByteArray payload(4, '\0');
    qToLittleEndian<int32_t>(value, payload.data());
    return payload;
}

} // namespace

int RestrictionRecordLength(int kind)
{
    // A known length is the 26-byte header plus the payload: a warehouse takes 26 + 8 + 6 = 40, a
    // parameter key 26 + 50 = 76. Other kinds give 0, which the payload readers clamp to an empty
    // payload.
    switch (kind) {
    case rkCompany: return 34;
    case rkDesignedList: case rkNoNewDesignedList: case rkNoListChange: case rkFavourite: return 30;
    case rkPartnerPage: case rkItemPage: return 66;
    case rkWarehouse: return 40;
    case rkErtKey: case rkKeszletKey: case rkParamKey: case rkSystemKey: return 76;
    case rkMenuItem: return 38;
    default: return 0;
    }
}

bool SupervisorExempt(int kind)
{
    return kind == rkDesignedList || kind == rkNoNewDesignedList || kind == rkMenuItem || kind == rkNoListChange;
}

QList<QByteArray> RestrictionPayloads(int kind, int32_t userId)
{
    QList<QByteArray> payloads;
    if (userId == TUsersNames::SupervisorId && SupervisorExempt(kind))
        return payloads;
    const int length = RestrictionRecordLength(kind);
    const int payloadLength = std::max(length - RestrictionHeaderLength, 0);
    QList<int32_t> owners = UserRights().GetParents(TUserRights::DefaultView, userId);
    // The user's own records come first, then those of the groups. Both may deny the same thing,
    // so the result can hold duplicates.
    owners.prepend(userId);
    TRestrictionsFile file(-2);
    for (int32_t owner : owners)
        ForEachRecord(file, int16_t(kind), owner, [&](const TRecordBuffer& record) {
            payloads.append(QByteArray(reinterpret_cast<const char*>(record.data()) + RestrictionHeaderLength,
                                       payloadLength));
            return true;
        });
    return payloads;
}

QStringList DeniedPageCaptions(int kind, int32_t userId)
{
    constexpr int kCaptionLength = 40;
    QStringList captions;
    for (const QByteArray& payload : RestrictionPayloads(kind, userId))
        captions << TPrfStdFields::FromDbText(payload.left(kCaptionLength)).trimmed();
    return captions;
}

bool CompanyDenied(const QString& companyFolder, int userId)
{
    const QString wanted = FolderNameOf(companyFolder);
    const QList<QByteArray> payloads = RestrictionPayloads(rkCompany, userId);
    return std::any_of(payloads.begin(), payloads.end(), [&](const QByteArray& payload) {
        return FromCp1250(payload.left(8)).trimmed().toUpper() == wanted;
    });
}

void GrantServerCompanyRights()
{
    const std::string usersFile = QFile::encodeName(PrgIni().ProgramDir + QStringLiteral("USERSNAM.DAT")).toStdString();
    bool logins = false;
    std::vector<int32_t> ids;
    std::vector<std::string> folders;
    int16_t status = engine::KeepsUserLogins(usersFile, logins);
    // A nonzero status skips the later steps and ends in the exception at the bottom; only a
    // successful answer of no logins returns quietly.
    if (status == 0 && !logins)
        return;
    if (status == 0)
        status = engine::ListUserLogins(usersFile, ids);
    if (status == 0)
        status = engine::ListServerFolders(usersFile, folders);
    // The groups as the file holds them now.
    if (status == 0)
        UserRights().Load();
    for (const int32_t id : ids) {
        if (status != 0)
            break;
        std::vector<std::string> allowed;
        // Groups, disabled users and ids without a row keep an empty list, and the grant below is
        // still made for them. Kind and state come from the rows UsersNames() already holds, so
        // reload it after users change. The first part of a folder path is the company: "ABC/2020"
        // is judged as "ABC".
        if (UsersNames().GetKind(id) == TUsersNames::KindUser && UsersNames().IsEnabled(id))
            for (const std::string& folder : folders)
                if (!CompanyDenied(QString::fromStdString(folder).section(u'/', 0, 0), id))
                    allowed.push_back(folder);
        status = engine::GrantUserFolders(usersFile, id, allowed);
        // An id without a row has no user any more: its folders are emptied first, then its login
        // is taken.
        if (status == 0 && UsersNames().GetKind(id) < 0)
            status = engine::SetUserLogin(usersFile, id, nullptr);
    }
    if (status != 0)
        throw EBorvikaException(Tr(QStringLiteral("rsServerRightsFailed=A cégjogok a kiszolgálón nem állíthatók be."))
                                + TTopFile::StatusText(status));
}

QString CurrentCompanyFolderName()
{
    return FolderNameOf(PrgIni().DataDir);
}

TRaktarJog LoadUserWarehouseRestrictions()
{
    TRaktarJog denied;
    // The supervisor, and nobody logged in, may use every warehouse.
    if (PrgIni().UserNumber == 0)
        return denied;
    const QString wanted = CurrentCompanyFolderName();
    for (const QByteArray& payload : RestrictionPayloads(rkWarehouse, PrgIni().UserNumber))
        if (FromCp1250(payload.left(8)).trimmed().toUpper() == wanted)
            denied << payload.mid(8, 6);
    return denied;
}

int ParamKeyRestrictionKind(const QString& fileName)
{
    const QString set = ParamFileBase(fileName).toUpper();
    if (set == QLatin1String("ERT"))
        return rkErtKey;
    if (set == QLatin1String("KESZLET"))
        return rkKeszletKey;
    if (set == QLatin1String("PARAM"))
        return rkParamKey;
    if (set == QLatin1String("SYSTEM"))
        return rkSystemKey;
    return -1;
}

QStringList DeniedParamKeys(const QString& fileName, int32_t userId)
{
    QStringList keys;
    const int kind = ParamKeyRestrictionKind(fileName);
    if (kind < 0)
        return keys;
    for (const QByteArray& payload : RestrictionPayloads(kind, userId))
        keys << FromCp1250(payload).trimmed();
    return keys;
}

bool MenuItemDenied(int menuItemId, int userId)
{
    const QList<QByteArray> payloads = RestrictionPayloads(rkMenuItem, userId);
    return std::any_of(payloads.begin(), payloads.end(), [&](const QByteArray& payload) {
        return qFromLittleEndian<int16_t>(payload.constData()) == menuItemId;
    });
}

QList<int> FavouriteMenuItems(int userId)
{
    QList<int> items;
    TRestrictionsFile file(-2);
    ForEachRecord(file, rkFavourite, userId, [&](const TRecordBuffer& record) {
        items.append(qFromLittleEndian<int32_t>(record.data() + RestrictionHeaderLength));
        return true;
    });
    return items;
}

void AddFavouriteMenuItem(int userId, int menuItemId)
{
    TRestrictionsFile file(0);
    bool present = false;
    ForEachRecord(file, rkFavourite, userId, [&](const TRecordBuffer& record) {
        // Each visit overwrites present, so the walk has to stop on a match or the next record
        // would set it back to false.
        present = qFromLittleEndian<int32_t>(record.data() + RestrictionHeaderLength) == menuItemId;
        return !present;
    });
    if (!present)
        InsertRecord(file, rkFavourite, userId, Int32Payload(menuItemId));
}

void RemoveFavouriteMenuItem(int userId, int menuItemId)
{
    TRestrictionsFile file(0);
    // Each pass deletes one match and scans again from the start, until a scan finds none. With
    // items 5, 7, 5 and 5 to remove, that is three scans and two deletes, so duplicates go as
    // well.
    for (;;) {
        bool found = false;
        ForEachRecord(file, rkFavourite, userId, [&](const TRecordBuffer& record) {
            found = qFromLittleEndian<int32_t>(record.data() + RestrictionHeaderLength) == menuItemId;
            return !found;
        });
        if (!found)
            return;
        TRecordBuffer record{};
        uint8_t key[255] = {};
        if (!file.btrv(engine::op::kDelete, record.data(), 0, key))
            RaiseReadError(file);
    }
}

QList<QByteArray> OwnRestrictions(int kind, int32_t id)
{
    QList<QByteArray> payloads;
    const int payloadLength = std::max(RestrictionRecordLength(kind) - RestrictionHeaderLength, 0);
    TRestrictionsFile file(-2);
    // Unlike RestrictionPayloads, neither groups nor the supervisor's exemption play a part, so
    // the caller sees what is stored.
    ForEachRecord(file, int16_t(kind), id, [&](const TRecordBuffer& record) {
        payloads.append(QByteArray(reinterpret_cast<const char*>(record.data()) + RestrictionHeaderLength, payloadLength));
        return true;
    });
    return payloads;
}

void ReplaceRestrictions(int32_t id, const QList<int>& kinds,
                         const std::function<bool(int kind, const QByteArray& payload)>& replaced,
                         const QList<TRestriction>& added)
{
    TRestrictionsFile file(0);
    // A throw from here to Commit leaves the deletes and inserts uncommitted, so the old records
    // stay.
    TRecordTransaction transaction(true);
    if (!transaction.Started())
        throw ETranException(QStringLiteral("A tranzakció nem indítható: ") + file.StatusText());
    for (const int kind : kinds) {
        const int payloadLength = std::max(RestrictionRecordLength(kind) - RestrictionHeaderLength, 0);
        for (;;) {
            bool found = false;
            ForEachRecord(file, int16_t(kind), id, [&](const TRecordBuffer& record) {
                // Kept records are offered again on later passes, so replaced must answer the same
                // way for the same payload.
                found = replaced(kind, QByteArray(reinterpret_cast<const char*>(record.data()) + RestrictionHeaderLength,
                                                  payloadLength));
                return !found;
            });
            if (!found)
                break;
            TRecordBuffer record{};
            uint8_t key[255] = {};
            if (!file.btrv(engine::op::kDelete, record.data(), 0, key))
                RaiseReadError(file);
        }
    }
    // Inserted after all deletes, so replaced never sees the new records. Duplicates in added are
    // not filtered.
    for (const TRestriction& restriction : added)
        InsertRecord(file, int16_t(restriction.Kind), id, restriction.Payload);
    if (!transaction.Commit())
        throw ETranException(QStringLiteral("A tranzakció nem zárható le: ") + file.StatusText());
}

void DeleteRestrictionsOf(TTopFile& file, int32_t id)
{
    for (;;) {
        uint8_t key[255] = {};
        qToLittleEndian(id, key);
        TRecordBuffer record{};
        file.DataLen = LongestRecord;
        // Key 1 finds by id alone, whatever the kind, and each delete is followed by a new search
        // until none is left. No transaction is opened here; that is up to the caller.
        if (!file.btrv(engine::op::kGetEqual, record.data(), 1, key)) {
            if (file.Status == engine::status::kKeyNotFound)
                return;
            throw ETranException(file.StatusText());
        }
        if (!file.btrv(engine::op::kDelete, record.data(), 1, key))
            throw ETranException(file.StatusText());
    }
}
