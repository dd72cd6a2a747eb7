// The service object's window services: what the openers write once their
// dialog answered, and the shared popup menus' commands.
#include "tools/kova/common/TKovaCom.h"

#include "base/helpers/ListHelpers.h"
#include "tools/kova/common/KovaActionTexts.h"
#include "tools/kova/common/KovaListRoutines.h"
#include "tools/kova/common/KovaLookups.h"
#include "tools/kova/data/KovaForms.h"
#include "tools/kova/data/KovaMenus.h"
#include "tools/kova/data/KovaMessages.h"
#include "tools/kova/data/KovaNotify.h"
#include "tools/kova/data/KovaProjects.h"
#include "tools/kova/data/KovaReportLinks.h"
#include "tools/kova/data/KovaReportMarks.h"
#include "tools/kova/data/KovaReports.h"
#include "tools/kova/data/KovaRights.h"
#include "tools/kova/data/KovaTimeTexts.h"
#include "tools/kova/data/KovaTopics.h"
#include "tools/kova/helpers/TfrmWorking.h"

#include <QBuffer>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QTreeWidget>

#include <algorithm>

namespace kova::common {

using data::EKovaDatabaseError;
using data::EKovaException;
using data::KovaQueryPtr;

namespace {

constexpr int LastClipboardPictureNumber = 9999;
constexpr char ReportWindowProperty[] = "kovaReportID";
enum { TypesWindowAreaMode = 0, TypesWindowReportMode = 1, TypesWindowPickAreaMode = 2 };
constexpr int StoredCustomIconSize = 32;

// The picture as a JPEG under the folder's first free name kova0001.jpg …
// kova9999.jpg. The file is made only when no file has the name, so two
// workstations saving at once never write one file.
QString SaveClipboardPicture(const QString& folder, const QImage& picture)
{
    const QImage bitmap = picture.convertToFormat(QImage::Format_RGB32);
    for (int number = 1; number <= LastClipboardPictureNumber; ++number) {
        const QString name =
            QDir(folder).filePath(QStringLiteral("kova%1.jpg").arg(number, 4, 10, QLatin1Char('0')));
        QFile file(name);
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            if (QFile::exists(name))
                continue;
            throw EKovaException(QStringLiteral("A kép nem menthető (%1): %2").arg(name, file.errorString()));
        }
        if (!bitmap.save(&file, "JPG")) {
            file.close();
            QFile::remove(name);
            throw EKovaException(QStringLiteral("A kép nem menthető (%1)").arg(name));
        }
        return name;
    }
    throw EKovaException(QStringLiteral("Nincs szabad állománynév a képnek (%1)").arg(folder));
}

} // namespace

void TKovaCom::SetFormOwner(QWidget* owner)
{
    formOwner_ = owner;
    if (owner == nullptr)
        cachedDialogs_.clear();
}

QWidget* TKovaCom::CachedDialog(const QString& name, const std::function<QWidget*(QWidget* owner)>& make)
{
    QPointer<QWidget>& dialog = cachedDialogs_[name];
    if (dialog.isNull())
        dialog = make(formOwner_);
    return dialog;
}

void TKovaCom::InOneTransaction(const std::function<void()>& writes)
{
    dm_.StartTransaction();
    try {
        writes();
        dm_.Commit();
    } catch (...) {
        if (dm_.InTransaction())
            dm_.Rollback();
        throw;
    }
}

// Rights

bool TKovaCom::EditProjectRights(int projectId)
{
    return EditRights(KovaProjectObject, projectId);
}

bool TKovaCom::EditAreaRights(int areaId)
{
    return EditRights(KovaAreaObject, areaId);
}

bool TKovaCom::EditReportRights(int reportId)
{
    return EditRights(KovaReportObject, reportId);
}

std::vector<TKovaRightRow> TKovaCom::RightRowsOf(int kind, int objectId)
{
    data::TKovaRights rights(dm_);
    KovaQueryPtr rows = kind == KovaProjectObject ? rights.OpenProjectRights(objectId)
                        : kind == KovaAreaObject  ? rights.OpenAreaRights(objectId)
                                                  : rights.OpenReportRights(objectId);
    std::vector<TKovaRightRow> read;
    rows->Open();
    for (; !rows->Eof(); rows->Next())
        read.push_back({rows->Int(0), rows->Int(1), kind == KovaAreaObject ? rows->Int(2) : 0});
    rows->Close();
    std::sort(read.begin(), read.end(),
              [](const TKovaRightRow& a, const TKovaRightRow& b) { return a.UserID < b.UserID; });
    return read;
}

bool TKovaCom::EditRights(int kind, int objectId)
{
    data::TKovaRights rights(dm_);
    TKovaRightsRequest request;
    request.Kind = kind;
    request.ObjectID = objectId;
    QString name;
    {
        helpers::TKovaWorking working(helpers::WorkingLoadingText);
        if (kind == KovaProjectObject)
            name = data::TKovaProjects(dm_).GetProjectName(objectId);
        else if (kind == KovaAreaObject)
            name = data::TKovaProjects(dm_).GetAreaName(objectId);
        else
            name = data::TKovaReports(dm_, caches_).GetReportSubject(objectId);
        request.Rows = RightRowsOf(kind, objectId);
        request.Caption = QStringLiteral("Jogosultságok beállítása - %1").arg(name);
    }
    const std::vector<TKovaRightRow> loaded = request.Rows;
    if (!Windows.RunRightsDialog || !Windows.RunRightsDialog(request))
        return false;
    helpers::TKovaWorking working(helpers::WorkingSavingText);
    InOneTransaction([&] {
        // Under the transaction's write lock: rows another workstation
        // stored after the dialog opened are not overwritten unseen.
        dm_.RunVerb([&] {
            if (RightRowsOf(kind, objectId) != loaded)
                throw data::EKovaException(
                    QStringLiteral("A(z) %1 jogosultságait a betöltés óta egy másik munkaállomáson módosították, "
                                   "ezért a változtatások nem kerültek mentésre.")
                        .arg(name));
        });
        if (kind == KovaProjectObject) {
            rights.ClearProjectRights(objectId);
            for (const TKovaRightRow& row : request.Rows)
                rights.AddProjectRight(objectId, row.UserID, row.Rights);
        } else if (kind == KovaAreaObject) {
            rights.ClearAreaRights(objectId);
            for (const TKovaRightRow& row : request.Rows)
                rights.AddAreaRight(objectId, row.UserID, row.Rights, row.Privilege);
        } else {
            rights.ClearReportRights(objectId);
            for (const TKovaRightRow& row : request.Rows)
                rights.AddReportRight(objectId, row.UserID, row.Rights);
        }
    });
    return true;
}

// Files

TKovaFileOwner TKovaCom::ResolveFileOwner(int kind, int objectId)
{
    data::TKovaProjects projects(dm_);
    TKovaFileOwner owner;
    if (kind == KovaProjectObject) {
        owner.ProjectID = objectId;
    } else if (kind == KovaAreaObject) {
        owner.AreaID = objectId;
        owner.AreaName = projects.GetAreaName(objectId);
        owner.ProjectID = projects.GetAreaProjectID(objectId);
    } else if (kind == KovaReportObject) {
        data::TKovaReports reports(dm_, caches_);
        const data::TReportLocation location = reports.GetReportLocation(objectId);
        owner.ReportID = objectId;
        owner.ReportSubject = reports.GetReportSubject(objectId);
        owner.ProjectID = location.PrID;
        owner.AreaID = location.AreaID;
        owner.AreaName = projects.GetAreaName(location.AreaID);
    } else {
        throw data::EKovaAssertion(QStringLiteral("Érvénytelen objektumtípus (%1)").arg(kind));
    }
    owner.ProjectName = projects.GetProjectName(owner.ProjectID);
    return owner;
}

int TKovaCom::StoreFile(const QString& fullFileName, const QString& note)
{
    data::TKovaProjects projects(dm_);
    const qsizetype separator = fullFileName.lastIndexOf(u'/');
    const QString folder = separator < 0 ? QString() : fullFileName.left(separator);
    const QString name = fullFileName.mid(separator + 1);
    int fileId = projects.FindFileID(fullFileName);
    if (fileId < 0)
        fileId = projects.InsertFile(folder, name, note);
    else
        projects.UpdateFile(fileId, folder, name, note);
    return fileId;
}

void TKovaCom::InsertFileLink(int kind, const TKovaFileOwner& owner, int fileId)
{
    if (kind == KovaProjectObject)
        data::TKovaProjects(dm_).AddProjectFile(owner.ProjectID, fileId);
    else if (kind == KovaAreaObject)
        data::TKovaProjects(dm_).AddAreaFile(owner.AreaID, fileId);
    else
        data::TKovaReportLinks(dm_).AddReportFile(owner.ReportID, fileId);
}

void TKovaCom::RemoveFileLink(int kind, const TKovaFileOwner& owner, int fileId)
{
    if (kind == KovaProjectObject)
        data::TKovaProjects(dm_).RemoveProjectFile(owner.ProjectID, fileId);
    else if (kind == KovaAreaObject)
        data::TKovaProjects(dm_).RemoveAreaFile(owner.AreaID, fileId);
    else
        data::TKovaReportLinks(dm_).RemoveReportFile(owner.ReportID, fileId);
}

bool TKovaCom::SaveFileLink(int kind, const TKovaFileOwner& owner, const QString& fullFileName, const QString& note,
                            int* fileId)
{
    bool linked = true;
    int storedId = -1;
    InOneTransaction([&] {
        // The file is looked up under the store's write lock: a workstation
        // storing the same file meanwhile is seen, not doubled.
        dm_.RunVerb([&] { storedId = StoreFile(fullFileName, note); });
        try {
            dm_.RunVerb([&] { InsertFileLink(kind, owner, storedId); });
        } catch (const EKovaDatabaseError& error) {
            if (!error.IsKeyTaken())
                throw;
            linked = false;
        }
    });
    if (fileId != nullptr)
        *fileId = storedId;
    return linked;
}

bool TKovaCom::AddFileLink(int kind, int objectId, bool flag, QString& fileName, int& fileId)
{
    TKovaFileLinkRequest request;
    request.Kind = kind;
    request.Owner = ResolveFileOwner(kind, objectId);
    request.Flag = flag;
    if (!Windows.RunFileLinkDialog || !Windows.RunFileLinkDialog(request))
        return false;
    helpers::TKovaWorking working(helpers::WorkingSavingText);
    int storedId = -1;
    const bool linked = SaveFileLink(kind, request.Owner, request.FileName, request.Note, &storedId);
    fileName = request.FileName;
    fileId = storedId;
    return linked;
}

bool TKovaCom::ModifyFileLink(int kind, int objectId, QString& fileName, int& fileId)
{
    TKovaFileLinkRequest request;
    request.Modify = true;
    request.Kind = kind;
    request.Owner = ResolveFileOwner(kind, objectId);
    request.FileName = fileName;
    request.Note = data::TKovaProjects(dm_).GetFileNotes(fileId);
    if (!Windows.RunFileLinkDialog || !Windows.RunFileLinkDialog(request))
        return false;
    helpers::TKovaWorking working(helpers::WorkingSavingText);
    int storedId = -1;
    InOneTransaction([&] {
        dm_.RunVerb([&] { storedId = StoreFile(request.FileName, request.Note); });
        if (storedId == fileId)
            return;
        try {
            dm_.RunVerb([&] {
                RemoveFileLink(kind, request.Owner, fileId);
                InsertFileLink(kind, request.Owner, storedId);
            });
        } catch (const EKovaDatabaseError& error) {
            if (error.IsKeyTaken())
                throw EKovaException(QStringLiteral("Duplikált hivatkozás ugyanarra az állományra"));
            throw;
        }
    });
    fileName = request.FileName;
    fileId = storedId;
    return true;
}

bool TKovaCom::AddClipboardPicture(int reportId, int& fileId)
{
    const QString folder = dm_.Settings.KapcsoltFileMappa;
    if (folder.isEmpty())
        throw EKovaException(
            QStringLiteral("Nincs megadva a Kapcsolt állományok mappa!\n(KOVA - Eszközök - Beállítások)"));
    if (!QDir(folder).exists())
        throw EKovaException(QStringLiteral("Érvénytelen a Kapcsolt állományoknak megadott mappa (%1)").arg(folder));
    const QImage picture = QGuiApplication::clipboard()->image();
    if (picture.isNull())
        return false;
    const TKovaFileOwner owner = ResolveFileOwner(KovaReportObject, reportId);
    const QString fileName = SaveClipboardPicture(folder, picture);
    try {
        SaveFileLink(KovaReportObject, owner, fileName, QString(), &fileId);
    } catch (...) {
        // A picture no event holds is not left behind.
        QFile::remove(fileName);
        throw;
    }
    return true;
}

// Events

void TKovaCom::ChangeReportType(int reportId, int reportTypeId)
{
    data::TKovaForms(dm_, caches_).ClearReportFields(reportId);
    data::TKovaReports(dm_, caches_).SetReportType(reportId, reportTypeId);
}

bool TKovaCom::MoveReport(int reportId)
{
    data::TKovaReports reports(dm_, caches_);
    const data::TReportLocation location = reports.GetReportLocation(reportId);
    TKovaMoveRequest request;
    request.ReportID = reportId;
    request.ProjectID = location.PrID;
    request.AreaID = location.AreaID;
    request.ReportTypeID = reports.GetReportTypeID(reportId);
    if (!Windows.RunMoveDialog || !Windows.RunMoveDialog(request))
        return false;
    helpers::TKovaWorking working(helpers::WorkingSavingText);
    data::TKovaProjects projects(dm_);
    InOneTransaction([&] {
        ChangeReportType(reportId, request.ReportTypeID);
        if (!caches_.Types.IsReportTypeAllowed(request.AreaID, request.ReportTypeID))
            throw EKovaException(QStringLiteral("Az esemény nem mozgatható át a kiválasztott %1 területre.\n"
                                                "Ellenőrizze a terület- és eseménytípusok összerendelését")
                                     .arg(projects.GetAreaName(request.AreaID)));
        reports.MoveReport(reportId, projects.GetAreaProjectID(request.AreaID), request.AreaID);
    });
    return true;
}

bool TKovaCom::SelectProjectArea(int projectId, int& areaId)
{
    TStringObjects areas;
    {
        helpers::TKovaWorking working(helpers::WorkingLoadingText);
        KovaQueryPtr query = data::TKovaProjects(dm_).OpenProjectAreas(projectId);
        query->Open();
        for (; !query->Eof(); query->Next())
            areas.append({query->Text(1), query->Int(0)});
        query->Close();
    }
    return Windows.PickArea && Windows.PickArea(areas, areaId);
}

void TKovaCom::ConvertMessageToReport(int messageId)
{
    data::TKovaMessages messages(dm_, caches_);
    data::TMessageRecord message;
    {
        helpers::TKovaWorking working(helpers::WorkingPreparingText);
        message = messages.GetMessage(messageId);
    }
    int areaId = -1;
    if (!SelectProjectArea(message.PrID, areaId))
        return;
    helpers::TKovaWorking working(helpers::WorkingPreparingText);
    TKovaNewReport values;
    values.ProjectID = message.PrID;
    values.AreaID = areaId;
    values.AssignID = dm_.CurrentUserID;
    values.Subject = message.Subject;
    values.RichNotes = messages.LoadMessageNotes(messageId);
    values.SourceMessageID = messageId;
    if (Windows.ShowNewReportEditor)
        Windows.ShowNewReportEditor(values);
}

bool TKovaCom::AddReportLink(int reportId, int& linkId, int& linkedReportId, QString& linkedSubject)
{
    int chosen = -1;
    if (!Windows.RunLinkDialog || !Windows.RunLinkDialog(reportId, chosen) || chosen < 0)
        return false;
    if (chosen == reportId)
        throw EKovaException(QStringLiteral("Magára mutató hivatkozás nem hozható létre"));
    helpers::TKovaWorking working(helpers::WorkingSavingText);
    linkId = data::TKovaReportLinks(dm_).AddReportLink(reportId, chosen, QString());
    linkedReportId = chosen;
    linkedSubject = data::TKovaReports(dm_, caches_).GetReportSubject(chosen);
    return true;
}

// Notifications

bool TKovaCom::RunNotifyDialog(TKovaNotifyRequest& request)
{
    return Windows.RunNotifyDialog && Windows.RunNotifyDialog(request);
}

namespace {

// A notification deleted elsewhere while its dialog was open: the change
// has nothing to go to.
[[noreturn]] void RaiseNotifyGone()
{
    throw data::EKovaException(QStringLiteral("Az értesítést időközben törölték"));
}

// The notification dialog's request on an event: its project and area named.
TKovaNotifyRequest ReportNotifyRequest(data::TKovaDM& dm, data::TKovaCaches& caches, int reportId,
                                       const QString& subject)
{
    const data::TReportLocation location = data::TKovaReports(dm, caches).GetReportLocation(reportId);
    TKovaNotifyRequest request;
    request.ProjectName = data::TKovaProjects(dm).GetProjectName(location.PrID);
    request.AreaName = data::TKovaProjects(dm).GetAreaName(location.AreaID);
    request.ReportSubject = subject;
    return request;
}

// The request on an area: its project named.
TKovaNotifyRequest AreaNotifyRequest(data::TKovaDM& dm, int areaId, const QString& areaName)
{
    data::TKovaProjects projects(dm);
    TKovaNotifyRequest request;
    request.ProjectName = projects.GetProjectName(projects.GetAreaProjectID(areaId));
    request.AreaName = areaName;
    return request;
}

// An existing subscription's request: its user fixed.
void FixNotifyUser(TKovaNotifyRequest& request, int userId, int mask)
{
    request.UserSelectable = false;
    request.UserID = userId;
    request.Mask = mask;
}

} // namespace

bool TKovaCom::AddReportNotify(int reportId, const QString& subject, int& mask, int& userId, int& notifyId)
{
    TKovaNotifyRequest request = ReportNotifyRequest(dm_, caches_, reportId, subject);
    if (!RunNotifyDialog(request))
        return false;
    data::TKovaNotify notify(dm_, caches_);
    if (notify.HasReportNotify(reportId, request.UserID))
        return false;
    helpers::TKovaWorking working(helpers::WorkingSavingText);
    notifyId = notify.AddReportNotify(reportId, request.UserID, request.Mask);
    mask = request.Mask;
    userId = request.UserID;
    return true;
}

bool TKovaCom::EditReportNotify(int reportId, int notifyId, int& mask, int userId, const QString& subject)
{
    TKovaNotifyRequest request = ReportNotifyRequest(dm_, caches_, reportId, subject);
    FixNotifyUser(request, userId, mask);
    if (!RunNotifyDialog(request))
        return false;
    helpers::TKovaWorking working(helpers::WorkingSavingText);
    if (!data::TKovaNotify(dm_, caches_).UpdateReportNotify(notifyId, reportId, userId, request.Mask))
        RaiseNotifyGone();
    mask = request.Mask;
    return true;
}

bool TKovaCom::AddAreaNotify(int areaId, const QString& areaName, int& mask, int& userId, int& notifyId)
{
    TKovaNotifyRequest request = AreaNotifyRequest(dm_, areaId, areaName);
    if (!RunNotifyDialog(request))
        return false;
    data::TKovaNotify notify(dm_, caches_);
    if (notify.HasAreaNotify(areaId, request.UserID))
        return false;
    helpers::TKovaWorking working(helpers::WorkingSavingText);
    notifyId = notify.AddAreaNotify(areaId, request.UserID, request.Mask);
    mask = request.Mask;
    userId = request.UserID;
    return true;
}

bool TKovaCom::EditAreaNotify(int areaId, int notifyId, int& mask, int userId, const QString& areaName)
{
    TKovaNotifyRequest request = AreaNotifyRequest(dm_, areaId, areaName);
    FixNotifyUser(request, userId, mask);
    if (!RunNotifyDialog(request))
        return false;
    helpers::TKovaWorking working(helpers::WorkingSavingText);
    if (!data::TKovaNotify(dm_, caches_).UpdateAreaNotify(notifyId, areaId, userId, request.Mask))
        RaiseNotifyGone();
    mask = request.Mask;
    return true;
}

// Topics

bool TKovaCom::NewTopic(int projectId, int areaId, int reportId)
{
    TKovaTopicRequest request;
    request.ProjectID = projectId;
    request.AreaID = areaId;
    request.ReportID = reportId;
    if (!Windows.RunTopicDialog || !Windows.RunTopicDialog(request))
        return false;
    helpers::TKovaWorking working(helpers::WorkingSavingText);
    data::TKovaTopics(dm_).InsertTopic(request.Name, request.Notes, request.ProjectID, request.AreaID,
                                       request.ReportID);
    return true;
}

bool TKovaCom::EditTopic(int topicId, int projectId, const QString& name, int areaId, int reportId)
{
    data::TKovaTopics topics(dm_);
    TKovaTopicRequest request;
    request.TopicID = topicId;
    request.Name = name;
    request.ProjectID = projectId;
    request.AreaID = areaId;
    request.ReportID = reportId;
    {
        helpers::TKovaWorking working(helpers::WorkingLoadingText);
        request.Notes = topics.GetTopicNotes(topicId);
    }
    if (!Windows.RunTopicDialog || !Windows.RunTopicDialog(request))
        return false;
    helpers::TKovaWorking working(helpers::WorkingSavingText);
    topics.UpdateTopic(topicId, request.Name, request.Notes, request.ProjectID, request.AreaID, request.ReportID);
    return true;
}

int TKovaCom::AddTopicItem(int topicId)
{
    TKovaTopicItemRequest request;
    if (!Windows.RunTopicItemDialog || !Windows.RunTopicItemDialog(request))
        return -1;
    helpers::TKovaWorking working(helpers::WorkingSavingText);
    return data::TKovaTopics(dm_).AddTopicItem(topicId, request.Subject, request.Text);
}

// Types

bool TKovaCom::NewAreaType(int& typeId, QString& name, int& imageId)
{
    TKovaTypeRequest request;
    request.Caption = QStringLiteral("Új területtípus");
    if (!Windows.RunAreaTypeDialog || !Windows.RunAreaTypeDialog(request))
        return false;
    helpers::TKovaWorking working(helpers::WorkingSavingText);
    typeId = caches_.Types.InsertAreaType(request.Name, request.Notes, request.ImageID);
    caches_.Types.ResetAreaTypes();
    name = request.Name;
    imageId = request.ImageID;
    return true;
}

bool TKovaCom::ExecuteNewReportType(int& typeId, int& formId, QString& name, int& workTimeRule)
{
    TKovaTypeRequest request;
    request.Caption = QStringLiteral("Új eseménytípus");
    if (!Windows.RunReportTypeDialog || !Windows.RunReportTypeDialog(request))
        return false;
    helpers::TKovaWorking working(helpers::WorkingSavingText);
    typeId = caches_.Types.InsertReportType(request.Name, request.Notes, request.ImageID, request.FormID,
                                            request.WorkTimeRule);
    caches_.Types.ResetReportTypes();
    formId = request.FormID;
    name = request.Name;
    workTimeRule = request.WorkTimeRule;
    return true;
}

bool TKovaCom::EditReportType(int typeId, int& formId, QString& name, int& workTimeRule)
{
    TKovaTypeRequest request;
    request.Caption = QStringLiteral("Eseménytípus módosítása");
    request.TypeID = typeId;
    {
        helpers::TKovaWorking working(helpers::WorkingLoadingText);
        const data::TReportTypeRecord type = caches_.Types.GetReportType(typeId);
        request.Name = type.Name;
        request.Notes = type.Notes;
        request.ImageID = type.ImgIndex;
        request.FormID = type.FormID;
        request.WorkTimeRule = type.WType;
    }
    if (!Windows.RunReportTypeDialog || !Windows.RunReportTypeDialog(request))
        return false;
    helpers::TKovaWorking working(helpers::WorkingSavingText);
    caches_.Types.UpdateReportType(typeId, request.Name, request.Notes, request.ImageID, request.FormID,
                                   request.WorkTimeRule);
    caches_.Types.ResetReportTypes();
    formId = request.FormID;
    name = request.Name;
    workTimeRule = request.WorkTimeRule;
    return true;
}

bool TKovaCom::NewMessageType(int& typeId, QString& name)
{
    TKovaTypeRequest request;
    if (!Windows.RunMessageTypeDialog || !Windows.RunMessageTypeDialog(request))
        return false;
    helpers::TKovaWorking working(helpers::WorkingSavingText);
    typeId = caches_.Types.InsertMessageType(request.Name, request.ImageID);
    caches_.Types.ResetMessageTypes();
    name = request.Name;
    return true;
}

// Pickers

bool TKovaCom::RunSelectDialog(int mode, int& id, QString& name)
{
    if (!Windows.NewSelectDialog || !Windows.RunSelectDialog)
        return false;
    QWidget* dialog = nullptr;
    {
        helpers::TKovaWorking working(helpers::WorkingLoadingText);
        dialog = CachedDialog(QStringLiteral("SelectReport"), Windows.NewSelectDialog);
    }
    if (mode == KovaAreaObject)
        dialog->setWindowTitle(QStringLiteral("Területek"));
    return Windows.RunSelectDialog(dialog, mode, id, name);
}

bool TKovaCom::SelectProject(int& projectId, QString& name)
{
    return RunSelectDialog(KovaProjectObject, projectId, name);
}

bool TKovaCom::SelectArea(int& areaId, QString& name)
{
    return RunSelectDialog(KovaAreaObject, areaId, name);
}

bool TKovaCom::SelectReport(int& reportId, QString& subject)
{
    return RunSelectDialog(KovaReportObject, reportId, subject);
}

bool TKovaCom::ManageAreaTypes()
{
    int typeId = -1;
    if (!Windows.RunTypesWindow || !Windows.RunTypesWindow(TypesWindowAreaMode, typeId))
        return false;
    caches_.Types.ResetAreaTypes();
    return true;
}

bool TKovaCom::ManageReportTypes()
{
    int typeId = -1;
    if (!Windows.RunTypesWindow || !Windows.RunTypesWindow(TypesWindowReportMode, typeId))
        return false;
    caches_.Types.ResetReportTypes();
    return true;
}

bool TKovaCom::SelectAreaType(int& typeId)
{
    return Windows.RunTypesWindow && Windows.RunTypesWindow(TypesWindowPickAreaMode, typeId);
}

// Event views

void TKovaCom::SetReportWindowID(QWidget* window, int reportId)
{
    window->setProperty(ReportWindowProperty, reportId);
}

QWidget* TKovaCom::FindReportWindow(int reportId) const
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        const QVariant shown = window->property(ReportWindowProperty);
        if (shown.isValid() && shown.toInt() == reportId && window->isVisible())
            return window;
    }
    return nullptr;
}

void TKovaCom::OpenReport(int reportId)
{
    if (QWidget* open = FindReportWindow(reportId)) {
        open->showNormal();
        open->raise();
        open->activateWindow();
        return;
    }
    if (!Windows.NewReportWindow)
        return;
    QWidget* window = nullptr;
    {
        helpers::TKovaWorking working(helpers::WorkingLoadingText);
        window = Windows.NewReportWindow(formOwner_, reportId);
    }
    SetReportWindowID(window, reportId);
    try {
        data::TKovaReportMarks(dm_).MarkReportShown(reportId, -1);
    } catch (...) {
        delete window;
        throw;
    }
    window->show();
}

int TKovaCom::AddIcon(const QString& caption, const QIcon& icon)
{
    QByteArray bytes;
    QBuffer stream(&bytes);
    stream.open(QIODevice::WriteOnly);
    if (!icon.pixmap(StoredCustomIconSize).toImage().save(&stream, "ICO"))
        throw EKovaException(QStringLiteral("Az ikon nem menthető (%1)").arg(caption));
    int imageId = -1;
    InOneTransaction([&] { imageId = caches_.Images.InsertImage(caption, bytes); });
    // Into the lists once stored: a refused save leaves them as they were.
    caches_.Images.AddCustomImage(imageId, icon, true);
    return imageId;
}

void TKovaCom::SetReportMarker(int reportId, int marker)
{
    data::TKovaReportMarks(dm_).SetReportFlag(reportId, marker - 1);
}

void TKovaCom::SetReportPriority(int reportId, int priority)
{
    InOneTransaction([&] { data::TKovaReports(dm_, caches_).SetReportPriority(reportId, priority); });
}

void TKovaCom::DeleteReport(int reportId)
{
    helpers::TKovaWorking working(helpers::WorkingDeletingText);
    InOneTransaction([&] { data::TKovaReports(dm_, caches_).DeleteReport(reportId); });
}

void TKovaCom::RestoreReport(int reportId)
{
    helpers::TKovaWorking working(helpers::WorkingRestoringText);
    InOneTransaction([&] {
        data::TKovaReports reports(dm_, caches_);
        reports.RestoreReport(reportId);
        data::TKovaProjects(dm_).RestoreArea(reports.GetReportAreaID(reportId));
    });
}

void TKovaCom::DeleteTopic(int topicId)
{
    helpers::TKovaWorking working(helpers::WorkingDeletingText);
    InOneTransaction([&] { data::TKovaTopics(dm_).DeleteTopic(topicId); });
}

void TKovaCom::DeleteArea(int areaId)
{
    helpers::TKovaWorking working(helpers::WorkingDeletingText);
    InOneTransaction([&] { data::TKovaProjects(dm_).DeleteArea(areaId); });
}

void TKovaCom::DeleteProject(int projectId)
{
    {
        helpers::TKovaWorking working(helpers::WorkingDeletingText);
        InOneTransaction([&] { data::TKovaProjects(dm_).DeleteProject(projectId); });
    }
    if (Windows.ProjectDeleted)
        Windows.ProjectDeleted(projectId);
}

void TKovaCom::DeleteForm(int formId)
{
    helpers::TKovaWorking working(helpers::WorkingDeletingText);
    InOneTransaction([&] { data::TKovaForms(dm_, caches_).DeleteForm(formId); });
}

// List views

void TKovaCom::FillNotifyList(QTreeWidget* list, data::TKovaQuery& query)
{
    query.Open();
    for (; !query.Eof(); query.Next()) {
        const TNotifyRowData row{query.Int(0), query.Int(1), query.Int(2)};
        AddNotifyListRow(list, caches_.Users, row, ReportActionSetText(row.Mask));
    }
    query.Close();
    SelectFirstListItem(list);
}

void TKovaCom::FillFileList(QTreeWidget* list, data::TKovaQuery& query)
{
    query.Open();
    for (; !query.Eof(); query.Next())
        AddFileListRow(list, query.Int(0), QDir(query.Text(1)).filePath(query.Text(2)));
    query.Close();
    SelectFirstListItem(list);
}

// Popup menus

data::TKovaMenus& TKovaCom::Menus()
{
    if (menus_ == nullptr) {
        menus_ = new data::TKovaMenus(caches_.Images.GeneralIcons(), this);
        data::TKovaMenuCommands commands;
        commands.ProjectCommand = [this](int projectId, int command) { ProjectPopupCommand(projectId, command); };
        commands.AreaCommand = [this](int areaId, int command) { AreaPopupCommand(areaId, command); };
        commands.OpenReport = [this](int reportId) { OpenReport(reportId); };
        commands.EditReportFromPopup = [this](int reportId) { EditReportFromPopup(reportId); };
        commands.EditReport = [this](int reportId) {
            if (Windows.EditReport)
                Windows.EditReport(reportId);
        };
        commands.SendMailToUser = [this](int userId) {
            if (Windows.SendMailToUser)
                Windows.SendMailToUser(userId);
        };
        commands.ShowActiveReports = [this](int userId) { ShowActiveReports(userId); };
        commands.ShowTodayReports = [this](int userId) { ShowTodayReports(userId); };
        commands.DateCommand = [this](QWidget* dateEdit, int command) {
            DatePopupCommand(qobject_cast<QLineEdit*>(dateEdit), command);
        };
        commands.CanSelectPartner = [this] { return bool(OnSelectPartner); };
        menus_->SetCommands(std::move(commands));
    }
    return *menus_;
}

void TKovaCom::PopupMenuAt(int id, QMenu* menu, QWidget* control)
{
    if (id == -1)
        return;
    data::TKovaMenus::SetMenuTag(menu, id);
    menu->popup(PopupPointBelow(control));
}

void TKovaCom::PopupProjectMenu(int projectId, QWidget* control)
{
    PopupMenuAt(projectId, Menus().PopupProject(), control);
}

void TKovaCom::PopupAreaMenu(int areaId, QWidget* control)
{
    PopupMenuAt(areaId, Menus().PopupArea(), control);
}

void TKovaCom::PopupReportMenu(int reportId, QWidget* control)
{
    PopupMenuAt(reportId, Menus().PopupReport(), control);
}

void TKovaCom::PopupUserMenu(int userId, QWidget* control)
{
    PopupMenuAt(userId, Menus().PopupUser(), control);
}

void TKovaCom::PopupReportLinkMenu(const QString& link)
{
    const int reportId = link.startsWith(u'#') ? link.mid(1).toInt() : 0;
    if (reportId != 0)
        PopupMenuAt(reportId, Menus().PopupReport(), nullptr);
}

void TKovaCom::ProjectPopupCommand(int projectId, int command)
{
    auto name = [&] { return data::TKovaProjects(dm_).GetProjectName(projectId); };
    switch (command) {
    case 0: {
        QString projectName, partnerCode;
        int contactId = -1;
        EditProject(projectId, projectName, contactId, partnerCode);
        break;
    }
    case 1:
        EditProjectRights(projectId);
        break;
    case 2:
        if (Windows.ShowProjectAreas)
            Windows.ShowProjectAreas(projectId, name());
        break;
    case 3:
        if (Windows.ShowProjectTopics)
            Windows.ShowProjectTopics(projectId);
        break;
    case 4:
        if (Windows.ShowProjectFiles)
            Windows.ShowProjectFiles(projectId, name());
        break;
    case 5:
        if (Windows.ShowProjectReports)
            Windows.ShowProjectReports(projectId);
        break;
    case 6:
        ShowProjectPartner(projectId);
        break;
    default:
        break;
    }
}

void TKovaCom::AreaPopupCommand(int areaId, int command)
{
    data::TKovaProjects projects(dm_);
    switch (command) {
    case 0: {
        TKovaAreaRequest area;
        EditArea(projects.GetAreaProjectID(areaId), areaId, area);
        break;
    }
    case 1:
        EditAreaRights(areaId);
        break;
    case 2:
        if (Windows.ShowAreaNotifies)
            Windows.ShowAreaNotifies(areaId, projects.GetAreaName(areaId));
        break;
    case 3:
        if (Windows.ShowAreaTopics)
            Windows.ShowAreaTopics(areaId);
        break;
    case 4:
        if (Windows.ShowAreaFiles)
            Windows.ShowAreaFiles(areaId, projects.GetAreaName(areaId));
        break;
    default:
        break;
    }
}

void TKovaCom::DatePopupCommand(QLineEdit* dateEdit, int command)
{
    if (dateEdit == nullptr)
        return;
    const QDate today = QDate::currentDate();
    QDate date;
    switch (command) {
    case 0:
        date = today;
        break;
    case 1:
        date = today.addDays(-1);
        break;
    case 2:
        date = today.addDays(-2);
        break;
    case 3:
        date = today.addDays(1);
        break;
    case 4:
        date = today.addDays(2);
        break;
    case 7:
        date = today.addDays(7);
        break;
    case 6:
        date = data::EditTextToDate(dateEdit->text()).date();
        if (!Windows.PickDate || !Windows.PickDate(date))
            return;
        break;
    default:
        break;
    }
    dateEdit->setText(data::DateToEditText(date.isValid() ? QDateTime(date, QTime(0, 0)) : QDateTime()));
}

void TKovaCom::ShowProjectPartner(int projectId)
{
    if (OnSelectPartner)
        OnSelectPartner(projectId, data::TKovaProjects(dm_).GetProjectPartner(projectId));
}

bool TKovaCom::EditRichText(QTextEdit* edit)
{
    const std::unique_ptr<QTextDocument> copy(edit->document()->clone());
    if (!Windows.RunPadDialog || !Windows.RunPadDialog(*copy))
        return false;
    QTextCursor whole(edit->document());
    whole.select(QTextCursor::Document);
    whole.insertFragment(QTextDocumentFragment(copy.get()));
    return true;
}

void TKovaCom::RelayReportSaved(QWidget* /*editor*/, int projectId, bool isNew, int reportId, int version)
{
    if (OnReportSaved)
        OnReportSaved(projectId, isNew, reportId, version);
    if (Windows.ReportSavedInList)
        Windows.ReportSavedInList(projectId, isNew, reportId, version);
}

} // namespace kova::common
