// The mail post's sending against the bare mail client, both to one local
// SMTP server (aiosmtpd on the loopback):
// - BM_SendPending: 500 waiting messages of one account sent by
//   TPostMaster::SendPending, each marked sent after the server took it;
// - BM_DirectSmtp: the same 500 texts sent by TXSmtp one after the other.
// The ratio by wall time at the end: the network, not the process, is the
// cost. Run by hand (-DUGYV_BENCH=ON, Release).
#include "app/tasks/data/TPPCom.h"
#include "app/tasks/mail/TPostMaster.h"
#include "base/core/TPrgIni.h"
#include "base/core/TSysr.h"
#include "base/mail/TXSmtp.h"
#include "base/records/TTopFile.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/SmtpPeer.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/TestRecords.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace {

// Both runs send the same number of messages with the same texts to the peer held by the shared
// company, once through the post's queue and once directly. Each run adds up its own wall time and
// leaves the average per pass in the map seconds, from which main prints the ratio. The first call
// of Company sets up the tables, the peer and the mail settings, before any clock is started.
constexpr int kMessages = 500;

struct PostBenchCompany {
    TTestInstallation installation;
    TMessageBoxAnswerer boxes;
    std::unique_ptr<SmtpPeer> peer;
    std::unique_ptr<tasks::TPPCom> com;
    int32_t account = -1;

    // The order matters: the tables and the user number come first, then the peer, whose port goes
    // into the settings, and the task manager's data object last, when all of these are in place.
    // The account's id is kept because QueueMessage needs it.
    PostBenchCompany()
    {
        TestApplication();
        InstallDictionary(installation);
        CreateCompanyTables(installation, QStringLiteral("07"),
                            {QStringLiteral("PPNODE.BDT"), QStringLiteral("PPCOND.BDT"), QStringLiteral("PPVALS.BDT"),
                             QStringLiteral("PPFIELDS.BDT"), QStringLiteral("USERSNAM.DAT"),
                             QStringLiteral("FIOKOK.BDT"), QStringLiteral("POSTAK.BDT")});
        PrgIni().UserNumber = 1;
        peer = std::make_unique<SmtpPeer>(installation.RootDir() + QStringLiteral("mail"));
        Sysr().pmhost = QStringLiteral("127.0.0.1");
        Sysr().pmsmtpport = QString::number(peer->Port());
        Sysr().pmuser.clear();
        Sysr().pmsender = QStringLiteral("feladat@pelda.hu");
        Sysr().pmsubject = QStringLiteral("Feladatkezelő");
        Sysr().pmkuld = QStringLiteral("FK");
        com = std::make_unique<tasks::TPPCom>();
        account = com->PostMaster().InsertAccount(QStringLiteral("Anna"), QStringLiteral("anna@pelda.hu"), false, 1);
    }
};

PostBenchCompany& Company()
{
    // Made on first use and never deleted, so its destructor does not run at exit.
    static auto* company = new PostBenchCompany;
    return *company;
}

// The body of message i: a line with its number, an empty line and a note. Both runs use it, so
// they send equal bodies.
QStringList Text(int i)
{
    return {QStringLiteral("Változás a(z) %1. feladatban").arg(i), QString(),
            QStringLiteral(" - A feladat lezárásra került")};
}

std::map<std::string, double> seconds;

void BM_SendPending(benchmark::State& state)
{
    PostBenchCompany& company = Company();
    tasks::TPostMaster& post = company.com->PostMaster();
    double total = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // SendPending empties the queue, so each pass fills it again. This happens in one
        // transaction and with the timing paused, as only the sending is to be measured.
        BeginTransaction();
        for (int i = 0; i < kMessages; ++i)
            post.QueueMessage(company.account, Text(i), false);
        EndTransaction();
        state.ResumeTiming();
        // Started after the queueing, so the total kept for the ratio leaves it out as well.
        const auto start = std::chrono::steady_clock::now();
        if (!post.SendPending())
            state.SkipWithError(post.Errors().join(u'\n').toStdString().c_str());
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    seconds["SendPending"] = total / double(state.iterations());
}

void BM_DirectSmtp(benchmark::State& state)
{
    PostBenchCompany& company = Company();
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kMessages; ++i) {
            // A new client for each message, so no client state carries over from one mail to the
            // next.
            TXSmtp smtp;
            smtp.Host = Sysr().pmhost;
            smtp.Port = company.peer->Port();
            smtp.AutoLogin = false;
            smtp.AllowPlain = true;
            smtp.MailFrom = Sysr().pmsender;
            smtp.Subject = Sysr().pmsubject;
            // The same address as that of the account made in the company, so both ways have the
            // same recipient.
            smtp.MailTo = QStringLiteral("anna@pelda.hu");
            smtp.MailBody = Text(i);
            if (!smtp.SendAndWait()) {
                state.SkipWithError("a mail did not go");
                break;
            }
        }
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    seconds["DirectSmtp"] = total / double(state.iterations());
}

// Real time is reported because waiting for the server uses no processor time and would otherwise
// not show.
BENCHMARK(BM_SendPending)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_DirectSmtp)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // A run left out by a benchmark filter has no entry, and the lookup then yields 0; the test
    // avoids dividing by it.
    if (seconds["DirectSmtp"] > 0)
        std::printf("SendPending of %d messages / TXSmtp sending them: %.2f (target at most 2)\n", kMessages,
                    seconds["SendPending"] / seconds["DirectSmtp"]);
    return 0;
}
