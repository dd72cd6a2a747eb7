// The event view and the mail window against the bare work beneath them,
// over a company made once:
// - BM_LoadReport: "Esemény" loaded with an event of 500 versions (its
//   header, the history's first 50 versions rendered, the rest waiting for
//   the user to reach past them, rights, owner, minutes, files, links);
// - BM_RenderHistory: the whole history rendered alone into a pane of its
//   own (what reaching past the first versions costs);
// - BM_BareReportReads: the same reads through the data module, the
//   history's rows fetched with their notes, nothing rendered;
// - BM_MailWindow: 200 mails through the service object's mail member, the
//   window's one session, waited for until the window ended;
// - BM_BareMailRequests: the same 200 messages as requests of one
//   TMailConnection session, then its close.
// The view by process CPU time, the mails by wall time (the server on the
// loopback is most of it). Run by hand (-DUGYV_BENCH=ON, Release; the mail
// cases need python3-aiosmtpd).
#include "base/mail/MailConnection.h"
#include "base/mail/MimeMessage.h"
#include "bench/MadeOnce.h"
#include "bench/ProcessCpu.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/TestRecords.h"
#include "tests/kit/SmtpPeer.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestInstallation.h"
#include "tests/tools/kova/kit/KovaFixture.h"
#include "tests/tools/kova/kit/KovaUserFiles.h"
#include "tools/kova/common/TKovaCom.h"
#include "tools/kova/data/KovaProjects.h"
#include "tools/kova/data/KovaReportLinks.h"
#include "tools/kova/data/KovaReports.h"
#include "tools/kova/data/KovaRights.h"
#include "tools/kova/data/KovaSettings.h"
#include "tools/kova/event/TfrmReport.h"
#include "tools/kova/mail/InstallMailWindows.h"
#include "tools/kova/mail/TfrmMail.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QThread>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

constexpr int kVersions = 500;
constexpr int kMails = 200;

// Members are destroyed in reverse order: the peer goes before the folder its files lie in, and
// the service object before the installation it works on.
struct KovaEventCompany {
    TTestInstallation installation;
    std::unique_ptr<kova::common::TKovaCom> com;
    // Stays -1 until Fill has inserted the event; the view benchmarks read it only through
    // Company().
    int report = -1;
    QTemporaryDir folder;
    // Null when SmtpPeer::Available() says no; both mail benchmarks test it before they do
    // anything else.
    std::unique_ptr<SmtpPeer> peer;

    // The order matters: the tables have to exist before users go into them, and the session opens
    // company "07", the one the tables were created for.
    void SetUp()
    {
        TestApplication();
        InstallDictionary(installation);
        CreateCompanyTables(installation, QStringLiteral("07"),
                            {QStringLiteral("USERSNAM.DAT"), QStringLiteral("USERSSTR.DAT"),
                             QStringLiteral("UGYFEL.BDT"), QStringLiteral("PPNODE.BDT")});
        // IDs 0 to 4 cover the session's user 1 and the values 1 to 3 that Fill hands to the
        // versions.
        for (int32_t id = 0; id <= 4; ++id)
            kovatest::AddUser(installation, id, QStringLiteral("user%1").arg(id), QStringLiteral("user%1").arg(id),
                              QString(), 0);
        com = std::make_unique<kova::common::TKovaCom>();
        com->SetSession(1, QStringLiteral("07"), true);
        kova::mail::InstallMailWindows(*com);
        if (SmtpPeer::Available()) {
            peer = std::make_unique<SmtpPeer>(folder.filePath(QStringLiteral("smtp")));
            // A reference, so the assignments change the data module's own settings, not a copy.
            // The port is known only once the peer is up.
            kova::data::TKovaSettings& settings = com->DM().Settings;
            settings.LevelezoSzerver = QStringLiteral("127.0.0.1");
            settings.SMTPPort = QString::number(peer->Port());
            settings.Felado = QStringLiteral("kova@example.invalid");
        }
    }
    // All inserts share one transaction, ended by the single Commit after the current version has
    // been set.
    void Fill()
    {
        kova::data::TKovaDM& dm = com->DM();
        kova::data::TKovaProjects projects(dm);
        dm.StartTransaction();
        const int project = projects.InsertProject(QStringLiteral("Iroda"), 1, QString(), QString());
        const int area = projects.InsertArea(project, QStringLiteral("Szerviz"), QString(), QDateTime(), -1, 1);
        kova::data::TKovaReports reports(dm, com->Caches());
        report = reports.InsertReport(project, area, 0, QStringLiteral("Sokszor módosított"), -1, -1, 0, -1, 2, -1,
                                      -1);
        int version = 0;
        // The last argument cycles through 1, 2, 3: i = 0 gives 1, i = 3 gives 1 again, and i =
        // 499 gives 2, the same value SetReportCurrentVersion gets below. After the loop, version
        // holds what the last insert returned.
        for (int i = 0; i < kVersions; ++i)
            version = kovatest::AddReportVersion(dm, report, 5, 1 + i % 3);
        reports.SetReportCurrentVersion(report, version, 2);
        dm.Commit();
    }
};

// Every benchmark shares this one company, so a benchmark that changed the event would alter what
// the later ones measure. Each calls it before its clock starts, which keeps the building out of
// the figures.
KovaEventCompany& Company()
{
    return benchkit::MadeOnce<KovaEventCompany>();
}

void BM_LoadReport(benchmark::State& state)
{
    KovaEventCompany& company = Company();
    // Built outside the measured part and used again by each iteration, so from the second load on
    // the view already holds the event.
    kova::event::TfrmReport view(*company.com, nullptr);
    // Declared after the view, so it is destroyed first and the view's own teardown is not
    // counted. The name has to match the key main reads from Measured().
    TProcessCpu cpu(state, "LoadReport");
    for (auto _ : state)
        view.LoadReport(company.report);
}

// The history's rendering alone, into a rich pane of its own: the share of
// the load that is the renderer's.
void BM_RenderHistory(benchmark::State& state)
{
    KovaEventCompany& company = Company();
    QTextEdit pane;
    TProcessCpu cpu(state, "RenderHistory");
    for (auto _ : state)
        company.com->RenderReportHistory(company.report, pane, true);
}

void BM_BareReportReads(benchmark::State& state)
{
    KovaEventCompany& company = Company();
    kova::data::TKovaDM& dm = company.com->DM();
    TProcessCpu cpu(state, "BareReportReads");
    for (auto _ : state) {
        // Made anew in each iteration, though the caches behind it belong to the company and last
        // from one iteration to the next.
        kova::data::TKovaReports reports(dm, company.com->Caches());
        benchmark::DoNotOptimize(reports.GetReport(company.report));
        kova::data::KovaQueryPtr history = reports.OpenReportHistory(company.report);
        history->Open();
        // Summing the blob sizes makes the loop fetch each row's notes; passing the sum to
        // DoNotOptimize keeps the compiler from dropping the work.
        qsizetype bytes = 0;
        for (; !history->Eof(); history->Next())
            bytes += history->Blob(2).size();
        history->Close();
        benchmark::DoNotOptimize(bytes);
        benchmark::DoNotOptimize(kova::data::TKovaRights(dm).GetReportRights(company.report));
        benchmark::DoNotOptimize(reports.GetReportOwner(company.report));
        benchmark::DoNotOptimize(reports.GetReportWorkMinutes(company.report));
        kova::data::TKovaReportLinks links(dm);
        benchmark::DoNotOptimize(links.CountReportFiles(company.report));
        benchmark::DoNotOptimize(links.HasReportLinks(company.report));
    }
}

// One recipient for each mail, cimzett0 to cimzett199. BM_BareMailRequests takes only
// Recipients.front(), so a second recipient would make the two mail cases unequal.
kova::common::TKovaMailBatch Batch()
{
    kova::common::TKovaMailBatch batch;
    for (int i = 0; i < kMails; ++i)
        batch.Mails.push_back({{QStringLiteral("cimzett%1@example.invalid").arg(i)},
                               QStringLiteral("Értesítés %1").arg(i),
                               {QStringLiteral("Az esemény új változata."), QStringLiteral("Második sor.")},
                               {}});
    return batch;
}

void BM_MailWindow(benchmark::State& state)
{
    KovaEventCompany& company = Company();
    // SkipWithError does not leave the function, hence the return. Measured() then gets no entry
    // from this case.
    if (!company.peer) {
        state.SkipWithError("python3-aiosmtpd is not installed");
        return;
    }
    const kova::common::TKovaMailBatch batch = Batch();
    QElapsedTimer wall;
    wall.start();
    for (auto _ : state) {
        company.com->Windows.SendMails(batch);
        // SendMails hands back no window, so it is looked up by type among the top-level widgets.
        // QPointer turns null when the widget is destroyed, and that ends the wait; hiding the
        // window would not be enough.
        QPointer<QWidget> window;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (qobject_cast<kova::mail::TfrmMail*>(top))
                window = top;
        // processEvents returns as soon as nothing is pending, so this wait spins and burns CPU,
        // one more reason to take wall time.
        while (!window.isNull())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    // Milliseconds for a whole batch, not for one mail: 1500 ms over 3 iterations gives 500.
    Measured()["MailWindow"] = double(wall.elapsed()) / double(state.iterations());
}

void BM_BareMailRequests(benchmark::State& state)
{
    KovaEventCompany& company = Company();
    if (!company.peer) {
        state.SkipWithError("python3-aiosmtpd is not installed");
        return;
    }
    QObject owner;
    TMailServer server{QStringLiteral("smtp"), 465, QStringLiteral("127.0.0.1"), company.peer->Port(), {}, {}, {},
                       false, 30000};
    const kova::common::TKovaMailBatch batch = Batch();
    QElapsedTimer wall;
    wall.start();
    for (auto _ : state) {
        // A new connection in each iteration, so opening and closing the session count in the
        // time.
        TMailConnection connection(&owner, server);
        // The callbacks hold both locals by reference, so the wait for closed must finish before
        // the iteration's scope ends.
        int answered = 0;
        bool closed = false;
        for (const kova::common::TKovaMail& mail : batch.Mails) {
            TMailRequest request;
            QString unreadable;
            BuildMimeMessage({QStringLiteral("kova@example.invalid"), mail.Recipients.front(), mail.Subject, mail.Body,
                              false, {}},
                             request.Upload, unreadable);
            // The envelope addresses carry the angle brackets of SMTP's path syntax; the sender
            // given to BuildMimeMessage goes without them.
            request.MailFrom = "<kova@example.invalid>";
            request.MailRcpt << '<' + mail.Recipients.front().toUtf8() + '>';
            // The request is moved away, so each mail builds its own. The callback counts replies
            // without looking at what they say.
            connection.Request(std::move(request), [&answered](const TMailReply&) { ++answered; });
        }
        connection.Close([&closed] { closed = true; });
        while (!closed)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        benchmark::DoNotOptimize(answered);
    }
    Measured()["BareMailRequests"] = double(wall.elapsed()) / double(state.iterations());
}

// With a fixed iteration count the library makes no trial runs to find one, so the costly bodies
// run no more often than stated.
BENCHMARK(BM_LoadReport)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_RenderHistory)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_BareReportReads)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_MailWindow)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_BareMailRequests)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    // operator[] yields 0 for a case that was filtered out or skipped, and max keeps the divisor
    // above zero. With both mail cases skipped the second line prints 0.00; with only the divisor
    // missing the ratio becomes absurdly large.
    std::printf("LoadReport / BareReportReads (process CPU): %.2f\n",
                Measured()["LoadReport"] / std::max(1e-9, Measured()["BareReportReads"]));
    std::printf("MailWindow / BareMailRequests (wall): %.2f\n",
                Measured()["MailWindow"] / std::max(1e-9, Measured()["BareMailRequests"]));
    benchmark::Shutdown();
    return 0;
}
