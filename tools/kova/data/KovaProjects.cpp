/*
 * Keeps projects, their areas and the files linked to both in the kova tables. Reads of a single
 * row mostly go through ProjectsOpenRow, which raises when the row is missing; the few that answer
 * with -1, false or an empty text open their own query. The Open methods return a statement that
 * is bound but not opened, so the caller opens it. Deleting a project or an area marks rows
 * through their Status and carries the mark down to the areas and events below, inside one verb.
 * File paths are stored without a trailing separator, and the search by full name depends on that.
 */
#include "tools/kova/data/KovaProjects.h"

#include "tools/kova/data/KovaPartners.h"
#include "tools/kova/data/KovaTextBlob.h"
#include "tools/kova/data/TKovaDM.h"

namespace kova::data {

namespace {

// The one row a keyed read yields, or the record's not-found error.
KovaQueryPtr ProjectsOpenRow(TKovaDM& dm, const QString& sql, int id, KovaRecord record)
{
    // On success the query comes back open and standing on its row, so the caller reads it and
    // closes it. On an empty result it is closed first, because RaiseNotFound throws and does not
    // come back here.
    KovaQueryPtr query = dm.GetQuery(sql);
    query->BindInt(1, id);
    query->Open();
    if (query->Eof()) {
        query->Close();
        RaiseNotFound(record, id);
    }
    return query;
}

// Reads the first column of the row; the value is copied out before Close. The statement has to
// have the ID as its one parameter.
int ProjectsReadInt(TKovaDM& dm, const QString& sql, int id, KovaRecord record)
{
    KovaQueryPtr query = ProjectsOpenRow(dm, sql, id, record);
    const int value = query->Int(0);
    query->Close();
    return value;
}

QString ProjectsReadText(TKovaDM& dm, const QString& sql, int id, KovaRecord record)
{
    KovaQueryPtr query = ProjectsOpenRow(dm, sql, id, record);
    const QString value = query->Text(0);
    query->Close();
    return value;
}

// Binds the values from parameter 1 on in the order of the list, so the list has to follow the
// question marks of the statement: for "set Status=? where ID=?" it is the status, then the ID.
// Two swapped integers would raise no error and would write to another row.
void ProjectsExecIds(TKovaDM& dm, const QString& sql, std::initializer_list<int> values)
{
    KovaQueryPtr statement = dm.GetQuery(sql);
    int index = 1;
    for (int value : values)
        statement->BindInt(index++, value);
    statement->Exec();
}

// Takes off every slash at the end: "/srv/docs//" becomes "/srv/docs", and "/" alone becomes
// empty. Writers and FindFileID share it, since the path is compared for equality and one extra
// slash would hide the file.
QString ProjectsFolderWithoutSeparator(QString folder)
{
    while (folder.endsWith(u'/'))
        folder.chop(1);
    return folder;
}

}  // namespace

// Projects

int TKovaProjects::InsertProject(const QString& name, int contact, const QString& notes, const QString& partner)
{
    // Parameter 1, the ID, is left unbound here; ExecInsertNewID is given its position in the last
    // argument. The bindings therefore start at 2.
    KovaQueryPtr insert = dm_.GetQuery(QStringLiteral(
        "insert into kova.PROJECTS (ID, Name, NameKey, OwnerID, Created, Contact, Status, Notes, LastMod, Partner) "
        "values (?, ?, fold_key(?), ?, ?, ?, ?, ?, ?, ?)"));
    // Read once, so that Created and LastMod of a new project are equal.
    const QDateTime now = QDateTime::currentDateTime();
    insert->BindText(2, name);
    // The name is bound a second time for fold_key: NameKey holds the folded form that the
    // alphabet tabs of OpenProjects compare.
    insert->BindText(3, name);
    insert->BindInt(4, dm_.CurrentUserID);
    insert->BindDateTime(5, now);
    insert->BindInt(6, contact);
    insert->BindInt(7, ProjectActive);
    insert->BindBlob(8, TextBlob(notes));
    insert->BindDateTime(9, now);
    insert->BindText(10, partner);
    return dm_.ExecInsertNewID(*insert, KovaTable::PROJECTS, 1);
}

// Name and NameKey are written together; if the key were left behind, the project would stay under
// the tab of its old name. LastMod and Partner are not touched here and have their own setters.
void TKovaProjects::UpdateProject(int projectId, const QString& name, int status, const QString& notes, int contact)
{
    KovaQueryPtr update = dm_.GetQuery(QStringLiteral(
        "update kova.PROJECTS set Name=?, NameKey=fold_key(?), Contact=?, Notes=?, Status=? where ID=?"));
    update->BindText(1, name);
    update->BindText(2, name);
    update->BindInt(3, contact);
    update->BindBlob(4, TextBlob(notes));
    update->BindInt(5, status);
    update->BindInt(6, projectId);
    update->Exec();
}

void TKovaProjects::SetProjectLastMod(int projectId, const QDateTime& time)
{
    KovaQueryPtr update = dm_.GetQuery(QStringLiteral("update kova.PROJECTS set LastMod=? where ID=?"));
    update->BindDateTime(1, time);
    update->BindInt(2, projectId);
    update->Exec();
}

void TKovaProjects::SetProjectPartner(int projectId, const QString& partner)
{
    KovaQueryPtr update = dm_.GetQuery(QStringLiteral("update kova.PROJECTS set Partner=? where ID=?"));
    update->BindText(1, partner);
    update->BindInt(2, projectId);
    update->Exec();
}

void TKovaProjects::DeleteProject(int projectId)
{
    // The three updates run as one verb, from the project down to its areas and events. The rows
    // stay in the tables, but the status each one had before is overwritten.
    dm_.RunVerb([&] {
        ProjectsExecIds(dm_, QStringLiteral("update kova.PROJECTS set Status=? where ID=?"),
                        {ProjectDeleted, projectId});
        ProjectsExecIds(dm_, QStringLiteral("update kova.AREAS set Status=? where PrID=?"), {AreaDeleted, projectId});
        // Events are found by their own PrID, not through the areas, and take the same deleted
        // value as the areas.
        ProjectsExecIds(dm_, QStringLiteral("update kova.REPORTS set Status=? where PrID=?"),
                        {AreaDeleted, projectId});
    });
}

TKovaProject TKovaProjects::GetProject(int projectId)
{
    KovaQueryPtr query = ProjectsOpenRow(
        dm_, QStringLiteral("select Name, Contact, Status, Notes, Partner from kova.PROJECTS where ID=?"), projectId,
        KovaRecord::Project);
    // The column numbers do not run in order: the notes are column 3 of the select but the second
    // member here, before contact and status. A change to the select list has to be followed in
    // these numbers.
    TKovaProject project{query->Text(0), TextOfBlob(query->Blob(3)), query->Int(1), query->Int(2), query->Text(4)};
    query->Close();
    return project;
}

// Unlike the other getters of a project, this one gives an empty text for an unknown ID and does
// not raise.
QString TKovaProjects::GetProjectName(int projectId)
{
    KovaQueryPtr query = dm_.GetQuery(QStringLiteral("select Name from kova.PROJECTS where ID=?"));
    query->BindInt(1, projectId);
    query->Open();
    const QString name = query->Eof() ? QString() : query->Text(0);
    query->Close();
    return name;
}

QString TKovaProjects::GetProjectPartner(int projectId)
{
    return ProjectsReadText(dm_, QStringLiteral("select Partner from kova.PROJECTS where ID=?"), projectId,
                            KovaRecord::Project);
}

int TKovaProjects::GetProjectContact(int projectId)
{
    return ProjectsReadInt(dm_, QStringLiteral("select Contact from kova.PROJECTS where ID=?"), projectId,
                           KovaRecord::Project);
}

int TKovaProjects::GetProjectStatus(int projectId)
{
    return ProjectsReadInt(dm_, QStringLiteral("select Status from kova.PROJECTS where ID=?"), projectId,
                           KovaRecord::Project);
}

// Several projects may carry the same partner code; the order by with LIMIT 1 makes the lowest ID
// the answer each time. -1 means that there is none.
int TKovaProjects::FindPartnerProject(const QString& partner)
{
    KovaQueryPtr query =
        dm_.GetQuery(QStringLiteral("select ID from kova.PROJECTS where Partner=? order by ID LIMIT 1"));
    query->BindText(1, partner);
    query->Open();
    const int projectId = query->Eof() ? -1 : query->Int(0);
    query->Close();
    return projectId;
}

// The raising form of FindPartnerProject, for callers that cannot go on without a project.
int TKovaProjects::GetPartnerProjectID(const QString& partner)
{
    const int projectId = FindPartnerProject(partner);
    if (projectId == -1)
        RaiseNotFound(KovaRecord::PartnerProject, partner);
    return projectId;
}

KovaQueryPtr TKovaProjects::OpenProjects(int tab, int projectId, const QString& partner)
{
    // Each optional condition ends in " and ", so the fixed test of Status can close the clause
    // whether none, one or several come before it. With tab 2 and a partner it reads "NameKey >= ?
    // and NameKey < ? and Partner=? and Status<>?".
    QString conditions;
    QStringList texts;
    if (tab != -1) {
        const TLetterRange letters = LetterRangeCondition(tab, QStringLiteral("NameKey"));
        conditions += letters.Condition + QStringLiteral(" and ");
        texts = letters.Letters;
    }
    // A project ID names one project: the partner is not asked then.
    const bool byId = projectId != -1;
    const bool byPartner = !byId && !partner.isEmpty();
    if (byId)
        conditions += QStringLiteral("ID=? and ");
    else if (byPartner)
        conditions += QStringLiteral("Partner=? and ");
    KovaQueryPtr query = dm_.GetQuery(
        QStringLiteral("select ID, Name from kova.PROJECTS where %1Status<>? order by Name").arg(conditions));
    // The bindings follow the conditions in the order they were added: letters, then project or
    // partner, then the status. The index is counted on and not fixed because tab 25 has one
    // letter, other tabs two and -1 none; with tab 2 and a partner the values "C", "D", the
    // partner and ProjectDeleted take 1 to 4.
    int index = 1;
    for (const QString& text : texts)
        query->BindText(index++, text);
    if (byId)
        query->BindInt(index++, projectId);
    else if (byPartner)
        query->BindText(index++, partner);
    query->BindInt(index, ProjectDeleted);
    return query;
}

KovaQueryPtr TKovaProjects::OpenLiveProjects()
{
    KovaQueryPtr query = dm_.GetQuery(QStringLiteral("select p.ID, p.Name from kova.PROJECTS p where Status<>?"));
    query->BindInt(1, ProjectDeleted);
    return query;
}

// Gives one row per area of that exact name, so a project with two such areas comes twice.
KovaQueryPtr TKovaProjects::OpenProjectsOfAreaName(const QString& areaName)
{
    KovaQueryPtr query = dm_.GetQuery(QStringLiteral("select PrId from kova.AREAS where Name=?"));
    query->BindText(1, areaName);
    return query;
}

KovaQueryPtr TKovaProjects::OpenProjectFiles(int projectId)
{
    // The join starts from the links of the project; a link whose file row does not exist yields
    // nothing.
    KovaQueryPtr query = dm_.GetQuery(QStringLiteral(
        "select f.ID, f.Path, f.FileName from kova.PRFILES p, kova.FILES f where p.PrID=? and f.ID=p.FileID"));
    query->BindInt(1, projectId);
    return query;
}

void TKovaProjects::AddProjectFile(int projectId, int fileId)
{
    dm_.ExecLinkInsert(QStringLiteral("insert into kova.PRFILES (PrID, FileID) values (?, ?)"), projectId, fileId);
}

void TKovaProjects::RemoveProjectFile(int projectId, int fileId)
{
    dm_.ExecWithTwoIDs(QStringLiteral("delete from kova.PRFILES where PrID=? and FileID=?"), projectId, fileId);
}

// Areas

int TKovaProjects::InsertArea(int projectId, const QString& name, const QString& notes, const QDateTime& dueDate,
                              int areaTypeId, int contact)
{
    // The ID is taken before the insert and bound like any other value, unlike in InsertProject.
    // The statement made by AreaInsert is a temporary that lives until the call of InsertAreaAs
    // has returned.
    const int areaId = dm_.NextID(KovaTable::AREAS);
    InsertAreaAs(*AreaInsert(), areaId, projectId, name, notes, dueDate, areaTypeId, contact,
                 QDateTime::currentDateTime());
    return areaId;
}

// Separate from InsertAreaAs so that a caller adding many areas can take the statement once and
// execute it for each row.
KovaQueryPtr TKovaProjects::AreaInsert()
{
    return dm_.GetQuery(QStringLiteral(
        "insert into kova.AREAS (ID, PrID, Name, Notes, Created, Status, OwnerID, DueDate, ArTypeID, Contact) "
        "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
}

// Binds all ten parameters on every call, so nothing of the previous row is left when the
// statement is used again. The numbers have to match the column list in AreaInsert. Status and
// owner are not the caller's choice: the area starts active and belongs to the current user.
void TKovaProjects::InsertAreaAs(TKovaQuery& insert, int areaId, int projectId, const QString& name,
                                 const QString& notes, const QDateTime& dueDate, int areaTypeId, int contact,
                                 const QDateTime& created)
{
    insert.BindInt(1, areaId);
    insert.BindInt(2, projectId);
    insert.BindText(3, name);
    insert.BindBlob(4, TextBlob(notes));
    insert.BindDateTime(5, created);
    insert.BindInt(6, AreaActive);
    insert.BindInt(7, dm_.CurrentUserID);
    insert.BindDateTime(8, dueDate);
    insert.BindInt(9, areaTypeId);
    insert.BindInt(10, contact);
    insert.Exec();
}

// The order of the arguments differs from that of the columns, so the bindings are matched to the
// statement and not to the signature. Project, owner and creation time of the area stay as they
// were.
void TKovaProjects::UpdateArea(int areaId, const QString& name, int status, int contact, int areaTypeId,
                               const QDateTime& dueDate, const QString& notes)
{
    KovaQueryPtr update = dm_.GetQuery(QStringLiteral(
        "update kova.AREAS set Name=?, Notes=?, DueDate=?, ArTypeID=?, Contact=?, Status=? where ID=?"));
    update->BindText(1, name);
    update->BindBlob(2, TextBlob(notes));
    update->BindDateTime(3, dueDate);
    update->BindInt(4, areaTypeId);
    update->BindInt(5, contact);
    update->BindInt(6, status);
    update->BindInt(7, areaId);
    update->Exec();
}

void TKovaProjects::SetAreaStatus(int areaId, int status)
{
    ProjectsExecIds(dm_, QStringLiteral("update kova.AREAS set Status=? where ID=?"), {status, areaId});
}

void TKovaProjects::RestoreArea(int areaId)
{
    // Writes the area's own row and no other.
    SetAreaStatus(areaId, AreaActive);
}

void TKovaProjects::DeleteArea(int areaId)
{
    // One verb for both updates, so the area and its events are marked together. SetAreaStatus
    // alone would leave the events as they are.
    dm_.RunVerb([&] {
        SetAreaStatus(areaId, AreaDeleted);
        ProjectsExecIds(dm_, QStringLiteral("update kova.REPORTS set Status=? where AreaID=?"), {AreaDeleted, areaId});
    });
}

TKovaArea TKovaProjects::GetArea(int areaId)
{
    KovaQueryPtr query = ProjectsOpenRow(
        dm_, QStringLiteral("select Name, Notes, Status, DueDate, ArTypeID, Contact from kova.AREAS where ID=?"),
        areaId, KovaRecord::Area);
    // Here the columns are read in the order of the select, and the members are filled by
    // position; a new column belongs at the same place in both.
    TKovaArea area{query->Text(0),     TextOfBlob(query->Blob(1)), query->Int(2),
                   query->DateTime(3), query->Int(4),              query->Int(5)};
    query->Close();
    return area;
}

std::pair<QString, QString> TKovaProjects::GetAreaAndProjectName(int areaId)
{
    // The outer join keeps the area's row even when its project does not exist; an inner join
    // would report such an area as not found. The error raised here is thus about the area, not
    // the project.
    KovaQueryPtr query = ProjectsOpenRow(dm_,
                                         QStringLiteral("select a.Name, p.Name from kova.AREAS a left outer join "
                                                        "kova.PROJECTS p on p.ID=a.PrID where a.ID=?"),
                                         areaId, KovaRecord::Area);
    std::pair<QString, QString> names{query->Text(0), query->Text(1)};
    query->Close();
    return names;
}

QString TKovaProjects::GetAreaName(int areaId)
{
    return ProjectsReadText(dm_, QStringLiteral("select Name from kova.AREAS where ID=?"), areaId, KovaRecord::Area);
}

// Asks for the row alone and not for its status: an area marked as deleted still exists here.
bool TKovaProjects::AreaExists(int areaId)
{
    KovaQueryPtr query = dm_.GetQuery(QStringLiteral("select Name from kova.AREAS where ID=?"));
    query->BindInt(1, areaId);
    query->Open();
    const bool found = !query->Eof();
    query->Close();
    return found;
}

int TKovaProjects::GetAreaContact(int areaId)
{
    return ProjectsReadInt(dm_, QStringLiteral("select Contact from kova.AREAS where ID=?"), areaId,
                           KovaRecord::Area);
}

int TKovaProjects::GetAreaTypeID(int areaId)
{
    return ProjectsReadInt(dm_, QStringLiteral("select ArTypeID from kova.AREAS where ID=?"), areaId,
                           KovaRecord::Area);
}

int TKovaProjects::GetAreaProjectID(int areaId)
{
    return ProjectsReadInt(dm_, QStringLiteral("select PrID from kova.AREAS where ID=?"), areaId, KovaRecord::Area);
}

int TKovaProjects::GetAreaStatus(int areaId)
{
    return ProjectsReadInt(dm_, QStringLiteral("select Status from kova.AREAS where ID=?"), areaId, KovaRecord::Area);
}

// Areas marked as deleted are left out, while the getters by ID above still read them.
KovaQueryPtr TKovaProjects::OpenProjectAreas(int projectId)
{
    KovaQueryPtr query = dm_.GetQuery(
        QStringLiteral("select ID, Name, ArTypeID from kova.AREAS where PrID=? and Status<>? order by Name"));
    query->BindInt(1, projectId);
    query->BindInt(2, AreaDeleted);
    return query;
}

KovaQueryPtr TKovaProjects::OpenAreaFiles(int areaId)
{
    KovaQueryPtr query = dm_.GetQuery(QStringLiteral(
        "select f.ID, f.Path, f.FileName from kova.ARFILES a, kova.FILES f where a.AreaID=? and f.ID=a.FileID"));
    query->BindInt(1, areaId);
    return query;
}

void TKovaProjects::AddAreaFile(int areaId, int fileId)
{
    dm_.ExecLinkInsert(QStringLiteral("insert into kova.ARFILES (AreaID, FileID) values (?, ?)"), areaId, fileId);
}

void TKovaProjects::RemoveAreaFile(int areaId, int fileId)
{
    dm_.ExecWithTwoIDs(QStringLiteral("delete from kova.ARFILES where AreaID=? and FileID=?"), areaId, fileId);
}

// Files

int TKovaProjects::InsertFile(const QString& folder, const QString& fileName, const QString& notes)
{
    KovaQueryPtr insert =
        dm_.GetQuery(QStringLiteral("insert into kova.FILES (ID, Path, FileName, Notes) values (?, ?, ?, ?)"));
    // The folder is stored in the trimmed form that FindFileID looks for. The ID in parameter 1 is
    // left to ExecInsertNewID, as in InsertProject.
    insert->BindText(2, ProjectsFolderWithoutSeparator(folder));
    insert->BindText(3, fileName);
    insert->BindBlob(4, TextBlob(notes));
    return dm_.ExecInsertNewID(*insert, KovaTable::FILES, 1);
}

void TKovaProjects::UpdateFile(int fileId, const QString& folder, const QString& fileName, const QString& notes)
{
    KovaQueryPtr update = dm_.GetQuery(QStringLiteral("update kova.FILES set Path=?, FileName=?, Notes=? where ID=?"));
    // Trimmed as on insert, or the file could no longer be found by its full name after a change.
    update->BindText(1, ProjectsFolderWithoutSeparator(folder));
    update->BindText(2, fileName);
    update->BindBlob(3, TextBlob(notes));
    update->BindInt(4, fileId);
    update->Exec();
}

int TKovaProjects::FindFileID(const QString& fullFileName)
{
    // Splits at the last slash: in "/srv/docs/a.txt" it stands at 9, so mid(10) gives "a.txt" and
    // left(9) gives "/srv/docs". Without a slash the position is -1 and mid(0) is the whole name.
    const qsizetype separator = fullFileName.lastIndexOf(u'/');
    KovaQueryPtr query = dm_.GetQuery(QStringLiteral("select ID from kova.FILES where FileName=? and Path=?"));
    query->BindText(1, fullFileName.mid(separator + 1));
    // The negative case is handled apart because left(-1) returns the whole string, which would
    // make the file's name its folder.
    query->BindText(2, ProjectsFolderWithoutSeparator(separator < 0 ? QString() : fullFileName.left(separator)));
    query->Open();
    const int fileId = query->Eof() ? -1 : query->Int(0);
    query->Close();
    return fileId;
}

// A file that does not exist gives an empty text, as does one without notes; the caller cannot
// tell them apart by the result.
QString TKovaProjects::GetFileNotes(int fileId)
{
    KovaQueryPtr query = dm_.GetQuery(QStringLiteral("select Notes from kova.FILES where ID=?"));
    query->BindInt(1, fileId);
    query->Open();
    const QString notes = query->Eof() ? QString() : TextOfBlob(query->Blob(0));
    query->Close();
    return notes;
}

}  // namespace kova::data
