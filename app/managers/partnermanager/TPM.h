// "Partner Manager" (FKV501; ISZ02, KOVA02, CRM01 with fewer pages): the
// partner list with its free search on the left, on the right the page
// control whose pages show the partner chosen in the list. The window holds
// the mode bits the menu code gave it ("ViewFlags"), the personal page
// (notes and attached files) and the user fields; every data page is a
// TPartnerPage set into its slot, computed when it comes in front for a
// partner it has not computed yet. The window builds its data pages and puts
// their menus on its menu bar. The top lists fill the top-list window the
// manager owns. While the obligations are edited the partner cannot change.
#pragma once

#include "app/managers/partnermanager/PartnerListFilter.h"
#include "app/managers/partnermanager/PartnerManagerModes.h"
#include "app/managers/partnermanager/PartnerManagerSettings.h"
#include "app/managers/partnermanager/PartnerPage.h"
#include "app/picklists/common/TTopLista.h"
#include "app/vouchers/tickoff/TKipontozStd.h"
#include "app/vouchers/TDMFkw32.h"
#include "base/tables/TTopMan.h"
#include "schema/records/BIZTET.h"
#include "schema/records/UGYFEL.h"

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <QWidget>

#include <array>
#include <memory>
#include <set>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QSplitter;
class QStatusBar;
class QTabWidget;
class QTextEdit;
class QTreeWidget;
class TBlstd;
class TCikkForgalom1Page;
class TCikkForgalom2Page;
class TCtkiegx;
class TCustomerOrdersPage;
class TCustomerRatingPage;
class TF1Pri;
class TFileContainer;
class TFinancePage;
class TfrmCRM;
class TPartnerObligationsPage;
class TPartnerPricePage;
class TPartnerTopListMenu;
class TPartnerIndex;
class TPartnerVouchersPage;
class TSupplierReceivablesPage;
class TTurnoverChartPage;
class TTurnoverSheetPage;
class TUserForm;
class TFrameEvents;
class TfrmThread;
namespace cards { enum TStartAction : uint8_t; }
namespace costs { class TKltg; }
namespace partnermanager { class TMonthTurnover; }

class TPM : public QWidget, public TTopListaOwner {
    Q_OBJECT
public:
    // Movement-code top lists: a row per partner or per paying centre.
    enum TMkodMode { mmPartner = 1, mmFizkozp = 2 };
    // The window text that heads the top list's print.
    static constexpr int PrintTitleLine = 33;

    explicit TPM(QWidget* parent = nullptr);
    ~TPM() override;

    TTopMan& OwnTables() { return *topMan_; }
    TDMFkw32& Data() { return data_; }
    // The list's record buffer: the record the list reads last.
    schema::UGYFEL_Record Partner{};
    // The partner the pages show.
    const schema::UGYFEL_Record& CurrentPartner() const { return shown_; }
    // The mode bits the window applied when it was shown.
    uint8_t Mode() const { return mode_; }
    const partnermanager::TPartnerManagerSettings& Settings() const { return settings_; }
    const TPartnerManagerContext& PageContext() const { return context_; }

    // The list side: the normal list and the free search.
    QSplitter* Splitter = nullptr;
    QTabWidget* ListPages = nullptr;
    TBlstd* PartnerLista = nullptr;
    QLabel* PCim = nullptr;
    QLabel* PAzon = nullptr;
    QLineEdit* edSzoveg = nullptr;
    QPushButton* btnFind = nullptr;
    QPushButton* BtnHelpB = nullptr;
    QTreeWidget* List = nullptr;
    QLabel* PKeresCim = nullptr;
    QPushButton* BtnPardon1 = nullptr;
    // The pages.
    QTabWidget* XPC = nullptr;
    QTextEdit* notesz = nullptr;
    TFileContainer* FileContainer = nullptr;
    TUserForm* UserForm = nullptr;
    TFrameEvents* Events = nullptr;
    // The data pages the window builds.
    TPartnerVouchersPage* Vouchers = nullptr;
    TTurnoverSheetPage* TurnoverSheet = nullptr;
    TTurnoverChartPage* TurnoverChart = nullptr;
    TSupplierReceivablesPage* SupplierReceivables = nullptr;
    TFinancePage* Finance = nullptr;
    TCikkForgalom1Page* CikkForgalom1 = nullptr;
    TCikkForgalom2Page* CikkForgalom2 = nullptr;
    TCustomerRatingPage* CustomerRating = nullptr;
    TCustomerOrdersPage* CustomerOrders = nullptr;
    TPartnerObligationsPage* Kotelezettsegek = nullptr;
    TPartnerPricePage* PricePage = nullptr;
    // "K&apcsolatok": the CRM page of the partner shown, made when the page
    // first comes in front.
    TfrmCRM* CrmPage = nullptr;
    QStatusBar* StatusBar = nullptr;
    // The menus.
    QMenuBar* MainMenu = nullptr;
    QMenu* MnuFunkciok = nullptr;
    QAction* MnuLisPrint = nullptr;
    QMenu* MnuToplista = nullptr;
    TPartnerTopListMenu* TopListMenu = nullptr;  // owned by MnuToplista
    QMenu* MnuFulek = nullptr;
    QMenu* MnuKova = nullptr;
    QMenu* mWindows = nullptr;
    QMenu* PartnerPopup = nullptr;
    QAction* Szabadkeress1 = nullptr;
    QAction* mnuCim = nullptr;
    QAction* mnuAzon = nullptr;
    TTopLista* TopLista = nullptr;
    // The caption of the menu item the current top list was made by.
    QString TopTitle;
    // The notes words the partner list is narrowed to ("Szűrők...").
    QStringList NoteWords;

    // The page in the slot (one of the data pages: not "&Személyes",
    // "&Felhasználói adatok", "&Események" or "K&apcsolatok"); the window
    // owns it. Until a page is set the slot holds an empty one.
    void SetDataPage(int page, TPartnerPage* content);
    TPartnerPage* DataPage(int page) const;

    // Hides the page and takes its item off "Fülek".
    void HidePage(int page);
    // Shows the partner now in the list's buffer.
    void ShowPartner();
    // Positions the list on the stored partner of the record's code and
    // shows it; nothing when there is none.
    void GotoPartner(const schema::UGYFEL_Record& partner);
    // Positions the list on the first partner at or after the code.
    void GotoPartnerCode(const QString& code);

    // "K&apcsolatok" in front: the CRM page, made on first use, shows the partner.
    void ShowCrmPage();

    // The personal page.
    void NoteszLoad();
    void NoteszModos();
    // Opens what the notes selection names: a mail or web address, a file
    // that is not a program, or a "Telefon:" number to dial.
    void noteszDblClick();
    // "Szűrők...": the notes words the list is narrowed to.
    void szuroClick();
    void FileLoad();
    bool FileContainerSave();
    void Felhasznaloi();

    // The partner card: new, change, view.
    void NewPartner();
    // KOVA's project wizard on the shown partner, the session's user as contact.
    void CreateKovaProject();
    // While KOVA is connected and the shown partner has no project.
    bool CanCreateKovaProject();
    void ModositClick();
    void Nzeget1Click();

    void btnFindClick();
    void Szabadkeress1Click();
    void ListChange();
    void XPCChange(int index);
    void MnuFulekClick(QAction* item);
    // "Listanyomtatás..." is on while the page in front shows a printable list.
    void MnuFunkciokClick();
    void MnuLisPrintClick();
    void mnuCimClick();
    void mnuAzonClick();

    // Balance of the accounts beginning with the prefixes (8 characters,
    // blank-padded) per partner, a cost account's as a positive figure.
    void TopSzlaEgyenleg(const QList<QByteArray>& prefixes);
    // The invoiced value of the rows of the movement codes per partner or
    // per paying centre.
    void TopMkodEgyenleg(const QList<uint16_t>& codes, int mode);

    // "Folyószámla kipontozás...": the shown partner's invoices ticked off on
    // the account asked for, a sheet per year they are followed back to.
    void mKipontozasClick();
    // The listing texts "FKV72"; raises for a missing file or one without
    // the lines the run reads.
    void LoadKipontozTexts();
    void CreateKipontozEngine();
    // The head of each page of the run's sheet.
    void KipontozPageHead(TF1Pri& pri);

    QWidget* OwnerForm() override { return this; }
    QString PrintTitle() const override { return texts_.value(PrintTitleLine); }
    QString TopListTitle() const override { return TopTitle; }
    void TopSzlaEgyenleg() override;
    void TopMkodEgyenleg() override;
    TTopFile* PartnerFile() override;
    TBlstd* PartnerList() override { return PartnerLista; }
    void* PartnerBuffer() override { return &Partner; }

protected:
    // The sales value of an outgoing row, from the cost engine.
    virtual double InvoicedValue(const schema::BIZTET_Record& row);

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct TTopRow {
        QByteArray Code;
        QString Name;
        double Value = 0;
    };
    // Takes the list's date range for the run: the fields are read once,
    // not for every row walked.
    void StartTopList(int mode);
    void EndTopList();
    bool InRange(const uint8_t* date) const;

    void BuildListSide();
    void BuildPages();
    void BuildDataPages();
    void BuildMenus();
    // The menu bar items of a page, shown while it is in front.
    void ShowPageMenus();
    void FormShow();
    void ApplySettings();
    void BuildFulek();
    void ApplyTabRights();
    void ApplyMode();
    void FreeSharedPageKeys();
    void LoadActivePage();
    void StopPages();
    bool ListaLsFilter(uint8_t phase);
    QString UserFieldText(const schema::UGYFEL_Record& partner, const QByteArray& field);
    TPartnerIndex& PartnerIndex();
    QString PartnerCardCaption() const;
    bool OpenShownPartnerCard(cards::TStartAction action);

    TDMFkw32 data_;
    std::unique_ptr<TTopMan> topMan_;
    QStringList texts_;
    TPartnerManagerContext context_;
    // Bound to the data module's tables; none when its rules cannot be read.
    std::unique_ptr<costs::TKltg> costs_;
    // What "&Havi forgalom" and "&Grafikon" show.
    std::unique_ptr<partnermanager::TMonthTurnover> turnover_;
    // The unit menu of "&Havi forgalom" on the menu bar.
    QAction* unitMenu_ = nullptr;
    partnermanager::TPartnerManagerSettings settings_;
    std::array<TPartnerPage*, partnermanager::PageCount> dataPages_{};
    // The pages computed for the current partner, of those that compute once.
    std::set<int> loaded_;
    schema::UGYFEL_Record shown_{};
    uint8_t mode_ = 0;
    bool formShown_ = false;
    bool filterActive_ = true;
    bool obligationsActive_ = true;
    // The actions the full view (bit 1) and KOVA (bit 4) bring.
    QList<QAction*> fullViewActions_;
    QList<QAction*> kovaActions_;
    TCtkiegx* userFields_ = nullptr;
    TPartnerIndex* index_ = nullptr;
    QList<QByteArray> accountPrefixes_;
    QList<uint16_t> movementCodes_;
    int movementMode_ = mmPartner;
    // The top list's range of the current run, century first.
    std::array<uint8_t, 4> topFrom_{}, topTo_{};
    // The ticking-off run's: the period and the account asked last, the
    // texts, the engine and the progress form, made by the first run.
    QString kipontozPeriod_;
    QString kipontozAccount_;
    QStringList kipontozTexts_;
    std::unique_ptr<vouchers::tickoff::TKipontozStd> kipontozEngine_;
    TfrmThread* kipontozProgress_ = nullptr;
};

// The window of the menu codes FKV501, ISZ02, KOVA02 and CRM01.
QWidget* CreatePM(QWidget* owner);
