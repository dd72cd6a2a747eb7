// "Gyártósor összeállítása - %s (%d)": the production lines of one article
// variant in a tree (each line's steps below it, a sub-line with its own
// steps), and the steps of the current line as bars on the chart. Every
// change is written at once through LineStore.
#pragma once

#include "app/production/lines/LineStore.h"

#include <QByteArray>
#include <QDialog>

#include <memory>

class QAction;
class QTreeWidget;
class QTreeWidgetItem;
class TMakingRow;
class TSuperIO;
class TTopMan;
class TXButton;

class TfrmGyartosor02 : public QDialog {
    Q_OBJECT
public:
    // Without a shift in the TERM settings raises EBorvikaException.
    explicit TfrmGyartosor02(QWidget* owner);
    ~TfrmGyartosor02() override;

    enum Role { LineRole = Qt::UserRole, PositionRole, DelayRole, DurationRole, CapacityRole, NameRole };

    void SetArticle(const QByteArray& article, int variant);
    // Captions the window with the article's name, shows it and loads the
    // tree; a missing article raises "Nem található cikk (%s)".
    void ShowForArticle();

    void LoadTree();
    void LoadLineChart();
    void NewCommand();
    void ModifyCommand();
    void DeleteCommand();
    void NewLine();
    void EditLine();
    void NewStep();
    // From the tree: the step the focused node stands for; from the chart:
    // the selected bar's step of the current line.
    void DeleteStep(bool fromTree);

    // The line the focused node is or belongs to; 0 without one.
    int32_t CurrentLine() const;
    QTreeWidgetItem* CurrentLineNode() const;
    int32_t ChartedLine() const { return chartedLine_; }
    bool TreeIsLast() const { return treeLast_; }

    QTreeWidget* vtGyartosor = nullptr;
    TMakingRow* MakingRow = nullptr;
    TSuperIO* ioMegnevezes = nullptr;
    TSuperIO* ioKeslelt = nullptr;
    TSuperIO* ioIdotart = nullptr;
    TXButton* btnUj = nullptr;
    TXButton* btnModosit = nullptr;
    TXButton* btnTorles = nullptr;
    TXButton* btnPardon = nullptr;
    QAction* acUj = nullptr;
    QAction* acModosit = nullptr;
    QAction* acTorles = nullptr;
    QAction* acFrissites = nullptr;
    QAction* acChartUj = nullptr;
    QAction* acChartTorles = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    lines::TLineFiles Files();
    QTreeWidgetItem* AddLineNode(QTreeWidgetItem* parent, const schema::GYSFEJ_Record& line, int32_t position,
                                 int32_t delay);
    QTreeWidgetItem* AddMachineNode(QTreeWidgetItem* parent, const QString& caption, int32_t position, int32_t delay,
                                    int32_t duration);
    // The steps of the line as children of its node; a line met again on
    // its own way down gets no children.
    void AddStepNodes(QTreeWidgetItem* node, int32_t line, QList<int32_t>& path);
    void ShowNodeTexts(QTreeWidgetItem* node);
    void RefreshDurations();
    int Minutes(int32_t line);
    void UpdateStates();
    void TreeFocusChanged();
    void ItemSelect(int index);
    void StoreDelay(int index);
    void ItemReplace(int from, int to);
    void DelayChanged();
    // The child indices from the top down to the node, and back.
    static QList<int> PathOf(const QTreeWidgetItem* node);
    QTreeWidgetItem* NodeAt(const QList<int>& path) const;

    std::unique_ptr<TTopMan> man_;
    QByteArray article_;
    int variant_ = 0;
    int32_t chartedLine_ = 0;
    bool treeLast_ = true;
    bool updating_ = false;
    // A cycle found while the tree or the chart loads, shown once a load.
    QString cycle_;
};
