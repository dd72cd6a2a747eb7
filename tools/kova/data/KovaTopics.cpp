/*
 * Stores and reads topics, their contributions and favourites through statements taken from dm_;
 * the class keeps no data of its own. New rows get their ID from ExecInsertNewID, and changes that
 * touch several tables run inside RunVerb so that they belong together. The Get methods open, read
 * and close their statement themselves, while the Open methods only bind it for the caller. The
 * Fill methods collect into a local list first and replace the caller's list at the end.
 */
#include "tools/kova/data/KovaTopics.h"

#include "tools/kova/data/KovaTextBlob.h"
#include "tools/kova/data/TKovaDM.h"

namespace kova::data {

void TKovaTopics::InsertTopic(const QString& name, const QString& notes, int projectId, int areaId, int reportId)
{
    // One reading of the clock serves both columns, so a new topic has equal Created and LastMod.
    const QDateTime now = QDateTime::currentDateTime();
    KovaQueryPtr insert = dm_.GetQuery(QStringLiteral(
        "insert into kova.TOPICS (ID, Name, UserID, Created, LastMod, Notes, PrID, AreaID, RpID) "
        "values (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    // Binding starts at 2: parameter 1 is the ID, and ExecInsertNewID is told that number below.
    insert->BindText(2, name);
    insert->BindInt(3, dm_.CurrentUserID);
    insert->BindDateTime(4, now);
    insert->BindDateTime(5, now);
    insert->BindBlob(6, TextBlob(notes));
    insert->BindInt(7, projectId);
    insert->BindInt(8, areaId);
    insert->BindInt(9, reportId);
    dm_.ExecInsertNewID(*insert, KovaTable::TOPICS, 1);
}

void TKovaTopics::UpdateTopic(int topicId, const QString& name, const QString& notes, int projectId, int areaId,
                              int reportId)
{
    // LastMod is not in the statement, so editing a topic does not bring it into
    // FillChangedTopics; UserID and Created stay as they were too.
    KovaQueryPtr update = dm_.GetQuery(
        QStringLiteral("update kova.TOPICS set Name=?, Notes=?, PrID=?, AreaID=?, RpID=? where ID=?"));
    update->BindText(1, name);
    update->BindBlob(2, TextBlob(notes));
    update->BindInt(3, projectId);
    update->BindInt(4, areaId);
    update->BindInt(5, reportId);
    update->BindInt(6, topicId);
    update->Exec();
}

void TKovaTopics::SetTopicLastMod(int topicId, const QDateTime& time)
{
    KovaQueryPtr update = dm_.GetQuery(QStringLiteral("update kova.TOPICS set LastMod=? where ID=?"));
    update->BindDateTime(1, time);
    update->BindInt(2, topicId);
    update->Exec();
}

void TKovaTopics::DeleteTopic(int topicId)
{
    // The three deletes share one verb, so a failure part-way must not leave contributions or
    // favourites without their topic. Each statement has the topic's ID as its single parameter,
    // which is what lets one loop serve them all.
    dm_.RunVerb([&] {
        for (const char* sql : {"delete from kova.TOPICS where ID=?", "delete from kova.TPITEMS where TopicID=?",
                                "delete from kova.FAVOR where TopicID=?"}) {
            KovaQueryPtr statement = dm_.GetQuery(QString::fromLatin1(sql));
            statement->BindInt(1, topicId);
            statement->Exec();
        }
    });
}

TTopicRecord TKovaTopics::GetTopic(int topicId)
{
    KovaQueryPtr query =
        dm_.GetQuery(QStringLiteral("select Name, UserID, Created, LastMod from kova.TOPICS where ID=?"));
    query->BindInt(1, topicId);
    query->Open();
    if (query->Eof()) {
        // The statement is pooled, so it is closed before the error leaves this method.
        // RaiseNotFound does not come back; the reads below count on a current row.
        query->Close();
        RaiseNotFound(KovaRecord::Topic, topicId);
    }
    TTopicRecord topic{query->Text(0), query->Int(1), query->DateTime(2), query->DateTime(3)};
    query->Close();
    return topic;
}

QString TKovaTopics::GetTopicNotes(int topicId)
{
    KovaQueryPtr query = dm_.GetQuery(QStringLiteral("select Notes from kova.TOPICS where ID=?"));
    query->BindInt(1, topicId);
    query->Open();
    if (query->Eof()) {
        query->Close();
        RaiseNotFound(KovaRecord::Topic, topicId);
    }
    // The column holds a blob with a length prefix, so it has to go through TextOfBlob and not be
    // read as text.
    const QString notes = TextOfBlob(query->Blob(0));
    query->Close();
    return notes;
}

TTopicLinks TKovaTopics::GetTopicLinks(int topicId)
{
    KovaQueryPtr query = dm_.GetQuery(QStringLiteral("select PrID, AreaID, RpID, Name from kova.TOPICS where ID=?"));
    query->BindInt(1, topicId);
    query->Open();
    if (query->Eof()) {
        query->Close();
        RaiseNotFound(KovaRecord::Topic, topicId);
    }
    TTopicLinks links{query->Int(0), query->Int(1), query->Int(2), query->Text(3)};
    query->Close();
    return links;
}

KovaQueryPtr TKovaTopics::OpenTopicItems(int topicId)
{
    KovaQueryPtr query = dm_.GetQuery(QStringLiteral(
        "select UserID, Created, Notes, Subject from kova.TPITEMS where TopicID=? order by Created desc"));
    query->BindInt(1, topicId);
    return query;
}

int TKovaTopics::AddTopicItem(int topicId, const QString& subject, const QString& notes)
{
    // Taken once, outside the verb, so that the contribution's Created and the topic's LastMod are
    // the same moment.
    const QDateTime now = QDateTime::currentDateTime();
    int itemId = -1;
    // The insert and SetTopicLastMod form one unit: a contribution stored without the new LastMod
    // would be missed by FillChangedTopics. The new ID leaves the lambda through itemId.
    dm_.RunVerb([&] {
        KovaQueryPtr insert = dm_.GetQuery(QStringLiteral(
            "insert into kova.TPITEMS (ID, TopicID, UserID, Created, Notes, Subject) values (?, ?, ?, ?, ?, ?)"));
        insert->BindInt(2, topicId);
        insert->BindInt(3, dm_.CurrentUserID);
        insert->BindDateTime(4, now);
        insert->BindBlob(5, TextBlob(notes));
        insert->BindText(6, subject);
        itemId = dm_.ExecInsertNewID(*insert, KovaTable::TPITEMS, 1);
        SetTopicLastMod(topicId, now);
    });
    return itemId;
}

KovaQueryPtr TKovaTopics::OpenTopicProjects()
{
    // The join yields a project once for each of its topics, and distinct brings that down to one
    // row. A topic under no project matches nothing here.
    return dm_.GetQuery(
        QStringLiteral("select distinct p.ID, p.Name from kova.PROJECTS p, kova.TOPICS t where p.ID=t.PrID"));
}

// The condition is pasted into the statement as it stands, so it must be fixed SQL text with
// exactly one placeholder, which id fills. The four callers differ in the column they compare and
// share the column order of the result.
KovaQueryPtr TKovaTopics::OpenTopicsWhere(const QString& condition, int id)
{
    KovaQueryPtr query = dm_.GetQuery(
        QStringLiteral("select ID, Name, UserID, Created, LastMod, PrID, AreaID, RpID from kova.TOPICS where ")
        + condition);
    query->BindInt(1, id);
    return query;
}

KovaQueryPtr TKovaTopics::OpenProjectTopics(int projectId)
{
    return OpenTopicsWhere(QStringLiteral("PrID=?"), projectId);
}

KovaQueryPtr TKovaTopics::OpenAreaTopics(int areaId)
{
    return OpenTopicsWhere(QStringLiteral("AreaID=?"), areaId);
}

KovaQueryPtr TKovaTopics::OpenReportTopics(int reportId)
{
    return OpenTopicsWhere(QStringLiteral("RpID=?"), reportId);
}

KovaQueryPtr TKovaTopics::OpenUserTopics(int userId)
{
    return OpenTopicsWhere(QStringLiteral("UserID=?"), userId);
}

KovaQueryPtr TKovaTopics::OpenTopicView(int viewKind, int id)
{
    // The columns depend on the kind: ProjectsView gives ID and Name, the others the eight columns
    // of OpenTopicsWhere. The id is used by the three middle kinds only.
    switch (viewKind) {
    case ProjectsView: return OpenTopicProjects();
    case ProjectView: return OpenProjectTopics(id);
    case AreaView: return OpenAreaTopics(id);
    case ReportView: return OpenReportTopics(id);
    default: return OpenUserTopics(dm_.CurrentUserID);
    }
}

void TKovaTopics::FillChangedTopics(TStringObjects& list, const QDateTime& since)
{
    KovaQueryPtr query = dm_.GetQuery(QStringLiteral("select ID, Name from kova.TOPICS where LastMod>=?"));
    query->BindDateTime(1, since);
    query->Open();
    TStringObjects filled;
    for (; !query->Eof(); query->Next())
        filled.append({query->Text(1), query->Int(0)});
    query->Close();
    // Replaced only after the whole read, so an error on the way leaves the caller's list as it
    // was.
    list = std::move(filled);
}

int TKovaTopics::AddFavorite(int userId, int topicId)
{
    KovaQueryPtr insert = dm_.GetQuery(QStringLiteral("insert into kova.FAVOR (ID, UserID, TopicID) values (?, ?, ?)"));
    insert->BindInt(2, userId);
    insert->BindInt(3, topicId);
    // No look-up for an existing favourite comes first; the database's refusal of a taken key is
    // the test. That one error becomes the message for the user, and others pass on unchanged.
    try {
        return dm_.ExecInsertNewID(*insert, KovaTable::FAVOR, 1);
    } catch (const EKovaDatabaseError& error) {
        if (error.IsKeyTaken())
            throw EKovaException(QStringLiteral("Ezt a témát már felvette a kedvencek közé"));
        throw;
    }
}

void TKovaTopics::DeleteFavorite(int favoriteId)
{
    KovaQueryPtr statement = dm_.GetQuery(QStringLiteral("delete from kova.FAVOR where ID=?"));
    statement->BindInt(1, favoriteId);
    statement->Exec();
}

void TKovaTopics::FillFavorites(TStringObjects& list)
{
    KovaQueryPtr query = dm_.GetQuery(QStringLiteral(
        "select f.ID, t.ID, t.Name from kova.TOPICS t, kova.FAVOR f where f.UserID=? and t.ID=f.TopicID"));
    query->BindInt(1, dm_.CurrentUserID);
    query->Open();
    TStringObjects filled;
    // Both IDs go along because they serve different calls: FavoriteID is what DeleteFavorite
    // takes, TopicID is what the topic methods take.
    for (; !query->Eof(); query->Next())
        filled.append({query->Text(2), QVariant::fromValue(TFavorite{query->Int(0), query->Int(1)})});
    query->Close();
    list = std::move(filled);
}

}  // namespace kova::data
