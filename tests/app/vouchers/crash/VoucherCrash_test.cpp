// Several processes on one company: a child killed (SIGKILL) at a random
// point of its saves leaves the whole old or the whole new voucher with its
// balances, and two children changing one voucher at once end with exactly
// one saved change. Children are this program started again with a role in
// the environment; they talk through their standard input and output.
#include "app/vouchers/TTetelSave.h"
#include "base/core/TPrgIni.h"
#include "base/core/TPrfStdDates.h"
#include "base/records/RecordTransaction.h"
#include "base/records/TTopFile.h"
#include "engine/RecordFiles.h"
#include "engine/btrcall.h"
#include "schema/records/PROFEJ.h"
#include "schema/records/PROTET.h"
#include "tests/app/vouchers/VoucherFixture.h"
#include "tests/kit/DiskSyncs.h"
#include "tests/kit/SelfChild.h"
#include "tests/kit/TestRecords.h"
#include "tests/kit/ThrowAwayServer.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace vouchertest;

namespace {

constexpr const char* kRole = "VOUCHER_TEST_CHILD";
constexpr const char* kRoot = "VOUCHER_TEST_ROOT";
constexpr double kBaseAmount = 1000;
constexpr float kBaseQuantity = 10;

void Say(const char* text)
{
    const ssize_t ignored = write(1, text, std::strlen(text));
    (void)ignored;
}

// The child's company: the folders the parent made, the business year 07.
void OpenCompany(const std::string& root, const QString& company = QStringLiteral("CEG01"))
{
    TPrgIni& settings = PrgIni();
    settings.RootDir = QString::fromStdString(root);
    settings.ProgramDir = settings.RootDir + QStringLiteral("Program/");
    settings.DataDir = settings.RootDir + company + QStringLiteral("/");
    settings.YearText = QStringLiteral("07");
    settings.UserNumber = 2;
    engine::NameInstallationRoot(root);
    TPrfStdDates::Today3 = Date3{7, 3, 15};
}

vouchers::TVoucherSettings ChildSettings()
{
    vouchers::TVoucherSettings s;
    for (auto& prefix : s.bizazon)
        prefix = QByteArray(8, ' ');
    s.yearEnd = PackedDate{20, 7, 12, 31};
    s.userNumber = 2;
    s.interactive = false;
    return s;
}

// The stored invoice #0000001 with its position.
bool ReadInvoice(TTopMan& man, THeader& header, int32_t& pos)
{
    uint8_t key[255] = {};
    key[0] = 1;
    std::memcpy(key + 1, "#0000001", 8);
    key[9] = 7, key[10] = 3, key[11] = 10;
    return man.Bizfej()->btrv(engine::op::kGetEqual, &header, 0, key) && man.Bizfej()->GetPosition(pos);
}

// Items of version n: every line moves by n.
void VersionItems(TItems& items, int lines, int n)
{
    for (int i = 0; i < lines; ++i) {
        items[size_t(i)].ertek = kBaseAmount + n;
        items[size_t(i)].menny = kBaseQuantity + float(n % 7);
    }
}

TItems TemplateItems()
{
    TItems items;
    vouchers::ClearItems(items);
    for (auto& item : items) {
        item.kod = kIssue;
        vouchers::SetText(item.fk1, kDebit);
        vouchers::SetText(item.fk2, kCredit);
        vouchers::SetText(item.fk3, "");
        vouchers::SetText(item.fk4, "");
        vouchers::SetText(item.ckod, kArticle);
        vouchers::SetText(item.muszam, "");
    }
    return items;
}

// Saves version after version of the invoice until killed.
[[noreturn]] void SaveForever(const std::string& root)
{
    OpenCompany(root);
    TTopMan man;
    vouchers::TTetelSave saver(ChildSettings());
    saver.BindTables(&man);
    TItems items = TemplateItems();
    Say("R");
    // Each child starts its own run of versions, so that the parent can
    // tell its saves from an earlier child's.
    for (int n = int(getpid() % 10000) * 8;; ++n) {
        THeader old;
        int32_t pos = 0;
        if (!ReadInvoice(man, old, pos))
            _exit(3);
        THeader changed = old;
        const int lines = 1 + n % 5;
        VersionItems(items, lines, n);
        bool stopped = false;
        saver.SaveModified(pos, old, 0, true, false, 0, stopped, items, lines, changed);
        Say("S");
    }
}

// Reads the invoice, waits for "G" on its input, saves one change and says
// "1" when it saved, "M" when it was told another user changed the voucher.
[[noreturn]] void SaveOnce(const std::string& root, int amount)
{
    OpenCompany(root);
    TMessageBoxAnswerer boxes;
    TTopMan man;
    vouchers::TTetelSave saver(ChildSettings());
    saver.BindTables(&man);
    TItems items = TemplateItems();
    THeader old;
    int32_t pos = 0;
    if (!ReadInvoice(man, old, pos))
        _exit(3);
    Say("R");
    char go = 0;
    if (read(0, &go, 1) != 1)
        _exit(4);
    THeader changed = old;
    VersionItems(items, 2, amount);
    bool stopped = false;
    if (saver.SaveModified(pos, old, 0, true, false, 0, stopped, items, 2, changed))
        Say("1");
    else if (!boxes.Boxes().empty()
             && boxes.LastBox().Text.startsWith(QStringLiteral("Másik felhasználó által módosítva lett")))
        Say("M");
    else
        Say("?");
    _exit(0);
}

constexpr int kInvoicesPerCompany = 500;

// The records of a table, in key-0 order.
int CountRecords(TTopFile* file)
{
    std::vector<uint8_t> record(4096);
    uint8_t key[255] = {};
    int count = 0;
    for (bool more = file->btrv(engine::op::kGetFirst, record.data(), 0, key); more;
         more = file->btrv(engine::op::kGetNext, record.data(), 0, key))
        ++count;
    return count;
}

// Waits for "G", then saves new ten-line invoices into its company, each in
// a transaction that first reads the program folder's currency table
// (opened read-only). Says "D" when every save succeeded without a message
// and every voucher is stored, "F" otherwise.
[[noreturn]] void SaveInvoices(const std::string& root, const QString& company)
{
    OpenCompany(root, company);
    TMessageBoxAnswerer boxes;
    TTopMan man;
    vouchers::TTetelSave saver(ChildSettings());
    saver.BindTables(&man);
    man.OpenMode = engine::openmode::kReadOnly;
    TTopFile* currencies = man.Deviza();
    THeader first;
    int32_t pos = 0;
    if (!ReadInvoice(man, first, pos))
        _exit(3);
    const int storedBefore = CountRecords(man.Biztet());
    Say("R");
    char go = 0;
    if (read(0, &go, 1) != 1)
        _exit(4);
    TItems items = TemplateItems();
    bool saved = true;
    for (int n = 2; n < 2 + kInvoicesPerCompany && saved; ++n) {
        THeader header = first;
        char number[16];
        std::snprintf(number, sizeof number, "#%07d", n);
        std::memcpy(header.bszam, number, 8);
        VersionItems(items, 10, n);
        try {
            TRecordTransaction transaction(true);
            std::vector<uint8_t> currency(4096);
            uint8_t key[255] = {};
            currencies->btrv(engine::op::kGetFirst, currency.data(), 0, key);
            int32_t position = 0;
            THeader copy;
            bool stopped = false;
            saved = transaction.Started() && saver.SaveNew(position, copy, 1, false, false, 0, stopped, items, 10, header)
                    && transaction.Commit();
        } catch (...) {
            saved = false;
        }
    }
    const bool stored = CountRecords(man.Bizfej()) == 1 + kInvoicesPerCompany
                        && CountRecords(man.Biztet()) == storedBefore + 10 * kInvoicesPerCompany;
    Say(saved && stored && boxes.Boxes().empty() ? "D" : "F");
    _exit(0);
}

constexpr int kFiledPerChild = 40;

// Waits for "G", then saves new one-line invoices numbered letter + n,
// when `filed` each filed by the save into the company's process and
// numbered by its running filing number. Says "D" when every save
// succeeded, "F" otherwise.
[[noreturn]] void SaveOneLineInvoices(const std::string& root, char letter, bool filed)
{
    OpenCompany(root);
    TMessageBoxAnswerer boxes;
    TTopMan man;
    vouchers::TVoucherSettings settings = ChildSettings();
    settings.iktatoszam = filed;
    vouchers::TTetelSave saver(settings);
    saver.BindTables(&man);
    THeader first;
    int32_t pos = 0;
    if (!ReadInvoice(man, first, pos))
        _exit(3);
    Say("R");
    char go = 0;
    if (read(0, &go, 1) != 1)
        _exit(4);
    TItems items = TemplateItems();
    VersionItems(items, 1, 1);
    bool saved = true;
    for (int n = 1; n <= kFiledPerChild && saved; ++n) {
        THeader header = first;
        char number[16];
        std::snprintf(number, sizeof number, "%c%07d", letter, n);
        std::memcpy(header.bszam, number, 8);
        header.iktszam = 0;
        int32_t position = 0;
        THeader copy;
        bool stopped = false;
        saved = saver.SaveNew(position, copy, 1, true, false, 0, stopped, items, 1, header);
    }
    Say(saved && boxes.Boxes().empty() ? "D" : "F");
    _exit(0);
}

// Begins a save of a new invoice into the company and, before committing,
// says "R" and holds the company's write lock until killed.
[[noreturn]] void HoldCompanyLock(const std::string& root)
{
    OpenCompany(root);
    TMessageBoxAnswerer boxes;
    TTopMan man;
    vouchers::TTetelSave saver(ChildSettings());
    saver.BindTables(&man);
    THeader header;
    int32_t pos = 0;
    if (!ReadInvoice(man, header, pos))
        _exit(3);
    std::memcpy(header.bszam, "#0000900", 8);
    TItems items = TemplateItems();
    VersionItems(items, 1, 1);
    TRecordTransaction transaction(true);
    int32_t position = 0;
    THeader copy;
    bool stopped = false;
    if (!transaction.Started() || !saver.SaveNew(position, copy, 1, false, false, 0, stopped, items, 1, header))
        _exit(5);
    Say("R");
    for (;;)
        pause();
}

const int kChildHook = [] {
    const char* role = std::getenv(kRole);
    if (role == nullptr)
        return 0;
    const std::string what = role;
    const std::string root = std::getenv(kRoot);
    if (what == "forever")
        SaveForever(root);
    if (what.rfind("once", 0) == 0)
        SaveOnce(root, std::atoi(what.c_str() + 4));
    if (what.rfind("invoices", 0) == 0)
        SaveInvoices(root, QString::fromStdString(what.substr(8)));
    if (what.rfind("filing", 0) == 0)
        SaveOneLineInvoices(root, what.at(6), true);
    if (what.rfind("saving", 0) == 0)
        SaveOneLineInvoices(root, what.at(6), false);
    if (what == "holder")
        HoldCompanyLock(root);
    _exit(9);
}();

struct Child {
    pid_t pid = -1;
    int output = -1;
    int input = -1;

    Child(const std::string& role, const QString& root)
    {
        const testkit::TSelfChild child = testkit::StartSelf({{kRole, role}, {kRoot, root.toStdString()}});
        if (child.pid < 0)
            throw std::runtime_error("pipe");
        pid = child.pid;
        output = child.output;
        input = child.input;
    }
    ~Child()
    {
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        close(output);
        close(input);
    }
    char Read()
    {
        char c = 0;
        return read(output, &c, 1) == 1 ? c : 0;
    }
    void Go() { EXPECT_EQ(write(input, "G", 1), 1); }
    void Kill()
    {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        pid = -1;
    }
    int Wait()
    {
        int status = 0;
        waitpid(pid, &status, 0);
        pid = -1;
        return status;
    }
};

class VoucherCrashTest : public VoucherTest {
protected:
    // What a killed save leaves is this test's subject: its stores sync as the program's.
    VoucherCrashTest() { installation_.SyncStoresAsTheProgram(); }

    // The root of the program settings, where the children run their saves
    // (on a server of two roles the workstation role's).
    static QString WorkstationRoot() { return PrgIni().RootDir; }

    void SaveFirstVersion()
    {
        vouchers::TTetelSave saver(Settings());
        saver.BindTables(&man_);
        TItems items;
        THeader header = Invoice("#0000001", {{kBaseAmount, kBaseQuantity}, {kBaseAmount, kBaseQuantity}}, items);
        ASSERT_TRUE(SaveNew(saver, header, items, 2));
    }

    // Whatever version is stored, its rows and every balance belong to it;
    // gives its value.
    double ExpectOneWholeVersion()
    {
        THeader stored;
        int32_t pos = 0;
        EXPECT_TRUE(ReadInvoice(man_, stored, pos));
        EXPECT_EQ(RowCount(stored), stored.tetdb);
        double total = 0;
        float quantity = 0;
        for (int line = 1; line <= stored.tetdb; ++line) {
            uint8_t key[255] = {};
            std::memcpy(key, &stored, 12);
            key[12] = uint8_t(line);
            vouchers::TRow row;
            EXPECT_TRUE(man_.Biztet()->btrv(engine::op::kGetEqual, &row, 0, key));
            EXPECT_DOUBLE_EQ(row.ertek, stored.ertek / stored.tetdb);
            total += row.ertek;
            quantity += row.menny;
        }
        EXPECT_DOUBLE_EQ(stored.ertek, total);
        EXPECT_DOUBLE_EQ(AccountBalance(kDebit), total);
        EXPECT_DOUBLE_EQ(AccountBalance(kCredit), -total);
        EXPECT_DOUBLE_EQ(Turnover(kCustomer, 3), total);
        EXPECT_FLOAT_EQ(Stock(kArticle, kWarehouse), 100 - quantity);
        return stored.ertek;
    }
};

TEST_F(VoucherCrashTest, AKilledSaveLeavesTheWholeOldOrTheWholeNewVoucher)
{
    SaveFirstVersion();
    // This process's own sessions on a server (its set-up's as the owner
    // role among them): the killed child's is gone when only these are left.
    const int ownSessions = testkit::ThrowAwayServer::Wanted() ? testkit::ThrowAwayServer::Shared().Clients() : 0;
    std::mt19937 random{std::random_device{}()};
    std::set<double> versions;
    for (int trial = 0; trial < 100; ++trial) {
        SCOPED_TRACE(trial);
        Child child("forever", WorkstationRoot());
        ASSERT_EQ(child.Read(), 'R');
        // The kill falls at a random point of the next save, however slow
        // the machine is: the first save's length sets the range.
        const auto start = std::chrono::steady_clock::now();
        ASSERT_EQ(child.Read(), 'S');
        const auto oneSave = std::chrono::duration_cast<std::chrono::microseconds>(
                                 std::chrono::steady_clock::now() - start)
                                 .count();
        std::uniform_int_distribution<long long> delay(0, oneSave);
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        child.Kill();
        if (testkit::ThrowAwayServer::Wanted()) {
            ASSERT_TRUE(testkit::ThrowAwayServer::Shared().WaitForClients(ownSessions));
        }
        versions.insert(ExpectOneWholeVersion());
        if (HasFailure())
            return;
    }
    // Every child got its own saves stored before it was killed.
    EXPECT_GT(versions.size(), 10u);
}

TEST_F(VoucherCrashTest, TwoProcessesChangingOneVoucherSaveExactlyOnce)
{
    SaveFirstVersion();
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(round);
        Child first("once" + std::to_string(100 + round), WorkstationRoot());
        Child second("once" + std::to_string(200 + round), WorkstationRoot());
        ASSERT_EQ(first.Read(), 'R');
        ASSERT_EQ(second.Read(), 'R');
        first.Go();
        second.Go();
        std::string answers{first.Read(), second.Read()};
        std::sort(answers.begin(), answers.end());
        EXPECT_EQ(answers, "1M");
        ExpectOneWholeVersion();
    }
}

// Another workstation holds the company's write lock past the busy
// timeout: the save is refused with a message, keeps what was typed, and
// goes through when the user saves again after the other let go.
TEST_F(VoucherCrashTest, ASaveMeetingAnotherWorkstationsLockIsRefusedAndSavesOnTheRetry)
{
    SaveFirstVersion();
    vouchers::TTetelSave saver(Settings());
    saver.BindTables(&man_);
    TItems items = TemplateItems();
    VersionItems(items, 2, 30);
    const TItems typed = items;
    THeader old;
    int32_t pos = 0;
    ASSERT_TRUE(ReadInvoice(man_, old, pos));
    // This process's own sessions on a server, earlier tests' included.
    const int ownSessions = testkit::ThrowAwayServer::Wanted() ? testkit::ThrowAwayServer::Shared().Clients() : 0;
    Child holder("holder", WorkstationRoot());
    ASSERT_EQ(holder.Read(), 'R');
    engine::SetBusyTimeout(300);
    THeader changed = old;
    bool stopped = false;
    EXPECT_FALSE(saver.SaveModified(pos, old, 0, true, false, 0, stopped, items, 2, changed));
    engine::SetBusyTimeout(3000);
    ASSERT_FALSE(boxes_.Boxes().empty()) << "the refusal is told";
    const QString told = boxes_.Boxes().front().Text;
    EXPECT_TRUE(told.startsWith(QStringLiteral("P.SQL/Btrieve adatbázismotor hiba")) && told.endsWith(QStringLiteral("(85)")))
        << told.toStdString();
    EXPECT_EQ(std::memcmp(&items, &typed, sizeof items), 0) << "what was typed stays";
    holder.Kill();
    if (testkit::ThrowAwayServer::Wanted()) {
        ASSERT_TRUE(testkit::ThrowAwayServer::Shared().WaitForClients(ownSessions));
    }
    EXPECT_DOUBLE_EQ(ExpectOneWholeVersion(), 2 * kBaseAmount);
    ASSERT_TRUE(ReadInvoice(man_, old, pos));
    changed = old;
    EXPECT_TRUE(saver.SaveModified(pos, old, 0, true, false, 0, stopped, items, 2, changed))
        << boxes_.LastBox().Text.toStdString();
    EXPECT_DOUBLE_EQ(ExpectOneWholeVersion(), 2 * (kBaseAmount + 30));
}

// Two workstations each save 500 ten-line invoices into their own company
// at once, both reading the program folder's shared currency table inside
// every save: every voucher is saved and no lock status is answered.
TEST_F(VoucherCrashTest, TwoCompaniesSavingAtOnceSaveEveryVoucher)
{
    CreateCompanyTables(installation_, QStringLiteral("07"), {QStringLiteral("DEVIZA.BDT")});
    SaveFirstVersion();
    man_.CloseAll();
    // The second company is a copy of the first, made by the record verbs so
    // that it is one on either backend.
    const std::string root = installation_.RootDir().toStdString();
    std::filesystem::create_directories(root + "CEG02");
    std::filesystem::create_directories(WorkstationRoot().toStdString() + "CEG02");
    std::vector<std::string> names;
    ASSERT_EQ(engine::ListRecordFiles(root + "CEG01", "*", names), 0);
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names)
        ASSERT_EQ(engine::CopyRecordFile(root + "CEG01/" + name, root + "CEG02/" + name), 0) << name;
    // On a server the user's login role is granted the new company, as a
    // new company is.
    installation_.UseUserLogin();
    Child first("invoicesCEG01", WorkstationRoot());
    Child second("invoicesCEG02", WorkstationRoot());
    ASSERT_EQ(first.Read(), 'R');
    ASSERT_EQ(second.Read(), 'R');
    first.Go();
    second.Go();
    EXPECT_EQ(first.Read(), 'D');
    EXPECT_EQ(second.Read(), 'D');
}

// Two workstations save new vouchers into one company at once, each filed
// by its save into the same process: no entry id, no filing number of the
// process and no running filing number of the vouchers is given twice.
TEST_F(VoucherCrashTest, TwoProcessesFilingAtOnceNeverShareAnEntryIdOrAFilingNumber)
{
    CreateCompanyTables(installation_, QStringLiteral("07"), {QStringLiteral("PROFEJ.BDT"), QStringLiteral("PROTET.BDT")});
    auto process = Zero<schema::PROFEJ_Record>();
    process.azon = 20;
    process.btip = 1;
    process.autoszam = 1;
    vouchers::SetText(process.ugyf, "");
    vouchers::SetText(process.raktar, "");
    vouchers::SetText(process.ckod, "");
    vouchers::SetText(process.muszam, "");
    InsertRecord(man_.Profej(), process);
    SaveFirstVersion();
    man_.CloseAll();
    Child first("filingA", WorkstationRoot());
    Child second("filingB", WorkstationRoot());
    ASSERT_EQ(first.Read(), 'R');
    ASSERT_EQ(second.Read(), 'R');
    first.Go();
    second.Go();
    EXPECT_EQ(first.Read(), 'D');
    EXPECT_EQ(second.Read(), 'D');

    std::set<int32_t> ids, filingNumbers;
    int entries = 0;
    uint8_t entry[4096];
    uint8_t key[255] = {};
    TTopFile* protet = man_.Protet();
    protet->DataLen = sizeof entry;
    for (bool more = protet->btrv(engine::op::kGetFirst, entry, 0, key); more;
         more = protet->btrv(engine::op::kGetNext, entry, 0, key), protet->DataLen = sizeof entry) {
        const auto* filing = reinterpret_cast<const schema::PROTET_Record*>(entry);
        ++entries;
        ids.insert(Unpacked(filing->azon));
        if (filing->folyamat == 20 && filing->tipus == 4)
            filingNumbers.insert(Unpacked(filing->iktszam));
    }
    // The first invoice was filed too.
    const int filed = 1 + 2 * kFiledPerChild;
    EXPECT_EQ(entries, filed);
    EXPECT_EQ(int(ids.size()), filed);
    ASSERT_EQ(int(filingNumbers.size()), filed);
    EXPECT_EQ(*filingNumbers.begin(), 1);
    EXPECT_EQ(*filingNumbers.rbegin(), filed);
    std::set<int32_t> voucherNumbers;
    THeader header;
    std::memset(key, 0, sizeof key);
    for (bool more = man_.Bizfej()->btrv(engine::op::kGetFirst, &header, 0, key); more;
         more = man_.Bizfej()->btrv(engine::op::kGetNext, &header, 0, key))
        if (header.iktszam > 0)
            voucherNumbers.insert(header.iktszam);
    EXPECT_EQ(int(voucherNumbers.size()), 2 * kFiledPerChild);
}

// Two workstations save new invoices at once against the same accounts,
// article stock and partner: every balance ends as the sum of the rows
// stored, none of either's changes lost over the other's.
TEST_F(VoucherCrashTest, TwoProcessesSavingAgainstTheSameBalancesLeaveThemTheSumOfTheStoredRows)
{
    SaveFirstVersion();
    man_.CloseAll();
    Child first("savingA", installation_.RootDir());
    Child second("savingB", installation_.RootDir());
    ASSERT_EQ(first.Read(), 'R');
    ASSERT_EQ(second.Read(), 'R');
    first.Go();
    second.Go();
    EXPECT_EQ(first.Read(), 'D');
    EXPECT_EQ(second.Read(), 'D');

    double total = 0;
    float quantity = 0;
    int rows = 0;
    vouchers::TRow row;
    uint8_t key[255] = {};
    for (bool more = man_.Biztet()->btrv(engine::op::kGetFirst, &row, 0, key); more;
         more = man_.Biztet()->btrv(engine::op::kGetNext, &row, 0, key)) {
        ++rows;
        total += row.ertek;
        quantity += row.menny;
    }
    EXPECT_EQ(rows, 2 + 2 * kFiledPerChild);
    EXPECT_DOUBLE_EQ(AccountBalance(kDebit), total);
    EXPECT_DOUBLE_EQ(AccountBalance(kCredit), -total);
    EXPECT_DOUBLE_EQ(Turnover(kCustomer, 3), total);
    EXPECT_FLOAT_EQ(Stock(kArticle, kWarehouse), 100 - quantity);
}

// The server stopped under a running workstation: the save meeting it is
// refused in the system's words, and once the server is back the voucher
// committed before is there whole and the next save goes through.
TEST_F(VoucherCrashTest, AServerStoppedUnderTheClientRefusesTheSaveAndLosesNothingCommitted)
{
    if (!testkit::ThrowAwayServer::Wanted())
        GTEST_SKIP() << "only a server can be stopped under its client";
    SaveFirstVersion();
    const double committed = ExpectOneWholeVersion();
    // The voucher is open in the window when the server goes.
    vouchers::TTetelSave saver(Settings());
    saver.BindTables(&man_);
    TItems items = TemplateItems();
    THeader old;
    int32_t pos = 0;
    ASSERT_TRUE(ReadInvoice(man_, old, pos));
    testkit::ThrowAwayServer& server = testkit::ThrowAwayServer::Shared();
    ASSERT_TRUE(server.Stop());
    THeader changed = old;
    VersionItems(items, 2, 50);
    bool stopped = false;
    EXPECT_FALSE(saver.SaveModified(pos, old, 0, true, false, 0, stopped, items, 2, changed));
    ASSERT_FALSE(boxes_.Boxes().empty()) << "the refusal is told";
    // The I/O status when the call meets the ended connection, the record
    // manager's when the end was seen before it.
    const QString told = boxes_.LastBox().Text;
    EXPECT_TRUE(told == QStringLiteral("Transaction begin error! (2)") || told == QStringLiteral("Transaction begin error! (20)"))
        << told.toStdString();

    ASSERT_TRUE(server.StartAgain());
    // The files closed with the server away, and opened again.
    man_.CloseAll();
    saver.BindTables(&man_);
    EXPECT_DOUBLE_EQ(ExpectOneWholeVersion(), committed);
    ASSERT_TRUE(ReadInvoice(man_, old, pos));
    changed = old;
    EXPECT_TRUE(saver.SaveModified(pos, old, 0, true, false, 0, stopped, items, 2, changed)) << boxes_.LastBox().Text.toStdString();
    EXPECT_DOUBLE_EQ(ExpectOneWholeVersion(), 2 * (kBaseAmount + 50));
}

} // namespace

// The kit's stores skip the syncs to disk; the crash runs keep the program's.
TEST_F(VoucherCrashTest, ItsSavesSyncToDiskAsTheProgramsDo)
{
    if (testkit::ThrowAwayServer::Wanted())
        GTEST_SKIP() << "the server syncs as its own settings say";
    const int before = testkit::diskSyncs;
    SaveFirstVersion();
    EXPECT_GT(testkit::diskSyncs - before, 1);
}

class VoucherFixtureStoresTest : public VoucherTest {};

TEST_F(VoucherFixtureStoresTest, ASaveSkipsTheSyncsToDisk)
{
    vouchers::TTetelSave saver(Settings());
    saver.BindTables(&man_);
    TItems items;
    THeader header = Invoice("#0000001", {{kBaseAmount, kBaseQuantity}}, items);
    const int before = testkit::diskSyncs;
    ASSERT_TRUE(SaveNew(saver, header, items, 1));
    // SQLite still syncs the folder of the journal that ties the stores'
    // commits together when it deletes that journal; the program's save
    // syncs each store's journal and store besides.
    EXPECT_LE(testkit::diskSyncs - before, 1);
}
