/*
 * Fills the store with a fixed population of projects, areas and events for the tree tests, and
 * gives them helpers to build a frame and read back what its model shows. SetUp keeps the new IDs
 * in the fixture's fields and each event's ID under its subject, so tests can name events by
 * subject. Projects come before areas and areas before events, as each row needs the ID of the one
 * above it. The reading helpers walk the model's rows, so they see what has been loaded so far;
 * ExpandRoot loads one level more.
 */
#include "tests/tools/kova/tree/KovaTreeFixture.h"

#include "tools/kova/data/KovaProjects.h"
#include "tools/kova/data/KovaReportMarks.h"
#include "tools/kova/data/KovaReports.h"
#include "tools/kova/tree/InstallTreeWindows.h"
#include "tools/kova/tree/TKovaTreeModel.h"

#include <QTreeView>

using kova::tree::TFrameKovaTree;

void KovaTreeTest::SetUp()
{
    KovaComTest::SetUp();
    com_->SetSession(1, "07", true);
    kova::tree::InstallTreeWindows(*com_);
    // Read once, so that yesterday, today and tomorrow agree with each other even if midnight
    // passes during the setup.
    today_ = QDate::currentDate();
    kova::data::TKovaProjects projects(com_->DM());
    alfa_ = projects.InsertProject("Alfa", 1, QString(), QString());
    beta_ = projects.InsertProject("Béta", 1, QString(), "V00001");
    development_ = projects.InsertArea(alfa_, "Fejlesztés", QString(), QDateTime(), -1, 1);
    fixes_ = projects.InsertArea(alfa_, "Hibajavítás", QString(), QDateTime(), -1, 1);
    secret_ = projects.InsertArea(beta_, "Titkos", QString(), QDateTime(), -1, 1);

    const QDateTime yesterday = today_.addDays(-1).startOfDay();
    const QDateTime today = today_.startOfDay();
    const QDateTime tomorrow = today_.addDays(1).startOfDay();
    const QDateTime none;
    // Tests expect exact lists and counts from these rows, such as the seven events of view 22, so
    // a row added or changed here can shift results elsewhere.
    AddReport("Nyitott tegnapi", development_, 1, 1, 0, 1, 0, yesterday);
    AddReport("Mai határidő", development_, 1, 1, 0, 2, 1, today);
    AddReport("Határidő nélkül", development_, 2, 1, 0, 0, 0, none);
    AddReport("Újraaktivált", development_, 2, 2, 4, 1, 2, none);
    AddReport("Újranyitott", fixes_, 1, 2, 5, 1, 3, tomorrow);
    AddReport("Megoldott", fixes_, 1, 1, 3, 1, 7, none);
    AddReport("Lezárt", fixes_, 1, 1, 2, 1, 0, yesterday);
    AddReport("Törölt", fixes_, 1, 1, 1, 1, 0, none);
    AddReport("Magas B", development_, 2, 2, 0, 2, 4, none);
    AddReport("Alacsony", fixes_, 1, 2, 0, 0, 5, none);
    AddReport("Lila", development_, 1, 1, 0, 1, 6, none);
    AddReport("Megoldott B", fixes_, 2, 2, 3, 2, 0, today);
    AddReport("Lezárt B", development_, 2, 2, 2, 0, 1, none);
    AddReport("Rejtett", secret_, 1, 1, 0, 1, 0, none);
    // Written last: it also keeps user 1 from being responsible there.
    Exec("insert into kova.RTAREA (UserID, AreaID, Rights, PrvIndex) values (?, ?, ?, ?)", {1, secret_, 0x7fffffff, 1});
    // Today's 90 minutes of user 2, a task's and a document's event.
    Exec("update kova.RPTRACK set UserID = ?, Minute = ? where RpID = ?", {2, 90, reports_["Határidő nélkül"]});
    // The events must exist by now: operator[] with an unknown subject gives no error but adds it
    // with ID 0.
    kova::data::TKovaReports reports(com_->DM(), com_->Caches());
    reports.SetReportTaskID(reports_["Mai határidő"], 77);
    reports.SetReportDocID(reports_["Újranyitott"], 55);
}

void KovaTreeTest::TearDown()
{
    KovaComTest::TearDown();
}

// The event is inserted, given a version and pointed at it; status, owner and flag follow only
// where they differ from the defaults, since they need the report's ID.
int KovaTreeTest::AddReport(const QString& subject, int areaId, int ownerId, int assignId, int status, int priority,
                            int flag, const QDateTime& due)
{
    kova::data::TKovaReports reports(com_->DM(), com_->Caches());
    // The project is derived from the area: secret_ means "Béta", any other "Alfa". A second area
    // under "Béta" would need a case here.
    const int projectId = areaId == secret_ ? beta_ : alfa_;
    const int report = reports.InsertReport(projectId, areaId, 0, subject, -1, -1, 0, -1, assignId, -1, -1);
    kova::data::TReportVersionInput version;
    version.ActType = 1;
    version.AssignID = assignId;
    version.Priority = priority;
    version.DueDate = due.isValid() ? due : kova::data::NoDate();
    version.Subject = subject;
    version.AreaID = areaId;
    version.Notes = "Bejelentve";
    const int versionId = reports.AddReportVersion(report, version);
    reports.SetReportCurrentVersion(report, versionId, assignId);
    if (status != 0)
        reports.SetReportStatus(report, status);
    if (ownerId != 1)
        Exec("update kova.REPORTS set OwnerID = ? where ID = ?", {ownerId, report});
    // The argument is one above the stored flag, which leaves 0 free for "no flag": 4 for "Magas
    // B" is stored as 3.
    if (flag != 0)
        kova::data::TKovaReportMarks(com_->DM()).SetReportFlag(report, flag - 1);
    // A subject used twice keeps only the later ID here, so a caller that repeats one needs the
    // returned value.
    reports_[subject] = report;
    return report;
}

// The frame comes back set up but not loaded; the caller sets its filters, if any, and then calls
// Reload.
std::unique_ptr<TFrameKovaTree> KovaTreeTest::NewFrame(int viewCode)
{
    std::unique_ptr<TFrameKovaTree> frame(static_cast<TFrameKovaTree*>(com_->Windows.NewTreeFrame(nullptr)));
    frame->Setup(com_->ProgramDM(), viewCode, -1, QString());
    return frame;
}

QStringList KovaTreeTest::Captions(TFrameKovaTree& frame, const QModelIndex& parent)
{
    QStringList captions;
    const QAbstractItemModel& model = frame.Model();
    for (int row = 0; row < model.rowCount(parent); ++row)
        captions << model.index(row, 0, parent).data().toString();
    return captions;
}

std::set<QString> KovaTreeTest::CaptionSet(TFrameKovaTree& frame, const QModelIndex& parent)
{
    const QStringList captions = Captions(frame, parent);
    return {captions.begin(), captions.end()};
}

// Gives the first row with the caption, or an invalid index if there is none. An invalid index
// also stands for the root level, so a misspelt caption passed on to Captions would list the
// roots.
QModelIndex KovaTreeTest::Child(TFrameKovaTree& frame, const QModelIndex& parent, const QString& caption)
{
    const QAbstractItemModel& model = frame.Model();
    for (int row = 0; row < model.rowCount(parent); ++row)
        if (model.index(row, 0, parent).data().toString() == caption)
            return model.index(row, 0, parent);
    return {};
}

QModelIndex KovaTreeTest::ExpandRoot(TFrameKovaTree& frame, const QString& caption)
{
    const QModelIndex root = Child(frame, {}, caption);
    // Loaded explicitly, so that the children are in the model whether or not expanding the view
    // brings them in.
    frame.Model().Load(root);
    frame.Tree->expand(root);
    return root;
}

// A multiset, so an event shown under two nodes counts twice and a test can tell one showing from
// several.
std::multiset<int> KovaTreeTest::ShownReports(TFrameKovaTree& frame)
{
    std::multiset<int> shown;
    std::function<void(const QModelIndex&)> walk = [&](const QModelIndex& parent) {
        for (int row = 0; row < frame.Model().rowCount(parent); ++row) {
            const QModelIndex child = frame.Model().index(row, 0, parent);
            // -1 marks a node without an event, such as a project or an area; its children are
            // walked all the same.
            if (const int id = frame.Model().ItemOf(child)->Data.ReportID; id != -1)
                shown.insert(id);
            walk(child);
        }
    };
    walk({});
    return shown;
}
