// KOVA's set-up work against the bare inserts it implies, over a company
// made once:
// - BM_AreaFileLoad: an ".area" file of 1 000 areas, each with three rights
//   and two notifications, read whole and made under a project in one
//   transaction;
// - BM_BareAreaInserts: the same 1 000 areas, 3 000 rights and 2 000
//   notifications inserted by prepared statements in one transaction;
// - BM_FormSave: the designer's save of a 200-field form as a new version
//   after a field's value text changed in the grid (the form row, then 200
//   field rows, in one transaction), 10 saves;
// - BM_BareFormSave: the same form row and 200 field rows by prepared
//   statements, 10 transactions.
// The ratios by process CPU time at the end. Run by hand (-DUGYV_BENCH=ON,
// Release).
#include "bench/MadeOnce.h"
#include "bench/kova/KovaBenchSql.h"
#include "bench/ProcessCpu.h"
#include "base/records/TTopFile.h"
#include "engine/SqlAccess.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/TestRecords.h"
#include "tests/tools/kova/kit/KovaUserFiles.h"
#include "tools/kova/common/TKovaCom.h"
#include "tools/kova/data/KovaForms.h"
#include "tools/kova/data/KovaProjects.h"
#include "tools/kova/data/TKovaQuery.h"
#include "tools/kova/forms/TfrmFormBuild.h"
#include "tools/kova/setup/KovaAreaFile.h"

#include <QFile>
#include <QTableWidget>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {

// Two pairs of benchmarks write to one shared company: KOVA's own path through the service object
// or the designer, and prepared statements on the engine that insert a like number of rows. Fill
// prepares what the timed loops need, namely the project, the area file as bytes, the designer
// with its form loaded and a second form for the bare saves. The rows stay in the tables from one
// iteration to the next, so the tables grow during a run and the iteration counts are fixed. Each
// benchmark leaves its CPU time under a name, and main prints a ratio per pair.
constexpr int kAreas = 1000;
// Field types cycle through i % 7, so 200 fields hold types 0 to 6 about 28 times each.
constexpr int kFields = 200;
constexpr int kSaves = 10;

engine::SqlTimeStamp StampOf(const QDateTime& time)
{
    const QDate date = time.date();
    const QTime clock = time.time();
    // The values are placed by position, so their order must match the members of SqlTimeStamp.
    // The date and clock are taken as the QDateTime shows them, with no change of time zone.
    return {date.year(), date.month(), date.day(), clock.hour(), clock.minute(), clock.second(), clock.msec()};
}

// SetUp must run before Fill, which needs the session. Member order matters on destruction: the
// designer is built on *com and is declared after it, so it goes first, and the installation goes
// last.
struct KovaSetupCompany {
    TTestInstallation installation;
    std::unique_ptr<kova::common::TKovaCom> com;
    int project = -1;
    QByteArray areaFile;
    std::unique_ptr<kova::forms::TfrmFormBuild> designer;
    int bareForm = -1;
    // The last ID used by the bare inserts, shared by areas, notifications and form fields. It is
    // raised before use, so the first is 2000001, and it lives here so that IDs do not repeat
    // between iterations or benchmarks.
    int bareId = 2000000;

    void SetUp()
    {
        TestApplication();
        InstallDictionary(installation);
        CreateCompanyTables(installation, QStringLiteral("07"),
                            {QStringLiteral("USERSNAM.DAT"), QStringLiteral("USERSSTR.DAT"), QStringLiteral("UGYFEL.BDT"),
                             QStringLiteral("PPNODE.BDT")});
        // Users 1 to 3 are the ones named in the rights, notifications and contacts below; user 1
        // is also the session's user.
        for (int id = 0; id <= 3; ++id)
            kovatest::AddUser(installation, id, QStringLiteral("user%1").arg(id), QStringLiteral("user%1").arg(id),
                              QString(), 0);
        com = std::make_unique<kova::common::TKovaCom>();
        com->SetSession(1, QStringLiteral("07"), true);
    }

    void Fill()
    {
        project = kova::data::TKovaProjects(com->DM()).InsertProject(QStringLiteral("Mérés"), 1, QString(), QString());
        kova::setup::TAreaFile file;
        file.UserID = 1;
        file.Saved = QDateTime::currentDateTime();
        for (int i = 0; i < kAreas; ++i) {
            kova::setup::TAreaFileArea area;
            area.Name = QStringLiteral("Terület %1").arg(i);
            area.Notes = QStringLiteral("A(z) %1. terület leírása.").arg(i);
            area.DueDate = kova::data::NoDate();
            area.Contact = 1 + i % 3;
            // The same three triples and two pairs stand written out in BM_BareAreaInserts; change
            // both together, or the two sides insert different work.
            area.Rights = {{1, 7, 0}, {2, 3, 1}, {3, 1, 2}};
            area.Notifies = {{1, 255}, {2, 3}};
            file.Areas.push_back(area);
        }
        // The file is kept as bytes in memory, so the load benchmark measures parsing and
        // inserting without reading a disk file.
        areaFile = kova::setup::WriteAreaFile(file);

        // The designer holding a stored form of 200 fields.
        kova::data::TKovaForms forms(com->DM(), com->Caches());
        const int form = forms.InsertForm(QStringLiteral("Kétszáz mező"), QString());
        // The bare saves get a form of their own, so their versions and field rows do not mix with
        // those the designer writes.
        bareForm = forms.InsertForm(QStringLiteral("Kétszáz mező, csupaszon"), QString());
        for (int i = 0; i < kFields; ++i) {
            kova::data::TFormField field;
            field.FormID = form;
            field.FdType = i % 7;
            field.Caption = QStringLiteral("Mező %1").arg(i);
            field.Top = 24 * i;
            field.TabOrder = i;
            // A list field gets three choices parted by semicolons; fields of other types are
            // stored with an empty default.
            field.DefValue = field.FdType == kova::data::ftList ? QStringLiteral("a;b;c") : QString();
            forms.InsertFormField(field);
        }
        designer = std::make_unique<kova::forms::TfrmFormBuild>(*com, nullptr);
        // Loads the form once its 200 fields are stored; the designer then stays open on it for
        // the saves in BM_FormSave.
        designer->LoadForm(form, -1);
    }
};

KovaSetupCompany& Company()
{
    return benchkit::MadeOnce<KovaSetupCompany>();
}

using benchkit::Prepare;
using benchkit::Run;

void BM_AreaFileLoad(benchmark::State& state)
{
    KovaSetupCompany& company = Company();
    TProcessCpu cpu(state, "AreaFileLoad");
    for (auto _ : state) {
        company.com->DM().StartTransaction();
        // The bytes are parsed anew in each iteration, inside the timed part. The transaction
        // belongs to this loop, and each pass adds another 1 000 areas under the same project.
        kova::setup::InsertAreaFile(*company.com, company.project, kova::setup::ReadAreaFile(company.areaFile));
        company.com->DM().Commit();
    }
}

void BM_BareAreaInserts(benchmark::State& state)
{
    KovaSetupCompany& company = Company();
    const std::string root = QFile::encodeName(company.installation.RootDir()).toStdString();
    // Status, OwnerID and ArTypeID are fixed in the text, so the seven parameters are ID, PrID,
    // Name, Notes, Created, DueDate and Contact in that order.
    auto area = Prepare(root,
                        "INSERT INTO kova.AREAS (ID, PrID, Name, Notes, Created, Status, OwnerID, DueDate, ArTypeID, "
                        "Contact) VALUES (?, ?, ?, ?, ?, 0, 1, ?, -1, ?)",
                        true);
    auto right = Prepare(root, "INSERT INTO kova.RTAREA (UserID, AreaID, Rights, PrvIndex) VALUES (?, ?, ?, ?)", true);
    auto notify =
        Prepare(root, "INSERT INTO kova.ARNOTIFY (ID, AreaID, UserID, NotType) VALUES (?, ?, ?, ?)", true);
    const QByteArray notes = QByteArrayLiteral("notes of the area");
    const std::vector<uint8_t> blob(notes.begin(), notes.end());
    // Gathers failures over the whole run. With |= the statement on the right is executed even
    // after an earlier failure, and the result is reported once, after the loop.
    bool failed = false;
    TProcessCpu cpu(state, "BareAreaInserts");
    for (auto _ : state) {
        BeginTransaction();
        for (int i = 0; i < kAreas; ++i) {
            // The ID is kept in a variable because the rights and notifications refer to it while
            // the counter moves on: area 2000001 is followed by notifications 2000002 and 2000003,
            // and the next area gets 2000004.
            const int areaId = ++company.bareId;
            area->BindInt(1, areaId);
            area->BindInt(2, company.project);
            area->BindText(3, "Terület " + std::to_string(i));
            area->BindBlob(4, blob);
            area->BindTimeStamp(5, StampOf(QDateTime::currentDateTime()));
            area->BindTimeStamp(6, StampOf(kova::data::NoDate()));
            area->BindInt(7, 1 + i % 3);
            failed |= !Run(*area);
            for (const auto& [user, rights, privilege] : {std::tuple{1, 7, 0}, std::tuple{2, 3, 1}, std::tuple{3, 1, 2}}) {
                right->BindInt(1, user);
                right->BindInt(2, areaId);
                right->BindInt(3, rights);
                right->BindInt(4, privilege);
                failed |= !Run(*right);
            }
            for (const auto& [user, type] : {std::pair{1, 255}, std::pair{2, 3}}) {
                notify->BindInt(1, ++company.bareId);
                notify->BindInt(2, areaId);
                notify->BindInt(3, user);
                notify->BindInt(4, type);
                failed |= !Run(*notify);
            }
        }
        EndTransaction();
    }
    if (failed)
        state.SkipWithError("a bare statement failed");
}

// A new value text of the selected field: each save is a new version of
// all 200 rows.
void BM_FormSave(benchmark::State& state)
{
    KovaSetupCompany& company = Company();
    kova::forms::TfrmFormBuild& designer = *company.designer;
    // Looks the grid up by its object name and keeps the item of the value row. The pointer is
    // used again after each SaveForm, so a save must leave this item in place.
    QTableWidgetItem* value = designer.findChild<QTableWidget*>(QStringLiteral("sgProps"))->item(kova::forms::fbValue, 1);
    int run = 0;
    TProcessCpu cpu(state, "FormSave");
    for (auto _ : state)
        for (int i = 0; i < kSaves; ++i) {
            // The counter makes each text differ from the one before, so each save has a change to
            // store; three iterations of ten saves reach 30.
            value->setText(QStringLiteral("Érték %1").arg(++run));
            designer.SaveForm();
        }
}

void BM_BareFormSave(benchmark::State& state)
{
    KovaSetupCompany& company = Company();
    const std::string root = QFile::encodeName(company.installation.RootDir()).toStdString();
    // The form row is updated in place while the field rows are inserted anew under the new
    // version, so earlier versions stay: 30 saves leave 6 000 field rows.
    auto form = Prepare(root, "UPDATE kova.FORMS SET VerID = ?, Name = ?, Notes = ? WHERE ID = ?", true);
    auto field = Prepare(root,
                         "INSERT INTO kova.FMFIELDS (ID, FormID, VerID, FdType, Caption, iLeft, iTop, iWidth, iHeight, "
                         "DefValue, Notes, TabOrder, Req, ReqClose, ClVal) VALUES (?, ?, ?, ?, ?, 10, ?, 100, 21, ?, ?, ?, "
                         "0, 0, ?)",
                         true);
    // Stands for the form's notes and for each field's DefValue, Notes and ClVal.
    const std::vector<uint8_t> empty;
    bool failed = false;
    int version = 0;
    TProcessCpu cpu(state, "BareFormSave");
    for (auto _ : state)
        for (int i = 0; i < kSaves; ++i) {
            ++version;
            // One transaction per save, holding one update and 200 inserts, rather than one around
            // the ten saves: the cost of ten commits is part of the figure.
            BeginTransaction();
            form->BindInt(1, version);
            form->BindText(2, "Kétszáz mező, csupaszon");
            form->BindBlob(3, empty);
            form->BindInt(4, company.bareForm);
            failed |= !Run(*form);
            for (int f = 0; f < kFields; ++f) {
                field->BindInt(1, ++company.bareId);
                field->BindInt(2, company.bareForm);
                field->BindInt(3, version);
                field->BindInt(4, f % 7);
                field->BindText(5, "Mező " + std::to_string(f));
                field->BindInt(6, 24 * f);
                field->BindBlob(7, empty);
                field->BindBlob(8, empty);
                field->BindInt(9, f);
                field->BindBlob(10, empty);
                failed |= !Run(*field);
            }
            EndTransaction();
        }
    if (failed)
        state.SkipWithError("a bare statement failed");
}

// With a fixed count both sides of a pair do the same number of passes; left to the library, the
// faster side could run more often and fill its tables further.
BENCHMARK(BM_AreaFileLoad)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_BareAreaInserts)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FormSave)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_BareFormSave)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const auto& m = Measured();
    // The names must match those given to TProcessCpu, with the measured path first and its bare
    // counterpart second, since the ratio is first over second.
    const std::pair<const char*, const char*> pairs[] = {{"AreaFileLoad", "BareAreaInserts"},
                                                         {"FormSave", "BareFormSave"}};
    for (const auto& [measured, bare] : pairs)
        if (m.count(measured) && m.count(bare))
            std::printf("%s / %s, by process CPU time: %.2f (target at most 3)\n", measured, bare,
                        m.at(measured) / m.at(bare));
    return 0;
}
