// "Rendelés menedzser" (RENDM): the customer orders and the offers. The left
// side lists the orders, the partners, the articles or the offers; the right
// side the orders and offers of the chosen partner or article and the rows
// of the chosen one with their ordered and delivered quantities
// (rules/ManagedOrders.h). New orders and offers are entered in the order
// entry, or in the voucher header window under the ERT "rendelkarb" set;
// offers become orders, orders and offers are invalidated
// (rules/OrderChanges.h); the distribution of the orders and the supplier
// order preparation open "Raktár feltöltés".
#pragma once

#include "app/managers/ordermanager/rules/ManagedOrders.h"

#include "schema/records/CTORZS.h"
#include "schema/records/UGYFEL.h"

#include <QDialog>
#include <QStringList>

#include <memory>
#include <vector>

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QMenuBar;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class TBlstd;
class TColumnsPlacement;
class TTopFile;
class TTopMan;

namespace managers {

class TRM : public QDialog {
    Q_OBJECT
public:
    // The left pages.
    enum TListPage { lpRendelesek = 0, lpPartner = 1, lpCikk = 2, lpAjanlatok = 3 };
    // The right pages.
    enum TRightPage { rpRendeles = 0, rpAjanlatok = 1 };

    // The image index of a headers or items row.
    static constexpr int ImageRole = Qt::UserRole;

    explicit TRM(QWidget* owner);
    ~TRM() override;

    QMenuBar* MainMenu;
    QTabWidget* ListPage;
    TBlstd* BlsRend;
    TBlstd* BlsUgyfel;
    TBlstd* BlsCikk;
    TBlstd* BlsAjanl;
    QLabel* PCim;
    QPushButton* BtnRendUj;
    QPushButton* BtnRendModosit;
    QPushButton* BtnAjanlUj;
    QPushButton* BtnAjanlModosit;
    QTabWidget* PageControl1;
    QWidget* PanelRendFej;
    QWidget* PanelAjanlFej;
    QTreeWidget* LVRendFej;
    QTreeWidget* LVRendTet;
    QTreeWidget* LVAjanlFej;
    QTreeWidget* LVAjanlTet;
    TColumnsPlacement* RendFejColumns;
    TColumnsPlacement* RendTetColumns;
    TColumnsPlacement* AjanlFejColumns;
    TColumnsPlacement* AjanlTetColumns;

    QAction* MnuRendFelvetel;
    QAction* MnuRendModositas;
    QAction* MnuRendElosztas;
    QAction* MnuSzallitoiRendeles;
    QAction* MnuRendErvenytelen;
    QAction* MnuPardon;
    QAction* MnuAjanlFelvetel;
    QAction* MnuAjanlModositas;
    QAction* MnuAjanlbolRendeles;
    QAction* MnuAjanlErvenytelen;
    QAction* MnuWord;
    QAction* MnuLezartRendelesek;
    QAction* MnuRendFejlecek;
    QAction* MnuRendTetelek;
    QAction* MnuAjanlFejlecek;
    QAction* MnuAjanlTetelek;

    // The voucher an action of the kind (7 order, 23 offer) works on: on the
    // left page of the kind the list's current one, else the selected row of
    // the kind's headers list, read again; false when there is none, and a
    // missing one is named unless quietWhenMissing.
    bool ChosenVoucher(uint8_t kind, vouchers::THeader& header, bool quietWhenMissing = false);
    // What is kept with the placement.
    TOrderManagerView View() const;

    void NewVoucher(uint8_t kind);
    void ConvertOffer();
    void InvalidateOrder();
    void InvalidateOffer();
    void StockFill(uint8_t mode, QAction* action);
    void WordDocument();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void BuildMenus();
    void BuildListSide(QWidget* parent);
    void BuildRightSide(QWidget* parent);
    TBlstd* MakeList(QWidget* page, const char* name, const char* layout, const char* file);
    void FormShow();
    void ArrangePages();
    // The captions of both page controls, the menu titles and the pages'
    // controls come apart and share letters: the pages' give way.
    void FreeSharedKeys();
    void UpdateActions();
    bool ShowClosed() const;
    void RedrawLists(bool fromStart = false);
    // The lists and the changed voucher's rows after a change of the kind.
    void RedrawChanged(uint8_t kind);

    bool OrderListFilter(uint8_t phase, TBlstd* list, const vouchers::THeader& header);
    void PartnerChosen();
    void ArticleChosen();
    void FillHeaders(QTreeWidget* list, TColumnsPlacement* columns, const std::vector<TManagedVoucher>& vouchers,
                     bool offers);
    void ShowItems(uint8_t kind, const vouchers::THeader& header);
    void ShowChosenItems();
    QString SiteText(const vouchers::THeader& header);
    bool HasSelectedRow(QTreeWidget* list) const;
    void Refused(const QString& text);

    std::unique_ptr<TTopMan> man_;
    TTopFile* ordersFile_ = nullptr;
    TTopFile* offersFile_ = nullptr;
    vouchers::THeader order_{};
    vouchers::THeader offer_{};
    schema::UGYFEL_Record partner_{};
    schema::CTORZS_Record article_{};
    std::vector<TManagedVoucher> orderHeaders_, offerHeaders_;
    vouchers::THeader shownOrder_{}, shownOffer_{};
    TOrderManagerView view_;
    bool shown_ = false;
    QStringList listCaptions_, pageCaptions_;  // as built, before any letter moved
};

QWidget* CreateRM(QWidget* owner);

} // namespace managers
