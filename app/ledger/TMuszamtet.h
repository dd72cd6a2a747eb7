// "Munkaszám terv a fökönyvi számok tervezett értéke alapján": the plan grid
// of a job number. It edits the job-number window's in-memory plan: account,
// account name, planned amount and mark per line, at most 100 lines. An
// account must be in the chart and not a collector, typed or chosen from
// the account list. The result tells the owner how it was left.
#pragma once

#include "app/ledger/JobNumbers.h"
#include "app/picklists/codepick/TCodePick.h"

#include <QDialog>

#include <array>

class TTopFile;
class TXButton;
class TXGrid;

class TMuszamtet : public QDialog {
    Q_OBJECT
public:
    enum TResult { NoneYet = 0, Saved = 1, Cancelled = 2 };

    TMuszamtet(QWidget* owner, TTopFile* accounts);

    // Loads the owner's plan into the grid and resets the result. The grid
    // edits a block of the plan's 60-byte lines in place.
    void Start(ledger::TPlan* plan);
    TResult Result() const { return result_; }
    void ResetResult() { result_ = NoneYet; }

    TXGrid* lista = nullptr;
    TXButton* BtnUj = nullptr;
    TXButton* BtnModos = nullptr;
    TXButton* BtnTorol = nullptr;
    TXButton* BtnLista = nullptr;
    TXButton* BtnRendben = nullptr;
    TXButton* BtnPardon = nullptr;

    // The account check of a row: missing or collector accounts are refused.
    bool listaMezoExit(int row);
    // A new line; a grid holding only its empty line takes it there. Refused
    // past the plan's 100 lines.
    void listaLista();
    void BtnRendbenClick();
    void listaPardon();
    bool UjSor();

signals:
    // The window was left with a result.
    void Done();

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    bool RowBlank(int row) const;

    TTopFile* accounts_;
    ledger::TPlan* plan_ = nullptr;
    std::array<ledger::TPlanLine, ledger::kMaxPlanLines> lines_{};
    picklists::TCodePick* accountPick_ = nullptr;
    int listRow_ = -1;
    bool changed_ = false;
    bool filling_ = false;
    TResult result_ = NoneYet;
};
