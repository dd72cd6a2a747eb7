#include "tools/kova/transfer/TFiredThread.h"

#include "tools/kova/common/TKovaCom.h"
#include "tools/kova/data/KovaCaches.h"
#include "tools/kova/data/KovaReports.h"
#include "tools/kova/data/KovaRights.h"
#include "tools/kova/data/TKovaDM.h"

#include <exception>
#include <vector>

using namespace Qt::StringLiterals;

namespace kova::transfer {

namespace {

// A stop asked for before the commit: the hand-over is undone.
struct TStopped {};

// One event of the hand-over as its current version has it.
struct TBrief {
    int ID = -1;
    int AreaID = -1;
    QString Subject;
    int AssignID = -1;
    int Priority = 0;
    QDateTime DueDate;
};

std::vector<TBrief> ReadBriefs(data::KovaQueryPtr query, bool withAssign)
{
    std::vector<TBrief> rows;
    query->Open();
    while (!query->Eof()) {
        TBrief row;
        row.ID = query->Int(u"ID"_s);
        row.AreaID = query->Int(u"AreaID"_s);
        row.Subject = query->Text(u"Subject"_s);
        if (withAssign)
            row.AssignID = query->Int(u"AssignID"_s);
        row.Priority = query->IsNull(u"Priority"_s) ? 0 : query->Int(u"Priority"_s);
        row.DueDate = query->DateTime(u"DueDate"_s);
        rows.push_back(std::move(row));
        query->Next();
    }
    query->Close();
    return rows;
}

}  // namespace

TFiredThread::TFiredThread(kova::TfrmKovaThread* progress, common::TKovaCom& com, int oldUserId, int newUserId,
                           QString ownerNote, bool& committed)
    : kova::TXThread(progress), com_(com), oldUserId_(oldUserId), newUserId_(newUserId),
      ownerNote_(std::move(ownerNote)), committed_(committed)
{
}

void TFiredThread::OnWindowThread(const std::function<void()>& fn)
{
    std::exception_ptr raised;
    Synchronize([&] {
        try {
            fn();
        } catch (...) {
            raised = std::current_exception();
        }
    });
    if (raised)
        std::rethrow_exception(raised);
}

void TFiredThread::Work()
{
    data::TKovaDM& dm = com_.DM();
    SetCaption(u"Tulajdonos átírása..."_s);
    dm.StartTransaction();
    try {
        // The verb takes the store's write lock before the first read: what
        // another workstation changes meanwhile waits for the hand-over.
        dm.RunVerb([this] { HandOver(); });
        // The commit runs where its notification mail is sent from.
        // A mail that fails after the commit raises with the hand-over kept.
        OnWindowThread([this, &dm] {
            try {
                dm.Commit();
            } catch (...) {
                committed_ = !dm.InTransaction();
                throw;
            }
            committed_ = true;
        });
    } catch (const TStopped&) {
        dm.Rollback();
        return;
    } catch (...) {
        if (dm.InTransaction())
            dm.Rollback();
        throw;
    }
}

void TFiredThread::HandOver()
{
    TransferOwnership();
    SetCaption(u"Felelős átírása..."_s);
    TransferResponsibility();
    if (Terminated())
        throw TStopped();
}

void TFiredThread::TransferOwnership()
{
    data::TKovaDM& dm = com_.DM();
    data::TKovaReports reports(dm, com_.Caches());
    SetActionText(u"Adatok lekérdezése"_s);
    for (const TBrief& row : ReadBriefs(reports.OpenOwnedReportsBrief(oldUserId_), true)) {
        if (Terminated())
            throw TStopped();
        SetActionText(row.Subject);
        data::TReportVersionInput version;
        version.Notes = ownerNote_;
        version.ActType = 2;
        version.Priority = row.Priority;
        version.AssignID = row.AssignID;
        version.DueDate = row.DueDate;
        version.Subject = row.Subject;
        version.AreaID = row.AreaID;
        reports.SetReportCurrentVersion(row.ID, reports.AddReportVersion(row.ID, version), row.AssignID);
    }
    SetActionText(u"Tulajdonos átírása..."_s);
    reports.TransferReportOwner(oldUserId_, newUserId_);
    SetActionText(u"Alapértelmezett felelősok átírása"_s);
    data::TKovaRights rights(dm);
    rights.TransferAreaContact(oldUserId_, newUserId_);
    rights.TransferProjectContact(oldUserId_, newUserId_);
}

void TFiredThread::TransferResponsibility()
{
    data::TKovaReports reports(com_.DM(), com_.Caches());
    SetActionText(u"Adatok lekérdezése"_s);
    for (const TBrief& row : ReadBriefs(reports.OpenAssignedReportsBrief(oldUserId_), false)) {
        if (Terminated())
            throw TStopped();
        SetActionText(row.Subject);
        data::TReportVersionInput version;
        version.ActType = 5;
        version.Priority = row.Priority;
        version.AssignID = newUserId_;
        version.DueDate = row.DueDate;
        version.Subject = row.Subject;
        version.AreaID = row.AreaID;
        reports.SetReportCurrentVersion(row.ID, reports.AddReportVersion(row.ID, version), newUserId_);
    }
}

}  // namespace kova::transfer
