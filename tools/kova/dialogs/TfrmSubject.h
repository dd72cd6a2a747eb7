// "Egyéni tárgyak": a user's own event subjects, kept in subject.ini beside
// the program; the options dialog opens it.
#pragma once

#include <QDialog>

class QListWidget;
class QPushButton;

namespace kova::dialogs {

class TfrmSubject : public QDialog {
    Q_OBJECT
public:
    // The user's saved subjects, sorted.
    TfrmSubject(int userId, QWidget* owner);
    ~TfrmSubject() override;

    QStringList Subjects() const;
    // On OK: the user's section replaced by the list.
    void Save() const;

private:
    // The input box "Tárgy" / "Új érték"; false when cancelled.
    bool AskSubject(QString& subject);
    void AddSubject();
    void ModifySubject();
    void DeleteSubject();
    // A non-empty text not in the list yet.
    bool IsNewSubject(const QString& text) const;
    void SetSubjects(QStringList subjects);
    void UpdateButtons();

    int userId_;
    QListWidget* lbSubjects_;
    QPushButton* btnModify_;
    QPushButton* btnDelete_;
};

// The dialog on the user's subjects; on OK they are written.
void ExecuteSubjectsDialog(int userId, QWidget* owner);

}  // namespace kova::dialogs
