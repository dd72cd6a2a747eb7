// A test installation with empty users, links and restrictions files in the
// program folder, records written straight into them, passwords hashed at
// the least cost, and the program's users tables freed around each test.
#pragma once

#include "app/records/users/TUserRights.h"
#include "app/records/users/TUsersNames.h"
#include "app/records/users/UserRestrictions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrgIni.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopUsersNam.h"
#include "engine/RecordFiles.h"
#include "engine/btrcall.h"
#include "schema/records/USERSNAM.h"
#include "schema/records/USERSSTR.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/TestRecords.h"

#include <QApplication>
#include <QFile>
#include <QtEndian>

#include <sodium.h>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

// Tests fill this by position, so the order of the fields matters: {10, "raktar", "", 1} is a
// group because Kind is 1. Fields left out keep the defaults, an enabled user with the password
// "titok".
struct TTestUser {
    int32_t Id = 1;
    const char* LogonName = "anna";
    const char* Password = "titok";
    uint8_t Kind = 0;
    uint8_t Enabled = 1;
    const char* LongName = "";
    // Raw Windows file time, copied byte for byte into the record; 0 means none is set.
    int64_t OutOfOffice = 0;
};

// The installation comes first because every path and table is made inside it. The users and
// rights tables are shared by the whole process, so they are freed before and after each test;
// otherwise one test would see the rows of another.
class UsersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestApplication();
        installation_ = std::make_unique<TTestInstallation>();
        boxes_ = std::make_unique<TMessageBoxAnswerer>();
        InstallDictionary(*installation_);
        CreateCompanyTables(*installation_, QStringLiteral("07"),
                            {QStringLiteral("USERSNAM.DAT"), QStringLiteral("USERSSTR.DAT"),
                             QStringLiteral("USERSPER.DAT")});
        // One pass and 8 KiB, the smallest cost libsodium accepts, keep the many hashes quick. The
        // setting is global, so TearDown puts the interactive limits back.
        SetPasswordHashCost(1, 8);
        PrgIni().UserNumber = 0;
        FreeUsersNames();
        FreeUserRights();
    }
    void TearDown() override
    {
        FreeUsersNames();
        FreeUserRights();
        // A test that stops at a failed ASSERT may leave its transaction open; it has to end
        // before the installation goes away.
        if (InTransaction())
            AbortTransaction();
        // The libsodium limit is in bytes while this call takes KiB, hence the division by 1024.
        SetPasswordHashCost(crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE / 1024);
        PrgIni().UserNumber = 0;
        boxes_.reset();
        installation_.reset();
    }

    QString ProgramDir() const { return installation_->ProgramDir(); }
    QString FilePath(const char* name) const { return ProgramDir() + QString::fromLatin1(name); }

    template <size_t N>
    static void SetField(char (&field)[N], const char* text)
    {
        PrfStd().StrToField(QString::fromUtf8(text), field, int(N));
    }

    static schema::USERSNAM_Record MakeRecord(const TTestUser& user)
    {
        schema::USERSNAM_Record record{};
        record.id = user.Id;
        record.tipus = user.Kind;
        record.aktiv = user.Enabled;
        SetField(record.nev, user.LogonName);
        SetField(record.jelszo, user.Password);
        SetField(record.hosszunev, user.LongName);
        // These four fields hold 40 blanks rather than the zero bytes of the fresh record, which
        // is why a lookup of an e-mail nobody set gives 40 blanks.
        for (char* field : {record.beosztas, record.profil, record.email, record.megjegyz})
            std::memset(field, ' ', 40);
        SetField(record.telefon, "");
        std::memcpy(record.tavol, &user.OutOfOffice, sizeof user.OutOfOffice);
        return record;
    }

    // Through the users file class: the password is stored as its hash.
    void AddUser(const TTestUser& user)
    {
        TTopUsersNam users(ProgramDir(), QStringLiteral("USERSNAM.DAT"), 0, nullptr);
        schema::USERSNAM_Record record = MakeRecord(user);
        uint8_t key[255] = {};
        ASSERT_TRUE(users.btrv(engine::op::kInsert, &record, 0, key)) << users.Status;
    }

    // As a file from before the hashes holds it: the password in the field.
    void AddUnhashedUser(const TTestUser& user)
    {
        { TTopUsersNam owner(ProgramDir(), QStringLiteral("USERSNAM.DAT"), 0, nullptr); }
        // The plain file class does no hashing, so the typed password lands in the field as it is.
        // It needs the owner name passed explicitly to open the users file.
        TTopFile plain(nullptr);
        plain.Open(ProgramDir(), QStringLiteral("USERSNAM.DAT"), UsersFileOwnerName(), 0);
        schema::USERSNAM_Record record = MakeRecord(user);
        uint8_t key[255] = {};
        ASSERT_TRUE(plain.btrv(engine::op::kInsert, &record, 0, key)) << plain.Status;
    }

    // The record as the file holds it, read past the users file class.
    schema::USERSNAM_Record StoredUser(int32_t id)
    {
        TTopFile plain(nullptr);
        plain.Open(ProgramDir(), QStringLiteral("USERSNAM.DAT"), UsersFileOwnerName(), 0);
        schema::USERSNAM_Record record{};
        uint8_t key[255] = {};
        // The search key is the id in its four raw bytes at the start of the buffer. An id that
        // isn't found fails the test but still returns a record, so the caller goes on.
        std::memcpy(key, &id, sizeof id);
        EXPECT_TRUE(plain.btrv(engine::op::kGetEqual, &record, 0, key)) << id;
        return record;
    }

    // Unlike StoredUser, a missing id is an ordinary answer here and fails nothing. The mode -2
    // opens the file for reading only.
    bool UserStored(int32_t id)
    {
        TTopUsersNam users(ProgramDir(), QStringLiteral("USERSNAM.DAT"), -2, nullptr);
        schema::USERSNAM_Record record{};
        uint8_t key[255] = {};
        std::memcpy(key, &id, sizeof id);
        return users.btrv(engine::op::kGetEqual, &record, 0, key);
    }

    // Writes past the shared table: a table already read does not show the link until it is freed
    // and read again. A parent of -1 puts the member at the top level of the view.
    void AddLink(int32_t view, int32_t parent, int32_t member)
    {
        TTopFile links(ProgramDir(), QStringLiteral("USERSSTR.DAT"), 0, nullptr);
        schema::USERSSTR_Record record{};
        record.nezet = view;
        record.szulo = parent;
        record.tag = member;
        uint8_t key[255] = {};
        ASSERT_TRUE(links.btrv(engine::op::kInsert, &record, 0, key)) << links.Status;
    }

    // Builds a separate table from the file, so it shows what was really saved and not what the
    // shared table holds in memory.
    std::vector<TUserRights::TLink> StoredLinks()
    {
        return TUserRights(ProgramDir()).Links();
    }

    // A restriction record of the kind's length with the payload after the header.
    void AddRestriction(int16_t kind, int32_t id, const QByteArray& payload)
    {
        TTopFile file(ProgramDir(), QStringLiteral("USERSPER.DAT"), 0, nullptr);
        // The kind takes bytes 0 and 1, the id bytes 2 to 5. The payload must fit in the 76 bytes
        // left after the header, as nothing checks its size; a shorter one leaves zero bytes
        // behind it.
        uint8_t record[76] = {};
        qToLittleEndian(kind, record);
        qToLittleEndian(id, record + 2);
        std::memcpy(record + RestrictionHeaderLength, payload.constData(), size_t(payload.size()));
        // The length follows from the kind and not from the payload, so a kind without data can be
        // added with an empty one.
        file.DataLen = uint16_t(RestrictionRecordLength(kind));
        uint8_t key[255] = {};
        ASSERT_TRUE(file.btrv(engine::op::kInsert, record, 0, key)) << file.Status;
    }

    // Two bytes, low one first: 512 becomes 00 02. The value must fit in 16 signed bits, because
    // the cast drops the rest.
    static QByteArray Int16Payload(int value)
    {
        QByteArray payload(2, '\0');
        qToLittleEndian<int16_t>(int16_t(value), payload.data());
        return payload;
    }

    // Every record of the file as (kind, id).
    std::vector<std::pair<int, int>> StoredRestrictions()
    {
        TTopFile file(ProgramDir(), QStringLiteral("USERSPER.DAT"), -2, nullptr);
        std::vector<std::pair<int, int>> kept;
        uint8_t record[76] = {};
        uint8_t key[255] = {};
        file.DataLen = sizeof record;
        for (bool found = file.btrv(engine::op::kGetFirst, record, 0, key); found;
             found = file.btrv(engine::op::kGetNext, record, 0, key)) {
            kept.emplace_back(qFromLittleEndian<int16_t>(record), qFromLittleEndian<int32_t>(record + 2));
            // A read leaves the length of the record it found in DataLen. Without setting it back,
            // a longer record after a short one would not fit the stated buffer.
            file.DataLen = sizeof record;
        }
        return kept;
    }

    // Lets a test see how the program meets a missing file; 0 is the engine's success status.
    void RemoveFile(const char* name)
    {
        ASSERT_EQ(engine::DeleteRecordFile(QFile::encodeName(FilePath(name)).toStdString()), 0);
    }

    // Must outlive every file a test opens, so TearDown releases it last.
    std::unique_ptr<TTestInstallation> installation_;
    std::unique_ptr<TMessageBoxAnswerer> boxes_;
};
