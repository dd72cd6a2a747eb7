// "&Charge szerinti készlet és foglalások": an article's customer orders,
// reserved stock, batches and supplier orders on the way with what is free
// or must be ordered; its batches and a batch's movements; the shared notes
// sheet. Computed again on every visit, since it keeps no last article.
#pragma once

#include "app/managers/itemmanager/ItemBatches.h"
#include "app/managers/itemmanager/ItemNotes.h"
#include "app/managers/itemmanager/ItemPage.h"
#include "base/sheet/TF1Book6.h"

#include <functional>
#include <vector>

class QAction;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class QSplitter;
class QTabWidget;
class QTreeWidget;
class TSheetView;

class TItemBatchesPage : public TItemPage {
    Q_OBJECT
public:
    enum TTab { tabOrders, tabBatches, tabNotes };

    TItemBatchesPage(const TItemManagerContext& context, QWidget* parent);

    void LoadArticle(const schema::CTORZS_Record& article) override;

    // The page's pop-up menu; the window saves the two options' ticks.
    QMenu* PopupMenu() const { return popup_; }

    // The rows selected in the window's article list, for "Kijelölt cikkek
    // nyomtatásban"; set by the window.
    std::function<std::vector<schema::CTORZS_Record>()> SelectedArticles;
    // Writes the batch print of the articles into the book.
    void WritePrint(TF1Book6& book, const std::vector<schema::CTORZS_Record>& articles);

    QGroupBox* Osszesitett = nullptr;
    QLabel* VevoRendeles = nullptr;
    QLabel* FoglaltKeszlet = nullptr;
    QLabel* BontottCharge = nullptr;
    QLabel* BontottMenny = nullptr;
    QLabel* TeljesCharge = nullptr;
    QLabel* TeljesMenny = nullptr;
    QLabel* Osszesen = nullptr;
    QLabel* OsszesenMenny = nullptr;
    QLabel* Rendelendo = nullptr;
    QLabel* UtonLevo = nullptr;
    QLabel* SzabadKeszlet = nullptr;
    QTabWidget* Lapok = nullptr;
    QTreeWidget* LvVevoRendeles = nullptr;
    QTreeWidget* LvSzallitoRendeles = nullptr;
    QTreeWidget* LvCharge = nullptr;
    QTreeWidget* LvMozgas = nullptr;
    QLabel* MozgasPartner = nullptr;
    QLabel* MozgasCim = nullptr;
    TSheetView* F1Note = nullptr;
    QPushButton* Beilleszt = nullptr;
    QPushButton* Mentes = nullptr;
    QPushButton* Torles = nullptr;
    QAction* BontottTeljeskent = nullptr;  // "Bontott charge teljesként figyelembevéve"
    QAction* UtonKeszletben = nullptr;     // "Az úton lévo, a készletben figyelembe véve"
    QAction* MindenCikk = nullptr;
    QAction* KijeloltCikkek = nullptr;
    QAction* OsszesitettMutat = nullptr;

private:
    void ShowSummary(const itemmanager::TBatchSummary& summary);
    void FillMovements(const std::vector<itemmanager::TMovementRow>& rows);
    void ShowBatchMovements();
    void ShowMovementPartner();
    void PasteArticle();
    void SaveNotes();
    void Recompute();
    itemmanager::TBatchOptions Options() const;
    void Print(const std::vector<schema::CTORZS_Record>& articles);

    schema::CTORZS_Record article_{};
    bool articleLoaded_ = false;
    bool warned_ = false;  // the parameter warning is said once
    int shownTab_ = tabOrders;
    QMenu* popup_ = nullptr;
    QSplitter* splitter_ = nullptr;
    TF1Book6 notesBook_;
    itemmanager::TItemNotesFile notesFile_;
};
