// "Tárgyi eszköz kivezetés" (ESZK08): the disposal of an asset or of part of
// its quantity by the action of "A&kciók" ("Értékesítés", "Selejtezés",
// "Egyéb kivezetés"); the action's disposal documents are browsed with the
// spin button or "&Lista", a new one is entered with "&Uj " pressed twice,
// one is changed with "&Módosít" pressed twice.
#pragma once

#include "app/assets/disposal/AssetDisposal.h"
#include "app/picklists/codepick/TCodePick.h"
#include "base/memory/TImemFile.h"

#include <QMainWindow>

#include <map>
#include <memory>

class QAction;
class QLabel;
class QStatusBar;
class QTabWidget;
class TSuperIO;
class TTopMan;
class TXButton;
class TXSpeedButton;

namespace assets {

class TTAEert : public QMainWindow {
    Q_OBJECT
public:
    explicit TTAEert(QWidget* owner);
    ~TTAEert() override;

    QTabWidget* XPageControl;
    QLabel* Lbszam;
    TSuperIO* Lszam;
    TSuperIO* TDat;
    TSuperIO* Darab;
    QLabel* Lnev;
    TSuperIO *BttoTartozik, *BttoKovetel, *BttoErtek;
    TSuperIO *EcsTartozik, *EcsKovetel, *EcsErtek;
    TSuperIO *NormalEcsTartozik, *NormalEcsKovetel, *NormalEcsErtek;
    TXSpeedButton* SpinButtonUp;
    TXSpeedButton* SpinButtonDown;
    TSuperIO* Bszam;
    TSuperIO* Eladas;
    TSuperIO* Kltg;
    TSuperIO* Eredmeny;
    QLabel *StatusErvenyes, *StatusModosito, *StatusDatum;
    QLabel *StatusBizonylat, *StatusTartozik, *StatusKovetel;
    TXButton* BtnUj;
    TXButton* BtnModos;
    TXButton* BtnLista;
    TXButton* BtnPardon;
    QAction *MnuErtekes, *MnuSelejt, *MnuEgyeb;

    int State() const { return state_; }
    TDisposalAction Action() const { return action_; }
    const TAssetDocument& Current() const { return current_; }

    void BtnUjClick();
    void BtnModosClick();
    void BtnListaClick();
    void BtnPardonClick();
    void SpinButtonUpClick();
    void SpinButtonDownClick();
    void SetAction(TDisposalAction action);
    // Leaving the inventory number or the date: the asset's values.
    bool LszamExit();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildMenu();
    void Listing();
    void FormOut(int state);
    void ShowDocument(const TAssetDocument& document);
    void ClearEntry();
    bool LoadAsset(bool accounts);
    bool AccountExit(TSuperIO* field);
    TDisposalEntry Entry() const;
    void ShowValues();
    void Step(int direction);

    std::unique_ptr<TTopMan> man_;
    QStringList texts_;
    TDisposalAction action_ = TDisposalAction::Sale;
    int state_ = 0;
    std::map<int32_t, TAssetDocument> documents_;
    TImemFile table_;
    TAssetDocument current_{};
    TAssetDocument started_{};
    schema::ESZKOZ_Record asset_{};
    bool assetLoaded_ = false;
    double timeProportional_ = 0;
    // "&Lista" of the account fields while entering.
    picklists::TCodePickTable picks_;
};

QWidget* CreateTAEert(QWidget* owner);

} // namespace assets
