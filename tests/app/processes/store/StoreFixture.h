// A company with process boxes, registry items and vouchers, and a store
// window of the process manager over them, as user 5 at a document access
// level the test sets.
#pragma once

#include "app/processes/store/TBORVIKASFSManager.h"
#include "base/core/TSysr.h"
#include "base/settings/StartupFolders.h"
#include "schema/records/BIZFEJ.h"
#include "schema/records/BIZTET.h"
#include "tests/app/processes/rules/ForwardingFixture.h"
#include "tests/kit/MessageBoxAnswerer.h"

#include <QFile>

namespace storetest {

using namespace forwardtest;

// Rights 6 "Elem módosítás", 8 "Elem jóváhagyás" and 9 "Elem korábbi verziói".
constexpr int32_t kModify = 1 << 6;
constexpr int32_t kApprove = 1 << 8;
constexpr int32_t kVersions = 1 << 9;
constexpr int32_t kStoreRights = kModify | kApprove | kVersions;

// The window with its stamp painter reachable.
class TStoreWindow : public processes::TBORVIKASFSManager {
public:
    using TBORVIKASFSManager::PaintItemInfo;
};

inline void SetVoucherKey(schema::BIZFEJ_Record& header, uint8_t type, const char* number, uint8_t day)
{
    header.btip = type;
    std::memcpy(header.bszam, number, sizeof header.bszam);
    header.bdatum[0] = 7;
    header.bdatum[1] = 3;
    header.bdatum[2] = day;
}

class StoreTest : public ForwardingTest {
protected:
    void SetUp() override
    {
        ForwardingTest::SetUp();
        CreateCompanyTables(installation_, QStringLiteral("07"),
                            {QStringLiteral("BIZFEJ.BDT"), QStringLiteral("BIZTET.BDT")});
        savedEnvironment_ = StartupEnvironment();
        StartupEnvironment().MachineStoreFile = installation_.RootDir() + QStringLiteral("machine.json");
        savedLevel_ = Sysr().ddmjogok;
        Sysr().ddmjogok = 3;
    }
    void TearDown() override
    {
        Sysr().ddmjogok = savedLevel_;
        StartupEnvironment() = savedEnvironment_;
        ForwardingTest::TearDown();
    }

    QString StorePath(const char* name) const { return installation_.CompanyDir() + QLatin1String(name); }
    // A store of the kind whose header names the box, made as the store itself makes one.
    QString MakeStore(const char* name, int32_t box, uint8_t kind = SFSLogged)
    {
        const QString path = StorePath(name);
        TllSFS store(path, kind, 1, box, kUser, QStringLiteral("Teszt"));
        store.Reload(true);
        return path;
    }
    // A box holding only the store rights for every user.
    void StoreBox(int32_t id, int32_t rights, uint8_t version = 0)
    {
        auto box = Zero<schema::PROFEJ_Record>();
        box.azon = id;
        box.allapot = 1;
        SetShortString(box.nev, "Tár");
        for (int user = 1; user <= 127; ++user)
            box.jogok[user - 1] = rights;
        box.verzio = version;
        InsertRecord(man_.Profej(), box);
    }
    // A voucher item of the box filed for the voucher.
    void VoucherItem(int32_t id, int32_t box, const schema::BIZFEJ_Record& voucher)
    {
        vouchers::TVoucherItem item{};
        item.head.folyamat = box;
        item.head.tipus = vouchers::kVoucherItem;
        item.head.azon = id;
        std::memcpy(item.head.bizkulcs, &voucher, 12);
        InsertRecord(man_.Protet(), item);
    }
    schema::BIZFEJ_Record Voucher(uint8_t type, const char* number, uint8_t day, double value)
    {
        auto header = Zero<schema::BIZFEJ_Record>();
        SetVoucherKey(header, type, number, day);
        header.ertek = value;
        std::memcpy(header.ugyf, "V00001", 6);
        return header;
    }
    void Insert(schema::BIZFEJ_Record header) { InsertRecord(man_.Bizfej(), header); }
    // A cash voucher paying the voucher.
    void Payment(uint8_t type, const char* number, uint8_t day, double value, const schema::BIZFEJ_Record& paid)
    {
        schema::BIZFEJ_Record header = Voucher(type, number, day, value);
        header.htip = paid.btip;
        std::memcpy(header.hszam, paid.bszam, sizeof header.hszam);
        header.hdatum[0] = 20;
        std::memcpy(header.hdatum + 1, paid.bdatum, 3);
        header.kdatum[0] = 20;
        header.kdatum[1] = 7;
        header.kdatum[2] = 3;
        header.kdatum[3] = day;
        Insert(header);
    }
    void Row(const schema::BIZFEJ_Record& header, uint8_t line, const char* debit, const char* credit, double value)
    {
        auto row = Zero<schema::BIZTET_Record>();
        row.btip = header.btip;
        std::memcpy(row.bszam, header.bszam, sizeof row.bszam);
        std::memcpy(row.bdatum, header.bdatum, 3);
        row.sor = line;
        std::memset(row.fk1, ' ', sizeof row.fk1);
        std::memset(row.fk2, ' ', sizeof row.fk2);
        std::memcpy(row.fk1, debit, std::strlen(debit));
        std::memcpy(row.fk2, credit, std::strlen(credit));
        row.ertek = value;
        InsertRecord(man_.Biztet(), row);
    }

    TMessageBoxAnswerer boxes_;

private:
    TStartupEnvironment savedEnvironment_;
    int32_t savedLevel_ = 3;
};

} // namespace storetest
