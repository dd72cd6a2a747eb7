// "Kontírozás módosítás" (FKV17): the saved items of the business year
// re-posted by one of three pages: a posting set replaced by another, single
// positions corrected, or a code's current accounts given again to its items.
// The rules are TDMF17; the window collects the accounts and tells the end.
#pragma once

#include "app/ledger/checks/DMF17.h"
#include "app/picklists/codepick/TCodePick.h"
#include "base/tables/TTopMan.h"

#include <QDialog>

#include <array>
#include <memory>

class QCheckBox;
class QLabel;
class QTabWidget;
class TBorvikaHeader;
class TProcessBar;
class TSuperIO;
class TXButton;

namespace ledger::checks {

class TAtKonyvel : public QDialog {
    Q_OBJECT
public:
    explicit TAtKonyvel(QWidget* owner);
    ~TAtKonyvel() override;

    enum TPage { PostingPage = 0, OneSidedPage = 1, CodePage = 2 };

    TBorvikaHeader* Header;
    QTabWidget* PC;
    std::array<TSuperIO*, 4> fko{};
    std::array<TSuperIO*, 4> fku{};
    std::array<TSuperIO*, 4> szo{};
    std::array<TSuperIO*, 4> szu{};
    std::array<QCheckBox*, 4> CBFK{};
    TSuperIO* mozgasIO;
    QLabel* mozgasNev;
    std::array<TSuperIO*, 4> sz{};
    TXButton* BtnFeldolg;
    TXButton* BtnLista;
    TXButton* BtnPardon;
    TProcessBar* ProcessBar;

    // Runs the page shown; false when it stopped on an account or a code.
    bool BtnFeldolgClick();
    void BtnListaClick();
    // The message of the closing box of the last run.
    QString LastOutcomeText() const { return lastOutcome_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* MakeAccountGroup(QWidget* page, const QString& caption, const char* prefix,
                              std::array<TSuperIO*, 4>& fields, bool tested);
    bool TowardsPardonOrList() const;
    bool AccountExit(TSuperIO* field);
    bool mozgasIOExit();
    void ShowCode(uint16_t code);
    uint16_t Code() const;
    TAccountSet Accounts(const std::array<TSuperIO*, 4>& fields) const;
    // The first of the fields whose account cannot be posted to gets the focus; false then.
    bool AccountsPass(const std::array<TSuperIO*, 4>& fields);
    void PCChange(int page);

    TTopMan man_;
    TDMF17 files_;
    picklists::TCodePickTable picks_;
    QString lastOutcome_;
};

QWidget* CreateAtKonyvel(QWidget* owner);

} // namespace ledger::checks
