// The "Toplista" menu of the partner manager: customers by revenue,
// suppliers by cost, customers by the invoiced value of chosen movement
// codes per partner or per paying centre. Each item reads its list from
// the PARAM file again, titles the top list with its own caption and lets
// the window's top list fill; the list's refresh then repeats the run.
#pragma once

#include <QObject>
#include <QStringList>

class QAction;
class QMenu;
class TPM;

class TPartnerTopListMenu : public QObject {
public:
    // The PARAM sections of the lists.
    enum TSection { tsRevenueAccounts = 1, tsCostAccounts = 2, tsMovementCodes = 3 };

    // Fills menu (the window's "Toplista") with the items for the window;
    // the menu owns the object.
    TPartnerTopListMenu(TPM& window, QMenu& menu);

    QAction* MnuTopArbevet = nullptr;
    QAction* MnuTopKltg = nullptr;
    QAction* MnuTopPartVevoMkod = nullptr;
    QAction* MnuTopFizVevoMkod = nullptr;

    void MnuTopArbevetClick();
    void MnuTopKltgClick();
    void MnuTopPartVevoMkodClick();
    void MnuTopFizVevoMkodClick();

private:
    void RunAccounts(QAction* item, int section);
    void RunMovementCodes(QAction* item, int mode);
    // One message for the lines of the section that gave no entry.
    static void NameSkipped(int section, const QStringList& skipped);

    TPM& window_;
};
