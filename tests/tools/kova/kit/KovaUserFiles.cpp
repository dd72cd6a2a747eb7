/*
 * Writes user, group and membership records straight into the installation's Program folder. A
 * record starts zeroed, has its fields filled and goes through one shared helper that opens the
 * file, inserts and lets the handle go. AddUser joins the building and the inserting, which tests
 * can also call separately to alter a record in between.
 */
#include "tests/tools/kova/kit/KovaUserFiles.h"

#include "base/core/TPrfStd.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopUsersNam.h"
#include "engine/btrcall.h"
#include "schema/records/USERSSTR.h"

#include <gtest/gtest.h>

namespace kovatest {

namespace {

// The size is deduced from the array itself, so the length handed to StrToField is the field's
// own; a bare pointer would not compile.
template <size_t N>
void SetUserField(char (&field)[N], const QString& text)
{
    PrfStd().StrToField(text, field, int(N));
}

void InsertUserFileRecord(const TTestInstallation& installation, const QString& file, const void* record,
                          int length)
{
    TTopFile plain(nullptr);
    plain.Open(installation.ProgramDir(), file, UsersFileOwnerName(), 0);
    uint8_t key[engine::kMaxKeyLength] = {};
    // The length travels in DataLen rather than in the call, so it has to be set before the
    // insert.
    plain.DataLen = length;
    // ASSERT leaves this helper alone: the test is marked failed, but the caller carries on after
    // it.
    ASSERT_TRUE(plain.btrv(engine::op::kInsert, const_cast<void*>(record), 0, key)) << plain.Status;
}

}  // namespace

schema::USERSNAM_Record UserRecord(int32_t id, const QString& logonName, const QString& longName,
                                   const QString& email, int32_t kind, bool enabled)
{
    schema::USERSNAM_Record record{};
    record.id = id;
    record.tipus = kind;
    record.aktiv = enabled ? 1 : 0;
    SetUserField(record.nev, logonName);
    SetUserField(record.jelszo, QString());
    SetUserField(record.hosszunev, longName);
    SetUserField(record.email, email);
    return record;
}

void InsertUserRecord(const TTestInstallation& installation, const schema::USERSNAM_Record& record)
{
    InsertUserFileRecord(installation, QStringLiteral("USERSNAM.DAT"), &record, sizeof record);
}

void AddUser(const TTestInstallation& installation, int32_t id, const QString& logonName, const QString& longName,
             const QString& email, int32_t kind, bool enabled)
{
    InsertUserRecord(installation, UserRecord(id, logonName, longName, email, kind, enabled));
}

void AddUserLink(const TTestInstallation& installation, int32_t kind, int32_t group, int32_t member)
{
    schema::USERSSTR_Record record{};
    record.nezet = kind;
    record.szulo = group;
    record.tag = member;
    InsertUserFileRecord(installation, QStringLiteral("USERSSTR.DAT"), &record, sizeof record);
}

}  // namespace kovatest
