// KOVA's reads against the bare reads of the same rows, over a company made
// once: 10 000 events in 2 projects and 10 areas, each with its current
// version, and 50 000 partners.
// - BM_EventList: the event list through the data module's pool (the
//   event, its project, area and current version joined), every row read
//   into memory by Open and every column read back;
// - BM_BareEventSelect: the same statement prepared once on the engine's
//   connection, each column read as it is stepped into the same values
//   (texts as QString, time stamps as QDateTime);
// - BM_PartnerView: the partner view in code order through the pool;
// - BM_PartnerKeyWalk: the engine's walk of UGYFEL by key 0, the same
//   fields taken from each record.
// - BM_ReportView/<code>: the first level of each event view (the codes
//   but 2, which has none) through the event lists, with its rows read,
//   over a project of 20 000 events of its own (project 3 of partner
//   "B00003", added after the cases above, which read projects 1 and 2):
//   every event owned by and assigned to the views' user, flagged, to be
//   notified, dated, of one task and one document, worked on today;
// - BM_BareViewStatement: the lists' shared statement over that project
//   (no own condition, the live events), prepared once on the engine's
//   connection, its columns read as they are stepped.
// The ratios by process CPU time at the end. Under UGYV_TEST_BACKEND=server
// on a throw-away server of its own. Run by hand (-DUGYV_BENCH=ON, Release).
#include "base/core/CodePage.h"
#include "base/records/TTopFile.h"
#include "bench/MadeOnce.h"
#include "bench/ProcessCpu.h"
#include "engine/SqlAccess.h"
#include "schema/records/UGYFEL.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/TestRecords.h"
#include "tests/kit/TestApplication.h"
#include "tools/kova/data/KovaCaches.h"
#include "tools/kova/data/KovaReportLists.h"
#include "tools/kova/data/KovaViews.h"
#include "tools/kova/data/TKovaDM.h"

#include <QFile>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>

namespace {

// Check expects exactly this many rows back, and the titles printed in main spell the number out
// as text, so both have to follow a change. It must not exceed 100 000, since FillViews gives its
// own events the fixed IDs from 100 001 on.
constexpr int kEvents = 10000;
// The areas are taken to have the IDs 1 to 10. FillViews inserts 11 to 20 with fixed IDs, so a
// larger count here would run into them.
constexpr int kAreas = 10;
constexpr int kPartners = 50000;

// BM_EventList and BM_BareEventSelect both read these ten columns by position, 0 to 9, so a column
// added or moved has to be followed in both sums. The join on VerID picks the one current version
// of an event, and status 1 is what FillViews writes for a deleted event; the first fill writes
// status 0 throughout, so all its events come back.
const QString kEventList = QStringLiteral(
    "SELECT r.ID, r.Subject, r.Status, r.AssignID, r.Created, t.Priority, t.DueDate, t.Minute, p.Name, a.Name "
    "FROM kova.REPORTS r JOIN kova.RPTRACK t ON t.RpID = r.ID AND t.VerID = r.VerID "
    "JOIN kova.PROJECTS p ON p.ID = r.PrID JOIN kova.AREAS a ON a.ID = r.AreaID "
    "WHERE r.Status <> 1 ORDER BY r.ID");
const QString kPartnerList = QStringLiteral("SELECT kod, nev, irsz, cim, cim1 FROM UGYFEL07 ORDER BY kod");

// Members are destroyed in reverse order, so the installation, declared first, outlives the data
// module that works on its files.
struct KovaBenchCompany {
    TTestInstallation installation;
    kova::data::TKovaDM dm;
    std::unique_ptr<kova::data::TKovaViews> views;

    void SetUp()
    {
        InstallDictionary(installation);
        CreateCompanyTables(installation, QStringLiteral("07"),
                            {QStringLiteral("UGYFEL.BDT"), QStringLiteral("PPNODE.BDT"), QStringLiteral("USERSNAM.DAT"),
                             QStringLiteral("USERSSTR.DAT")});
        dm.Connect(true);
    }

    // The callback binds from parameter 2 on, because parameter 1 is the new row's ID, which
    // ExecInsertNewID supplies for the given table.
    void Insert(const QString& sql, const std::function<void(kova::data::TKovaQuery&)>& bind, kova::data::KovaTable table)
    {
        kova::data::KovaQueryPtr insert = dm.GetQuery(sql);
        bind(*insert);
        dm.ExecInsertNewID(*insert, table, 1);
    }

    void Fill()
    {
        const QDateTime now = QDateTime::currentDateTime();
        // One transaction covers the projects, areas, events and versions; the partners, written
        // through the engine's records, get their own further down.
        dm.StartTransaction();
        for (int project = 1; project <= 2; ++project)
            Insert(QStringLiteral("INSERT INTO kova.PROJECTS (ID, Name, OwnerID, Created, Status) VALUES (?, ?, 1, ?, 0)"),
                   [&](kova::data::TKovaQuery& q) {
                       q.BindText(2, QStringLiteral("Projekt %1").arg(project));
                       q.BindDateTime(3, now);
                   },
                   kova::data::KovaTable::PROJECTS);
        for (int area = 1; area <= kAreas; ++area)
            Insert(QStringLiteral("INSERT INTO kova.AREAS (ID, PrID, Name, Created, Status) VALUES (?, ?, ?, ?, 0)"),
                   [&](kova::data::TKovaQuery& q) {
                       // Odd areas go to project 2 and even ones to project 1. The events repeat
                       // the formula, so an event's project agrees with the project of its area:
                       // event 1 lands in area 2 and project 1, event 10 in area 1 and project 2.
                       q.BindInt(2, 1 + area % 2);
                       q.BindText(3, QStringLiteral("Terület %1").arg(area));
                       q.BindDateTime(4, now);
                   },
                   kova::data::KovaTable::AREAS);
        // Kept for the whole loop and bound anew for each event. The literal version 1 has to
        // equal the VerID written into REPORTS, or the join of the event list finds no row.
        kova::data::KovaQueryPtr version = dm.GetQuery(QStringLiteral(
            "INSERT INTO kova.RPTRACK (RpID, VerID, Modified, UserID, ActType, Priority, AssignID, DueDate, Minute, "
            "Level) VALUES (?, 1, ?, 1, 1, 1, 2, ?, 15, 0)"));
        for (int event = 1; event <= kEvents; ++event) {
            const int area = 1 + event % kAreas;
            Insert(QStringLiteral("INSERT INTO kova.REPORTS (ID, PrID, AreaID, VerID, OwnerID, Created, Subject, "
                                  "RepTypID, FormID, FmVer, Status, MsgID, AssignID, TaskID, DocID) "
                                  "VALUES (?, ?, ?, 1, 1, ?, ?, -1, -1, 0, 0, -1, 2, -1, -1)"),
                   [&](kova::data::TKovaQuery& q) {
                       q.BindInt(2, 1 + area % 2);
                       q.BindInt(3, area);
                       q.BindDateTime(4, now);
                       q.BindText(5, QStringLiteral("Bejelentés %1: a lista nem frissül").arg(event));
                   },
                   kova::data::KovaTable::REPORTS);
            // The loop counter stands in for the event's ID, which relies on ExecInsertNewID
            // giving out 1, 2, 3 and so on in an empty table. With other IDs the versions would
            // hang on the wrong events and the row check would fail.
            version->BindInt(1, event);
            version->BindDateTime(2, now);
            version->BindDateTime(3, kova::data::NoDate());
            version->Exec();
        }
        dm.Commit();

        TTopFile partners(installation.CompanyDir(), QStringLiteral("UGYFEL07.BDT"), 0, nullptr);
        BeginTransaction();
        for (int i = 1; i <= kPartners; ++i) {
            schema::UGYFEL_Record partner = Zero<schema::UGYFEL_Record>();
            // Padded to the six bytes of the key, 1 becomes "000001", so the order by bytes is
            // also the order by number. A count above 999 999 would break this: 1 000 000 has
            // seven digits, and its first six are the code of partner 100 000.
            const QByteArray code = QByteArray::number(i).rightJustified(6, '0');
            std::memcpy(partner.kod, code.constData(), 6);
            // Converted before it is padded, so that the 40 counts bytes of the record and not
            // characters. The padding also guarantees memcpy 40 bytes to read: the longest name,
            // with a five-digit number, has 28.
            const QByteArray name = ToCp1250(QStringLiteral("Árvíztűrő Partner %1 Kft.").arg(i)).leftJustified(40, ' ');
            std::memcpy(partner.nev, name.constData(), 40);
            // The remainder runs from 0 to 8999, so the values stay between 1000 and 9999 and
            // repeat after 9000 partners.
            partner.irsz = uint16_t(1000 + i % 9000);
            const QByteArray city = ToCp1250(QStringLiteral("Győr")).leftJustified(30, ' ');
            std::memcpy(partner.varos, city.constData(), 30);
            InsertRecord(&partners, partner);
        }
        EndTransaction();
        views = std::make_unique<kova::data::TKovaViews>(kova::data::KovaViewSources{
            installation.RootDir(), installation.CompanyDir(), installation.ProgramDir(), QStringLiteral("07")});
    }
};

// The cases call this before they start their TProcessCpu, so the cost of the first call, which
// makes and fills the company, stays out of the measured time.
KovaBenchCompany& Company()
{
    return benchkit::MadeOnce<KovaBenchCompany>();
}

// The cases reset their counter in each pass, so what is compared is the count of the last pass. A
// wrong count turns the case into an error instead of a fast but meaningless time.
void Check(benchmark::State& state, int rows, int expected)
{
    if (rows != expected)
        state.SkipWithError(QStringLiteral("%1 rows, not %2").arg(rows).arg(expected).toStdString().c_str());
}

void BM_EventList(benchmark::State& state)
{
    kova::data::TKovaDM& dm = Company().dm;
    int rows = 0;
    int64_t sum = 0;
    // The name is the key under which PrintRatio looks up the time. If the two differ, the ratio
    // is left out without a message.
    TProcessCpu cpu(state, "EventList");
    for (auto _ : state) {
        // Fetched inside the loop on purpose of the comparison: the pool's share is part of the
        // measured time, while the bare case prepares its statement once, ahead of the clock.
        kova::data::KovaQueryPtr list = dm.GetQuery(kEventList);
        list->Open();
        for (rows = 0; !list->Eof(); list->Next(), ++rows) {
            // Touches all ten columns, so none of the conversions is left unmeasured. The sum has
            // no meaning of its own; it gives the compiler a result it can't drop.
            sum += list->Int(0) + list->Text(1).size() + list->Int(2) + list->Int(3) + list->DateTime(4).date().day() +
                   list->Int(5) + list->DateTime(6).date().day() + list->Int(7) + list->Text(8).size() +
                   list->Text(9).size();
        }
        list->Close();
    }
    benchmark::DoNotOptimize(sum);
    Check(state, rows, kEvents);
}

// The same columns read as they are stepped, into the values a caller takes.
void BM_BareEventSelect(benchmark::State& state)
{
    KovaBenchCompany& company = Company();
    std::unique_ptr<engine::SqlStatement> list;
    std::string error;
    engine::PrepareSql(QFile::encodeName(company.installation.RootDir()).toStdString(), kEventList.toStdString(), false,
                       list, error);
    int rows = 0;
    int64_t sum = 0;
    TProcessCpu cpu(state, "BareEventSelect");
    for (auto _ : state) {
        bool row = false;
        rows = 0;
        // Step moves to the next row and clears the flag at the end. The next pass simply steps
        // the same statement again, so this relies on a finished statement starting over from its
        // first row.
        for (list->Step(row); row; list->Step(row), ++rows) {
            sum += list->Int(0) + QString::fromStdString(list->Text(1)).size() + list->Int(2) + list->Int(3) +
                   kova::data::FromSql(list->TimeStamp(4)).date().day() + list->Int(5) +
                   kova::data::FromSql(list->TimeStamp(6)).date().day() + list->Int(7) +
                   QString::fromStdString(list->Text(8)).size() + QString::fromStdString(list->Text(9)).size();
        }
    }
    benchmark::DoNotOptimize(sum);
    Check(state, rows, kEvents);
}

void BM_PartnerView(benchmark::State& state)
{
    kova::data::TKovaDM& dm = Company().dm;
    int rows = 0;
    int64_t sum = 0;
    TProcessCpu cpu(state, "PartnerView");
    for (auto _ : state) {
        kova::data::KovaQueryPtr list = dm.GetQuery(kPartnerList);
        list->Open();
        for (rows = 0; !list->Eof(); list->Next(), ++rows)
            sum += list->Text(0).size() + list->Text(1).size() + list->Int(2) + list->Text(3).size() +
                   list->Text(4).size();
        list->Close();
    }
    benchmark::DoNotOptimize(sum);
    Check(state, rows, kPartners);
}

// Texts as the view gives them: Windows-1250 decoded, trailing blanks cut.
QString FieldText(const char* bytes, int size)
{
    // Cuts from the end, so blanks inside a text stay, and a field of nothing but blanks or zero
    // bytes gives an empty text. "Győr" in its 30 bytes comes out as 4. Cutting before decoding
    // spares the conversion of the padding.
    int length = size;
    while (length > 0 && (bytes[length - 1] == ' ' || bytes[length - 1] == '\0'))
        --length;
    return FromCp1250(QByteArrayView(bytes, length));
}

void BM_PartnerKeyWalk(benchmark::State& state)
{
    KovaBenchCompany& company = Company();
    TTopFile partners(company.installation.CompanyDir(), QStringLiteral("UGYFEL07.BDT"), 0, nullptr);
    int rows = 0;
    int64_t sum = 0;
    TProcessCpu cpu(state, "PartnerKeyWalk");
    for (auto _ : state) {
        schema::UGYFEL_Record partner{};
        uint8_t key[255] = {};
        rows = 0;
        // The length is set to the full record before the first get and again after each record
        // read, so that every call offers the whole buffer whatever length the previous one left
        // behind.
        partners.DataLen = sizeof partner;
        // The key buffer is carried from call to call along key 0. The counter moves after each
        // get, also after the one that fails at the end, so it equals the number of records the
        // body has seen.
        for (bool more = partners.btrv(engine::op::kGetFirst, &partner, 0, key); more;
             more = partners.btrv(engine::op::kGetNext, &partner, 0, key), ++rows) {
            sum += FieldText(partner.kod, 6).size() + FieldText(partner.nev, 40).size() + partner.irsz +
                   FieldText(partner.varos, 30).size() + FieldText(partner.utca, sizeof partner.utca).size();
            partners.DataLen = sizeof partner;
        }
    }
    benchmark::DoNotOptimize(sum);
    Check(state, rows, kPartners);
}

// The event views' project: 20 000 events of user 3 in areas 11 to 20.
constexpr int kViewEvents = 20000;
// Differs from the owner 1 and assignee 2 of the first fill, so views that go by user don't pick
// up those events.
constexpr int kViewUser = 3;
// The same task and document numbers are written into the events and set as filters in Views();
// both places have to agree or the views by task and document find nothing.
constexpr int kViewTask = 77;
constexpr int kViewDocument = 777;
// The partners of the first fill have codes of digits alone, so this one belongs to project 3 and
// to no other.
const QString kViewPartner = QStringLiteral("B00003");

// Parameters in order: the user of the flag, the user of the area's rights, the project, and the
// status left out. The two outer joins keep an event that has no flag or rights row, which is why
// columns 11 and 13 may be null. A second flag of the same user on an event would double its row;
// FillViews writes one.
const QString kBareViewStatement = QStringLiteral(
    "select r.ID, r.Subject, r.Status, t.Priority, t.AssignID, t.DueDate, r.RepTypID, r.OwnerID, r.Created, "
    "t.Modified, t.UserID, f.FlagType, r.AreaID, a.PrvIndex, r.PrID, pr.Name, ar.Name "
    "from kova.RPTRACK t, kova.REPORTS r left outer join kova.FLAGS f on (r.ID=f.RpID and f.UserID=?) "
    "left outer join kova.RTAREA a on (r.AreaID=a.AreaID and a.UserID=?) "
    "join kova.PROJECTS pr on (r.PrID=pr.ID) join kova.AREAS ar on (r.AreaID=ar.ID) "
    "where r.PrID=? and r.Status<>? and t.RpID=r.ID and t.VerID=r.VerID");

struct ViewsCompany {
    kova::data::TKovaDM& dm;
    std::unique_ptr<kova::data::TKovaCaches> caches;
};

// Binds the values from parameter 1 on and fetches the statement at each call. That will do for
// the few area rows; the loop over 20 000 events holds its statements instead.
void Exec(kova::data::TKovaDM& dm, const QString& sql, const std::vector<kova::data::TKovaSqlValue>& values)
{
    kova::data::KovaQueryPtr statement = dm.GetQuery(sql);
    kova::data::BindSqlValues(*statement, values);
    statement->Exec();
}

void FillViews(kova::data::TKovaDM& dm)
{
    const QDateTime now = QDateTime::currentDateTime();
    dm.StartTransaction();
    {
        // The ID 3 is written directly, as the first fill has taken 1 and 2, and the bare
        // statement binds the same number.
        kova::data::KovaQueryPtr project = dm.GetQuery(QStringLiteral(
            "INSERT INTO kova.PROJECTS (ID, Name, OwnerID, Created, Status, Partner) "
            "VALUES (3, 'Nézetek projektje', 3, ?, 0, ?)"));
        project->BindDateTime(1, now);
        project->BindText(2, kViewPartner);
        project->Exec();
    }
    for (int area = 11; area <= 20; ++area) {
        Exec(dm, QStringLiteral("INSERT INTO kova.AREAS (ID, PrID, Name, Created, Status) "
                                "VALUES (?, 3, 'Nézet terület', ?, 0)"),
             {area, now});
        // Gives the views' user a rights row in each of the ten areas, so the outer join on RTAREA
        // finds a match for every event of the project.
        Exec(dm, QStringLiteral("INSERT INTO kova.RTAREA (UserID, AreaID, Rights, PrvIndex) VALUES (?, ?, 3, 0)"),
             {kViewUser, area});
    }
    kova::data::KovaQueryPtr event = dm.GetQuery(QStringLiteral(
        "INSERT INTO kova.REPORTS (ID, PrID, AreaID, VerID, OwnerID, Created, Subject, RepTypID, FormID, FmVer, "
        "Status, MsgID, AssignID, TaskID, DocID) VALUES (?, 3, ?, 1, ?, ?, ?, -1, -1, 0, ?, -1, ?, ?, ?)"));
    kova::data::KovaQueryPtr version = dm.GetQuery(QStringLiteral(
        "INSERT INTO kova.RPTRACK (RpID, VerID, Modified, UserID, ActType, Priority, AssignID, DueDate, Minute, "
        "Level) VALUES (?, 1, ?, ?, 1, ?, ?, ?, 15, 0)"));
    kova::data::KovaQueryPtr flag =
        dm.GetQuery(QStringLiteral("INSERT INTO kova.FLAGS (ID, UserID, RpID, FlagType) VALUES (?, ?, ?, ?)"));
    kova::data::KovaQueryPtr notify =
        dm.GetQuery(QStringLiteral("INSERT INTO kova.RPNOTIFY (ID, RpID, UserID, NotType) VALUES (?, ?, ?, 0)"));
    for (int i = 1; i <= kViewEvents; ++i) {
        // IDs run from 100 001 to 120 000, clear of the first 10 000 events. Flags and
        // notifications reuse the number as their own ID, which works because each event gets
        // exactly one of both.
        const int id = 100000 + i;
        // One in a hundred deleted, one closed, the rest active.
        const int status = i % 100 == 0 ? 1 : i % 100 == 1 ? 2 : 0;
        // Fills parameters 1 to 4, the subject goes to 5, and the last four values start at 6. The
        // area runs from 11 to 20, matching the areas inserted above.
        kova::data::BindSqlValues(*event, {id, 11 + i % 10, kViewUser, now});
        event->BindText(5, QStringLiteral("Nézet %1: a lista nem frissül").arg(i));
        kova::data::BindSqlValues(*event, {status, kViewUser, kViewTask, kViewDocument}, 6);
        event->Exec();
        // Priorities cycle through 0 to 2. The due date lies between 10 days back (i = 30) and 19
        // days ahead (i = 29), so the project holds overdue and coming events alike.
        kova::data::BindSqlValues(*version, {id, now, kViewUser, i % 3, kViewUser, now.addDays(i % 30 - 10)});
        version->Exec();
        kova::data::BindSqlValues(*flag, {id, kViewUser, id, i % 7});
        flag->Exec();
        kova::data::BindSqlValues(*notify, {id, id, kViewUser});
        notify->Exec();
    }
    dm.Commit();
}

ViewsCompany& Views()
{
    // Filled at the first call and never deleted, so nothing is torn down at exit in an order that
    // would matter. Callers have to run after the first four cases; see the order of registration
    // below.
    static ViewsCompany* company = [] {
        kova::data::TKovaDM& dm = Company().dm;
        FillViews(dm);
        // Qt picks its platform when the application object is constructed, so the variable has to
        // be set before TestApplication. A platform chosen by the caller is kept.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        TestApplication();
        // OpenReportView gets just the code, the partner and one number; user, task and document
        // come from the data module. These settings stay on the shared module for the rest of the
        // run.
        dm.CurrentUserID = kViewUser;
        dm.ViewUserID = kViewUser;
        dm.TaskFilterID = kViewTask;
        dm.DocFilterID = kViewDocument;
        dm.ShowClosed = false;
        return new ViewsCompany{dm, std::make_unique<kova::data::TKovaCaches>(dm)};
    }();
    return *company;
}

// Works for any view whose first column is a number and whose second is a text; the other columns
// are not read back. The sizes are added to the caller's sum so the reads can't be dropped.
int ReadRows(const kova::data::KovaQueryPtr& query, int64_t& sum)
{
    query->Open();
    int rows = 0;
    for (; !query->Eof(); query->Next(), ++rows)
        sum += query->Int(0) + query->Text(1).size();
    query->Close();
    return rows;
}

void BM_ReportView(benchmark::State& state)
{
    ViewsCompany& company = Views();
    const int code = int(state.range(0));
    int rows = 0;
    int64_t sum = 0;
    const std::string name = "ReportView" + std::to_string(code);
    {
        // The inner block ends the measurement before the counter is set, and the name lives
        // outside it so the pointer stays valid throughout.
        TProcessCpu cpu(state, name.c_str());
        for (auto _ : state) {
            // Made anew in each pass, so building the lists is measured; the caches are shared by
            // all passes and codes.
            kova::data::TKovaReportLists lists(company.dm, *company.caches);
            kova::data::TKovaViewLevel level = lists.OpenReportView(code, kViewPartner, -1);
            // A level comes in one of three shapes: an open query still to be read, groups, or
            // report rows already in memory. A level with no rows at all ends in the last branch
            // and counts 0.
            if (level.Query) {
                rows = ReadRows(level.Query, sum);
            } else if (!level.Groups.empty()) {
                rows = int(level.Groups.size());
                for (const kova::data::TKovaTempRow& group : level.Groups)
                    sum += group.ID + group.Name.size();
            } else {
                rows = int(level.Reports.size());
                for (const kova::data::TKovaReportRow& row : level.Reports)
                    sum += row.ID + row.Subject.size() + row.Status + row.Priority + row.AssignID +
                           row.DueDate.date().day() + row.Modified.date().day() + row.FlagType.value_or(0) +
                           row.ProjectName.size() + row.AreaName.size();
            }
        }
    }
    benchmark::DoNotOptimize(sum);
    // The number of rows depends on the view, so it is reported beside the time instead of being
    // checked against one expected value. A view that found nothing shows up as 0 here.
    state.counters["rows"] = rows;
}

// The lists' statement over the project read bare: every column into the
// value a caller takes.
void BM_BareViewStatement(benchmark::State& state)
{
    Views();  // the project filled
    const int projectId = 3;
    std::unique_ptr<engine::SqlStatement> list;
    std::string error;
    engine::PrepareSql(QFile::encodeName(Company().installation.RootDir()).toStdString(),
                       kBareViewStatement.toStdString(), false, list, error);
    // Bound once ahead of the loop; the passes step the statement again without binding, so the
    // values have to survive its end.
    list->BindInt(1, kViewUser);
    list->BindInt(2, kViewUser);
    list->BindInt(3, projectId);
    // Status 1 is excluded. FillViews gives it to every hundredth event, 200 of 20 000, which
    // leaves 19 800 rows.
    list->BindInt(4, 1);
    int rows = 0;
    int64_t sum = 0;
    {
        TProcessCpu cpu(state, "BareViewStatement");
        for (auto _ : state) {
            bool row = false;
            rows = 0;
            for (list->Step(row); row; list->Step(row), ++rows) {
                sum += list->Int(0) + QString::fromStdString(list->Text(1)).size() + list->Int(2) + list->Int(3) +
                       list->Int(4) + kova::data::FromSql(list->TimeStamp(5)).date().day() + list->Int(6) +
                       list->Int(7) + kova::data::FromSql(list->TimeStamp(8)).date().day() +
                       kova::data::FromSql(list->TimeStamp(9)).date().day() + list->Int(10) +
                       (list->IsNull(11) ? 0 : list->Int(11)) + list->Int(12) +
                       (list->IsNull(13) ? 0 : list->Int(13)) + list->Int(14) +
                       QString::fromStdString(list->Text(15)).size() + QString::fromStdString(list->Text(16)).size();
            }
        }
    }
    benchmark::DoNotOptimize(sum);
    state.counters["rows"] = rows;
}

// Registration order is run order, and it matters: the event list has no condition on the project,
// so once Views() has added its events it would return 29 800 rows and fail its check for 10 000.
BENCHMARK(BM_EventList)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_BareEventSelect)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_PartnerView)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_PartnerKeyWalk)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_BareViewStatement)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ReportView)->Unit(benchmark::kMillisecond)->Iterations(5)->Apply([](benchmark::internal::Benchmark* b) {
    // The same range and the same gap stand in main, which prints the ratios; change both
    // together.
    for (int code = 0; code <= 27; ++code)
        if (code != 2)
            b->Arg(code);
});

// "<what>, by process CPU time: <ratio><tail>" once both cases ran.
void PrintRatio(const char* what, const char* measured, const char* bare, const char* tail)
{
    // A case left out by a filter on the command line has no entry, and its ratio is skipped. The
    // figure is the measured time over the bare one, so 2.00 means twice the cost.
    const auto& m = Measured();
    if (m.count(measured) && m.count(bare))
        std::printf("%s, by process CPU time: %.2f%s\n", what, m.at(measured) / m.at(bare), tail);
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PrintRatio("the event list of 10 000 events / the bare select of its rows", "EventList",
                         "BareEventSelect", " (target at most 2)");
    PrintRatio("the partner view of 50 000 partners / the engine's key-0 walk", "PartnerView",
                         "PartnerKeyWalk", " (target at most 3)");
    for (int code = 0; code <= 27; ++code) {
        if (code == 2)
            continue;
        // The key built below has to match the name BM_ReportView forms from its code. The target
        // is printed for the reader; the exit code doesn't depend on it.
        const std::string what = "view " + std::to_string(code) + " over 20 000 events / the lists' bare statement";
        PrintRatio(what.c_str(), ("ReportView" + std::to_string(code)).c_str(), "BareViewStatement",
                   " (target at most 3)");
    }
    return 0;
}
