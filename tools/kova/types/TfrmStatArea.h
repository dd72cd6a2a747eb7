// "Statisztika": a project's or an area's statistics in the columns "Típus"
// and "Érték". Shown without waiting; it frees itself when closed.
#pragma once

#include <QDialog>

class QLabel;
class QTreeWidget;

namespace kova::common {
class TKovaCom;
}

namespace kova::types {

class TfrmStatArea : public QDialog {
    Q_OBJECT
public:
    explicit TfrmStatArea(QWidget* parent);
    ~TfrmStatArea() override;
    QTreeWidget* Tree() const { return tvStat_; }
    void SetHeader(const QString& text);

private:
    QLabel* lbHeader_;
    QTreeWidget* tvStat_;
};

// Filled under "Projekt-statisztika elkészítése" / "Terület-statisztika
// elkészítése", then shown; the window made, for the caller to look at.
TfrmStatArea* ShowProjectStatWindow(common::TKovaCom& com, int projectId);
TfrmStatArea* ShowAreaStatWindow(common::TKovaCom& com, int areaId);

}  // namespace kova::types
