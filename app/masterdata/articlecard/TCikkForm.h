// The article card "Tétel " (FKV4): one article of CTORZS at a time, browsed
// in code order, created, changed, validated and voided by keyboard in the
// shared master-data frame. Other windows open it on a code through the
// article card's opener (NewArticleDialog, Openers.h), which the program
// registers; CallerResult then tells whether the article was stored.
#pragma once

#include "app/frames/masterdataform/TMasterDataForm.h"
#include "app/masterdata/cardcommon/CardStore.h"
#include "schema/records/CTORZS.h"

#include <QList>

#include <cstdint>
#include <functional>

#include <memory>
#include <vector>

class QAction;
class QLabel;
class QListWidget;
class TTerm;
class QPushButton;
class TSzalForm;
class TVevForm;
class QTabWidget;
class TCikkLista;
class TLstd;
class TSharedComPort;
class TCikkcsop_itj;
class TVamtarLis;
class TVarLis;
class TMeForm;
class TXButton;
class TXListView;
class TCikkIndex;
class TCtkiegx;
class TUserForm;
class TSuperIO;
class TTopFile;
class TTopMan;

class TCikkForm : public TMasterDataForm {
    Q_OBJECT
public:
    explicit TCikkForm(QWidget* owner);
    ~TCikkForm() override;

    // The caller protocol; a caller sets the code into Record first.
    cards::TCallerProtocol Caller;
    schema::CTORZS_Record Record{};
    int EditMode() const { return int(Mode()); }

    QTabWidget* Pages = nullptr;
    TSuperIO* ckod = nullptr;
    TSuperIO* isz = nullptr;
    TSuperIO* tip = nullptr;
    TSuperIO* cnev = nullptr;
    TSuperIO* ikod = nullptr;
    TSuperIO* itj = nullptr;
    TSuperIO* afa = nullptr;
    TSuperIO* alap = nullptr;
    TSuperIO* ar = nullptr;
    TSuperIO* mee = nullptr;
    TSuperIO* vonalkod = nullptr;
    TSuperIO* csop1 = nullptr;
    TSuperIO* csop2 = nullptr;
    TSuperIO* csop3 = nullptr;
    TSuperIO* kjel = nullptr;
    TSuperIO* leiras = nullptr;
    TSuperIO* minimum = nullptr;
    TSuperIO* maximum = nullptr;
    TSuperIO* rkod = nullptr;
    TSuperIO* mee2 = nullptr;
    // "F&orgalmi adó / Statisztika": the VAT relation, the margin-VAT base
    // article, the EU transaction kind, the weights and the origin.
    TSuperIO* afakapcs = nullptr;
    TSuperIO* arresalap = nullptr;
    TSuperIO* ugylet = nullptr;
    TSuperIO* netto = nullptr;
    TSuperIO* brutto = nullptr;
    TSuperIO* szarmazas = nullptr;
    // "Értéke&sítés": package unit, price decimals, registered price kind,
    // expected profit and customs value.
    TSuperIO* csomag = nullptr;
    TSuperIO* arsig = nullptr;
    TSuperIO* arind = nullptr;
    TSuperIO* nyereseg = nullptr;
    TSuperIO* vamertek = nullptr;
    // "&Kapcsolók" beside "Készlet mozgás".
    TSuperIO* lokacio = nullptr;
    TSuperIO* tomegjel = nullptr;
    TSuperIO* foglal = nullptr;
    TSuperIO* bevall = nullptr;
    // "Egyéb ada&tok": quality tracking and the substitute article.
    TSuperIO* charge = nullptr;
    TSuperIO* hcikk = nullptr;
    QAction* MenuTorlendo = nullptr;

    // "S&zállítók" (modal) and "&Vevők": the article's supplier and customer
    // lines, each window made on first use and freed after every save of a
    // new article.
    QPushButton* BtnSzallitok = nullptr;
    QPushButton* BtnVevok = nullptr;
    TSzalForm* SupplierWindow = nullptr;
    TVevForm* CustomerWindow = nullptr;
    void SzallitokClick();
    void VevokClick();

    // The production and valuation pictures (SYSTEM "kontener"): the
    // containers of KONTENER, a double click on one takes its picture, a
    // double click on the picture clears it (TCikkFormPictures.cpp).
    QListWidget* TermKepek = nullptr;
    QListWidget* ErtKepek = nullptr;
    QLabel* TermKep = nullptr;
    QLabel* ErtKep = nullptr;
    void TakePicture(bool production, int number);

    // The user-defined fields of CTORZS on "&Felhasználói adatok", kept in
    // CTKIEG with the technical description (SYSTEM "cikkfield";
    // TCikkFormUserFields.cpp).
    TUserForm* UserForm = nullptr;
    // The popup menu of the user-field pages: a variable's code put in at the
    // caret, a reference to another article, or all of another article's
    // values copied (in an edit only).
    QAction* MenuValtozok = nullptr;
    QAction* MenuCikkHivatkozas = nullptr;
    QAction* MenuAdatokBemasolasa = nullptr;
    TVarLis* VariablesList = nullptr;
    void ValtozokListajaClick();
    void CikkHivatkozasClick();
    void AdatokBemasolasaClick();

    // The units page "Mértéke&gységek" (with SYSTEM "mennyi"; TCikkFormUnits.cpp).
    QWidget* UnitsPage = nullptr;
    TXListView* UnitsList = nullptr;
    TXButton* BtnUjMe = nullptr;
    TXButton* BtnKeplet = nullptr;
    TXButton* BtnKepletMasol = nullptr;
    TXButton* BtnMeTorol = nullptr;
    TMeForm* UnitChooser = nullptr;
    // "Megnevezés generálás" and "Mezô sorrend" of the menu (TCikkFormCommands.cpp).
    QAction* MenuNevGeneralas = nullptr;
    QAction* MenuMezoSorrend = nullptr;
    void NevGeneralasClick();
    // "Tulajdonos": the user chosen becomes the owner of the stored article.
    QAction* MenuTulajdonos = nullptr;
    void TulajdonosClick();
    void MezoSorrendClick();

    void UjMertekegysegClick();
    void AtszamitasiKepletClick();
    void KepletMasolasClick();
    void MeTorlesClick();

    // The lists of the fields, made on first use and kept (TCikkFormLists.cpp).
    TCikkcsop_itj* GroupList = nullptr;
    TCikkcsop_itj* ItjList = nullptr;
    TCikkcsop_itj* WarehouseList = nullptr;
    TVamtarLis* VamtarList = nullptr;
    // The article list of "Kód:", of browsing and of "Másolás".
    TCikkLista* ArticleList = nullptr;
    // "Másolás" (new mode): an article chosen in the list is copied into
    // the new one, keeping the code typed so far.
    QAction* MenuMasolas = nullptr;
    void MasolasClick();
    // "VÁM-tarifa:", a customs tariff number of ten digits (shown only in
    // business years up to 05).
    TSuperIO* vam = nullptr;
    // The data-entry field entered last: "&Lista" serves it.
    QString ActiveFieldName;

    // Shows the record in the mode given and enables the controls for it;
    // ends with AfterArticleShown.
    virtual void FormOut(int mode);
    // What a window built on the card may change: its article list's row
    // filter for the phase (TLstd::TFilterPhase) on the row ListedArticle
    // gives; here the list's shared row logic over the card's files with
    // the price type and stock tab chosen in the list. Then a write of its
    // own inside every save's transaction (false undoes the save; nothing
    // here), and a step after each article shown (nothing here).
    virtual bool cikkfilter(uint8_t phase);
    virtual bool AfterArticleSaved();
    virtual void AfterArticleShown();
    // The article of the list's row while cikkfilter runs.
    const schema::CTORZS_Record& ListedArticle() const;
    // A blank new article (the defaults of "[Tétel törzs]"), the technical
    // description emptied.
    void ctorzsnull();

    // Bytes of the bar-code reader: outside an edit only a beep; else they
    // go, cut at their first control character and converted by
    // "EANKorventa" when that library is there, into "Vonalkód:".
    void ReaderData(const QByteArray& bytes);
    // The workstation's bar-code reader, with "vonalread" only: the line
    // the item window may share, whose data the card takes while it (or a
    // window of its own) is active, or while it is the line's only user.
    std::unique_ptr<TSharedComPort> Reader;

    void BtnUjClick() override;
    void BtnModosClick() override;
    void BtnListaClick() override;
    void BtnPardonClick() override;
    void StepRecord(bool forward) override;
    void RekordErvClick() override;
    void RekordErvtlenClick() override;

protected:
    void showEvent(QShowEvent* event) override;
    void TakeListChoices() override;

private:
    // The group, statistical-number and warehouse fields: their exits, the
    // names beside them, the lists and taking a list's choice
    // (TCikkFormLists.cpp).
    void SetUpLookupFields();
    void ShowLookupNames();
    bool GroupExit(TSuperIO* field);
    bool ItjExit();
    bool RkodExit();
    // The margin-VAT base and the substitute must be stored articles, the
    // substitute a product.
    bool ArticleCodeExit(TSuperIO* field, char (&code)[8], bool product);
    // "Árrés ÁFA" empties the statistical number and the tariff, VAT 0.
    bool BevallExit();
    // The one-byte choices and the Single numbers of the record, each with
    // its field.
    std::vector<std::pair<TSuperIO*, uint8_t schema::CTORZS_Record::*>> ChoiceBytes() const;
    std::vector<std::pair<TSuperIO*, float schema::CTORZS_Record::*>> Numbers() const;
    bool VamExit();
    // itj from "TJ / SZJ:" or, when filled, "VÁM-tarifa:" (the number as a double).
    void TakeItjFields();
    // True when the field's list was shown here, beside the card; the
    // card takes its choice for that field when it is active again.
    bool OpenFieldList(const QString& name);
    void TakeFieldListChoices();
    void TakeListChoice(TCikkcsop_itj* list, const QString& field);
    // The field whose list was opened last.
    QString fieldListName_;
    // What the article list's choice becomes: the shown article (browsing),
    // a template for the new one ("Kód:") or its copy ("Másolás").
    // "Képlet más&olás" takes its units and formulas, the user-field popup
    // a reference to it or its field values.
    enum class TArticleListUse { Show, Template, Copy, CopyUnits, FieldReference, CopyUserFields, MarginBase, Substitute };
    void OpenArticleList(TArticleListUse use);
    // Made once, when the card is first shown; its row filter becomes
    // cikkfilter, which forwards to the list's own.
    void CreateArticleList();
    std::function<bool(TLstd*, uint8_t)> sharedRowFilter_;
    TArticleListUse articleListUse_ = TArticleListUse::Show;
    schema::CTORZS_Record chosenArticle_{};

    // The unit fields (drop-downs of MENNYI's units with "mennyi") and the
    // units page (TCikkFormUnits.cpp).
    void SetUpUnits();
    void ShowUnitField(TSuperIO* field, const char (&code)[2]);
    void TakeUnitField(TSuperIO* field, char (&code)[2]);
    void FillUnitsList();
    QByteArray ArticleCode() const;

    // The line windows get the card's article and show its lines.
    void SzalFormOut();
    void VevFormOut();
    void FreeLineWindows();

    void SetUpPictures();
    void FillPictureLists();
    void ShowPicture(QLabel* picture, int number);
    void SetUpUserFields();
    // The user fields of the article code (emptied when it has none), the
    // pages of its groups shown.
    void ShowUserFields(const char (&code)[8]);
    // The description, the stock limits and the user fields into the
    // extension record (inside the save's transaction).
    bool WriteUserFields();
    // "[code]" into the user field entered last, which takes the focus.
    void TakeFieldReference(const char (&code)[8]);

    void SetUpCommands();
    void EnableCommands();

    // The numbers stored in bytes ("Listavezérlő:", "ÁFA:") fit them.
    bool NumbersFit();
    void TakeFields();
    bool KodExit();
    bool VonalkodExit();
    bool SaveNew();
    void SaveModified();
    // The technical description and the stock limits into CTKIEG, inside the
    // save's transaction.
    bool WriteExtension(bool existing);
    // The technical description and the stock limits of the article code.
    void ShowExtension(const char (&code)[8]);
    bool HasStockBalance();
    bool NewAllowed();
    void Finish();

    std::unique_ptr<TTopMan> man_;
    std::unique_ptr<TCtkiegx> extension_;
    std::unique_ptr<TTerm> containers_;
    // The picture numbers shown, stored by a save.
    uint8_t termkep_ = 0;
    uint8_t ertkep_ = 0;
    TTopFile* ctorzs_ = nullptr;
    TTopFile* ctkieg_ = nullptr;
    TTopFile* akeszl_ = nullptr;
    TTopFile* mennyi_ = nullptr;
    // The unit codes of the unit drop-downs' lines (the first, blank, line
    // included).
    QList<QByteArray> unitCodes_;
    TCikkIndex* index_ = nullptr;
    schema::CTORZS_Record start_{};
    int32_t position_ = 0;
    // The in-house bar code given for "0", numbered again inside the save's
    // transaction while the field still holds it.
    QString inHouseBarCode_;
};

QWidget* CreateCikkForm(QWidget* owner);
// Registers FKV4.
void RegisterArticleCardFunctions();
// The card modally for a caller: the article card's opener (Openers.h) the
// program registers.
bool ArticleCardForCaller(QWidget* owner, QByteArray& code, cards::TStartAction start, const QString& caption);
