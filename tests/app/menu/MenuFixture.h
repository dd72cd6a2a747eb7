// What the menu tests share: one QApplication, a test installation with an
// empty MENUW.DAT in its program folder, a message-box answerer, writers of
// menu records, and fake rights of the logged-in user.
#pragma once

#include "app/menu/MenuRights.h"
#include "app/menu/TMenuFile.h"
#include "base/core/TPrgIni.h"
#include "base/records/TTopFile.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/TestRecords.h"

#include <QApplication>
#include <QSet>

#include <gtest/gtest.h>

// Denials and favourites as the users' store would answer them.
struct TFakeRights {
    QSet<int> Denied;
    QList<int> Favourites;

    TMenuRights Bind()
    {
        TMenuRights rights;
        rights.MenuItemDenied = [this](int id) { return Denied.contains(id); };
        rights.Favourites = [this] { return Favourites; };
        rights.AddFavourite = [this](int id) { Favourites.append(id); };
        rights.RemoveFavourite = [this](int id) { Favourites.removeOne(id); };
        return rights;
    }
};

inline TModuleFlags AllModules()
{
    TModuleFlags flags;
    flags.fill(true);
    return flags;
}

class MenuTest : public ::testing::Test {
protected:
    static constexpr int UserId = 5;

    // Before the windows of the derived fixtures are made.
    MenuTest() { TestApplication(); }

    void SetUp() override
    {
        InstallDictionary(installation_);
        CreateRecordFile(installation_.ProgramDir(), TMenuFile::FileName());
        PrgIni().UserNumber = UserId;
    }

    void Insert(QByteArray record)
    {
        TTopFile file(installation_.ProgramDir(), TMenuFile::FileName(), 0, nullptr);
        std::uint8_t key[255] = {};
        file.DataLen = static_cast<std::uint16_t>(record.size());
        ASSERT_TRUE(file.btrv(2, record.data(), 0, key)) << file.Status;
    }
    void Group(int parent, int id, const QString& caption, const QString& module = QString(),
               const QString& command = QString())
    {
        Insert(MenuEntryRecord(parent, id, QString(), module, caption, command));
    }
    void Entry(int parent, int id, const QString& code, const QString& caption, const QString& command = QString())
    {
        Insert(MenuEntryRecord(parent, id, code, QString(), caption, command));
    }

    // Groups 1 "Pénzügy" (Számla, Szállító, Cikkek), 2 "Deviza" of the DEV
    // module, 3 "Második" (users, a script, a denied-to-be entry), and an
    // empty group 4 "Üres".
    void InsertStandardMenu()
    {
        Group(0, 1, QStringLiteral("Pénzügy"));
        Entry(1, 11, QStringLiteral("FKV32"), QStringLiteral("Számla"), QStringLiteral("/c:SZAMLA /i:SZLA"));
        Entry(1, 12, QStringLiteral("FKV4"), QStringLiteral("Szállító"));
        Entry(1, 13, QStringLiteral("CF"), QStringLiteral("Cikkek"));
        Group(0, 2, QStringLiteral("Deviza"), QStringLiteral("DEV"));
        Entry(2, 21, QStringLiteral("FKV42"), QStringLiteral("Devizák"));
        Group(0, 3, QStringLiteral("Második"));
        Entry(3, 31, QStringLiteral("USER02"), QStringLiteral("Felhasználók"));
        Entry(3, 32, QStringLiteral("EXECUTE"), QStringLiteral("Szkript"), QStringLiteral("%PRGDIR%teszt.kxr elso"));
        Entry(3, 33, QStringLiteral("FKV11DEV"), QStringLiteral("Nyitott tételek"));
        Group(0, 4, QStringLiteral("Üres"));
    }

    TTestInstallation installation_;
    TMessageBoxAnswerer boxes_;
};
