// "TAE fejlap" (ESZK02): the asset card. One asset at a time: its
// identification, dates, method and keys, movement codes of the events, its
// documents and notes. A new card gets its inventory number from the prefix
// when the numbers are automatic; a card taken over with its history (an
// earlier card) writes its depreciation and activation documents with it.
#pragma once

#include "app/frames/masterdataform/TMasterDataForm.h"
#include "base/core/TPrfStdDates.h"
#include "schema/records/ESZKOZ.h"

#include <QStringList>

#include <memory>

// Forward declarations are enough here because these types appear only as pointers or as
// unique_ptr targets. Code that calls into one of them must include its full header.
class QAction;
class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QTreeWidget;
class TCom;
class TEszkozLis;
class TSuperIO;
class TTopMan;

namespace picklists {
class TCodePick;
}

namespace assets {

class TEszkTree;
class TLeirasiKulcsok;
// Files() returns this by value. An incomplete type may be declared as a return type, but the full
// definition must be visible wherever Files() is defined or called.
struct TDepreciationFiles;

class TTAE : public TMasterDataForm {
    Q_OBJECT
public:
    explicit TTAE(QWidget* owner);
    // Must be defined where TTopMan and TCom are complete, because destroying man_ and com_
    // deletes them. Defaulting it here would not compile against the forward declarations.
    ~TTAE() override;

    // The public widget pointers have no initializer, unlike the private ones below, so each must
    // be assigned before anything reads it.
    QTabWidget* Pages;
    TSuperIO* Lszam;
    TSuperIO* Ckod;
    TSuperIO* Lnev;
    TSuperIO* Partner;
    TSuperIO* Munkaszam;
    TSuperIO* Darab;
    TSuperIO* Dolgozo;
    QPushButton* BtnKltg;
    QLabel* KltgHely;
    QLabel* KltgHely1;
    QCheckBox* PreAktCheck;
    TSuperIO* beDat;
    TSuperIO* AkDat;
    TSuperIO* LeDat;
    QPushButton* SpeedButton;
    TSuperIO* kulcsok;
    QCheckBox* elszamol;
    TSuperIO* ado;
    TSuperIO* Szamv;
    TSuperIO* LeirTip;
    TSuperIO* Marad;
    QPushButton* NettoCalc;
    TSuperIO* Brutto;
    TSuperIO* Netto;
    QTableWidget* kontirkod;
    QTreeWidget* Biz;
    QPlainTextEdit* notesz;
    QAction* MnuNotesz;
    QAction* MnuAktivalt;

    // Returns a reference to the member, not a snapshot: it follows later changes to current_ and
    // ends with the form. Copy the record to keep its values.
    const schema::ESZKOZ_Record& Current() const { return current_; }

    void EszkozLoad();
    void FormOut();
    void EszkozNull();
    void Lszamgen();
    void LeirKeyLoad();
    void DefaultLoad();
    void visszaolvas();
    void NettoCalcClick();
    void PreAktCheckClick();
    void LeirTipChange();
    void SpeedButtonClick();
    void BtnKltgClick();
    void MnuAktivaltClick();
    void NoteszModos();

    void BtnUjClick() override;
    void BtnModosClick() override;
    void BtnListaClick() override;
    void BtnPardonClick() override;
    void StepRecord(bool forward) override;
    void RekordErvClick() override;
    void RekordErvtlenClick() override;

protected:
    void DefStat() override;
    void ModStat() override;
    void TakeListChoices() override;
    // Qt sends this each time the form is shown, including after a hide, so work meant to happen
    // once needs a guard.
    void showEvent(QShowEvent* event) override;

private:
    void BuildCardPage();
    void BuildAccountingPage();
    void ShowState();
    void ShowDocuments();
    void ShowNotes();
    bool CheckArticle();
    bool CheckPartner();
    bool CheckJob();
    void ShowEmployee();
    void ChooseEmployee();
    void ReadKeysBack();
    void SetStateValid(uint8_t valid);
    void Saved(const QString& refused);
    TDepreciationFiles Files();

    // Members are destroyed in reverse order, so com_ goes before man_, and both go before the
    // QWidget base deletes its child widgets.
    std::unique_ptr<TTopMan> man_;
    std::unique_ptr<TCom> com_;
    schema::ESZKOZ_Record current_{};
    schema::ESZKOZ_Record copy_{};
    schema::ESZKOZ_Record chosenAsset_{};
    int32_t position_ = 0;
    PackedDate defaultLastDepreciation_{};
    QStringList texts_;
    bool shown_ = false;
    bool gridLast_ = false;
    // These start null and are not freed with the members, unlike man_ and com_.
    TEszkozLis* assetList_ = nullptr;
    TEszkTree* locations_ = nullptr;
    TLeirasiKulcsok* keys_ = nullptr;
    picklists::TCodePick* articles_ = nullptr;
    picklists::TCodePick* partners_ = nullptr;
    picklists::TCodePick* jobs_ = nullptr;
    picklists::TCodePick* movements_ = nullptr;
};

// Returning a plain QWidget lets a caller work from this signature without the TTAE class
// definition.
QWidget* CreateTAE(QWidget* owner);

} // namespace assets
