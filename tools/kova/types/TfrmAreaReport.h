// "Terület- és eseménytípusok összerendelése": which event types the areas
// of each area type take. The pairs are edited in the tree and stored whole
// on OK, in one transaction.
#pragma once

#include <QDialog>
#include <QListWidget>
#include <QTreeWidget>

class QPushButton;

namespace kova::common {
class TKovaCom;
}

namespace kova::types {

// An event type dragged from the list carries its ID in this format.
inline const QString ReportTypeMimeType = QStringLiteral("application/x-kova-report-type");

class TReportTypeList : public QListWidget {
    Q_OBJECT
public:
    using QListWidget::QListWidget;

protected:
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QList<QListWidgetItem*>& items) const override;
};

class TAreaTypeTree : public QTreeWidget {
    Q_OBJECT
public:
    using QTreeWidget::QTreeWidget;

signals:
    void ReportTypeDropped(QTreeWidgetItem* target, int reportTypeId);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
};

class TfrmAreaReport : public QDialog {
    Q_OBJECT
public:
    TfrmAreaReport(common::TKovaCom& com, QWidget* parent);
    ~TfrmAreaReport() override;
    void LoadTypes();

private:
    // The event type under the node's area type; a second one raises "Az
    // eseménytípus már szerepel ebben a csoportban", the tree unchanged.
    void AddPair(QTreeWidgetItem* node, int reportTypeId);
    void AddSelected();
    void AddDropped(QTreeWidgetItem* node, int reportTypeId);
    void DeletePair();
    void Save();
    void UpdateButtons();

    common::TKovaCom& com_;
    TAreaTypeTree* tvAreaTypes_;
    TReportTypeList* lvReportTypes_;
    QPushButton* btnAssign_;
    QPushButton* btnDelete_;
    QPushButton* btnOk_;
};

// True when saved with OK.
bool ExecuteAreaReportDialog(common::TKovaCom& com);

}  // namespace kova::types
