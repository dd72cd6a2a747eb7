// "Emlékeztető": the editor of one reminder of an event, for a new one or a
// stored one. It stores what "&Ok" takes itself and is released after use.
#pragma once

#include <QDateTime>
#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace kova::common {
class TKovaCom;
}

namespace kova::reminders {

class TfrmReminder : public QDialog {
    Q_OBJECT
public:
    TfrmReminder(common::TKovaCom& com, QWidget* owner);

    // A new reminder of the event: true when stored.
    static bool NewReminder(common::TKovaCom& com, int reportId, const QString& reportCaption);
    // A stored one ("Nem található emlékeztető (Kód: %d)" when it is not
    // there, the editor not opened): true when stored, with the chosen
    // user, subject and due time.
    static bool EditReminder(common::TKovaCom& com, int reminderId, int& userId, QString& subject, QDateTime& due);

    // The due time "&Ok" gives now.
    QDateTime DueTime(const QDateTime& now) const;

private:
    void Load(int reminderId);
    void UpdateKind();
    void UpdateOk();
    // Stores the reminder under "Mentés..."; raises when it could not.
    void Save(const QDateTime& due);

    common::TKovaCom& com_;
    QLabel* lbReport_;
    QLineEdit* edSubject_;
    QPlainTextEdit* memo_;
    QComboBox* cbUsers_;
    QComboBox* cbType_;
    QLineEdit* edDate_;
    QLineEdit* edTime_;
    QPushButton* btnOk_;
    int reportId_ = -1;
    int reminderId_ = -1;
    QDateTime savedDue_;
};

}  // namespace kova::reminders
