// "Új értesítés": notifications for several users on several areas and
// events at once. SaveAll checks each pair in its transaction before the
// insert, so a pair the user has already is skipped and named without a
// failed insert (which a server would take as the end of the transaction);
// the unique key only backs the check.
#pragma once

#include <QDialog>
#include <QStringList>

class QPushButton;
class QTreeWidget;

namespace kova::common {
class TKovaCom;
}

namespace kova::notify {

class TNotifyActionBoxes;

class TfrmNewNotify : public QDialog {
    Q_OBJECT
public:
    // The object kinds of the second list.
    enum { AreaObject = 0, ReportObject = 1 };

    TfrmNewNotify(common::TKovaCom& com, QWidget* owner);

    // Both lists emptied.
    void Reset();
    // Modal; on OK SaveAll under "Adatok mentése..." and the skipped pairs
    // in one box. True when saved.
    bool Execute();
    // Every user on every object in one transaction; the pairs skipped as
    // "Duplikált értesítés: %s - %s" (object, user). Raises, nothing
    // stored, on any other failure.
    QStringList SaveAll();

    void AddUser(int userId);
    void AddObject(int kind, int objectId, const QString& name);
    TNotifyActionBoxes* Actions() const { return actions_; }
    QTreeWidget* Users() const { return lvUsers_; }
    QTreeWidget* Objects() const { return lvObjects_; }

private:
    void UpdateOk();

    common::TKovaCom& com_;
    QTreeWidget* lvUsers_;
    QTreeWidget* lvObjects_;
    TNotifyActionBoxes* actions_;
    QPushButton* btnOk_;
};

// The user picker of "Ú&j": the enabled users (no groups); true on OK.
bool PickNotifyUser(common::TKovaCom& com, QWidget* owner, int& userId);

}  // namespace kova::notify
