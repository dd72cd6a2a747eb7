// "Termelési kapacitások" (TERMKAP): the machines (articles of type 7) with
// the products each makes in a shift, and for the selected capacity the
// workers of each profession it needs. Every change is written at once
// through CapacityStore.
#pragma once

#include <QByteArray>
#include <QDialog>
#include <QList>
#include <QPair>

#include <memory>
#include <vector>

#include "app/production/lines/CapacityStore.h"

class QAction;
class QSplitter;
class QTreeWidget;
class QTreeWidgetItem;
class TCom;
class TTopMan;
class TXButton;

class TTermKapacitasMainForm : public QDialog {
    Q_OBJECT
public:
    explicit TTermKapacitasMainForm(QWidget* owner);
    ~TTermKapacitasMainForm() override;

    // The tree's node kinds and the data each node carries.
    enum Role { MachineRole = Qt::UserRole, ProductRole, CapacityRole, UnitRole, PositionRole };

    void LoadMachines();
    void NewCapacity();
    void NewProfession();
    void Modify();
    void Delete();
    void Refresh();
    void CopyWorkers();
    void PasteWorkers();

    QTreeWidget* GepTree = nullptr;
    QTreeWidget* HumanList = nullptr;
    QSplitter* Splitter = nullptr;
    TXButton* btnModosit = nullptr;
    TXButton* btnPardon = nullptr;
    TXButton* btnUjKapacitas = nullptr;
    TXButton* btnUjSzakma = nullptr;
    TXButton* btnFrissit = nullptr;
    TXButton* btnTorles = nullptr;
    QAction* acMasolas = nullptr;
    QAction* acBeillesztes = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Clicked { None, Tree, List };

    static bool IsCapacityNode(const QTreeWidgetItem* node);
    QTreeWidgetItem* FocusedNode() const;
    // The capacity node's machine and product.
    static QByteArray Machine(const QTreeWidgetItem* node);
    static QByteArray Product(const QTreeWidgetItem* node);
    QTreeWidgetItem* AddCapacityNode(QTreeWidgetItem* machine, const QByteArray& product, double capacity, int32_t position);
    // Code, name and unit of the product from the article master.
    void ShowProduct(QTreeWidgetItem* node, const QByteArray& product, double capacity);
    void TreeFocusChanged();
    void FillList(const QTreeWidgetItem* capacityNode);
    // A capacity whose record can no longer be read at its position is left
    // alone (null).
    QTreeWidgetItem* ReadableCapacityNode() const;
    void GenerateCapacities(QTreeWidgetItem* machineNode, const QString& text, class TCikkIndex& index);
    QList<QPair<QString, qint32>> Professions() const;
    void LoadPlacement();
    void SavePlacement();

    std::unique_ptr<TTopMan> man_;
    std::unique_ptr<TCom> com_;
    lines::TCapacityFiles files_;
    Clicked lastClicked_ = Clicked::None;
    std::vector<lines::TWorkers> copied_;
    bool shown_ = false;
};

QWidget* CreateTermKapacitas(QWidget* owner);
