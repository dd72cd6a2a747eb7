// "Cimkézés": the articles a storage box holds, ticked for labels; "&Rendben"
// shows the labels of the ticked ones in the preview of a layout of the
// labels folder.
#pragma once

#include "app/labels/BoxLabels.h"
#include "schema/records/LOKCIK.h"

#include <QDialog>

#include <cstdint>
#include <memory>
#include <vector>

class QAction;
class QListWidget;
class TBtnPardon;
class TBtnRendben;
class TTopMan;

namespace labels {

class TfrmLok01Labeler : public QDialog {
    Q_OBJECT
public:
    // Lists the articles the box holds, none ticked.
    explicit TfrmLok01Labeler(int32_t box, QWidget* parent = nullptr);
    ~TfrmLok01Labeler() override;

    QListWidget* lbArticles;
    TBtnRendben* BtnRendben;
    TBtnPardon* BtnPardon;
    QAction *aSelectAll, *aSelectNone;

private:
    void FillList();
    void CheckAll(bool checked);
    void RendbenClick();

    int32_t box_;
    std::unique_ptr<TTopMan> tables_;
    std::unique_ptr<TBoxLabels> labels_;
    // The box's record of each entry, in list order.
    std::vector<schema::LOKCIK_Record> articles_;
};

} // namespace labels

// Shows "Cimkézés" for the box; true when the user confirmed and a layout was chosen.
bool ShowLocationLabels(int32_t box, QWidget* owner = nullptr);
