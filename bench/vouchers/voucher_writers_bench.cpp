// Several processes saving new ten-line invoices into one company at once,
// all against the same partner, accounts and article: the rate of the
// company as a whole, and whether its balances still equal what the saved
// rows sum to. The company lives wherever the test kit puts it: SQLite
// files, or a throw-away server of the benchmark's own under
// UGYV_TEST_BACKEND=server. UGYV_BENCH_WRITERS sets the number of writers
// (default 4), UGYV_BENCH_VOUCHERS the invoices each saves (default 250).
// The writers are this program started again with a role in the
// environment. Run by hand (-DUGYV_BENCH=ON); not a test.
#include "bench/vouchers/VoucherBenchKit.h"
#include "base/core/TPrfStdDates.h"
#include "base/core/TPrgIni.h"
#include "engine/InstallationBackend.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/SelfChild.h"
#include "tests/kit/ThrowAwayServer.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using namespace voucherbench;

constexpr const char* kWriter = "UGYV_BENCH_WRITER";  // "n root\nprogram\ndata"

int FromEnvironment(const char* name, int otherwise)
{
    const char* set = std::getenv(name);
    return set != nullptr && std::atoi(set) > 0 ? std::atoi(set) : otherwise;
}

// In a writer: waits for "G" on its input, saves its invoices (numbers of
// its own), each in its own transaction, and writes how many were saved.
[[noreturn]] void Write(const std::string& role)
{
    const size_t space = role.find(' '), first = role.find('\n'), second = role.find('\n', first + 1);
    const int writer = std::atoi(role.substr(0, space).c_str());
    TPrgIni& settings = PrgIni();
    settings.RootDir = QString::fromStdString(role.substr(space + 1, first - space - 1));
    settings.ProgramDir = QString::fromStdString(role.substr(first + 1, second - first - 1));
    settings.DataDir = QString::fromStdString(role.substr(second + 1));
    settings.YearText = QStringLiteral("07");
    settings.UserNumber = 2 + writer;
    engine::NameInstallationRoot(settings.RootDir.toStdString());
    TPrfStdDates::Today3 = Date3{7, 3, 15};
    TPrfStdDates::Today = PackedDate{20, 7, 3, 15};
    TMessageBoxAnswerer boxes;
    TTopMan man;
    vouchers::TVoucherSettings saving = BenchCompany::Settings();
    saving.interactive = false;
    vouchers::TTetelSave saver(saving);
    saver.BindTables(&man);
    char go = 0;
    if (read(0, &go, 1) != 1)
        _exit(4);
    const int count = FromEnvironment("UGYV_BENCH_VOUCHERS", 250);
    int saved = 0;
    vouchertest::TItems items;
    for (int n = 1; n <= count; ++n) {
        char number[9];
        NumberOf(writer * 1000000 + n, number);
        vouchertest::THeader header = BenchCompany::Invoice(number, TenLines(), items);
        int32_t position = 0;
        vouchertest::THeader copy;
        bool stopped = false;
        if (saver.SaveNew(position, copy, 1, true, false, 0, stopped, items, kLines, header))
            ++saved;
    }
    std::printf("%d\n", saved);
    std::fflush(stdout);
    _exit(0);
}

const int kWriterHook = [] {
    if (const char* role = std::getenv(kWriter))
        Write(role);
    return 0;
}();

struct Writer {
    pid_t pid = -1;
    FILE* output = nullptr;
    int input = -1;

    Writer(int n, const std::string& folders)
    {
        const testkit::TSelfChild child = testkit::StartSelf({{kWriter, std::to_string(n) + " " + folders}});
        if (child.pid < 0)
            std::abort();
        pid = child.pid;
        output = fdopen(child.output, "r");
        input = child.input;
    }
    void Go() const
    {
        if (write(input, "G", 1) != 1)
            std::abort();
    }
    int Saved()
    {
        int saved = -1;
        if (std::fscanf(output, "%d", &saved) != 1)
            saved = -1;
        waitpid(pid, nullptr, 0);
        fclose(output);
        close(input);
        return saved;
    }
};

// What the stored rows of the invoices sum to: value and quantity.
void SumRows(TTopMan& man, double& value, double& quantity)
{
    value = quantity = 0;
    vouchers::TRow row;
    uint8_t key[255] = {};
    for (bool found = man.Biztet()->btrv(op::kGetFirst, &row, 0, key); found;
         found = man.Biztet()->btrv(op::kGetNext, &row, 0, key)) {
        value += row.ertek;
        quantity += row.menny;
    }
}

} // namespace

struct BalanceReader : BenchCompany {
    using VoucherTest::AccountBalance;
    using VoucherTest::Stock;
    using VoucherTest::Turnover;
};

int main()
{
    const bool onServer = testkit::ThrowAwayServer::Wanted();
    if (onServer && !testkit::ThrowAwayServer::Shared().Start()) {
        std::fprintf(stderr, "%s\n", testkit::ThrowAwayServer::Shared().Error().c_str());
        return 1;
    }
    const int writers = FromEnvironment("UGYV_BENCH_WRITERS", 4);
    BalanceReader company;
    company.SetUp();
    AddMovementStock(company);
    company.man_.CloseAll();
    const TPrgIni& settings = PrgIni();
    const std::string folders =
        (settings.RootDir + u'\n' + settings.ProgramDir + u'\n' + settings.DataDir).toStdString();
    std::vector<Writer> started;
    started.reserve(size_t(writers));
    for (int n = 0; n < writers; ++n)
        started.emplace_back(n, folders);
    sleep(1);  // the writers past their start, waiting for "G"
    const auto begin = std::chrono::steady_clock::now();
    for (const Writer& writer : started)
        writer.Go();
    int saved = 0;
    for (Writer& writer : started)
        saved += writer.Saved();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    double value = 0, quantity = 0;
    SumRows(company.man_, value, quantity);
    std::printf("%s, %d writers: %d invoices saved in %.2f s, %.0f invoices/s\n", onServer ? "server" : "SQLite",
                writers, saved, seconds, saved / seconds);
    std::printf("  rows sum to %.2f (quantity %.0f)\n", value, quantity);
    std::printf("  debit account %.2f, credit account %.2f, partner's March turnover %.2f, stock %.0f (100 - "
                "quantity: %.0f)\n",
                company.AccountBalance(vouchertest::kDebit), company.AccountBalance(vouchertest::kCredit),
                company.Turnover(vouchertest::kCustomer, 3),
                double(company.Stock(vouchertest::kArticle, vouchertest::kWarehouse)), 100 - quantity);
    company.TearDown();
    return 0;
}
