// "Új projekt": the wizard that makes a partner's KOVA project with its
// first areas, in four pages (0 intro, 1 project, 2 areas, 3 finish). The
// project and its areas are made in one transaction; once they are, the
// wizard answers made however it is closed.
#pragma once

#include "tools/kova/setup/TfrmNewWArea.h"

#include <QDialog>

#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace kova::common {
class TKovaCom;
}

namespace kova::setup {

class TfrmWProject : public QDialog {
    Q_OBJECT
public:
    TfrmWProject(common::TKovaCom& com, const QString& partnerName, const QString& partnerCode, int contactId,
                 QWidget* parent);
    ~TfrmWProject() override;

    int PageIndex() const { return page_; }
    int ProjectID() const { return projectId_; }

    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* IntroPage();
    QWidget* ProjectPage();
    QWidget* AreasPage();
    QWidget* FinishPage();
    void ShowPage(int page);
    void UpdateButtons();
    void Next();
    void Back();
    void AddArea(const TDefaultAreaRecord& area);
    void ShowArea(QTreeWidgetItem* item, const TDefaultAreaRecord& area);
    static TDefaultAreaRecord AreaOf(const QTreeWidgetItem* item);
    void NewArea();
    void ModifyArea();
    void DeleteArea();
    int ContactID() const;
    void CreateProject();

    common::TKovaCom& com_;
    QString partnerName_;
    QString partnerCode_;
    int page_ = 0;
    int projectId_ = -1;

    QStackedWidget* pages_;
    QLineEdit* edName_;
    QComboBox* cbContact_;
    QPlainTextEdit* mmNotes_;
    QTreeWidget* lvAreas_;
    QPushButton* btnModifyArea_;
    QPushButton* btnDeleteArea_;
    QLabel* lbResult_;
    QListWidget* lbCreated_;
    QLabel* lbProjectName_;
    QLabel* lbContactName_;
    QLabel* lbPartnerName_;
    QPushButton* btnBack_;
    QPushButton* btnNext_;
};

// The areas of the default-area file (the AlapertelmezettTeruletek
// setting), none when it names no file that exists; a damaged file raises.
std::vector<TDefaultAreaRecord> ReadDefaultAreas(common::TKovaCom& com);

// The wizard for the partner with the contact preselected; true when the
// project was made.
bool ExecuteProjectWizard(common::TKovaCom& com, const QString& partnerName, const QString& partnerCode,
                          int contactId);

}  // namespace kova::setup
