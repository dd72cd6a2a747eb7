// "Szortimentek": the assortment tree that holds one article, with each
// member's quantity, stock and full stock, opened from the article card's
// "Szortiment". The user adds an assortment above the top (mode 1),
// changes a member (2) or adds one (3); a save and a removal each run in
// one transaction that ends with the tree walked again, so a change that
// would close a circle is rolled back.
#pragma once

#include "app/masterdata/assortmentlinks/AssortmentLinks.h"
#include "schema/records/CTORZS.h"

#include <QDialog>

#include <memory>
#include <vector>

class QTreeWidget;
class QTreeWidgetItem;
class TCikkLista;
class TSuperIO;
class TTopFile;
class TTopMan;
class TXButton;

class TfrmSzortiment : public QDialog {
    Q_OBJECT
public:
    enum TMode { Browse = 0, NewAbove = 1, Modify = 2, NewMember = 3 };
    enum TColumn { ColCode = 0, ColName, ColParent, ColParentName, ColQuantity, ColStock, ColFullStock };

    // Raises "Nem található cikk (code)" for a missing article.
    TfrmSzortiment(QWidget* owner, const QByteArray& code);
    ~TfrmSzortiment() override;

    QTreeWidget* Tree = nullptr;
    TSuperIO* Cikk = nullptr;
    TSuperIO* SzortCikk = nullptr;
    TSuperIO* Menny = nullptr;
    TXButton* BtnUjSzort = nullptr;
    TXButton* BtnUjCikk = nullptr;
    TXButton* BtnModos = nullptr;
    TXButton* BtnTorol = nullptr;
    TXButton* BtnLista = nullptr;
    TXButton* BtnRendben = nullptr;
    TXButton* BtnPardon = nullptr;

    TMode Mode() const { return mode_; }
    const std::vector<assortments::TMember>& Members() const { return members_; }

    void Reload();
    void SetMode(TMode mode);
    // Mode 0 closes; otherwise the checks and the save.
    bool BtnRendbenClick();
    void BtnPardonClick();
    void BtnTorolClick();
    void BtnListaClick();

protected:
    bool event(QEvent* event) override;

private:
    void FillTree();
    void ShowNode(QTreeWidgetItem* item);
    void EnableControls();
    bool QuantityCheck();
    bool ArticleExit(TSuperIO* field);
    bool CodeClash(const QByteArray& code, const QTreeWidgetItem* allowed);
    void Save();
    void SetLink(const QByteArray& code, const QByteArray& parent, double quantity);
    QString ArticleName(const QByteArray& code);
    QByteArray SelectedCode() const;

    std::unique_ptr<TTopMan> man_;
    std::unique_ptr<TTopFile> ctorzs_;  // as stored, never in another language
    QByteArray article_;
    std::vector<assortments::TMember> members_;
    TMode mode_ = Browse;
    QTreeWidgetItem* editNode_ = nullptr;
    TSuperIO* lastField_ = nullptr;
    TCikkLista* articleList_ = nullptr;
    schema::CTORZS_Record chosen_{};
};

// Opens the window owned by owner for the article, non-modally.
void ShowAssortments(QWidget* owner, const QByteArray& code);
