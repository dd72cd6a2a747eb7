// "Lokáció": the boxes of the warehouses in the location tree; new boxes,
// their data, the capacity of several boxes at once, the box groups and the
// labels of a box's articles.
#pragma once

#include "app/stock/TLokDM.h"

#include <QMainWindow>

#include <memory>

class QAction;
class TBtnModos;
class TBtnPardon;
class TBtnUj;

namespace stock {

class TframeTree;
class TfrmLokCluster;
class TfrmNewBox;

class TfrmLokMain : public QMainWindow {
    Q_OBJECT
public:
    explicit TfrmLokMain(QWidget* owner = nullptr);
    ~TfrmLokMain() override;

    void aNewExecute(bool modify);
    void aKapacitasExecute();
    void aClusterExecute();
    void aLabelerExecute();

    TframeTree* frameTree;
    TBtnModos* BtnKapacitas;
    TBtnUj* btnNew;
    TBtnModos* btnModify;
    TBtnPardon* btnCancel;
    QAction *aNew, *aModify, *aKapacitas, *aCluster, *aLabeler;

private:
    void UpdateActions();

    std::unique_ptr<TLokDM> data_;
    std::unique_ptr<TfrmNewBox> newBox_, limits_;
    TfrmLokCluster* clusters_ = nullptr;  // a child, kept once opened
};

} // namespace stock
