// KOVA's discussion topics (TOPICS) under a project, an area or an event,
// their dated contributions (TPITEMS) and the users' favourite topics
// (FAVOR). A topic's LastMod is its creation time, then the time of its
// latest contribution, so the changed-topics list finds it.
//
// Notes are kept as text blobs. The Open operations hand back the pooled
// statement bound and closed; the caller opens, reads and closes it.
#pragma once

#include "base/helpers/ListHelpers.h"
#include "tools/kova/data/TKovaQuery.h"

#include <QDateTime>
#include <QMetaType>
#include <QString>

namespace kova::data {

class TKovaDM;

// GetTopic.
struct TTopicRecord {
    QString Name;
    int UserID = -1;  // the creator
    QDateTime Created;
    QDateTime LastMod;
};

// GetTopicLinks: what the topic hangs under (-1 where nothing).
struct TTopicLinks {
    int PrID = -1;
    int AreaID = -1;
    int RpID = -1;
    QString Name;
};

// The object of a FillFavorites entry.
struct TFavorite {
    int FavoriteID = -1;
    int TopicID = -1;
};

class TKovaTopics {
public:
    // The kinds OpenTopicView shows; any other kind lists the current
    // user's topics.
    enum ViewKind { ProjectsView = 0, ProjectView = 1, AreaView = 2, ReportView = 3 };

    explicit TKovaTopics(TKovaDM& dm) : dm_(dm) {}

    // A topic of the current user, created now (its LastMod the same time).
    void InsertTopic(const QString& name, const QString& notes, int projectId, int areaId, int reportId);
    void UpdateTopic(int topicId, const QString& name, const QString& notes, int projectId, int areaId,
                     int reportId);
    void SetTopicLastMod(int topicId, const QDateTime& time);
    // The topic, its contributions and every user's favourite of it, as one.
    void DeleteTopic(int topicId);

    // These raise "Nem található a(z) %d kódú téma rekord." for a topic that
    // is not stored.
    TTopicRecord GetTopic(int topicId);
    QString GetTopicNotes(int topicId);
    TTopicLinks GetTopicLinks(int topicId);

    // UserID, Created, Notes, Subject, the newest first.
    KovaQueryPtr OpenTopicItems(int topicId);
    // A contribution of the current user, now; the topic's LastMod the same
    // time, written with it. Its ID.
    int AddTopicItem(int topicId, const QString& subject, const QString& notes);

    // The projects that have topics: ID, Name.
    KovaQueryPtr OpenTopicProjects();
    // ID, Name, UserID, Created, LastMod, PrID, AreaID, RpID of the topics of
    // a project, an area, an event or a user.
    KovaQueryPtr OpenProjectTopics(int projectId);
    KovaQueryPtr OpenAreaTopics(int areaId);
    KovaQueryPtr OpenReportTopics(int reportId);
    KovaQueryPtr OpenUserTopics(int userId);
    // The first level of a topic view (ViewKind); id names the project, area
    // or event.
    KovaQueryPtr OpenTopicView(int viewKind, int id);
    // Every topic changed at or after the time: its name with its ID.
    void FillChangedTopics(TStringObjects& list, const QDateTime& since);

    // A favourite topic of the user; its ID. A second one of the same topic
    // raises "Ezt a témát már felvette a kedvencek közé".
    int AddFavorite(int userId, int topicId);
    void DeleteFavorite(int favoriteId);
    // The current user's favourites: each topic's name with a TFavorite.
    void FillFavorites(TStringObjects& list);

private:
    KovaQueryPtr OpenTopicsWhere(const QString& condition, int id);

    TKovaDM& dm_;
};

}  // namespace kova::data

Q_DECLARE_METATYPE(kova::data::TFavorite)
