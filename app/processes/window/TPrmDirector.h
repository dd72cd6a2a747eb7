// "Automatikus iktatás paraméterei": the conditions by which the voucher
// save files vouchers into a box, its mailbox and its folders. It shows the
// box and writes nothing itself; EditBoxConditions writes what it holds into
// the box as stored.
#pragma once

#include "schema/records/PROFEJ.h"

#include <QDialog>
#include <QString>

#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QTabWidget;
class TBlstd;
class TCikkLista2;
class TKontirLis;
class TSuperIO;
class TTopMan;
class TUgyfLis;
class TXButton;

namespace processes {

class TPrM;

class TPrmDirector : public QDialog {
    Q_OBJECT
public:
    TPrmDirector(QWidget* parent, TTopMan& tables);
    ~TPrmDirector() override;

    // The box to edit and its mailbox password; mayChange is right 2 on it.
    void SetBox(const schema::PROFEJ_Record& box, const QString& password, bool mayChange);
    // Writes the controls into the box: codes blank-filled in the masters'
    // code page, dates as date4, folders with their closing separator.
    void StoreInto(schema::PROFEJ_Record& box) const;
    QString Password() const;
    bool Confirmed() const { return confirmed_; }

    // "&Lista": the pick list of the field entered last.
    void ShowList();
    // "&Rendben": a type or payment mode not among the listed ones keeps the
    // window open with nothing stored.
    void Confirm();

    QTabWidget* PageControl = nullptr;
    QWidget* TabBizonylat = nullptr;
    QWidget* TabEgyeb = nullptr;
    QCheckBox* CbAutoiktat = nullptr;
    QGroupBox* GbFeltetelek = nullptr;
    QGroupBox* GbDatumok = nullptr;
    QComboBox* BTip = nullptr;
    QComboBox* Relacio = nullptr;
    TSuperIO* Partner = nullptr;
    TSuperIO* Raktar = nullptr;
    TSuperIO* Cikk = nullptr;
    TSuperIO* Kontir = nullptr;
    QComboBox* Fizmo = nullptr;
    TSuperIO* Munkaszam = nullptr;
    TSuperIO* BDatTol = nullptr;
    TSuperIO* BDatIg = nullptr;
    TSuperIO* TDatTol = nullptr;
    TSuperIO* TDatIg = nullptr;
    TSuperIO* KDatTol = nullptr;
    TSuperIO* KDatIg = nullptr;
    TSuperIO* SioMailUser = nullptr;
    TSuperIO* SioMailPasw = nullptr;
    TSuperIO* SioMailDir = nullptr;
    TSuperIO* SioFromDir = nullptr;
    TSuperIO* Doboz = nullptr;
    TXButton* BtnLista = nullptr;
    TXButton* BtnRendben = nullptr;
    TXButton* BtnPardon = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void BuildWindow();
    void EnableConditions();
    void ShowNames();
    void TakeListChoice();
    // The type and the payment mode are among the listed ones.
    bool Valid() const;

    TTopMan& tables_;
    bool mayChange_ = false;
    bool confirmed_ = false;
    std::unique_ptr<TUgyfLis> partners_;
    std::unique_ptr<TCikkLista2> articles_;
    std::unique_ptr<TKontirLis> movements_;
    TSuperIO* listField_ = nullptr;
    TBlstd* openList_ = nullptr;
    QByteArray chosen_;
};

// "Project" / "Paraméterek": the window over the selected box; after
// "&Rendben" with right 2 the box is saved, its password sealed.
void EditBoxConditions(TPrM& window);

} // namespace processes
