// "CRM karbantartó": where the administrator defines the CRM types (value
// kind, limits, icon, command) and the fields, gathered under groups. The
// menu code CRM02 opens it with a CRM manager it does not own; the logic is
// TCRMKarbantarto's, the window holds the controls.
#pragma once

#include <QDialog>

#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QMenu;
class QMenuBar;
class QTabWidget;
class QTreeWidget;
class TBorvikaHeader;
class TBtnModos;
class TBtnPardon;
class TBtnRendben;
class TBtnTorol;
class TBtnUj;
class TCRMMenedzser;
class TSuperIO;
class TllIconView;

namespace crm {

class TCRMKarbantarto;

class TfrmCRMKarbantarto : public QDialog {
    Q_OBJECT
public:
    explicit TfrmCRMKarbantarto(QWidget* owner = nullptr);
    ~TfrmCRMKarbantarto() override;

    // Hands the window its manager (not owned) and starts browsing the types.
    void SetManager(TCRMMenedzser* manager);
    TCRMKarbantarto* Karbantarto() const { return karbantarto_.get(); }

    // "&Pardon" and Esc: back to browsing, or closing while browsing.
    void reject() override;

    QMenuBar* MainMenu;
    QAction *alIkonok, *alTipusIkonKivalaszt, *alTipusIkonTorol, *alPardon;
    // The main menu's entries of the two icon actions.
    QAction *mnuIkonHozzarendeles, *mnuIkonHozzarendelesTorles;
    QMenu* pmIkon;
    TBorvikaHeader* Header;
    QTabWidget* PC;
    QWidget *tsTipusok, *tsMezok;

    QListWidget* lbTipusok;
    QGroupBox* gbTipus;
    QComboBox* cbTipusFajta;
    TSuperIO *ioTipusNev, *ioTipusHossz, *ioTipusMin, *ioTipusMax, *ioTipusDec, *ioTipusVegrehajt;
    TllIconView* edtTipusIkonok;
    QLabel* imgTipusIkon;
    TBtnUj* btnTipusUj;
    TBtnModos* btnTipusModosit;
    TBtnTorol* btnTipusTorol;

    QTreeWidget* tvMezok;
    QGroupBox* gbMezo;
    TSuperIO *ioMezoTipus, *ioMezoTulaj, *ioMezoNev, *ioMezoFejlec;
    QCheckBox* cbDuplikalhato;
    TBtnUj* btnMezoUj;
    TBtnModos* btnMezoModosit;
    TBtnTorol* btnMezoTorol;

    TBtnRendben* btnRendben;
    TBtnPardon* btnPardon;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildMenu();
    QWidget* BuildTipusPage();
    QWidget* BuildMezoPage();
    void Connect();

    std::unique_ptr<TCRMKarbantarto> karbantarto_;
};

// The window of CRM02 with a manager of its own, released with the window.
QWidget* CreateCRMKarbantarto(QWidget* owner);
void RegisterCRMMaintenanceFunctions();

} // namespace crm
