// The event editor: a new event or the next version of one, with its form's
// values, its flag and its side lists (links, files, notifications,
// reminders, topics, news). A save writes the event and every side row of
// it in one transaction; a failed save leaves the editor as it was before
// it, so the next save stores everything again. A version stored by another
// user since the event was loaded stops the save, naming who and when.
#pragma once

#include <QDateTime>
#include <QMainWindow>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QTabWidget;
class QTextEdit;
class QTreeWidget;
class QTreeWidgetItem;

namespace kova::common {
class TKovaCom;
}

namespace kova::editor {

class TfrmNewReport : public QMainWindow {
    Q_OBJECT
public:
    TfrmNewReport(common::TKovaCom& com, QWidget* owner);
    ~TfrmNewReport() override;

    // The responsible, type, flag and subject lists; the level 0.
    void Setup();
    // Caption, the type and area choice, the work time; new mode sets the
    // owner to the current user and marks the editor modified.
    void SetNewMode(bool newMode);
    void SetProject(int projectId);
    // The area's name, its default responsible when none is chosen, and its
    // event types under "(Nincs)".
    void SetArea(int areaId);
    // Tells of a user out of office, then selects the user ("(Nincs)" for
    // one not listed).
    void SetAssign(int userId);
    void SetSubject(const QString& subject);
    void SetPriority(int priority);
    void SetDueDate(const QDateTime& dueDate);
    // 0 "(Nincs)" to 7 "Kész".
    void SetFlag(int flag);
    // Selected when the area allows it; the form rebuilt.
    void SetType(int reportTypeId);
    void SetOwner(int userId);
    void SetStatus(int status);
    void SetNotesText(const QString& text);
    void LoadNotes(const QByteArray& rtf);
    void SetTaskID(int taskId) { taskId_ = taskId; }
    void SetDocID(int docId) { docId_ = docId; }
    void SetMessageID(int messageId);
    void LoadReport(int reportId);

    // Raises the first check that fails; the event's ID.
    int Save();
    // A stored event passes; a new one is saved (asked first) with an empty
    // note and no subscription of the responsible.
    bool EnsureSaved();
    // Saved, then closed at once when the form allows closing.
    void QuickClose();
    void SaveAsTemplate();
    // Raises "Nem található sablon (%s)" for a template not in the file.
    void ApplyTemplate(const QString& name);
    // Modal; true with the ID once the event was stored.
    bool ExecuteModal(int& reportId);
    void ShowFilesPage();
    void ShowLinksPage();
    void ShowNotifyPage();

    int ReportID() const { return reportId_; }
    int ProjectID() const { return projectId_; }
    int AreaID() const { return areaId_; }
    int ReportTypeID() const { return reportTypeId_; }
    int VisibilityLevel() const { return visibilityLevel_; }
    bool IsNewMode() const { return newMode_; }
    bool IsModified() const { return modified_; }
    bool SaveEnabled() const;
    bool QuickCloseEnabled() const;

    // After each save: the editor, the project, whether it made the event,
    // the event and its version.
    std::function<void(TfrmNewReport* editor, int projectId, bool wasNew, int reportId, int version)> OnSaved;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The event's fields, lists and form values read into the controls.
    void LoadReportFields(int reportId);
    void BuildGeneralPage(QWidget* page);
    void BuildSidePages();
    void BuildActions();
    void UpdateActions();
    void MarkModified();
    void TypeChosen();
    void RebuildForm(int formId, int version);
    void DropForm();
    // The form's controls but the filled ones back to their fields' defaults,
    // their value rows forgotten.
    void ResetFormValues(const QSet<QWidget*>& filled);
    void ChooseLocation(bool areaOnly);
    void CheckBeforeSave();
    void StoreFields(int reportId);
    void SubscribeUser(int userId);
    // Runs an action; its error shown, the editor kept.
    void Guarded(const std::function<void()>& action);
    int SelectedAssign() const;
    QString NotesRtf() const;
    void UpdateStatusPanels();
    void FillSideLists();
    void FillLinks();
    void FillFiles();
    // A name, type, time or folder as text, case not regarded; a size as a
    // number.
    void SortFiles(int column);
    void FillNotifies();
    void FillReminders();
    void FillTopics();
    void FillNews();
    void NewLink();
    void DeleteLink();
    void NewFile();
    void RemoveFile();
    void NewNotify();
    void EditNotify();
    // The selected file's folder and name; none raises "Nincs kiválasztott
    // állomány".
    QString SelectedFilePath() const;
    void DeleteNotify();
    void NewReminder();
    void DeleteReminder();

    common::TKovaCom& com_;
    int reportId_ = -1;
    int ownerId_ = -1;
    int projectId_ = -1;
    int areaId_ = -1;
    int reportTypeId_ = -1;
    int formId_ = -1;
    int formVerId_ = -1;
    int messageId_ = -1;
    int taskId_ = -1;
    int docId_ = -1;
    int status_ = 0;
    int visibilityLevel_ = 0;
    int loadedAssignId_ = -1;
    int loadedVersion_ = -1;
    bool newMode_ = true;
    bool modified_ = false;
    bool locationChanged_ = false;
    bool autoSaving_ = false;
    bool wasNew_ = false;
    bool stored_ = false;  // ExecuteModal's answer
    bool loading_ = false;
    // While a load reads: the out-of-office notices kept for its end.
    QStringList* heldNotices_ = nullptr;
    int fileSortColumn_ = -1;
    bool fileSortAscending_ = true;

    QTabWidget* pages_;
    QWidget* formPage_;
    QLabel* labelProject_;
    QLabel* labelArea_;
    QPushButton* btnArea_;
    QComboBox* edSubject_;
    QComboBox* cbType_;
    QPushButton* btnType_;
    QComboBox* cbPriority_;
    QComboBox* cbAssign_;
    QLineEdit* edDueDate_;
    QComboBox* cbFlag_;
    QLabel* lbWorkTime_;
    QLineEdit* edWorkTime_;
    QTextEdit* rich_;
    QScrollArea* sbForm_;
    QTreeWidget* lvLinks_;
    QTreeWidget* lvFiles_;
    QTreeWidget* lvNotify_;
    QLabel* lbNotifyActions_;
    QTreeWidget* lvReminder_;
    QTreeWidget* lvTopics_;
    QTreeWidget* lvNews_;
    QLabel* panelId_;
    QLabel* panelStatus_;
    QLabel* panelWork_;
    QLabel* panelOwner_;
    std::vector<QAction*> actions_;
};

} // namespace kova::editor
