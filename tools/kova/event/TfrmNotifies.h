// "Értesítések": the notification subscriptions of one area or one event,
// added, changed and deleted here; the subscriptions drive the mails sent
// on the events' new versions. Modal.
#pragma once

#include <QDialog>

#include <functional>
#include <map>

class QAction;
class QLabel;
class QTreeWidget;

namespace kova::common {
class TKovaCom;
}

namespace kova::event {

class TfrmNotifies : public QDialog {
    Q_OBJECT
public:
    enum { AreaNotifies = 0, ReportNotifies = 1 };
    TfrmNotifies(common::TKovaCom& com, int objectId, int kind, const QString& name, QWidget* owner);
    ~TfrmNotifies() override;

    void LoadNotifies();
    QTreeWidget* List() const { return list_; }
    QAction* Action(const QString& name) const;
    QString StatusText() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAction* NewAction(const QString& name, const QString& caption, const QKeySequence& key,
                       std::function<void()> work);
    void NewNotify();
    void EditNotify();
    void DeleteNotify();
    void UpdateStatus();

    common::TKovaCom& com_;
    int objectId_;
    int kind_;
    QString name_;
    QTreeWidget* list_ = nullptr;
    QLabel* status_ = nullptr;
    std::map<QString, QAction*> actions_;
};

// kind: TfrmNotifies::AreaNotifies or ReportNotifies.
void ShowNotifiesDialog(common::TKovaCom& com, int objectId, int kind, const QString& name);

} // namespace kova::event
