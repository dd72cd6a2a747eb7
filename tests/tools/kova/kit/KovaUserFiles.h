// The program's users and groups as KOVA reads them: records written
// straight into the Program folder's user file (USERSNAM.DAT) and its
// users-and-groups structure (USERSSTR.DAT), as the users editor leaves them.
#pragma once

#include "schema/records/USERSNAM.h"
#include "tests/kit/TestInstallation.h"

#include <QString>

#include <cstdint>

namespace kovatest {

// A user (kind 0) or group (kind 1) without a password.
schema::USERSNAM_Record UserRecord(int32_t id, const QString& logonName, const QString& longName,
                                   const QString& email = {}, int32_t kind = 0, bool enabled = true);
void InsertUserRecord(const TTestInstallation& installation, const schema::USERSNAM_Record& record);
void AddUser(const TTestInstallation& installation, int32_t id, const QString& logonName, const QString& longName,
             const QString& email = {}, int32_t kind = 0, bool enabled = true);
// A membership of the structure (kind 5 visibility levels, 6 function-right
// holders) of the member under the group.
void AddUserLink(const TTestInstallation& installation, int32_t kind, int32_t group, int32_t member);

}  // namespace kovatest
