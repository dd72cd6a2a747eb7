// "Téma": a topic's name, what it hangs under (event, area, project, each
// picked or cleared, the wider ones following the narrower) and its
// description.
#pragma once

#include <QDialog>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace kova::common {
class TKovaCom;
struct TKovaTopicRequest;
}

namespace kova::topics {

class TfrmNewTopic : public QDialog {
    Q_OBJECT
public:
    TfrmNewTopic(common::TKovaCom& com, QWidget* owner);

    // The request's values into the controls, and back.
    void SetValues(const common::TKovaTopicRequest& request);
    void GetValues(common::TKovaTopicRequest& request) const;

    void SetReport(int reportId);
    void SetArea(int areaId);
    void SetProject(int projectId);
    int ReportID() const { return reportId_; }
    int AreaID() const { return areaId_; }
    int ProjectID() const { return projectId_; }

    // "Kiválaszt..." of the three.
    void ChooseReport();
    void ChooseArea();
    void ChooseProject();
    // "Töröl": the event; the area and the event; all three.
    void ClearReport();
    void ClearArea();
    void ClearProject();

    QLineEdit* edName;
    QLineEdit* edReport;
    QLineEdit* edArea;
    QLineEdit* edProject;
    QPlainTextEdit* edNotes;
    QPushButton* btnOk;
    QPushButton* btnCancel;

    // Runs the dialog on the request; true on OK with the answers in it.
    static bool Execute(common::TKovaCom& com, common::TKovaTopicRequest& request);

private:
    QLineEdit* LinkEdit(const char* name, QToolButton*& picker, void (TfrmNewTopic::*choose)(),
                        void (TfrmNewTopic::*clear)());
    void ShowLinks();
    void Run(void (TfrmNewTopic::*step)());

    common::TKovaCom& com_;
    int reportId_ = -1;
    int areaId_ = -1;
    int projectId_ = -1;
};

}  // namespace kova::topics
