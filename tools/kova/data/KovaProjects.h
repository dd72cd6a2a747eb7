// KOVA's projects, the areas within them and the files either may carry.
// Deleting never removes a row: a deleted project has status 3, a deleted
// area 1, and their events 1; the lists leave those out.
//
// A project's name is kept twice: as typed (`Name`) and folded (`NameKey`:
// upper case, accents off), which the alphabet tabs compare, so that
// "ábel kft" stands under A on either backend.
#pragma once

#include "tools/kova/data/TKovaQuery.h"

#include <QDateTime>
#include <QString>

#include <utility>

namespace kova::data {

class TKovaDM;

// Project statuses.
enum KovaProjectStatus { ProjectActive = 0, ProjectSuspended = 1, ProjectClosed = 2, ProjectDeleted = 3 };
// Area statuses (and the status a deleted area's events take).
enum KovaAreaStatus { AreaActive = 0, AreaDeleted = 1, AreaClosed = 2 };

struct TKovaProject {
    QString Name;
    QString Notes;
    int Contact = -1;
    int Status = ProjectActive;
    QString Partner;  // the partner's code, empty for none
};

struct TKovaArea {
    QString Name;
    QString Notes;
    int Status = AreaActive;
    QDateTime DueDate;  // NoDate() for none
    int ArTypeID = -1;
    int Contact = -1;
};

// Gives the folded name to the projects without one: rows a store kept from
// before the column, rows the seed wrote by their columns.
inline const QString FillMissingNameKeys =
    QStringLiteral("update kova.PROJECTS set NameKey = fold_key(Name) where NameKey is null");

class TKovaProjects {
public:
    explicit TKovaProjects(TKovaDM& dm) : dm_(dm) {}

    // Projects. Every Get but GetProjectName raises "Nem található a(z) %d
    // kódú projekt rekord." for an ID without a row.

    // Owner the current user, created now, status 0, last change the
    // creation time; the new ID.
    int InsertProject(const QString& name, int contact, const QString& notes, const QString& partner);
    void UpdateProject(int projectId, const QString& name, int status, const QString& notes, int contact);
    void SetProjectLastMod(int projectId, const QDateTime& time);
    void SetProjectPartner(int projectId, const QString& partner);
    // Status 3 for the project, 1 for its areas and its events, as one verb.
    void DeleteProject(int projectId);
    TKovaProject GetProject(int projectId);
    // Empty for an ID without a row; raises nothing.
    QString GetProjectName(int projectId);
    QString GetProjectPartner(int projectId);
    int GetProjectContact(int projectId);
    int GetProjectStatus(int projectId);
    // The first project of the partner, -1 when none.
    int FindPartnerProject(const QString& partner);
    // As FindPartnerProject; none raises "Nem található a(z) "%s" partnerhez
    // projekt".
    int GetPartnerProjectID(const QString& partner);
    // ID, Name of the live projects (not deleted) by name: of one alphabet
    // tab (0 "A" … 25 "Z", -1 every letter), then of one project (-1 any)
    // or else of one partner (empty any).
    KovaQueryPtr OpenProjects(int tab, int projectId, const QString& partner);
    // ID, Name of the projects not deleted.
    KovaQueryPtr OpenLiveProjects();
    // PrId of the areas of that name.
    KovaQueryPtr OpenProjectsOfAreaName(const QString& areaName);
    // ID, Path, FileName of the project's files.
    KovaQueryPtr OpenProjectFiles(int projectId);
    void AddProjectFile(int projectId, int fileId);
    void RemoveProjectFile(int projectId, int fileId);

    // Areas. Every Get raises "Nem található a(z) %d kódú terület rekord."
    // for an ID without a row.

    // Created now, status 0, owner the current user; the new ID.
    int InsertArea(int projectId, const QString& name, const QString& notes, const QDateTime& dueDate,
                   int areaTypeId, int contact);
    // The same insert for many areas (an area file's): the statement taken
    // once by AreaInsert, each area under an ID the caller took and the
    // creation time it gives.
    KovaQueryPtr AreaInsert();
    void InsertAreaAs(TKovaQuery& insert, int areaId, int projectId, const QString& name, const QString& notes,
                      const QDateTime& dueDate, int areaTypeId, int contact, const QDateTime& created);
    void UpdateArea(int areaId, const QString& name, int status, int contact, int areaTypeId,
                    const QDateTime& dueDate, const QString& notes);
    void SetAreaStatus(int areaId, int status);
    // Status 0.
    void RestoreArea(int areaId);
    // Status 1 for the area and its events, as one verb.
    void DeleteArea(int areaId);
    TKovaArea GetArea(int areaId);
    QString GetAreaName(int areaId);
    // The area's name and its project's (empty without one), in one read.
    std::pair<QString, QString> GetAreaAndProjectName(int areaId);
    bool AreaExists(int areaId);
    int GetAreaContact(int areaId);
    int GetAreaTypeID(int areaId);
    int GetAreaProjectID(int areaId);
    int GetAreaStatus(int areaId);
    // ID, Name, ArTypeID of the project's areas not deleted, by name.
    KovaQueryPtr OpenProjectAreas(int projectId);
    // ID, Path, FileName of the area's files.
    KovaQueryPtr OpenAreaFiles(int areaId);
    void AddAreaFile(int areaId, int fileId);
    void RemoveAreaFile(int areaId, int fileId);

    // Files, shared by projects, areas and events. A folder is stored
    // without its trailing separator.
    int InsertFile(const QString& folder, const QString& fileName, const QString& notes);
    void UpdateFile(int fileId, const QString& folder, const QString& fileName, const QString& notes);
    // The file stored under the folder and name of a full file name, -1
    // when none.
    int FindFileID(const QString& fullFileName);
    // Empty when the row is missing.
    QString GetFileNotes(int fileId);

private:
    TKovaDM& dm_;
};

}  // namespace kova::data
