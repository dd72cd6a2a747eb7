// The voucher item window: the item rows of the voucher of its header
// window, edited in place in a 24-column grid, with the voucher's gross,
// net and VAT totals below. The header window makes it once and keeps it;
// the item window hands control back when it closes.
//
// Rows are typed cell by cell: a cell is checked and completed when it is
// left, a row when it is closed (SorEllenor), and "&Könyvel" checks every
// row again and hands the voucher to the header window, which saves it.
#pragma once

#include "app/voucherentry/ItemColumns.h"
#include "app/vouchers/ArticleDiscounts.h"
#include "app/vouchers/MovementAccounts.h"
#include "app/vouchers/TetelRow.h"
#include "app/vouchers/VoucherSettings.h"
#include "base/settings/Tert.h"
#include "schema/records/CTORZS.h"
#include "schema/records/MOZGAS.h"
#include "schema/records/MUSZAM.h"
#include "schema/records/SPECAR.h"
#include "schema/records/STRFEJ.h"
#include "schema/records/SZALIT.h"
#include "schema/records/SZAMLA.h"
#include "schema/records/UGYFEN.h"
#include "schema/records/UGYKOT.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class QAction;
class QLabel;
class QMenu;
class QMenuBar;
class TBizfejForm;
class TCikkLista;
class TSharedComPort;
class TCtkiegx;
class TFokszamok;
class TKontirLis;
class TMennyCalc;
class TMeShow;
class TArticleFieldValue;
class TMuszamLis;
class TSlStruc;
class TSzalLis;
class Teloleglis;
class TXButton;
class TXGrid;

class TFkv32Tet : public QWidget {
    Q_OBJECT
public:
    static constexpr int kColumnCount = 24;
    static constexpr int kWarnRows = 250;
    static constexpr int kPlacementSize = 78;

    explicit TFkv32Tet(TBizfejForm* owner);
    ~TFkv32Tet() override;

    // Set by the header window before each show.
    bool EditAllowed = false;       // the rows may be changed
    // The rows are another voucher's, posted as they stand: no row is added,
    // changed or deleted.
    bool RowsFixed = false;
    // Closed, the window hands the entry back to its header window; off for
    // a window that only shows another voucher's rows.
    bool HandsBackOnClose = true;
    bool FirstActivation = false;   // take a pick list's choice over, post Enter
    // Off, a changed quantity keeps the row's price (a voucher from an order
    // under "rendérték"); the header window turns it on for every new entry.
    bool PriceRecalculation = true;
    // Grid columns of the row fields.
    enum TColumn {
        cKod = 1, cMozgasNev, cFk1, cFk2, cFk3, cFk4, cMuszam, cDeviza, cArfolyam, cCkod, cCikkNev, cVjel,
        cMenny, cEgysegar, cMe, cEngedmeny, cAfa, cDevertek, cErtek, cSzoveg, cTettip, cUgylet, cSzarmazas
    };

    TXGrid* tetelek = nullptr;
    QLabel* Brutto = nullptr;
    QLabel* netto = nullptr;
    QLabel* ado = nullptr;
    TXButton* BtnUj = nullptr;
    TXButton* BtnModos = nullptr;
    TXButton* BtnRendben = nullptr;
    TXButton* BtnPardon = nullptr;
    TXButton* BtnLista = nullptr;
    TXButton* BtnTorol = nullptr;
    TXButton* BtnBtto = nullptr;
    TXButton* AfaBtn = nullptr;
    TXButton* BtnPlusz = nullptr;
    TXButton* BtnMinusz = nullptr;
    QAction* Ujsor = nullptr;
    QAction* Modosit = nullptr;
    QAction* Segedlista = nullptr;
    QAction* Konyvel = nullptr;
    QAction* afasor = nullptr;
    QAction* Bruttszmts1 = nullptr;
    QAction* MnuNetto = nullptr;
    QMenu* MnuBe = nullptr;  // "Bes&zállítások", incoming invoices only
    QMenu* MnuKi = nullptr;  // "K&iszállítások", outgoing invoices only

    // The companion of grid row r: none when the row carries none.
    vouchers::TTetelRow TetelRow(int row);
    // The companions of grid rows 1..count into the handle field of item
    // rows 1..count, before the rows are posted or their VAT rows built.
    void FillTetelRow(int count);

    // "G&yári szám": the serial or batch numbers of the current row, picked
    // from stock for an issue, recorded for a receipt.
    void GyariszamClick();
    // False when the row has no serial entries; else whether the first
    // entry's quantity is the row's (else "rsMinBizDiff" when report).
    bool ChargeTest(int row, bool report);
    // Typing the article or the quantity of a serial-tracked row whose
    // serials do not cover it opens "G&yári szám" at once; a quantity still
    // uncovered after it is told ("rsMinBizDiff").
    void SerialsOnEntry(int row, bool quantityTyped);
    QAction* Gyariszam1 = nullptr;
    // The bar-code reader on the serial line (SYSTEM "vonalread"), joined
    // with the window, shared with the article card; none without the
    // setting.
    std::unique_ptr<TSharedComPort> Reader;
    // What the reader read goes to the window that is active: the article
    // card, either serial window, the header window's entry; else to the
    // grid's open cell (one code, or with "vonalmulti" pairs of code and
    // quantity); else a beep.
    void CommPortDriverReceiveData(const QByteArray& data);
    // "Vonalkód megadás...": the article of a typed bar code into the row.
    void MnuVonalkodClick();
    QAction* MnuVonalkod = nullptr;
    // "&Gyártmány": the components of the current product row in the
    // product variants window, kept in the row; the row's value follows
    // them unless the SYSTEM switch "termékár" keeps it.
    void GyartClick();

    // "Helyettesítő cikkek" (on the article cell): a substitute of the row's
    // article, with stock in any warehouse, replaces it.
    void MnuSameItemsClick();
    QAction* MnuSameItems = nullptr;
    // The transaction-code list of the row's transaction-code cell.
    void UgyletKodClick(int row);
    // "&További adatok...": the header window's article information on the
    // current row, shown; InfoTolt gives both information windows the row.
    void InfoClick();
    void InfoTolt(int row);
    // Grid clicks, cell entries and the window's show keep the open article
    // information on the row (VAT rows leave it as it is).
    void RefreshInfoWindows(int row);

    // True while rows were changed since the window was shown.
    bool Changed() const { return changed_; }

    // Row entry, in the order other windows override it.
    virtual bool SorEllenor(int row);
    virtual void BtnRendbenClick();
    // The value of a priced product or service row: quantity x price less
    // the discount, and its currency value at the row's rate.
    virtual void ertek_tolt(int row);
    // The panel's gross, net and VAT: the row sums when there is a VAT row,
    // else computed per VAT rate.
    virtual void bruttotable();
    // The VAT rows built again: equal rows merged ("tételössz"), the old
    // VAT rows removed, margin-VAT rows per job number, then one VAT row per
    // rate, in the first row's currency.
    virtual void AfaBtnClick();
    // The VAT of a gross amount at the rate, rounded to a whole unit;
    // amount becomes the net.
    static double afaszamitas(double& amount, int rate);
    // The row's value taken as gross becomes its net.
    void BtnBttoClickWithoutSetfocus(int row);
    void BtnBttoClick();
    // The current row's value with its VAT added.
    void MnuNettoClick();
    void BtnPluszClick();
    void BtnMinuszClick();
    // The gross total of the panel, for the header window's payment checks.
    double GrossTotal = 0;
    void cikk_handler(int row, bool fromList, double discount);
    // The article card on the typed code in new-record mode; a saved
    // article's code goes into the row, which its exit then takes.
    virtual void NewCikk(int row);

    // The movement code of the row applied: name, accounts (a debit or
    // credit account that begins the cash-desk account completed to it),
    // job number; false has told why and emptied the cell.
    virtual bool MozgasKezel(int row);
    // The default code of a new row: the partner's, its collector's, the
    // credit-note code or the voucher type's.
    virtual uint16_t AlapMozgas();
    // The account of the column (3-6) exists, is no collector, keeps the
    // movement code's prefix and has the job number its side needs; side is
    // 'T', 'K' or blank. An account with a currency brings it and its rate.
    virtual bool szamlaell(int row, int col, char side);
    // The job number of the row exists and is valid (an empty one passes).
    virtual bool muszamtest(int row);
    // The row's rate for its currency by the voucher type; 0 without one.
    double arfolyamtest(int row);
    // F6 on a cell: the pick list of its column.
    void tetelekLista(int col, int row);
    // The movement-code list's filter: valid codes (all with "státusz");
    // marked unless both accounts are posting accounts.
    bool MozgasFilter(uint8_t phase, const schema::MOZGAS_Record& code) const;
    // The supplier-line list's filter: the lines of the header's partner
    // (every line when the partner is blank).
    bool szallfilter(uint8_t phase, const schema::SZALIT_Record& line) const;

    // The rules of stock, permit, contract and location of a row.
    // Negative stock left by an outgoing row: a warning only.
    virtual void KeszletTest(int row);
    // A plant-protection product is sold only to a partner with a permit.
    virtual bool EngedelyTest(int row);
    // An outgoing row on a job number stays within the partner's contract.
    virtual bool SzerzodesTest(int row);
    // What the partner's stored outgoing rows of the job number (this
    // voucher's excepted) amount to.
    double SzerzodesFelhasznalt(const QByteArray& partner, const QByteArray& job);
    // The contract's value less what is used with the rows of this window,
    // plus the row's own value; 0 without a contract.
    double SzerzodesMaradek(const QByteArray& partner, const QByteArray& job, int row);
    // A stock row of a location-stored article on a location-managed
    // warehouse has its box: a row without one asks for it.
    virtual bool HelyTest(int row);
    // The row's box through the pickers: one with room for the quantity
    // coming in, one holding it going out. False when none is chosen.
    bool AskRowBox(int row);
    // With "foglaltest", in a new voucher: the partner's reservations of the
    // outgoing article offered; the quantity taken over becomes the row's.
    bool FoglalasKezel(int row);

    // Prices of a row.
    // The row's price is not below the limit: the special price "arelindex"
    // or the main supplier's catalogue price at the selling rate (with
    // "arellenor"); told when it is.
    virtual bool limitar(int row);
    // The proposed unit price of the row (the price service's, per unit of
    // the row, gross on an outgoing delivery note) into the article buffer.
    virtual double ArKezel(int row);
    // The row quantity in the article's own unit.
    double AlapMenny(int row);
    // Special price 1-3 of the row's article as its price.
    void SpecarKezel(int number);
    void ArPopupMenuPopup();
    void MnuEngedClick();
    // The voucher discount of the sales parameters' entry: every row's value
    // less the percent (asked when 0), except the "alapáras" group's.
    void MnuEngVisszaClick(int entry);
    // The currency pane: the list price and the row's price in its currency.
    void DevizaInfo(int row);
    QMenu* ArMenu = nullptr;     // "Á&rak"
    QMenu* MnuEnged = nullptr;   // "En&gedmények"
    std::array<QAction*, 3> SpecialPriceItems{};
    QLabel* DevizaBazisAr = nullptr;
    QLabel* DevizaAr = nullptr;

    // Units of measure of a row (with "mennyi").
    // The units menu of the article: its own unit, then its other units.
    void MennyMnuLoad(const QByteArray& article);
    // The unit of the item becomes the row's; the row is priced again.
    void MennyClick(QAction* item);
    // "Mértékegység ablak": the quantities window shown or hidden.
    void MnuMeShowClick();
    // The value of the article's user field that the unit and price
    // formulas ask for (ArticleFieldValue.h).
    double UserDefValue(const QByteArray& article, bool computeFormulas, const QByteArray& code);
    // The number stored in the article's user field.
    double ArticleFieldNumber(const QByteArray& article, const QByteArray& code);
    const Tert::TFormulaRow* SummaryEntry() const;
    double SummaryQuantity(int row, const QByteArray& field);
    QMenu* MePopupMenu = nullptr;
    QAction* MnuMeShow = nullptr;
    QAction* Gyart = nullptr;  // "&Gyártmány": only while the variant column is shown

    void tetelekFelvBegin(int row);
    void tetelekModosBegin(int row);
    void tetelekMezoEnter(int col, int row);
    bool tetelekMezoExit(int col, int row);
    bool tetelekFelvEnd(int row);
    bool tetelekModosEnd(int row);

    // The tools of "E&szközök" and the movement-code menus.
    // "&Elôleg levonás": the advance list of the partner; the rows of the
    // advance chosen there are appended once the window is active again.
    void elollevonClick();
    // "Ö&sszes vásárlás": the partner's purchases of the business year.
    void vasarlasClick();
    void MnuBeClick(QAction* item);
    void MnuKiClick(QAction* item);
    // The window caption with the movement in brackets; "def" puts the
    // voucher type's default movement there.
    void KontirCaption(const QString& text);
    // "Csatolt állomány betöltése": the header window's attachment.
    void aFileLoadExecute();
    // "Garanciális visszatartás" (invoices): the retentions of the invoice;
    // "Részszámlák" (the other types): the partner's part invoices to draw.
    void MnuGarancialisClick();
    void MnuReszSzamlakClick();
    // Whether the voucher being entered drew part invoices; their settling
    // inside the save's transaction (ETranException when another closing
    // invoice deducted one meanwhile).
    bool DrawsPartInvoices() const;
    void SettleDrawnPartInvoices(const uint8_t (&due)[4]);
    // A new voucher was saved: its retention vouchers and the retention
    // report of the part invoices it drew; the next voucher starts with
    // neither window.
    void AfterVoucherSaved();
    QAction* elollevon = nullptr;
    QAction* vasarlas = nullptr;
    QAction* MnuGarancialis = nullptr;
    QAction* MnuReszSzamlak = nullptr;
    QAction* aFileLoad = nullptr;
    Teloleglis* AdvanceList() const;

    // The result of the posting: 1 post, 2 do not post.
    int GridResult = 0;
    bool Posted = false;
    schema::CTORZS_Record CurrentArticle{};
    schema::MOZGAS_Record CurrentMovement{};

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void FormCreate();
    void FitTenRows();
    void FormShow();
    void FormActivate();
    void BuildMenus(QMenuBar* bar);
    void OpenReader();
    // The article of a scanned code, converted by the plug-in's "EANKorventa".
    bool ScannedArticle(const QString& scanned, schema::CTORZS_Record& article);
    // False, and told, when the rows are at the window's limit.
    bool RoomForRow();
    void ScanCode(const QString& code);
    void ScanRows(const QString& fields);
    void SetColumns();
    // The columns shown and their tab stops, from the voucher type, the
    // header and the parameter files.
    TItemColumnSettings ColumnSettings();
    void ShowColumns();
    void SetReadOnly();
    void tetelekPardon();
    QString CellText(int col, int row) const;
    double CellNumber(int col, int row) const;
    void SetNumber(int col, int row, double value, int decimals);
    bool LoadArticle(int row, double& discount);
    // Warns of an advance row its parameters or its remark do not bear out.
    void CheckAdvanceRow(int row);
    // An advance article on a voucher that settles advances takes the
    // type's advance code.
    void AdvanceMovement(int row);
    void MatchCurrencyValue(int row, double value);
    void ArticleAssignments(int row);
    // A customer order's row: the advance percent of its article (the user
    // field ERT "előleg" names) of the row value into the saver's totals.
    void AddOrderAdvance(int row);
    void SetVariantTabStop();
    void VariantColumnEnter(int row);
    void OpenStructureList(int row);
    bool MovementEditable() const;
    // BIZMIN holds serial or batch rows of the current article.
    bool ArticleHasSerials();
    bool OutgoingStockItem() const;
    int Direction() const;
    // The grid filled from the row array, with the totals below it.
    void RefillGrid();
    // The same without the totals, for a caller that shows them after.
    void FillGridFromRows();
    // Every loaded row gets its companion (a stored voucher's read from its
    // side rows), hung on its grid row; those of the previous voucher go.
    void PrepareTetelRows();
    // Copies the grid into the header window's rows; the row count. While
    // the grid is behind the rows, the rows are taken as the grid would give
    // them back once filled with them.
    void TakeRows();
    void SavePlacement();
    void LoadPlacement();

    // Prices.
    void ConnectPrices();
    void ProposePrice(int row);
    double ProposedPrice(int row, bool selling);
    bool LimitPasses(double price);
    bool ReadSpecialPrices(int row, schema::SPECAR_Record& prices);
    bool ReadPartnerDiscounts(schema::UGYFEN_Record& discounts);
    bool PartnerHasSpecialPrices();
    void BuildDiscountMenu();
    bool PartnerMayHaveDiscount(const QByteArray& code);
    TMennyCalc& QuantityConverter();
    // The article has the unit (its MENNYI unit record).
    bool ArticleHasUnit(const QByteArray& unit) const;

    // Units.
    void ConnectUnits();
    QString UnitName(const QByteArray& unit) const;
    void ShowUnitMenu();
    void PlaceQuantities();
    void QuantitiesOfArticle();
    void ShowUnitsOfArticle();
    void QuantitiesOfRow(int row);

    // Totals and VAT rows.
    void ConnectTotals();
    // The parameter set's computation option: 0 row values computed and the
    // VAT totals worked out from them, 1 the totals as the rows sum them,
    // 2 the values as typed.
    int ComputationOption() const;
    // The window computes a value only for products and services; a row of
    // another record type takes the value typed.
    bool ArticleValueComputed() const;
    // A row with a price and a quantity whose value is neither computed nor
    // typed is refused, never posted at 0.
    bool PricedRowHasValue(int row);
    bool MarginVatVoucher() const;
    void StepValue(double step);
    void CompactRows(vouchers::TItems& items, int& count) const;
    bool AppendMarginVatRows(vouchers::TItems& items, int& count);

    // Tools.
    void ConnectTools();
    // The sub-items of a movement-code menu from its ERT section.
    void LoadMovementMenu(QMenu* menu, QByteArrayView section, void (TFkv32Tet::*handler)(QAction*));
    void MovementMenuClick(QMenu* menu, QAction* item);
    void EnableTools(bool browse);
    // The rows of the advance chosen in the advance list, appended.
    void TakeAdvanceChoice();
    QPointer<Teloleglis> advanceList_;

    // Movement codes and pick lists.
    void HeaderDate4(uint8_t (&date4)[4]) const;
    void TakeListChoice();
    void CloseLists();
    void WriteCell(int col, int row, const QString& text);
    void PostEnter();
    // The job-number picker (with "editmuszam"), through its registered
    // opener; nothing is chosen when none is registered.
    virtual bool SelectMuszam(QString& jobNumber);
    // The contract of the partner and job number valid on the voucher date.
    bool ContractAllowsValue(int row);
    bool FindContract(const QByteArray& partner, const QByteArray& job, schema::UGYKOT_Record& contract);
    // The value of this window's rows on the job number.
    double WindowJobValue(const QByteArray& job) const;
    TCtkiegx* PartnerFields();

    TBizfejForm* header_;
    bool changed_ = false;
    bool closing_ = false;
    bool placed_ = false;
    bool rowPriced_ = false;
    bool checkingAll_ = false;  // "&Könyvel" checks every row
    bool gridBehind_ = false;   // the rows changed since the grid was last filled with them
    // The articles "&Könyvel" has read, with their discount: its rows do
    // not change them, so each is read once per posting.
    std::map<QByteArray, std::pair<schema::CTORZS_Record, double>> postedArticles_;
    // The accounts its row checks have read (none when missing), likewise.
    std::map<QByteArray, std::optional<schema::SZAMLA_Record>> postedAccounts_;
    // The movement code and job number assigned to each of its articles.
    std::map<QByteArray, std::pair<uint16_t, QByteArray>> postedAssignments_;
    // The voucher settings, taken once per "&Könyvel" (reading them lists
    // the company's folder) and let go when it returns; afresh otherwise.
    std::optional<vouchers::TVoucherSettings> postingSettings_;
    vouchers::TVoucherSettings VoucherSettings() const;
    bool ReadAccountOnce(const QByteArray& account, schema::SZAMLA_Record& record);
    // Cell texts already read as numbers: the number depends on the text
    // alone, and the row checks and totals read the same few texts again
    // and again.
    mutable QHash<QString, double> cellNumbers_;
    // The article whose units the menu is to show once "&Könyvel" has
    // checked its rows: only the last row's article stays shown.
    std::optional<schema::CTORZS_Record> unitsArticle_;
    bool productColumn_ = false;  // the variant column's tab stop as the window set it
    double currentRate_ = 0;
    vouchers::TMovementAccounts oldAccounts_{};
    schema::MUSZAM_Record job_{};
    QString oldQuantity_, oldPrice_;
    // The discount entries the row prices collect for the value tiers.
    vouchers::TDiscountEntries discountEntries_;
    bool rateKind_ = false;  // the account's rate is its last booked one
    // The PARAM assignments of movement codes and job numbers, read once.
    void LoadAssignments();
    std::vector<vouchers::TUgyfMkod> partnerCodes_;
    std::vector<vouchers::TCikkMkod> articleCodes_;
    std::vector<vouchers::TCikkMszam> articleJobs_;
    bool assignmentsLoaded_ = false;
    // The pick lists, made on first use, and the row and column they were
    // opened from.
    int listRow_ = 0, listCol_ = 0;
    QPointer<TKontirLis> codeList_;
    QPointer<TFokszamok> accountList_;
    QPointer<TMuszamLis> jobList_;
    QPointer<TCikkLista> articleList_;
    QPointer<TSzalLis> supplierList_;
    schema::MOZGAS_Record chosenCode_{};
    schema::SZAMLA_Record chosenAccount_{};
    schema::MUSZAM_Record chosenJob_{};
    schema::CTORZS_Record chosenArticle_{};
    schema::SZALIT_Record chosenLine_{};
    QPointer<TSlStruc> structureList_;
    schema::STRFEJ_Record chosenStructure_{};
    QByteArray structureArticle_;
    std::unique_ptr<TCtkiegx> partnerFields_;
    std::unique_ptr<TMennyCalc> mennyCalc_;
    TCtkiegx& ArticleFields();
    std::unique_ptr<TCtkiegx> articleFields_;
    std::unique_ptr<TArticleFieldValue> articleFieldValue_;
    QPointer<TMeShow> meShow_;
};
