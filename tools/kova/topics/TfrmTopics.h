// "Témák": the topic tree beside the user's favourites ("Kedvencek") and the
// topics changed recently ("Legfrissebbek": today, this week or this month).
// Opened on every topic (modeless), the user's own ("Témáim", modeless), or
// those of a project, an area or an event (modal); the project, area and
// event it was opened on preset a new topic.
#pragma once

#include <QDate>
#include <QMainWindow>
#include <QPointer>

#include <map>

class QAction;
class QGroupBox;
class QListWidget;
class QListWidgetItem;
class QSplitter;

namespace kova::common {
class TKovaCom;
}

namespace kova::topics {

class TFrameTopics;

// The recent ranges: changed today, since this week's Monday, since the
// month's first day.
enum TRecentRange { RecentToday = 0, RecentWeek = 1, RecentMonth = 2 };
QDate RecentRangeStart(TRecentRange range, const QDate& today);

class TfrmTopics : public QMainWindow {
    Q_OBJECT
public:
    TfrmTopics(common::TKovaCom& com, QWidget* owner);
    ~TfrmTopics() override;

    // Loads the tree in the mode (TFrameTopics), the favourites and the
    // recent topics.
    void Setup(int mode, int keyId);

    static TfrmTopics* ShowAll(common::TKovaCom& com);
    static TfrmTopics* ShowMyTopics(common::TKovaCom& com);
    static void ShowProjectTopics(common::TKovaCom& com, int projectId);
    static void ShowAreaTopics(common::TKovaCom& com, int areaId);
    static void ShowReportTopics(common::TKovaCom& com, int reportId);

    // The topic the open command takes: the favourites' when that list has
    // the focus, else the recent list's, else the tree's; -1 for none.
    int TopicToOpen() const;
    // The topic "Hozzáadás a kedvencekhez" takes: the selected recent
    // entry's when that list has the focus, else the tree's.
    int TopicToAdd() const;

    void OpenTopic();
    void NewTopic();
    void ModifyTopic();
    void DeleteTopic();
    void AddFavorite();
    void DeleteFavorite();
    void SetRecentRange(TRecentRange range);
    void LoadFavorites();
    void LoadRecent();
    void SetBoxVisible(QGroupBox* box, bool visible);
    void UpdateActions();

    TFrameTopics* Frame;
    QWidget* pnLeft;
    QSplitter* Splitter;
    QGroupBox* gbFavorites;
    QGroupBox* gbRecent;
    QListWidget* lbFavorites;
    QListWidget* lbRecent;
    // The actions by their object names.
    QAction* Action(const QString& name) const;

    // The list that last had the focus of the three.
    QWidget* LastFocused() const { return lastFocused_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAction* NewAction(const char* name, const QString& caption, void (TfrmTopics::*run)(),
                       const QKeySequence& key = {});
    void BuildActions();
    void BuildMenus();
    void Run(void (TfrmTopics::*step)());
    void RelayoutLeft();
    static int TopicOf(const QListWidgetItem* item);

    common::TKovaCom& com_;
    int projectId_ = -1;
    int areaId_ = -1;
    int reportId_ = -1;
    TRecentRange range_ = RecentToday;
    QPointer<QWidget> lastFocused_;
    std::map<QString, QAction*> actions_;
};

}  // namespace kova::topics
