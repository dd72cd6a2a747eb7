/*
 * Builds a small world on top of the com fixture, in which each step needs the one before: the
 * session, a project, an area in that project, and an event in that area. NewReport and Version
 * then write and read events through the same DM, so a test can compare the stored version with
 * what a service was asked to do.
 */
#include "tests/tools/kova/common/KovaEventFixture.h"

#include "tests/tools/kova/kit/KovaFixture.h"
#include "tools/kova/data/KovaProjects.h"
#include "tools/kova/data/KovaReports.h"
#include "tools/kova/data/KovaTextBlob.h"

void KovaEventTest::SetUp()
{
    KovaComTest::SetUp();
    com_->SetSession(1, "07", true);
    kova::data::TKovaProjects projects(com_->DM());
    project_ = projects.InsertProject("Iroda", 1, QString(), QString());
    area_ = projects.InsertArea(project_, "Szerviz", QString(), QDateTime(), -1, 1);
    report_ = NewReport("Nyomtató");
    // The hooks hand out pointers to members of this fixture, which keeps ownership. TearDown
    // releases com_ before those members are destroyed, so the hooks do not outlive the dialogs.
    com_->ActionDialog = [this] { return &actionDialog_; };
    com_->MessageActionDialog = [this] { return &messageDialog_; };
}

int KovaEventTest::NewReport(const QString& subject, int assignId, int areaId)
{
    // Any negative area means the fixture's own, so area_ must be set before the first call
    // without an area, as SetUp does.
    if (areaId < 0)
        areaId = area_;
    kova::data::TKovaReports reports(com_->DM(), com_->Caches());
    const int report = reports.InsertReport(project_, areaId, 0, subject, -1, -1, 0, -1, assignId, -1, -1);
    kova::data::TReportVersionInput version;
    version.ActType = 1;
    version.AssignID = assignId;
    version.Subject = subject;
    version.AreaID = areaId;
    version.Notes = "Bejelentve";
    // The version needs the event's id, and the event can point to its current version only once
    // that has an id, hence insert, add, then set.
    const int versionId = reports.AddReportVersion(report, version);
    reports.SetReportCurrentVersion(report, versionId, assignId);
    return report;
}

KovaEventTest::TVersionRow KovaEventTest::Version(int reportId, int versionId)
{
    kova::data::KovaQueryPtr query = com_->DM().GetQuery(
        "SELECT ActType, Minute, AssignID, Level, Notes FROM kova.RPTRACK WHERE RpID = ? AND VerID = ?");
    query->BindInt(1, reportId);
    query->BindInt(2, versionId);
    query->Open();
    // When no version matches, the caller gets the defaults, such as kind 0 and responsible -1,
    // and no failure.
    TVersionRow row;
    if (!query->Eof())
        row = {query->Int(0), query->Int(1), query->Int(2), query->Int(3), kova::data::TextOfBlob(query->Blob(4))};
    query->Close();
    return row;
}

int KovaEventTest::Int(const QString& sql, const std::vector<int>& values)
{
    return kovatest::Scalar(com_->DM(), sql, values);
}
