// "Típusok áttekintése": the area types with the event types they take and
// their descriptions. Shown alone as an overview (freed when closed), or
// modal on one area type to pick one of its event types.
#pragma once

#include <QDialog>

class QPlainTextEdit;
class QPushButton;
class QTreeWidget;

namespace kova::common {
class TKovaCom;
}

namespace kova::types {

class TfrmTypeHelp : public QDialog {
    Q_OBJECT
public:
    // areaTypeId -1: every area type, no picking.
    TfrmTypeHelp(common::TKovaCom& com, int areaTypeId, QWidget* parent);
    ~TfrmTypeHelp() override;
    // The chosen event type, -1 while no event type is selected.
    int ChosenReportType() const;

private:
    void LoadTypes(int areaTypeId);
    void ShowDescription();

    common::TKovaCom& com_;
    QTreeWidget* tvTypes_;
    QPlainTextEdit* mmNotes_;
    QPushButton* btnOk_;
};

void ShowTypeOverview(common::TKovaCom& com);
// True on "&Rendben" with the chosen event type.
bool SelectReportTypeOfArea(common::TKovaCom& com, int areaTypeId, int& reportTypeId);

}  // namespace kova::types
