// "Mértékegységek átszámításai": the two conversion formulas between two
// units of one article, from the first to the second and back. The pop-up
// menu of a formula field (the context-menu key) puts a variable at the
// cursor or a stored formula in its place.
#pragma once

#include <QDialog>

class QLabel;
class TSuperIO;
class TVarLis;
class TMertekAtszamitasLista;
class TXButton;

class TMeAlgo : public QDialog {
    Q_OBJECT
public:
    explicit TMeAlgo(QWidget* owner);

    QLabel* from1 = nullptr;
    QLabel* To1 = nullptr;
    QLabel* From2 = nullptr;
    QLabel* To2 = nullptr;
    TSuperIO* k1 = nullptr;
    TSuperIO* k2 = nullptr;
    TXButton* BtnRendben = nullptr;
    TXButton* BtnPardon = nullptr;
    // Set by "&Rendben".
    bool Result = false;

    // "Változók listája" and "Képletek listája" on the formula field entered
    // last (k1 or k2).
    void VariablesList();
    void FormulasList();

protected:
    void showEvent(QShowEvent* event) override;

private:
    TSuperIO* lastFormula_ = nullptr;
    TVarLis* variables_ = nullptr;
    TMertekAtszamitasLista* formulas_ = nullptr;
};
