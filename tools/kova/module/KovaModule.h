// The program's KOVA module: app/kova's services answered by KOVA's one
// service object, and the one place every KOVA window unit is installed.
#pragma once

#include "app/kova/KovaServices.h"

#include <QPointer>

namespace kova::common {
class TKovaCom;
}

namespace kova::module {

class TKovaModule : public kova::TKovaCom {
public:

    kova::TKovaDM& KovaDM() override;
    // A connection that fails raises its error to the caller; the module
    // stays disconnected.
    void SetSession(int user, const QString& yearText, bool connect) override;
    void SetManagerForm(QWidget* form) override;
    QWidget* FormOwner() const override;
    void SetFormOwner(QWidget* owner) override;
    bool ExecuteNewDocReport(int32_t projectId, int32_t areaId, int32_t& reportId, int32_t docId) override;
    void EditReport(int32_t reportId, unsigned pages) override;
    void ExecuteReportAction(int32_t reportId, TReportAction action) override;
    bool SelectReport(int32_t& reportId, QString& subject) override;
    bool ExecuteProjectWizard(const QString& partnerName, const QString& partnerCode, int32_t contactId) override;
    bool ExecuteNewTaskReport(int32_t projectId, int32_t areaId, int32_t assignId, int32_t taskId,
                              const QString& subject, const QString& notes, int32_t& reportId) override;
    bool SelectArea(int32_t& areaId, QString& name) override;
    bool ExecuteNewProject(int32_t& projectId) override;
    bool ExecuteNewArea(int32_t projectId, int32_t& areaId, int32_t& contactId) override;
    void ShowProjectReports(int32_t projectId) override;
    void ShowMyReports() override;
    kova::TfrmKovaMain* CreateKovaMain(QWidget* owner) override;
    // The tree frame the tree unit makes; without it an empty frame.
    kova::TFrameKovaTree* CreateFrameKovaTree(QWidget* parent) override;

private:
    // KovaCom() with the window units installed, made on the first request:
    // the program registers the module before its application exists.
    common::TKovaCom& Com() const;

    mutable bool installed_ = false;
};

// Registers the module as app/kova's services; KOVA's service object and
// its window units follow on the first request. Called once at the
// program's start.
void InstallKovaModule();
// The window units' install functions on a service object, one line each.
void InstallKovaWindows(common::TKovaCom& com);

}  // namespace kova::module
