// The editor of one user list: the tree of its columns under the list
// (drag a column before another of the same parent), the data of the
// selected column, its value list, the companies and years of a run, and
// "F&unkciók": new fields (F1), delete (F3), save, save into a ".wbc" file,
// clear the filters, predefined joins and the run (F10).
#pragma once

#include "app/userlists/rules/ListFields.h"
#include "app/userlists/rules/UserListStore.h"
#include "base/sheetform/TF1Form.h"

#include <QDialog>
#include <QHash>
#include <QPointer>
#include <QTreeWidget>

#include <atomic>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class TProcessBar;
class TXButton;

// The column object of a tree node: what the column record stores.
using TAdatok = userlists::TListColumn;

// The column tree: a node moves only before another node of its parent.
class TListaTree : public QTreeWidget {
    Q_OBJECT
public:
    explicit TListaTree(QWidget* parent);
    // False (and nothing moves) when the two have different parents.
    bool MoveBefore(QTreeWidgetItem* moved, QTreeWidgetItem* target);

protected:
    void dropEvent(QDropEvent* event) override;
};

class TLisEditor : public QDialog {
    Q_OBJECT
public:
    // The list's columns hang under a root named after the list, holding
    // its main file.
    TLisEditor(QWidget* owner, const userlists::TListHeader& header, const QList<TAdatok>& columns);
    ~TLisEditor() override;

    TListaTree* ListaTree;
    QTabWidget* Pages;
    QLineEdit* Tol;
    QLineEdit* Ig;
    QSpinBox* Szelesseg;
    QLineEdit* KapcsFajl;
    QLineEdit* Tipus;
    QLineEdit* Meret;
    QSpinBox* Tizedesek;
    QComboBox* Stilus;
    QComboBox* NullaErtek;
    QComboBox* Osszegzes;
    QLabel* SzuroNev;
    QPlainTextEdit* Ertekek;
    QRadioButton* Befoglalo;
    QRadioButton* Kizaro;
    QListWidget* Cegek;
    QListWidget* Evek;
    TXButton* BtnUjMezo;
    TXButton* BtnTorles;
    TXButton* BtnMentes;
    TXButton* BtnFeldolgozas;
    TXButton* BtnPardon;
    TProcessBar* ProcessBar;

    QTreeWidgetItem* Root() const { return ListaTree->topLevelItem(0); }
    // The columns in tree order, levels by depth.
    QList<TAdatok> Columns() const;
    TAdatok& Adatok(QTreeWidgetItem* node) { return nodes_[node]; }
    bool Running() const { return running_; }
    // The sheet viewer of the last finished run; null after a stopped one.
    TF1Form* Viewer() const { return viewer_; }

    void UjMezoClick();
    // Adds the fields under the selected node, as the picker gives them.
    void AddFields(const QList<userlists::TPickField>& fields);
    void TorlesClick();
    void MentesClick();
    void SaveToFile(const QString& fileName);
    void SzurokTorleseClick();
    void SpecialisClick();
    void AddJoin(const QString& file, int keyNumber, const std::array<uint8_t, 5>& segments);
    void FeldolgozasClick();
    void PardonClick();
    // A run-only user's editor runs at once and hides itself afterwards.
    void StartForRunOnlyUser();

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void BuildPages();
    void BuildMenu();
    QTreeWidgetItem* AddNode(QTreeWidgetItem* parent, const TAdatok& column);
    void ShowFields(QTreeWidgetItem* node);
    void StoreFields(QTreeWidgetItem* node);
    void UpdateIcon(QTreeWidgetItem* node);
    void UpdateButtons();
    void SetControlsEnabled(bool enabled);
    void FillDatabases();
    QStringList CheckedCompanies() const;
    QList<int> CheckedYears() const;

    userlists::TListHeader header_;
    QHash<QTreeWidgetItem*, TAdatok> nodes_;
    QTreeWidgetItem* shown_ = nullptr;
    bool running_ = false;
    std::atomic<int> stopReason_{0};
    QPointer<TF1Form> viewer_;
};
