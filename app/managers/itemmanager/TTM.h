// "Tétetel menedzser" (FKV504): the article list, its free search and the
// collectors on the left, on the right the page control whose pages show the
// article chosen, or the collector view while the collectors are the left
// side's mode. Every data page is a TItemPage set into its slot; a page
// is computed when it is in front for an article it has not computed, when
// it comes to the front, or when the user refreshes it. The window keeps the
// program's site letter untouched: each page run gets it as a parameter.
#pragma once

#include "app/managers/itemmanager/ItemManagerRules.h"
#include "app/managers/itemmanager/ItemManagerSettings.h"
#include "app/managers/itemmanager/ItemPage.h"
#include "schema/records/CTORZS.h"

#include <QStringList>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class QAction;
class QComboBox;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QSplitter;
class QStackedWidget;
class QTabWidget;
class TBlstd;
class TCikkIndex;
class TCollectorPage;
class TFileContainer;
class TTopMan;
class TXListView;

namespace costs {
class TKltg;
}

class TTM : public QWidget {
    Q_OBJECT
public:
    // The left side's pages.
    enum TListPage : int { lpNormal, lpSearch, lpCollectors };

    explicit TTM(QWidget* parent = nullptr);
    ~TTM() override;

    TTopMan& OwnTables() { return *topMan_; }
    const TItemManagerContext& PageContext() const { return context_; }
    const QStringList& Texts() const { return texts_; }
    const itemmanager::TItemManagerSettings& Settings() const { return settings_; }

    // The list's record buffer: the record the list read last.
    schema::CTORZS_Record Article{};
    // The article the pages show.
    const schema::CTORZS_Record& CurrentArticle() const { return current_; }
    // The stock of the row the list read last, without foreign-owned warehouses.
    double ListedStock() const { return listedStock_; }

    // Whether the notes sheet holds a note of the article (8-character code);
    // set by the notes page, none until then.
    std::function<bool(const QByteArray& code)> HasNote;

    // The left side.
    QSplitter* Splitter = nullptr;
    QTabWidget* ListPages = nullptr;
    TBlstd* Lista = nullptr;
    QLineEdit* eIdkod = nullptr;
    QComboBox* cbSzallito = nullptr;
    QLineEdit* edSzoveg = nullptr;
    QPushButton* btnFind = nullptr;
    QPushButton* BtnHelpB = nullptr;
    TXListView* List = nullptr;
    QWidget* CollectorSlot = nullptr;
    // The right side: the page control, or the collector view while the
    // collectors are the left side's mode.
    QStackedWidget* RightSide = nullptr;
    // The pages.
    QTabWidget* XPC = nullptr;
    TCollectorPage* CollectorView = nullptr;
    TFileContainer* FileContainer = nullptr;
    // The menus.
    QMenuBar* MainMenu = nullptr;
    QMenu* MnuLista = nullptr;
    QAction* MnuCikkLista = nullptr;
    QAction* MnuGyujtoLista = nullptr;
    QAction* MnuSzabadKereses = nullptr;
    QAction* MnuOnLine = nullptr;
    QAction* MnuFrissites = nullptr;
    QAction* MnuTulajdonsagok = nullptr;
    QMenu* MnuFulek = nullptr;
    QMenu* MnuBizonylatok = nullptr;
    QMenu* MnuMunkaszam = nullptr;
    QMenu* MnuBeallitasok = nullptr;
    QAction* MnuTetelNezet = nullptr;   // "Bizonylat tétel nézet ..."
    QAction* MnuMindenTetel = nullptr;  // "Minden tétel"
    QPushButton* BtnPardon = nullptr;

    // The page in the slot (every page but "Dokumentumok"); the window owns
    // it. Until a page is set the slot holds an empty one.
    void SetDataPage(int page, TItemPage* content);
    TItemPage* DataPage(int page) const;
    // The window's cost engine; none when its tables could not be opened.
    costs::TKltg* Costs() const { return costs_.get(); }

    // Positions the list on the first article at or after the code.
    void GotoArticleCode(const QString& code);
    // "Fr&issítés": the page in front recomputes.
    void Refresh();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildListSide();
    void BuildPages();
    void BuildMenus();
    void BuildListPageMenus();
    void FormShow();
    void BuildFulek();
    void ApplyTabRights();
    void HidePage(int page);
    // Moves the letters that two controls would share to free ones.
    void FreeSharedPageKeys();
    void BuildCollectorView();
    void SetListPage(int page);
    // The turnover page's menu in the bar only while that page is in front.
    void ShowPageMenus();
    bool ListaLsFilter(uint8_t phase);
    void ShowArticle();
    void FillSuppliers();
    // Runs the page's loader under the refresh rules.
    void LoadPage(int page);
    void XPCChange(int index);
    void OnlineClick();
    void TulajdonsagokClick();
    void btnFindClick();
    void ListChange();
    TCikkIndex& ArticleIndex();
    void LoadDocuments();
    bool SaveDocuments();
    QByteArray CurrentCode() const;
    // The records of the rows selected in the article list.
    std::vector<schema::CTORZS_Record> SelectedArticles();

    std::unique_ptr<TTopMan> topMan_;
    std::unique_ptr<costs::TKltg> costs_;
    QStringList texts_;
    TItemManagerContext context_;
    itemmanager::TItemManagerSettings settings_;
    itemmanager::TRefreshState refresh_;
    std::array<TItemPage*, itemmanager::PageCount> dataPages_{};
    schema::CTORZS_Record current_{};
    double listedStock_ = 0;
    TCikkIndex* index_ = nullptr;
    bool formShown_ = false;
};

// The window of FKV504, owned by the owner's window.
QWidget* CreateTM(QWidget* owner);
