// "Bizonylat menedzser" (FKV502): the vouchers of the business year. The
// left side lists the headers under the user's conditions, or finds them by
// words of the voucher index; the right side shows the current voucher: its
// partner, its notes, its items in the columns of "Tétel fejléc" and its
// attached files. From here a voucher is changed or viewed in the voucher
// header window, its notes edited, its closed status lifted, and an item
// row dragged as a transfer line.
#pragma once

#include "app/managers/partnermanager/PartnerVouchers.h"
#include "app/managers/vouchermanager/VoucherConditions.h"
#include "app/managers/vouchermanager/VoucherManagerRules.h"
#include "app/managers/vouchermanager/VoucherManagerSettings.h"

#include <QList>
#include <QWidget>

#include <memory>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QSplitter;
class QTabWidget;
class TBizonylatIndex;
class TBlstd;
class TColumnsHeader;
class TCtkiegx;
class TDMFkw32;
class TFileContainer;
class TXButton;
class TUserForm;
class TXListView;

class TBM : public QWidget {
    Q_OBJECT
public:
    // The part that last had the focus: what "&Módosít" works on.
    enum TFocusArea : int { faList, faNotes, faItems, faAttachments };
    enum TListPage : int { lpNormal, lpSearch };

    explicit TBM(QWidget* parent = nullptr);
    ~TBM() override;

    TDMFkw32& Data() { return *data_; }
    // The list's record buffer: the header of the row read last with its id texts.
    vouchermanager::TVoucherBuffer Current{};
    // The list's conditions; none at the start.
    vouchermanager::TVoucherConditions Conditions;
    int FocusArea() const { return focusArea_; }
    // The kinds of the shown item columns, in column order.
    const QList<int>& ColumnKinds() const { return columnKinds_; }

    QSplitter* Splitter = nullptr;
    QTabWidget* ListPages = nullptr;
    TBlstd* Lista = nullptr;
    QComboBox* BoxSorrend = nullptr;
    TXButton* BtnModosit = nullptr;
    TXButton* BtnNezeget = nullptr;
    TXButton* BtnSzures = nullptr;
    TXButton* BtnKeres = nullptr;
    TXButton* BtnPardon = nullptr;
    QLineEdit* edSzoveg = nullptr;
    TXButton* btnFind = nullptr;
    TXButton* BtnHelpB = nullptr;
    TXListView* List = nullptr;
    TXButton* BtnPardonB = nullptr;
    // The voucher's page and, with SYSTEM bizfield, its user-defined fields.
    QTabWidget* RightPages = nullptr;
    TUserForm* UserForm = nullptr;
    QLabel* PartnerPanel = nullptr;
    QPlainTextEdit* Notesz = nullptr;
    TXListView* Tetelek = nullptr;
    TFileContainer* FileContainer = nullptr;
    TColumnsHeader* ColumnsHeader = nullptr;
    QMenuBar* MainMenu = nullptr;
    QMenu* MnuAdatkezeles = nullptr;
    QAction* MnuSzurok = nullptr;
    QAction* MnuTetelnezet = nullptr;
    QMenu* ListaPopup = nullptr;
    QAction* PopSzurok = nullptr;
    QAction* PopZarasFeloldasa = nullptr;

    // "Szűrés": the conditions in "Szűrő feltételek bizonylat listához";
    // with "&Rendben" they replace the list's, then the list is refreshed.
    void SzuresClick();
    // "&Módosít" on the part that last had the focus.
    void ModositClick();
    // "&Nézeget": the current voucher in the voucher header window, viewing.
    void NezegetClick();
    // "Zárás feloldása" of the current voucher.
    void ZarasFeloldasaClick();
    // "&Tételnézet beállítása".
    void TetelnezetClick();
    // "&Keresés" on "Szabad keresés".
    void btnFindClick();
    // The list again from its position.
    void Refresh();
    // The transfer line of the item at the row of the item list; empty when
    // no row is there or its item row is not stored.
    QByteArray TransferLineOfItem(int row);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildListSide();
    void BuildVoucherSide();
    void BuildMenus();
    // The attachments a quarter of the voucher's page, the notes half the rest.
    void SizeVoucherParts();
    void FormShow();
    void RestoreSettings();
    bool ListaLsFilter(uint8_t phase);
    void ShowVoucher();
    void BuildItemColumns();
    void LoadItems();
    void LoadNotes();
    void LoadDocuments();
    void SaveDocuments();
    void ResultChange();
    QByteArray VoucherKey() const;
    // The current header read again by its key; false when it is gone.
    bool ReadCurrentAgain(vouchers::THeader& header);

    std::unique_ptr<TDMFkw32> data_;
    partnermanager::TVoucherPageSettings pageSettings_;
    vouchermanager::TVoucherManagerSettings settings_;
    QList<int> columnKinds_;
    TBizonylatIndex* index_ = nullptr;
    std::unique_ptr<TCtkiegx> userFields_;
    QWidget* voucherSide_ = nullptr;
    int focusArea_ = faList;
    bool formShown_ = false;
};

// The window of FKV502, owned by the owner's window.
QWidget* CreateBM(QWidget* owner);
