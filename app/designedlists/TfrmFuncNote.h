// "Függvényleírások": the functions a cell can call, grouped by kind and
// all together, with the description of the chosen one. Not modal; the
// engine that filled it keeps it while it lives.
#pragma once

#include <QWidget>

class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

namespace designedlists {

class TDesignCom;

class TfrmFuncNote : public QWidget {
    Q_OBJECT
public:
    explicit TfrmFuncNote(QWidget* parent = nullptr);
    ~TfrmFuncNote() override;

    void Fill(const TDesignCom& engine);

    QTreeWidget* Tree = nullptr;
    QLabel* lbName = nullptr;
    QLabel* lbNote = nullptr;
    QLabel* img = nullptr;

private:
    void TreeChanging(QTreeWidgetItem* node);

    const TDesignCom* engine_ = nullptr;
};

} // namespace designedlists
