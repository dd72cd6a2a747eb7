// "Kimeno rendelések létrehozása" (RENV02): supplier orders made from
// customer orders and followed up. "Elő&feldolgozás" takes open customer
// orders as requests into a set, shows their demand per article with the
// free stock and suppliers, reserves by hand and saves the set as an order
// group; "Rendelés &készítés" lays the demand out per supplier in the
// group's workbook, where the rows to order are marked and "Ren&delés"
// makes one order per supplier; "Re&ndelések követése" follows each order
// by its events, note, substitutes and dispositions. The window's texts,
// event names and date captions come from the installation's RENV02 file.
#pragma once

#include "app/orders/supplier/TDMRen02.h"
#include "app/orders/supplier/rules/FollowUp.h"
#include "app/orders/supplier/rules/OrderBook.h"
#include "app/orders/supplier/rules/Renv02File.h"
#include "app/orders/supplier/rules/Requests.h"
#include "schema/records/RENFUJ.h"

#include <QDialog>

#include <memory>

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QStackedWidget;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;
class TF1Book6;
class TBiz;
class TBlstd;
class TSheetView;
class TSuperIO;
class TXButton;

namespace picklists {
class TCodePick;
class TCodePickTable;
} // namespace picklists

namespace supplierorders {

// A push button of the window's pages, named for command files.
TXButton* MakeButton(QWidget* parent, const char* name, const QString& caption);

class TfrmSzallRendDiszpo;

class TREN02 : public QDialog {
    Q_OBJECT
public:
    TREN02(QWidget* owner, TRenv02Texts texts);
    ~TREN02() override;

    QTabWidget* PControlRendel = nullptr;
    // "Elő&feldolgozás"
    QTabWidget* PControlIgeny = nullptr;
    QListWidget* rendelheto = nullptr;
    QTreeWidget* ListView = nullptr;
    QListWidget* rendelesek = nullptr;
    TXButton* BtnKijeloltAtrak = nullptr;
    TXButton* BtnMindentAtrak = nullptr;
    TXButton* BtnRendben = nullptr;
    QLabel* Megrendelo = nullptr;
    QLabel* RendelesDatum = nullptr;
    QLabel* Visszaigazolas = nullptr;
    QPlainTextEdit* IgenyMegjegyzes = nullptr;
    QTreeWidget* tetel = nullptr;
    QTreeWidget* Tetelek = nullptr;
    QTreeWidget* Beszallitok = nullptr;
    TXButton* BtnFoglalas = nullptr;
    TXButton* BtnKijeloles = nullptr;
    TXButton* BtnInverz = nullptr;
    QTreeWidget* rendelgroup = nullptr;
    QListWidget* grendelesek = nullptr;
    QTreeWidget* zartrendelgroup = nullptr;
    QListWidget* zartgrendelesek = nullptr;
    TSuperIO* Projekt = nullptr;
    TSuperIO* Munkaszam = nullptr;
    TSuperIO* RendelesCsoport = nullptr;
    TXButton* BtnMunkaszamLista = nullptr;
    QAction* MnuSzallitoAdatok = nullptr;  // "Szállító adatok karbantartása" of the demand lists
    // "Rendelés &készítés"
    TSheetView* RendelBook = nullptr;
    TXButton* BtnRendelheto = nullptr;
    TXButton* BtnRendeles = nullptr;
    TXButton* BtnFrissit = nullptr;
    TXButton* BtnCikkPartner = nullptr;
    TXButton* BtnNyomtat = nullptr;
    QAction* MnuSorszamozas = nullptr;  // row headings of the current sheet, in the page's popup
    // "Re&ndelések követése"
    QTabWidget* RendelPC = nullptr;
    QTreeWidget* UjLis = nullptr;
    TBlstd* AktivLis = nullptr;
    TBlstd* TeljesLis = nullptr;
    QComboBox* AktivSorrend = nullptr;
    QComboBox* TeljesSorrend = nullptr;
    QTabWidget* RendelesLapok = nullptr;
    TSuperIO* RendSzam = nullptr;
    TSuperIO* RendDatum = nullptr;
    TSuperIO* Partner = nullptr;
    QLabel* PartnerCim = nullptr;
    TSuperIO* Fizmod = nullptr;
    TSuperIO* FMunkaszam = nullptr;
    TSuperIO* Szallitas = nullptr;
    TXButton* BtnLista = nullptr;  // the partner or job-number list of the field left last
    TSuperIO* Telephely = nullptr;
    TSuperIO* Datum1 = nullptr;
    TSuperIO* Datum2 = nullptr;
    TSuperIO* Datum3 = nullptr;
    QGroupBox* Esemenyek = nullptr;
    QStackedWidget* EsemenyLap = nullptr;
    QListWidget* FejEsemenyek = nullptr;
    QPlainTextEdit* Jegyzet = nullptr;
    TXButton* BtnNotesz = nullptr;
    QTreeWidget* RenTetelView = nullptr;
    QComboBox* CikkNeve = nullptr;
    TSuperIO* Helyettesito = nullptr;
    TXButton* BtnDiszpo = nullptr;
    TXButton* BtnBeRendel = nullptr;
    QStackedWidget* TetelLap = nullptr;
    TSuperIO* Diszpozicio = nullptr;
    TSuperIO* DiszpDatum = nullptr;
    TSuperIO* Diszponalt = nullptr;
    TSuperIO* NemTeljesitett = nullptr;
    QListWidget* TetelEsemenyek = nullptr;
    QTreeWidget* BeRendelView = nullptr;
    // "Menü"
    QAction* MnuUjRendeles = nullptr;
    QAction* MnuKilepes = nullptr;
    QAction* MnuMinden = nullptr;
    QAction* MnuBelso = nullptr;
    QAction* MnuKereskedelmi = nullptr;
    QAction* MnuCsakAktiv = nullptr;
    // Popup of the order lists.
    QAction* MnuMindentNyomtat = nullptr;
    QAction* MnuKijeloltetNyomtat = nullptr;

    TDMRen02& DM() { return *dm_; }
    TF1Book6* Book() { return book_.get(); }
    int32_t CurrentGroup() const { return group_; }
    const TRenv02Texts& Texts() const { return texts_; }

    // Pre-processing.
    void LoadRequests();
    void MoveToSet(const QList<QListWidgetItem*>& items);
    void ShowRequest(const QByteArray& number);
    void RebuildDemand();
    void ReserveSelected();
    void SelectArticlesOnBook();
    // The suppliers of the demand's current article in their own window, relisted after.
    void EditArticleSuppliers();
    void SaveSet();
    void NewSet();
    void LoadGroupLists();
    void LoadGroup(int32_t number, bool open);
    // Workbook.
    void MakeBook();
    void RefreshBook();
    void ToggleMarks();
    void MakeOrders();
    // Follow-up.
    // Reloads "&Uj"; shown, its first order is shown too.
    void LoadNewOrders();
    void ShowOrder(const QByteArray& number);
    // The header page saved in one write; with an event, the header event
    // clicked spread into the lines in the same transaction.
    void SaveHeader(int spreadEvent = -1, uint8_t spreadState = 0);
    void ShowLine(uint8_t line);
    void SaveLineEvents();
    void SaveNote();
    void OpenDispositions();
    void ToggleCustomerOrders();
    void TakeSubstitute();
    // Printing: every new order, or the selected new ones (the current
    // order on the other lists).
    void PrintOrders(bool all);
    void EditPrintedRemark(TBiz& image);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildMenu();
    void BuildPages();
    QWidget* BuildPreprocessingPage();
    QWidget* BuildWorkbookPage();
    QWidget* BuildFollowUpPage();
    QWidget* BuildOrderHeaderPage();
    QWidget* BuildOrderLinesPage();
    void ApplySimplifiedMode();
    TRequestChoice Choice() const;
    QList<QByteArray> SetOrders() const;
    QList<QByteArray> SelectedDemandArticles() const;
    TDemandByArticle DemandByArticle();
    TBookHead BookHead() const;
    QString BookFile(int32_t group) const;
    void SaveBook();
    void ShowDemandSuppliers(const QByteArray& article);
    TEventStates ShownStates(const QListWidget* list) const;
    void ShowStates(QListWidget* list, const uint8_t* states);
    TEventRules EventRules() const;
    void ShowDispositionFields(const schema::RENTUJ_Record& line);
    void ShowDeliveryAddress();
    void ShowCustomerSite();
    bool SimplifiedMode() const;
    bool MayOrder() const;
    TBlstd* OrderBrowser(QWidget* parent, const char* name, QComboBox* order, schema::RENFUJ_Record& buffer,
                         bool fulfilled);
    void ShowListedOrder(TBlstd* list);

    TRenv02Texts texts_;
    std::unique_ptr<TDMRen02> dm_;
    std::unique_ptr<TF1Book6> book_;
    TfrmSzallRendDiszpo* dispositions_ = nullptr;
    picklists::TCodePick* requestJobs_ = nullptr;
    std::unique_ptr<picklists::TCodePickTable> headerPicks_;
    int32_t group_ = 0;
    QByteArray lastJobNumber_ = "?";
    int lastProject_ = -1;
    bool demandStale_ = true;
    QByteArray requestShown_;
    schema::RENFUJ_Record order_{};
    schema::RENFUJ_Record activeListed_{};  // the record buffers of the paged lists
    schema::RENFUJ_Record fulfilledListed_{};
    uint8_t line_ = 0;
    int namePosition_ = 0;  // of "Cikk neve:"
    bool lineEventsDirty_ = false;
    bool noteDirty_ = false;
    bool loading_ = false;
    bool closing_ = false;
};

// The window of RENV02; without a readable RENV02 file "Nyitás hiba" is
// shown and nothing opens.
QWidget* CreateRen02(QWidget* owner);

} // namespace supplierorders
