// "Minőségbiztosítási alapadatok" (MINPAR01): one quality-assurance record
// per article at a time: which of its movement codes are under quality
// assurance, the process node handling them and the reservation switch;
// the spin button steps through the records.
#pragma once

#include "app/picklists/common/TopSL.h"
#include "schema/records/METODFEJ.h"

#include <QDialog>

#include <memory>

class QCheckBox;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class TMList;
class TSuperIO;
class TTopMan;
class TXButton;

// The record files of the window.
class TDMMinPar {
public:
    TDMMinPar();
    ~TDMMinPar();
    TTopMan& Tables() { return *man_; }
    TTopFile* Ctorzs();
    TTopFile* Mozgas();
    TTopFile* MetodFej();
    TTopFile* Profej();

private:
    std::unique_ptr<TTopMan> man_;
};

class TMinPar : public QDialog {
    Q_OBJECT
public:
    enum Mode { Browse, New, Modify };

    explicit TMinPar(QWidget* owner);
    ~TMinPar() override;

    void UjExecute();
    void ModositExecute();
    void RendbenExecute();
    void PardonExecute();
    void ListaExecute();
    // Down: the next record, at the end the first; up the previous.
    void Spin(bool down);
    // The article list's choice: its record, or a cleared window.
    void ArticleChosen(const QByteArray& code);

    Mode CurrentMode() const { return mode_; }
    const schema::METODFEJ_Record& Current() const { return current_; }
    TDMMinPar& Data() { return *dm_; }

    TSuperIO* ioCikk = nullptr;
    QCheckBox* cbFoglalas = nullptr;
    QTreeWidget* lvMozgas = nullptr;
    QTreeWidget* tvFolyamat = nullptr;
    QToolButton* sbFel = nullptr;
    QToolButton* sbLe = nullptr;
    TXButton* btnUj = nullptr;
    TXButton* btnModosit = nullptr;
    TXButton* btnLista = nullptr;
    TXButton* btnRendben = nullptr;
    TXButton* btnPardon = nullptr;
    TMList* MList = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void LoadMovements();
    void LoadProcessTree();
    void ShowRecord();
    void ClearTicks();
    void TakeWindow(schema::METODFEJ_Record& record) const;
    void SetMode(Mode mode);
    QTreeWidgetItem* NodeOf(int32_t id) const;

    std::unique_ptr<TDMMinPar> dm_;
    std::unique_ptr<TCikkSegedLista> articleList_;
    schema::METODFEJ_Record current_{};
    Mode mode_ = Browse;
    bool shown_ = false;
};

QWidget* CreateMinPar(QWidget* owner);
