// The company of a task-manager benchmark: the task manager's tables, ten
// users "user1" ... "user10" with the first one logged in, and the record
// makers of projects and tasks the benchmarks fill it with.
#pragma once

#include "base/core/CodePage.h"
#include "base/core/TPrgIni.h"
#include "base/tables/TTopMan.h"
#include "base/tables/TTopUsersNam.h"
#include "engine/btrcall.h"
#include "schema/records/PPNODE.h"
#include "schema/records/PPTREE.h"
#include "schema/records/USERSNAM.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/TestRecords.h"

#include <cstring>

namespace benchkit {

// SetUp has to run first, since it creates the tables that Project and Task insert into. The
// caller supplies the TTopMan for the inserts, while the tables belong to the installation held
// here.
struct TaskBenchCompany {
    static constexpr int kUsers = 10;

    TTestInstallation installation;
    TMessageBoxAnswerer boxes;
    // The last NodeID given out. It runs on across all projects, so the first task is 1 and no two
    // tasks made by one company share a number.
    int32_t nextId = 0;

    void SetUp()
    {
        TestApplication();
        InstallDictionary(installation);
        CreateCompanyTables(installation, QStringLiteral("07"),
                            {QStringLiteral("PPTREE.BDT"), QStringLiteral("PPNODE.BDT"), QStringLiteral("PPNOTE.BDT"),
                             QStringLiteral("PPMEMO.BDT"), QStringLiteral("PPCOND.BDT"), QStringLiteral("PPMSG.BDT"),
                             QStringLiteral("PPFORM.BDT"), QStringLiteral("PPFIELDS.BDT"), QStringLiteral("PPVALS.BDT"),
                             QStringLiteral("PPCONT.BDT"), QStringLiteral("PPNVER.BDT"), QStringLiteral("KONTENER.BDT"),
                             QStringLiteral("USERSNAM.DAT"), QStringLiteral("FIOKOK.BDT"),
                             QStringLiteral("POSTAK.BDT"), QStringLiteral("PROTET.BDT")});
        // The user table is opened directly from the program directory, not through a table
        // manager, and this object lasts only until SetUp returns.
        TTopUsersNam users(installation.ProgramDir(), QStringLiteral("USERSNAM.DAT"), 0, nullptr);
        for (int32_t id = 1; id <= kUsers; ++id) {
            schema::USERSNAM_Record user{};
            // Blanks go over the whole record, its numeric fields too, so a number that is not set
            // afterwards would hold blank bytes instead of zero. That is why id, tipus, aktiv and
            // jelhash are set one by one.
            std::memset(&user, ' ', sizeof user);
            user.id = id;
            user.tipus = 0;
            user.aktiv = 1;
            const QByteArray name = "user" + QByteArray::number(id);
            std::memcpy(user.nev, name.constData(), size_t(name.size()));
            std::memset(user.jelhash, 0, sizeof user.jelhash);
            uint8_t key[255] = {};
            users.btrv(engine::op::kInsert, &user, 0, key);
        }
        // Logs in user1, who exists from the loop above and is also the RespID of each project.
        PrgIni().UserNumber = 1;
    }

    // The name is stored in code page 1250, one byte per character, padded with blanks. It must
    // fit the Name field, as the copy takes its full length.
    void Project(TTopMan& man, int32_t tree, const QString& name)
    {
        schema::PPTREE_Record record{};
        record.TreeID = tree;
        const QByteArray bytes = ToCp1250(name);
        std::memset(record.Name, ' ', sizeof record.Name);
        std::memcpy(record.Name, bytes.constData(), size_t(bytes.size()));
        record.FormID = -1;
        record.RespID = 1;
        record.KovaArea = -1;
        InsertRecord(man.Pptree(), record);
    }

    // A live task of the user, started on the day, lasting the days.
    int32_t Task(TTopMan& man, int32_t tree, int32_t parent, int32_t position, int32_t user, double start,
                 double duration, int32_t priority)
    {
        schema::PPNODE_Record record{};
        // The number is taken before the insert and also goes into the caption, so the first task
        // is called "Feladat 1".
        record.NodeID = ++nextId;
        record.TreeID = tree;
        record.ParentID = parent;
        const QByteArray caption = "Feladat " + QByteArray::number(nextId);
        std::memset(record.Caption, ' ', sizeof record.Caption);
        std::memcpy(record.Caption, caption.constData(), size_t(caption.size()));
        record.StartDate = start;
        record.Duration = duration;
        record.Priority = priority;
        record.UserID = user;
        record.FormID = -1;
        record.Position = position;
        record.PredID = -1;
        record.MarkerID = -1;
        record.KovaEvent = -1;
        record.KovaArea = -1;
        record.FrozenMemo = -1;
        InsertRecord(man.Ppnode(), record);
        // The caller can pass this number as the parent of further tasks and so build a tree.
        return record.NodeID;
    }
};

} // namespace benchkit
