/*
 * Lets the user enter or change a customer order or offer, customer data first and item grid
 * second, and saves it as a voucher. EnterNewOrder and ChangeOrder prepare the window before they
 * run it modally. While the user types, the grid's text is the working copy of the items: the cell
 * handlers turn a row into numbers, recalculate it and write it back. The OK button reads the grid
 * again, has the rows checked and hands them to SaveVoucher. partner_ keeps the customer last
 * looked up for pricing, and editPosition_ decides between a new voucher and a changed one.
 */
#include "app/orders/entry/TfrmRendFelv.h"

#include "app/frames/functions/Openers.h"
#include "app/frames/listings/ListingField.h"
#include "app/orders/customer/rules/CustomerOrders.h"
#include "app/orders/entry/TfrmRendUgyfel.h"
#include "app/picklists/articles/TCikkLista2.h"
#include "app/picklists/codepick/TCodePick.h"
#include "app/vouchers/ArticleServices.h"
#include "app/vouchers/TTetelSave.h"
#include "app/vouchers/VoucherNumbering.h"
#include "app/vouchers/procedures/TWUgystd.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/CodePage.h"
#include "base/core/DisplayLocale.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdDates.h"
#include "base/core/TPrfStdDialogs.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"
#include "base/grids/TCustomSuperGrid.h"
#include "base/helpers/ShowModalScripted.h"
#include "base/helpers/WindowOps.h"
#include "base/lists/TBlstd.h"
#include "base/settings/Tert.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cstring>

namespace orders {

namespace {

namespace op = engine::op;
using vouchers::THeader;

// The page numbers follow the order of the addTab calls in BuildWidgets and must change with it.
constexpr int kHeaderPage = 0;
constexpr int kItemsPage = 1;
// Pixel widths in the order of the Col enumerators.
constexpr int kColumnWidths[TfrmRendFelv::ColumnCount] = {70, 240, 70, 30, 70, 40, 70, 70, 120};

// Brings typed text to the form of a fixed-width key field: "AB" with width 6 becomes "AB" and
// four spaces, and longer text is cut. A lookup compares the whole field, so the padding is part
// of the key.
QByteArray Code(const QString& text, int width)
{
    return ToCp1250(text.trimmed()).left(width).leftJustified(width, ' ');
}

// The record fields fill their full width without a terminating zero, so the width has to be
// passed in; the padding is trimmed for display.
QString Text(const char* field, int width)
{
    return FromCp1250(QByteArrayView(field, width)).trimmed();
}

} // namespace

TfrmRendFelv::TfrmRendFelv(QWidget* owner, TTopMan& man) : QDialog(owner), man_(man)
{
    setObjectName(QStringLiteral("frmRendFelv"));
    // Read before BuildGrid, which copies both counts into the column settings.
    quantityDecimals_ = Sysr().kpmenytiz;
    priceDecimals_ = Sysr().kpartiz;
    BuildWidgets();
    BuildGrid();
    SetMode(kEntryOrder);
    // Called by hand because no page change has reached the handler yet; it sets the buttons for
    // the header page.
    PageControl1Change();
    resize(900, 520);
}

TfrmRendFelv::~TfrmRendFelv() = default;

// Creates the widgets first and connects them at the end, so that no handler runs while a button
// or the grid it uses is still a null pointer.
void TfrmRendFelv::BuildWidgets()
{
    auto* layout = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    layout->addWidget(PageControl1, 1);

    TSFejlec = new QWidget;
    TSFejlec->setObjectName(QStringLiteral("TSFejlec"));
    auto* head = new QGridLayout(TSFejlec);
    SioUgyfel = MakeListingField(TSFejlec, "SioUgyfel", QStringLiteral("Ügyfél:"), 6, false, 110);
    SioUgyfel->SetPostScriptEnabled(true);
    SioUgyfel->SetPostScriptWidth(300);
    TeljesitesIO = MakeListingField(TSFejlec, "TeljesitesIO", QStringLiteral("Teljesítés:"), 10, true, 110);
    TeljesitesIO->SetDateCenturyEnabled(true);
    TeljesitesIO->SetDateYearEnabled(true);
    Rszam = MakeListingField(TSFejlec, "Rszam", QStringLiteral("Rendelésszám:"), kEntryReferenceLength, false, 110);
    XButton1 = new TXButton(TSFejlec);
    XButton1->setObjectName(QStringLiteral("XButton1"));
    XButton1->setText(QStringLiteral("Info"));
    XButton1->setAutoDefault(false);
    // The fields take their caption, entry and name widths in the layout.
    SioUgyfel->setMinimumWidth(110 + 64 + 300);
    TeljesitesIO->setMinimumWidth(110 + 100);
    Rszam->setMinimumWidth(110 + 8 * kEntryReferenceLength + 16);
    head->addWidget(SioUgyfel, 0, 0);
    head->addWidget(XButton1, 0, 1);
    head->addWidget(TeljesitesIO, 1, 0);
    head->addWidget(Rszam, 2, 0);
    head->setRowStretch(3, 1);
    head->setColumnStretch(2, 1);
    PageControl1->addTab(TSFejlec, QStringLiteral("&Fejléc"));

    TSTetelek = new QWidget;
    TSTetelek->setObjectName(QStringLiteral("TSTetelek"));
    auto* itemsLayout = new QVBoxLayout(TSTetelek);
    SgTetelek = new TSuperGrid(TSTetelek);
    SgTetelek->setObjectName(QStringLiteral("SgTetelek"));
    itemsLayout->addWidget(SgTetelek);
    PageControl1->addTab(TSTetelek, QStringLiteral("&Tételek"));

    auto* status = new QHBoxLayout;
    StatusPanel0 = new QLabel(this);
    StatusPanel0->setObjectName(QStringLiteral("StatusPanel0"));
    StatusPanel1 = new QLabel(this);
    StatusPanel1->setObjectName(QStringLiteral("StatusPanel1"));
    status->addWidget(StatusPanel0);
    status->addWidget(StatusPanel1, 1);
    layout->addLayout(status);

    auto* buttons = new QHBoxLayout;
    BtnRendben = new TBtnRendben(this);
    BtnRendben->setObjectName(QStringLiteral("BtnRendben"));
    BtnPardon1 = new TBtnPardon(this);
    BtnPardon1->setObjectName(QStringLiteral("BtnPardon1"));
    BtnLista1 = new TBtnLista(this);
    BtnLista1->setObjectName(QStringLiteral("BtnLista1"));
    btnUj = new TBtnUj(this);
    btnUj->setObjectName(QStringLiteral("btnUj"));
    btnUj->setText(QStringLiteral("&Új"));
    btnTorol = new TBtnTorol(this);
    btnTorol->setObjectName(QStringLiteral("btnTorol"));
    // In a QDialog an auto-default button is pressed by Enter, which would set off OK or Cancel
    // while the user is still typing in a field.
    for (TXButton* button : {BtnRendben, BtnPardon1, BtnLista1, btnUj, btnTorol}) {
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);

    SioUgyfel->OnExit = [this](TCustomSuperIO*) { return SioUgyfelExit(); };
    connect(XButton1, &QAbstractButton::clicked, this, [this] { XButton1Click(); });
    connect(BtnRendben, &QAbstractButton::clicked, this, [this] { BtnRendbenClick(); });
    connect(BtnPardon1, &QAbstractButton::clicked, this, &QDialog::reject);
    connect(BtnLista1, &QAbstractButton::clicked, this, [this] { BtnLista1Click(); });
    connect(btnUj, &QAbstractButton::clicked, this, [this] { btnUjClick(); });
    connect(btnTorol, &QAbstractButton::clicked, this, [this] { btnTorolClick(); });
    // Connected after both addTab calls: adding the first tab already emits currentChanged, at a
    // time when the buttons did not exist.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] { PageControl1Change(); });

    partnerPick_ = picklists::TCodePick::Partners(this, man_);
    TTopFile* articles = man_.Ctorzs();
    articlePick_ = new picklists::TCodePick(this, 8, sizeof(schema::CTORZS_Record), [articles](QWidget* owner) {
        auto* list = new TCikkLista2(owner, articles);
        return picklists::TPickList(list->lista);
    });
    // The chosen record arrives as raw bytes of a CTORZS_Record, the same form in which
    // SgTetelekCellExit passes on a typed code.
    articlePick_->SetOnChosen([this](const QByteArray& record) { TakeArticle(record); });
}

// Sets up the item columns and hooks the grid's events to the handlers of this window. The caption
// list must hold one text for each column of the enum, in the same order.
void TfrmRendFelv::BuildGrid()
{
    SgTetelek->SetColCount(ColumnCount);
    TSuperGridColumns& columns = SgTetelek->Columns();
    const QStringList captions = {QStringLiteral("Cikkód"),      QStringLiteral("Cikk megnevezés"),
                                  QStringLiteral("Mennyiség"),   QStringLiteral("M.e."),
                                  QStringLiteral("Nettó ár"),    QStringLiteral("Áfa%"),
                                  QStringLiteral("Nettó érték"), QStringLiteral("Bruttó érték"),
                                  QStringLiteral("Megjegyzés")};
    for (int col = 0; col < ColumnCount; ++col) {
        columns[col].SetCaption(captions[col]);
        columns[col].SetWidth(kColumnWidths[col]);
    }
    // Eight characters is the width of the article code in the CTORZS key; see ReadArticle.
    columns[ColCikk].MaxLength = 8;
    columns[ColCikk].DropDownEnabled = true;
    // The remark field of a stored row is 40 bytes wide, as LoadItems reads it.
    columns[ColMegj].MaxLength = 40;
    // Name, unit and VAT rate come from the article record and are not typed.
    for (int col : {int(ColNev), int(ColMe), int(ColAfa)})
        columns[col].EditEnabled = false;
    for (int col : {int(ColMenny), int(ColAr), int(ColErtek), int(ColBrutto)}) {
        columns[col].Alignment = Qt::AlignRight;
        columns[col].ValueType = u'd';
        // WriteRow formats with the same counts, so typed and calculated numbers look alike.
        columns[col].ValueDec = col == ColMenny ? quantityDecimals_ : priceDecimals_;
        columns[col].MaxLength = 16;
    }
    columns[ColAfa].Alignment = Qt::AlignRight;
    SgTetelek->ClearRows();
    SgTetelek->SetReadOnly(false);
    SgTetelek->OnCellEnter = [this](int col, int row) { SgTetelekCellEnter(col, row); };
    SgTetelek->OnCellExit = [this](int col, int row) { return SgTetelekCellExit(col, row); };
    SgTetelek->OnNewBegin = [this](int col, int row) { return SgTetelekNewBegin(col, row); };
    // The cell's drop-down takes the same way as the list button, which opens the article list
    // while the items page is in front.
    SgTetelek->OnDropDownClick = [this](int, int) { BtnLista1Click(); };
}

// Besides the title, the mode matters at saving, where FillEntryHeader receives it. The voucher
// type is kCustomerOrder for orders and offers alike.
void TfrmRendFelv::SetMode(uint8_t mode)
{
    mode_ = mode;
    setWindowTitle(mode == kEntryOrder ? Tr(QStringLiteral("rsRendeles=Rendelés felvétel"))
                                       : Tr(QStringLiteral("rsAjanlat=Ajánlat felvétel")));
}

// Goes together with SetEditedHeader, and both must be called before the window is shown:
// showEvent and SaveVoucher take a position other than 0 as the sign that edited_ is filled.
void TfrmRendFelv::SetEditPosition(int32_t position)
{
    editPosition_ = position;
}

void TfrmRendFelv::SetEditedHeader(const THeader& header)
{
    edited_ = header;
}

// Sets the text alone. partner_ and the name beside the field stay as they were until CheckPartner
// runs.
void TfrmRendFelv::SetPartner(const QByteArray& code)
{
    SioUgyfel->SetText(FromCp1250(code).trimmed());
}

bool TfrmRendFelv::CheckPartner()
{
    return SioUgyfelExit();
}

// For a changed voucher the status line shows its type, number and date.
void TfrmRendFelv::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    StatusPanel0->setText(editPosition_ != 0 ? QStringLiteral("%1-%2-%3")
                                                   .arg(edited_.btip)
                                                   .arg(Text(edited_.bszam, 8))
                                                   .arg(DisplayedFieldText(
                                                       'b', TPrfStdDates::Datum3ToStr(Date3{
                                                                edited_.bdatum[0], edited_.bdatum[1], edited_.bdatum[2]})))
                                             : QString());
    // Today is proposed for a new voucher alone; ChangeOrder has already put the stored fulfilment
    // date in the field, and it must survive the show.
    if (editPosition_ == 0)
        TeljesitesIO->SetDate(TPrfStdDates::Today);
    PageControl1->setCurrentIndex(kHeaderPage);
    SioUgyfel->setFocus(Qt::OtherFocusReason);
}

void TfrmRendFelv::PageControl1Change()
{
    const bool items = PageControl1->currentIndex() == kItemsPage;
    btnUj->setEnabled(items);
    btnTorol->setEnabled(items);
    // On the header page the button lists partners, so it is enabled there; among the items it has
    // a list for the article column alone. SgTetelekCellEnter follows the later moves within the
    // grid.
    BtnLista1->setEnabled(!items || SgTetelek->Col() == ColCikk);
}

// Looks up the typed partner code, and offers to create the partner if it is unknown. False means
// that the code was refused; true means that the user may go on.
bool TfrmRendFelv::SioUgyfelExit()
{
    const QString typed = SioUgyfel->Text().trimmed();
    // A user on the way to the partner list or to Cancel must not be stopped by a half-typed code.
    if (BtnLista1->hasFocus() || BtnPardon1->hasFocus() || typed.isEmpty())
        return true;
    QByteArray code = Code(typed, 6);
    uint8_t key[255] = {};
    std::memcpy(key, code.constData(), 6);
    // A successful read fills partner_, which the price calculation and the info window use later.
    if (!man_.Ugyfel()->btrv(op::kGetEqual, &partner_, 0, key)) {
        if (!PrfStd().ConfirmText(Tr(QStringLiteral("rsUj=Új")) + QStringLiteral(" (")
                                  + Tr(QStringLiteral("rsPartner=Partner")) + u')')) {
            SioUgyfel->SetPostScript(QString());
            PrfStd().Alert(Tr(QStringLiteral("rsPartner=Partner")) + QStringLiteral(" (") + typed + u')');
            return false;
        }
        // The editor may return another code than the typed one, so the field and the key are both
        // set again. The padding also guarantees that six bytes can be copied, even from an empty
        // answer.
        code = ShowPartnerEditor(this, code, Tr(QStringLiteral("rsPartner_caption=Partnertörzs")))
                   .leftJustified(6, ' ');
        SioUgyfel->SetText(FromCp1250(code).trimmed());
        std::memcpy(key, code.constData(), 6);
        // This second read tells whether the partner really exists after the editor was closed. If
        // not, partner_ is cleared, so that no earlier customer's data goes into the prices, and
        // the user is not held in the field.
        if (!man_.Ugyfel()->btrv(op::kGetEqual, &partner_, 0, key)) {
            partner_ = {};
            SioUgyfel->SetPostScript(QString());
            return true;
        }
    }
    SioUgyfel->SetPostScript(Text(partner_.nev, sizeof partner_.nev));
    return true;
}

// What is listed depends on the page: partners for the header, articles for the items. The article
// list opens at the code of the current row; row 0 holds the captions and has no article.
void TfrmRendFelv::BtnLista1Click()
{
    if (PageControl1->currentIndex() == kHeaderPage) {
        partnerPick_->Open(SioUgyfel);
        return;
    }
    if (SgTetelek->Row() >= 1)
        articlePick_->OpenAt(SgTetelek->Cell(ColCikk, SgTetelek->Row()).trimmed());
}

// Accepts a code of whatever length and cuts or pads it to the eight bytes of the key. Returns
// false when there is no such article.
bool TfrmRendFelv::ReadArticle(const QByteArray& code, schema::CTORZS_Record& article)
{
    uint8_t key[255] = {};
    std::memcpy(key, code.left(8).leftJustified(8, ' ').constData(), 8);
    return man_.Ctorzs()->btrv(op::kGetEqual, &article, 0, key);
}

// An empty code passes, because a blank row is allowed in the grid. The record read here is
// dropped; callers that need it read it again.
bool TfrmRendFelv::CheckArticle(const QString& code)
{
    if (code.trimmed().isEmpty())
        return true;
    schema::CTORZS_Record article{};
    if (ReadArticle(Code(code, 8), article))
        return true;
    PrfStd().Alert(Tr(QStringLiteral("rsNocikk=A cikk hiányzik a törzsből")), code.trimmed());
    return false;
}

// Fills the current row from an article record, whether chosen from the list or typed as a code,
// and moves on to the quantity.
void TfrmRendFelv::TakeArticle(const QByteArray& record)
{
    const int row = SgTetelek->Row();
    // Guards the copy below: a shorter byte array would be read past its end, and row 0 is the
    // caption row.
    if (row < 1 || record.size() < int(sizeof(schema::CTORZS_Record)))
        return;
    schema::CTORZS_Record article{};
    std::memcpy(&article, record.constData(), sizeof article);
    SgTetelek->SetCellText(ColCikk, row, Text(article.ckod, 8));
    SgTetelek->SetCellText(ColNev, row, Text(article.cnev, 40));
    SgTetelek->SetCellText(ColMe, row, Text(article.mee, 2));
    // This header serves the price calculation alone and is not saved. It gives the type, today's
    // date and the customer, for whom the price is calculated.
    THeader header = vouchers::ZeroHeader();
    header.btip = kCustomerOrder;
    std::memcpy(header.bdatum, &TPrfStdDates::Today3, sizeof header.bdatum);
    std::memcpy(header.ugyf, partner_.kod, sizeof header.ugyf);
    vouchers::TDiscountEntries bonus;
    // Read after the code was set, so the row already carries the new article; quantity and remark
    // stay as the user left them.
    TEntryRow values = RowOf(row);
    const float baseQuantity = article.alap;
    values.price = vouchers::WUgystd().CalcItemPrice(article, header, partner_, movement_, 1, 0,
                                                     vouchers::TPriceFiles::Of(man_), nullptr, bonus);
    values.rate = GetArticleVatCode(article);
    values.value = values.price * baseQuantity;
    // The rate is a percentage: a value of 1000 at rate 27 gives 1000 * 127 / 100 = 1270 gross.
    values.gross = values.value * (values.rate + 100) / 100;
    WriteRow(row, values);
    // The code as it stands now is the cell's text on entry: leaving it for
    // the quantity takes nothing again.
    enteredRow_ = row;
    enteredText_ = SgTetelek->Cell(ColCikk, row);
    SgTetelek->MoveTo(ColMenny, row);
    SgTetelek->setFocus(Qt::OtherFocusReason);
}

// Remembers the cell's text so that SgTetelekCellExit can tell an edit from a mere pass through
// the cell.
void TfrmRendFelv::SgTetelekCellEnter(int col, int row)
{
    enteredRow_ = row;
    enteredText_ = SgTetelek->Cell(col, row);
    BtnLista1->setEnabled(col == ColCikk);
}

// Checks or recalculates the row when a cell is left; false is returned for an article code that
// is not on file. An article is taken when its code changed, or when the name is blank, as it is
// after an earlier empty or refused code.
bool TfrmRendFelv::SgTetelekCellExit(int col, int row)
{
    const QString text = SgTetelek->Cell(col, row);
    const bool changed = enteredRow_ != row || text != enteredText_;
    if (col == ColCikk) {
        if (text.trimmed().isEmpty()) {
            SgTetelek->SetCellText(ColNev, row, QString());
            return true;
        }
        if (!CheckArticle(text)) {
            SgTetelek->SetCellText(ColNev, row, QString());
            return false;
        }
        schema::CTORZS_Record article{};
        // CheckArticle has just found this code but does not hand out its record.
        ReadArticle(Code(text, 8), article);
        // A typed code is taken as a chosen one: its unit, price and VAT rate.
        if (changed || SgTetelek->Cell(ColNev, row).isEmpty())
            TakeArticle(QByteArray(reinterpret_cast<const char*>(&article), sizeof article));
        return true;
    }
    // The cells hold numbers cut to the shown decimals. Recalculating a row that was only passed
    // through could shift its other amounts by such rounding.
    if (!changed)
        return true;
    TEntryRow values = RowOf(row);
    // The edited cell is named to RecalcEntryRow, which has to know which number the user fixed
    // and which ones follow from it.
    switch (col) {
    case ColMenny:
        RecalcEntryRow(values, TEntryCell::Quantity);
        break;
    case ColAr:
        RecalcEntryRow(values, TEntryCell::Price);
        break;
    case ColErtek:
        RecalcEntryRow(values, TEntryCell::Value);
        break;
    case ColBrutto:
        RecalcEntryRow(values, TEntryCell::Gross);
        break;
    // The remark and the article's own cells have no bearing on the amounts.
    default:
        return true;
    }
    WriteRow(row, values);
    // WriteRow may have reformatted the typed text, for instance by adding decimals. Without this
    // line, leaving the cell again would count as a change.
    enteredText_ = SgTetelek->Cell(col, row);
    return true;
}

// Decides whether a new row may be started.
bool TfrmRendFelv::SgTetelekNewBegin(int, int row)
{
    if (SgTetelek->DataRowCount() > kMaxEntryRows) {
        PrfStd().Alert(Tr(QStringLiteral("rsTobbTetel=Egy bizonylaton legfeljebb %1 tétel lehet")).arg(kMaxEntryRows));
        return false;
    }
    const int above = row - 1;
    // The row above must have an article and a quantity other than zero, which keeps half-filled
    // rows from piling up. For row 1 the row above is the caption row, so nothing is asked.
    return above < 1 || (!SgTetelek->Cell(ColCikk, above).trimmed().isEmpty() && Cell(ColMenny, above) != 0);
}

void TfrmRendFelv::btnUjClick()
{
    SgTetelek->InsertRow(-1);
    // The click took the focus to the button; typing goes on in the grid.
    SgTetelek->setFocus(Qt::OtherFocusReason);
}

void TfrmRendFelv::btnTorolClick()
{
    // The last data row is emptied instead of removed, so the grid keeps a row to type in.
    if (SgTetelek->DataRowCount() <= 1) {
        for (int col = 0; col < ColumnCount; ++col)
            SgTetelek->SetCellText(col, 1, QString());
        return;
    }
    SgTetelek->RemoveRow(SgTetelek->Row());
}

void TfrmRendFelv::XButton1Click()
{
    // Created on first use and then kept; as a child of this window it is deleted with it.
    if (!info_)
        info_ = new TfrmRendUgyfel(this, man_);
    // Filled at each click, since the customer may have changed since the last one. The code is
    // passed with its length because the field has no terminating zero.
    info_->Fill(QByteArray(partner_.kod, 6), Text(partner_.nev, sizeof partner_.nev), partner_.hlimit);
    ShowModalScripted(info_);
}

// Text that is not a number counts as 0, so callers need no error path.
double TfrmRendFelv::Cell(int col, int row) const
{
    bool invalid = false;
    const double value = TPrfStdNumbers::StrToNumEx(SgTetelek->Cell(col, row).trimmed(), invalid);
    return invalid ? 0 : value;
}

// The numbers are parsed from the displayed text and therefore carry no more decimals than the
// grid shows.
TEntryRow TfrmRendFelv::RowOf(int row) const
{
    TEntryRow values;
    values.article = ToCp1250(SgTetelek->Cell(ColCikk, row).trimmed());
    values.quantity = Cell(ColMenny, row);
    values.price = Cell(ColAr, row);
    values.rate = Cell(ColAfa, row);
    values.value = Cell(ColErtek, row);
    values.gross = Cell(ColBrutto, row);
    values.remark = ToCp1250(SgTetelek->Cell(ColMegj, row));
    return values;
}

// Writes the five number cells; code, name, unit and remark are left alone. It is the counterpart
// of RowOf.
void TfrmRendFelv::WriteRow(int row, const TEntryRow& values)
{
    SgTetelek->SetCellText(ColMenny, row, TPrfStdNumbers::FloatToStrDec(values.quantity, quantityDecimals_));
    SgTetelek->SetCellText(ColAr, row, TPrfStdNumbers::FloatToStrDec(values.price, priceDecimals_));
    SgTetelek->SetCellText(ColAfa, row, QString::number(values.rate));
    SgTetelek->SetCellText(ColErtek, row, TPrfStdNumbers::FloatToStrDec(values.value, priceDecimals_));
    SgTetelek->SetCellText(ColBrutto, row, TPrfStdNumbers::FloatToStrDec(values.gross, priceDecimals_));
}

std::vector<TEntryRow> TfrmRendFelv::Rows() const
{
    std::vector<TEntryRow> rows;
    // Row 0 holds the captions. Blank rows are returned too, and SaveVoucher passes over them.
    for (int row = 1; row < SgTetelek->RowCount(); ++row)
        rows.push_back(RowOf(row));
    return rows;
}

// Reads the voucher's rows one by one by the header's key and the line number, and puts line n
// into grid row n.
void TfrmRendFelv::LoadItems(const THeader& header)
{
    SgTetelek->ClearRows();
    // One caption row and at least one data row: 3 items give 4 rows, and an empty voucher gives
    // 2.
    SgTetelek->SetRowCount(1 + std::max(1, int(header.tetdb)));
    SgTetelek->BeginFill();
    for (int line = 1; line <= header.tetdb; ++line) {
        uint8_t key[vouchers::kRowKeyLength];
        vouchers::RowKeyOf(header, uint8_t(line), key);
        vouchers::TRow stored{};
        // A line that cannot be read leaves its grid row blank.
        if (!man_.Biztet()->btrv(op::kGetEqual, &stored, 0, key))
            continue;
        schema::CTORZS_Record article{};
        // The article may be gone from the file by now. Its code is still shown, without a name,
        // but SaveVoucher refuses the row until the article exists or the code is changed.
        const bool known = ReadArticle(QByteArray(stored.ckod, 8), article);
        SgTetelek->SetCellText(ColCikk, line, Text(stored.ckod, 8));
        SgTetelek->SetCellText(ColNev, line, known ? Text(article.cnev, 40) : QString());
        SgTetelek->SetCellText(ColMe, line, Text(stored.me, 2));
        SgTetelek->SetCellText(ColMegj, line, Text(stored.szoveg, 40));
        TEntryRow values;
        values.quantity = stored.menny;
        values.value = stored.ertek;
        values.rate = stored.afa;
        // The unit price is worked out from the row value: 1000 for 4 pieces gives 250. With
        // quantity 0 the value itself stands in, which avoids a division by zero.
        values.price = stored.menny != 0 ? stored.ertek / stored.menny : stored.ertek;
        values.gross = values.value * (values.rate + 100) / 100;
        WriteRow(line, values);
    }
    SgTetelek->EndFill();
}

// On the header page OK just turns to the items and returns false, so saving takes a second press.
// There the rows must pass CheckItems and then SaveVoucher before the window closes.
bool TfrmRendFelv::BtnRendbenClick()
{
    if (PageControl1->currentIndex() == kHeaderPage) {
        PageControl1->setCurrentIndex(kItemsPage);
        return false;
    }
    const std::vector<TEntryRow> rows = Rows();
    if (const auto refusal = CheckItems(rows, Code(SioUgyfel->Text(), 6))) {
        PrfStd().Alert(*refusal);
        return false;
    }
    if (!SaveVoucher(rows))
        return false;
    accept();
    return true;
}

// Builds the voucher's items and header from the window and hands them to the saver. Each check
// that fails tells the user and returns false before anything is handed over.
bool TfrmRendFelv::SaveVoucher(const std::vector<TEntryRow>& rows)
{
    TWaitCursor wait;
    // Has to come first: movement_ is needed for the items below.
    if (const auto refusal = CheckOrderMovement(*man_.Mozgas(), *man_.Szamla(), Ert().vevorend, movement_)) {
        PrfStd().Alert(Tr(refusal->text), refusal->detail);
        return false;
    }
    vouchers::TTetelSave saver(vouchers::TVoucherSettings::Current());
    saver.BindTables(&man_);
    auto items = std::make_unique<vouchers::TItems>();
    vouchers::ClearItems(*items);
    // Every filled row is an item; a blank row between them is no row.
    int count = 0;
    for (const TEntryRow& row : rows) {
        if (!row.Filled() || count == kMaxEntryRows)
            continue;
        schema::CTORZS_Record article{};
        if (!ReadArticle(row.article.leftJustified(8, ' '), article)) {
            PrfStd().Alert(Tr(QStringLiteral("rsNocikk=A cikk hiányzik a törzsből")), FromCp1250(row.article));
            return false;
        }
        // The items are packed without gaps: if grid rows 1 and 3 are filled, they become items 0
        // and 1, and count ends at 2.
        FillEntryItem((*items)[size_t(count++)], row, article, movement_);
    }
    const bool isNew = editPosition_ == 0;
    // A change starts from the stored header, so fields that this window does not show keep their
    // values.
    THeader header = isNew ? vouchers::ZeroHeader() : edited_;
    if (isNew) {
        vouchers::InitVoucherHeader(saver.Settings, header, true);
        // Set after InitVoucherHeader has prepared the header and before the numbering gets it.
        header.btip = kCustomerOrder;
        try {
            // The number is asked for after the items were built, so an unknown article ends the
            // save before numbering starts.
            vouchers::AssignNextVoucherNumber(saver.Settings, man_.Bizfej(), header);
        } catch (const EBorvikaException& error) {
            PrfStd().Alert(error.Message());
            return false;
        }
    }
    const TEntryFields fields{Code(SioUgyfel->Text(), 6), TeljesitesIO->GetDate(), ToCp1250(Rszam->Text().trimmed())};
    FillEntryHeader(header, fields, isNew, mode_, TPrfStdDates::Today3, count);
    bool stopped = false;
    bool saved = false;
    // The saver works on a copy. After a refused save editPosition_ still tells a new voucher from
    // a changed one, and the user can try again.
    int32_t position = editPosition_;
    THeader copy{};
    if (isNew)
        saved = saver.SaveNew(position, copy, 1, true, false, 0, stopped, *items, count, header);
    else
        saved = saver.SaveModified(position, edited_, 0, true, false, 0, stopped, *items, count, header);
    // A refused save keeps the window and what was typed; the saver told why.
    if (!saved)
        return false;
    // Set after success alone, so Saved() does not show a voucher that was refused.
    saved_ = header;
    return true;
}

bool EnterNewOrder(QWidget* owner, bool offer, const QByteArray& partner)
{
    // Declared before the window, which keeps a reference to it and must be destroyed first.
    TTopMan man;
    TfrmRendFelv entry(owner, man);
    entry.SetMode(offer ? kEntryOffer : kEntryOrder);
    if (!partner.trimmed().isEmpty()) {
        entry.SetPartner(partner);
        // Looks up the name before the window opens. The answer is not used: with an unknown
        // partner the window still opens, and the user can type another.
        entry.CheckPartner();
    }
    return ShowModalScripted(&entry) == QDialog::Accepted;
}

// Reads the voucher again by its key and edits that image, not the caller's copy, which may be out
// of date. Returns false if it no longer exists.
bool ChangeOrder(QWidget* owner, TTopMan& man, const THeader& voucher)
{
    uint8_t key[255] = {};
    // The key is the leading part of the header record, so its first bytes can be copied as they
    // are.
    std::memcpy(key, &voucher, vouchers::kVoucherKeyLength);
    THeader stored{};
    if (!man.Bizfej()->btrv(engine::op::kGetEqual, &stored, 0, key))
        return false;
    int32_t position = 0;
    // Must directly follow the read, as the position is that of the record last read from the
    // table.
    man.Bizfej()->GetPosition(position);
    TfrmRendFelv entry(owner, man);
    // Whatever is not stored as an offer opens as an order.
    entry.SetMode(stored.etip == kEntryOffer ? kEntryOffer : kEntryOrder);
    entry.SetEditPosition(position);
    entry.SetEditedHeader(stored);
    entry.SetPartner(QByteArray(stored.ugyf, 6));
    entry.CheckPartner();
    PackedDate fulfilment{};
    std::memcpy(&fulfilment, stored.tdatum, sizeof fulfilment);
    // Set before the window is shown; showEvent leaves it alone because the edit position is
    // already set.
    entry.TeljesitesIO->SetDate(fulfilment);
    entry.LoadItems(stored);
    return ShowModalScripted(&entry) == QDialog::Accepted;
}

} // namespace orders
