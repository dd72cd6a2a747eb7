// The article pick list: the article master in a paged list with tabs for
// stock, reserved stock, a free-text search and the group tree, a price-type
// box and a warehouse choice. The list works on its own row (TCikkSor); a
// choice gives the caller the article as stored.
#pragma once

#include "app/frames/functions/ParamSections.h"
#include "app/picklists/articles/CikkListaRow.h"
#include "base/lists/TBlstd.h"

#include <QDialog>

#include <memory>
#include <vector>

class QComboBox;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTabBar;
class QTreeWidget;
class QTreeWidgetItem;
class TAlignGroup;
class TCikkIndex;
class TCikkInfo;
class TCtkiegx;
class TPickListProtocol;
class TRaktLis;
class TTopMan;
class TUserForm;
class TXButton;
class TXListView;

// The record-file list over the articles, whose rows carry the two display
// values after the record.
class TCikkBlstd : public TBlstd {
    Q_OBJECT
public:
    using TBlstd::TBlstd;
    int RecordLength() const override { return sizeof(TCikkSor); }
};

class TCikkLista : public QDialog {
    Q_OBJECT
public:
    // The plain form, as the pick-list component makes it: no warehouse
    // chooser and no "&Lista".
    TCikkLista(QWidget* owner, TTopMan& topMan);
    // With the warehouse chooser over warehouseFile (the partner file's
    // warehouses), "&Lista" shown and the article information window; the
    // article extension object (not owned, may be missing) gives the status
    // bars their extension fields and the information window its field columns.
    // With loadInBackground (the manager option "Szállítói cikklista
    // háttérben") the information window loads at once, "&Lista" disabled
    // until it ran to its end.
    static TCikkLista* CreateWithStock(QWidget* owner, TTopMan& topMan, TTopFile* warehouseFile,
                                       TCtkiegx* extension, bool loadInBackground = false);
    // Stops a loading information window and waits for it.
    ~TCikkLista() override;

    TCikkBlstd* lista = nullptr;
    QTabBar* KeszletTab = nullptr;
    QComboBox* artipus = nullptr;
    QComboBox* BoxSorrend = nullptr;
    QLineEdit* edFind = nullptr;
    QPushButton* btnFind = nullptr;
    TXListView* List = nullptr;  // results of the free search, virtual
    QTreeWidget* CtorzsTree = nullptr;
    QPushButton* BtnLista = nullptr;
    TPanelBar* StatusBar1 = nullptr;
    TPanelBar* StatusBar2 = nullptr;
    // The user-defined fields of the highlighted article (tab 3), read only.
    TUserForm* UserForm = nullptr;
    // The fields of the "StatBar" bars made from "[Cikk segédlista]".
    const std::vector<TStatusBarPanel>& StatusBarLayout() const { return statusBarLayout_; }

    // Shows the list; a choice (exit code 1 or 4) copies the article record
    // into callerRecord (a schema::CTORZS_Record).
    void Execute(void* callerRecord);

    // Row logic settings the hosting window may change.
    TCikkListaParams& Params() { return params_; }
    const TCikkListaFiles& Files() const { return files_; }
    QByteArray Warehouse() const { return params_.Warehouse; }
    void SetWarehouse(const QByteArray& code);
    TRaktLis* WarehouseChooser() const { return raktLis_; }
    TCikkInfo* CikkInfo() const { return cikkInfo_; }

    // The word index of the free search (not owned); without one the list
    // makes its own over its table manager's files at the first search.
    void SetCikkIndex(TCikkIndex* index) { index_ = index; }
    TCikkIndex* CikkIndex();

    virtual void BuildGroupTree();

    void KeszletTabChange();
    void artipusChange();
    void MnuRaktarClick();
    // Loads the article information on first use, shows it modally and
    // positions the list on the article chosen there.
    void BtnListaClick();
    void btnFindClick();
    void ListChange();
    void ListDblClick();
    void CtorzsTreeDblClick(QTreeWidgetItem* item);
    // The first search result from start on (wrapping) whose name begins
    // with text; -1 when none does.
    int ListDataFind(const QString& text, int start);

protected:
    // Esc leaves the list as its cancel button does.
    void reject() override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void BuildForm();
    void ShowUserFields();
    void ApplyColumnWidths();
    void Refill();
    // Positions the list on the article (greater-or-equal on key 0).
    void PositionOn(const QByteArray& code);
    bool AddGroupMembers(QTreeWidgetItem* parent, const QByteArray& groupCode, int depth);
    bool TakeChoice(uint8_t exitCode);

    TTopMan& topMan_;
    TCikkListaFiles files_;
    TCikkListaParams params_;
    TCikkSor row_{};
    void* callerRecord_ = nullptr;
    QStackedWidget* pages_ = nullptr;
    QWidget* searchPage_ = nullptr;
    TAlignGroup* buttons_ = nullptr;
    TRaktLis* raktLis_ = nullptr;
    TCikkInfo* cikkInfo_ = nullptr;
    TCikkIndex* index_ = nullptr;
    std::unique_ptr<TTopMan> treeMan_;
    std::vector<TStatusBarPanel> statusBarLayout_;
    // Made for the user-field page when the creator gave no extension object.
    std::unique_ptr<TCtkiegx> ownExtension_;
    // An own instance of the article file that tells which user-field pages
    // belong to which article group.
    TTopFile* pageFile_ = nullptr;
    bool treeBuilt_ = false;
    bool recursionReported_ = false;
};
