// "Ügyfél körlevél": partners picked from the key-order list (filled by the
// list worker) or from a free search, templates of the Word template folder,
// the current partner's letters, the saved partner sets; "Körelévél
// készítés..." asks the run's options and makes one letter per partner and
// template. The engine and its selection live as long as the window.
#pragma once

#include "app/letters/TPartnerSearchPage.h"
#include "app/letters/TUgyfelListThread.h"
#include "app/letters/rules/TlmCom.h"

#include <QDialog>
#include <QPointer>

#include <memory>
#include <vector>

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QStackedWidget;
class QTreeView;
class QTreeWidget;
class QTreeWidgetItem;
class TBtnPardon;
class TPartnerIndex;
class TPartnerRows;
class TTopMan;
class TXButton;
class TfrmlmSave;
class TfrmCRM;

class Tfrmlmmain : public QDialog {
    Q_OBJECT
public:
    explicit Tfrmlmmain(QWidget* parent = nullptr);
    ~Tfrmlmmain() override;

    QStackedWidget* pcUgyfel;
    QComboBox* cbSorrend;
    QTreeView* tvUgyfelek;
    QLineEdit* edSzoveg;
    TXButton* BtnKereses;
    QTreeWidget* lvKeres;
    QGroupBox* gbSablonok;
    QTreeWidget* lvSablonok;
    QGroupBox* gbLevelek;
    QTreeWidget* lvLevelek;
    QProgressBar* pbHaladas;
    QLabel* lbPartner;
    QLabel* lbSablon;
    TXButton* BtnKorlevel;
    TXButton* BtnElonezet;
    TBtnPardon* BtnPardon;
    QAction* aSablonMegnyitas;
    QAction* aKorlevel;
    QAction* aUjSablon;  // "Új sablon..."
    QAction* aLevelMegnyitas;
    QAction* aPreview;
    QAction* aKilepes;
    QAction* aSzabadKereses;
    QAction* aKonyvjelzoKezeles;
    QAction* aNyomtatoBeallitas;
    QMenu* mKonyvjelzok;
    // The pop-up of the partner lists; the two "Aktívat" entries act on the
    // highlighted rows and are enabled only while rows are highlighted.
    QMenu* mKijeloles;
    QAction* aMindetKijelol;
    QAction* aMindetTorol;
    QAction* aAktivatKijelol;
    QAction* aAktivatTorol;
    // "Ügyfél kapcsolatok": the CRM page of the current partner.
    TfrmCRM* CrmPage = nullptr;

    TlmCom& Letters() { return *letters_; }
    TPartnerRows& Rows() { return *rows_; }
    // True once the list worker handed its last batch for the current order.
    bool ListComplete() const { return listComplete_; }
    TPartnerIndex& PartnerIndex() { return searchPage_->PartnerIndex(); }

    // "Körelévél készítés...": the options dialog, then the letters; false
    // when the user cancelled or nothing was made (the user was told why).
    bool MakeLetters();
    // "Levél előnézet": the first template filled for the selection, in the
    // editor; the report stays with the window.
    void Preview();
    // "Új sablon...": an empty document under the name asked for in the
    // template folder, open in the editor; the user's saves go into it and
    // the template list is read again when the document is closed. False
    // when no template was made.
    bool NewTemplate();
    void Search() { searchPage_->Search(); }
    void LoadSet(const QString& name);
    // The set editor: browse, or new (the current selection saved).
    void EditSets(bool newSet);

protected:
    void closeEvent(QCloseEvent* event) override;
    // A character typed in the key-order list opens the key search.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildMenus();
    QWidget* BuildKeyOrderPage();
    void StartList();
    void StopList();
    void TakePositions(int generation, const QList<int>& positions, bool last);
    void ShowFreeSearch(bool on);
    void LoadTemplates();
    void TemplateTicked(QTreeWidgetItem* item);
    void ShowLetters(const QString& partnerCode);
    void CurrentPartnerChanged();
    void LetterHandled(const QString& templateName, const QString& partnerCode);
    void RefreshTicks();
    void RebuildSetMenu();
    void BuildSelectionMenu();
    // The record search of the partners in the list's key order; the list
    // moves to the partner found.
    void SearchInList();
    bool RowsHighlighted() const;
    void TickRows(bool all, bool checked);
    QString TemplateFolder() const;

    std::unique_ptr<TTopMan> tables_;
    std::unique_ptr<TlmCom> letters_;
    TPartnerRows* rows_ = nullptr;
    TPartnerSearchPage* searchPage_ = nullptr;
    // A finished worker frees itself; the pointer then reads null.
    QPointer<TUgyfelListThread> thread_;
    TfrmlmSave* saveDialog_ = nullptr;
    std::vector<std::unique_ptr<TWRUgyfel>> previews_;
    int generation_ = 0;
    bool listComplete_ = false;
    QString lastLetter_;
};

QWidget* CreateLetterWindow(QWidget* owner);
