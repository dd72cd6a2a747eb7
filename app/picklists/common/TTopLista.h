// The top list of a partner manager: partners with a figure summed over a
// date range (balances of chosen ledger accounts, or the invoiced value of
// chosen movement codes). The partner manager that owns it fills the rows;
// the list refreshes through it, prints its rows, and makes the chosen
// partner the current one of the owner's partner list.
#pragma once

#include "base/grids/TXListView.h"

#include <QDialog>

class QPushButton;
class TBlstd;
class TllProcessBar;
class TSuperIO;
class TTopFile;
class TXButton;

// What the top list uses of its owner.
class TTopListaOwner {
public:
    virtual ~TTopListaOwner() = default;
    virtual QWidget* OwnerForm() = 0;
    // The title line of the owner's prints, and the title of the current top list.
    virtual QString PrintTitle() const = 0;
    virtual QString TopListTitle() const = 0;
    // Refill the top list again with the accounts or movement codes the owner keeps.
    virtual void TopSzlaEgyenleg() = 0;
    virtual void TopMkodEgyenleg() = 0;
    // The partner file, the owner's partner list and the buffer it shows.
    virtual TTopFile* PartnerFile() = 0;
    virtual TBlstd* PartnerList() = 0;
    virtual void* PartnerBuffer() = 0;
};

class TTopLista : public QDialog {
    Q_OBJECT
public:
    enum TMode { tmSzamla = 1, tmMozgaskod = 2 };
    static constexpr int CodeLength = 6;

    TTopLista(QWidget* parent, TTopListaOwner& owner);

    // Set by the owner before it fills the rows.
    int Mode = tmSzamla;

    TXListView* XLVTop1 = nullptr;
    TSuperIO* DatTol = nullptr;
    TSuperIO* DatIg = nullptr;
    TllProcessBar* ProcessBar1 = nullptr;
    QPushButton* BtnFrissites = nullptr;
    QPushButton* BtnNyomtat = nullptr;
    TXButton* BtnRendben = nullptr;
    TXButton* BtnPardon = nullptr;

    void Frissites();
    void Nyomtat();
    // Makes the selected row's partner the owner's current partner.
    void Rendben();

protected:
    void showEvent(QShowEvent* event) override;

private:
    TTopListaOwner& owner_;
};
