// "Rendezetlen szállítólevelek" (ELIS03): the delivery notes of a partner
// range that invoices have not settled. Each "&Feldolgozás" opens a new
// result window TSzlevLis and leaves this one open.
#pragma once

#include "app/picklists/codepick/TCodePick.h"

#include <QDialog>
#include <QPointer>

#include <memory>

class TProcessBar;
class TRadioGroup;
class TSuperIO;
class TTopMan;
class TXButton;

namespace deliverynotes {

class TSzlevLis;

class TSzlevMain : public QDialog {
    Q_OBJECT
public:
    explicit TSzlevMain(QWidget* owner);
    ~TSzlevMain() override;

    TRadioGroup* CgBtip = nullptr; // "12-es kiszállítólevelek", "13-as beszállítólevelek"
    TRadioGroup* CgStat = nullptr; // "Csak érvényes szállítólevelek", "Érvénytelen szállítólevelek is"
    TSuperIO* ugyftol = nullptr;
    TSuperIO* ugyfig = nullptr;
    TXButton* BtnLista = nullptr;
    TXButton* BtnFeldolgozas = nullptr;
    TXButton* BtnPardon = nullptr;
    TProcessBar* ProcessBar = nullptr;

    bool Running() const { return running_; }
    // The result window of the last run.
    TSzlevLis* LastList() const { return lastList_; }

    void Feldolgozas();
    // The partner list for the partner field that last had the focus.
    void BtnListaClick();

private:
    std::unique_ptr<TTopMan> man_;
    picklists::TCodePickTable picks_;
    QPointer<TSzlevLis> lastList_;
    bool running_ = false;
};

QWidget* CreateSzlevMain(QWidget* owner);

} // namespace deliverynotes
