/*
 * Records the count sheets of one stock-taking at a time, moving a single buffer between the count
 * table and the fields. Choosing a row in the list runs SelectStockTaking, which loads a first
 * sheet into buffer_ and shows it, and SetMode then decides which fields and buttons work. On
 * saving, TakeFields checks the fields and copies them into buffer_, and SaveNewCount or
 * SaveChangedCount writes it. ShowCount has to follow a replacement of buffer_, because it also
 * sets pickedBox_, from which the next box lookup starts. Input from the reader either fills the
 * article field or is saved as sheets directly.
 */
#include "app/stocktaking/TLeltarBiz.h"

#include "app/frames/listings/ListingField.h"
#include "app/picklists/articles/TCikkLista.h"
#include "app/picklists/codepick/TCodePick.h"
#include "app/picklists/common/TFormRaktar.h"
#include "app/records/barcodes/ArticleBarCodes.h"
#include "app/stock/TLokDM.h"
#include "app/stock/boxes/BoxPickers.h"
#include "app/stocktaking/rules/CountBoxes.h"
#include "app/stocktaking/TLeltarLista.h"
#include "app/stocktaking/TNewLeltar.h"
#include "base/helpers/ShowModalScripted.h"
#include "base/core/DisplayLocale.h"
#include "base/core/SharedComPort.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdDialogs.h"
#include "base/core/TPrgIni.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"
#include "base/settings/Tkesz.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/CTORZS.h"
#include "schema/records/UGYFEL.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cstring>

namespace stocktaking {

namespace {

// Both roles sit on column 0 of a list row: the number as an int, the date as the raw bytes of a
// Date3. SelectStockTaking reads them back from there, not from the displayed text.
constexpr int kNumberRole = Qt::UserRole;
constexpr int kDateRole = Qt::UserRole + 1;

// Record fields have a fixed width and no terminating null, so the size must be passed; the
// padding blanks are trimmed off.
QString Field(const char* bytes, int size)
{
    return QString::fromLatin1(bytes, size).trimmed();
}

// Writes exactly size bytes and no terminating null, so the target must hold at least that many.
// "A12" into 8 bytes becomes "A12" and five blanks; a longer text is cut at the end. Keys need the
// same padding as the stored codes to match them.
void Fill(char* field, const QString& text, int size)
{
    std::memset(field, ' ', size_t(size));
    const QByteArray bytes = text.trimmed().toLatin1().left(size);
    std::memcpy(field, bytes.constData(), size_t(bytes.size()));
}

// The first character of SYSTEM "rendsz.jel", "#" when it is unset.
char NumberPrefixOf(const QByteArray& marker)
{
    return marker.isEmpty() ? '#' : marker.at(0);
}

} // namespace

TLeltarBiz::TLeltarBiz(QWidget* owner)
    : QDialog(owner, Qt::Window), man_(std::make_unique<TTopMan>()), location_(std::make_unique<stock::TLokDM>())
{
    setObjectName(QStringLiteral("LeltarBiz"));
    setWindowTitle(QStringLiteral("Leltárjegyek rögzítése"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QHBoxLayout(this);
    XLVLeltar = new QTreeWidget(this);
    XLVLeltar->setObjectName(QStringLiteral("XLVLeltar"));
    XLVLeltar->setHeaderLabels({QStringLiteral("Dátum"), QStringLiteral("Sorszám")});
    XLVLeltar->setRootIsDecorated(false);
    XLVLeltar->setMaximumWidth(200);
    layout->addWidget(XLVLeltar);
    auto* right = new QVBoxLayout;
    GroupData = new QGroupBox(QStringLiteral("Leltár adatok"), this);
    auto* fields = new QVBoxLayout(GroupData);
    Bszam = MakeListingField(GroupData, "Bszam", QStringLiteral("Leltárjegyszám:"), 8, false);
    SIOCKod = MakeListingField(GroupData, "SIOCKod", QStringLiteral("Cikk:"), 8, false);
    SIORaktar = MakeListingField(GroupData, "SIORaktar", QStringLiteral("Raktár:"), 6, false);
    SIOLeltar = MakeListingField(GroupData, "SIOLeltar", QStringLiteral("Leltározott:"), 14, false);
    SIOLokacio = MakeListingField(GroupData, "SIOLokacio", QStringLiteral("Tárolóhely"), 12, false);
    for (TSuperIO* field : {SIOCKod, SIORaktar, SIOLeltar}) {
        field->SetPostScriptEnabled(true);
        field->SetPostScriptWidth(field == SIOLeltar ? 40 : 220);
    }
    // The test for the cancel and list buttons comes first, so leaving an unfinished field for one
    // of them raises no message. Otherwise the check runs and its result is returned.
    SIOCKod->OnExit = [this](TCustomSuperIO*) { return TowardsPardonOrLista() || TakeArticle(); };
    SIORaktar->OnExit = [this](TCustomSuperIO*) { return TowardsPardonOrLista() || TakeWarehouse(); };
    SIOLokacio->SetDropDownEnabled(true);
    SIOLokacio->SetPostScriptEnabled(true);
    SIOLokacio->SetPostScriptWidth(220);
    SIOLokacio->OnDropDownClick = [this](TCustomSuperIO*) {
        PickBox();
        return false;
    };
    // Refreshes the box name for the code now typed. A failed lookup gives no message at this
    // point; TakeBox looks the box up again on saving and reports it then.
    SIOLokacio->OnExit = [this](TCustomSuperIO*) {
        std::int32_t box = pickedBox_;
        QByteArray warehouse(6, ' ');
        Fill(warehouse.data(), SIORaktar->Text(), 6);
        try {
            CountBoxOf(location_->Location(), warehouse, SIOLokacio->Text(), false, box);
        } catch (const EBorvikaException&) {
            box = 0;
        }
        SIOLokacio->SetPostScript(CountBoxById(location_->Location(), box).Name);
        return true;
    };
    for (TSuperIO* field : {Bszam, SIOCKod, SIORaktar, SIOLeltar, SIOLokacio})
        fields->addWidget(field);
    right->addWidget(GroupData);
    auto* buttons = new QHBoxLayout;
    BtnUjElem = new TBtnUj(this);
    BtnUjElem->setObjectName(QStringLiteral("BtnUjElem"));
    BtnModos = new TBtnModos(this);
    BtnLista = new TBtnLista(this);
    BtnPardon = new TBtnPardon(this);
    BtnUjLeltar = new TXButton(this);
    BtnUjLeltar->setObjectName(QStringLiteral("BtnUjLeltar"));
    BtnUjLeltar->setText(QStringLiteral("Uj l&eltár"));
    for (TXButton* button : {BtnUjElem, BtnModos, BtnLista, BtnPardon, BtnUjLeltar})
        buttons->addWidget(button);
    right->addLayout(buttons);
    right->addStretch();
    layout->addLayout(right, 1);
    connect(BtnUjElem, &QPushButton::clicked, this, [this] { BtnUjElemClick(); });
    connect(BtnModos, &QPushButton::clicked, this, [this] { BtnModosClick(); });
    connect(BtnLista, &QPushButton::clicked, this, [this] { BtnListaClick(); });
    connect(BtnPardon, &QPushButton::clicked, this, [this] { BtnPardonClick(); });
    // The list button works from the article and warehouse fields, which have a list to pick from,
    // and is switched off on entering the other three. BtnListaClick relies on this when it asks
    // for the field left last.
    EnableOnEnter(BtnLista, true, {SIOCKod, SIORaktar});
    EnableOnEnter(BtnLista, false, {Bszam, SIOLeltar, SIOLokacio});
    // The lists are made at their first use; a choice is taken when the
    // window is active again.
    countPick_ = new picklists::TCodePick(this, sizeof buffer_.cikk, TLeltarLista::kDisplayLength, [this](QWidget* window) {
        // The list window is built once, but the stock-taking can change between openings, so its
        // number is passed again before each Execute.
        auto* list = new TLeltarLista(window, *man_, location_->Location());
        return picklists::TPickList(list->lista, [this, list](void* record) {
            list->SetStockTaking(stockTaking_);
            list->Execute(record);
        });
    });
    countPick_->SetOnChosen([this](const QByteArray& record) { TakeChosenCount(record); });
    articlePick_ = new picklists::TCodePick(this, sizeof buffer_.cikk, sizeof(schema::CTORZS_Record),
                                            [this](QWidget* window) {
                                                auto* list = new TCikkLista(window, *man_);
                                                return picklists::TPickList(
                                                    list->lista, [list](void* record) { list->Execute(record); });
                                            });
    // ShowArticle is called here because setting the text by program does not go through the exit
    // check that would show the name and unit.
    articlePick_->SetOnChosen([this](const QByteArray& record) {
        SIOCKod->SetText(articlePick_->Code(record));
        ShowArticle(SIOCKod->Text());
    });
    connect(BtnUjLeltar, &QPushButton::clicked, this, [this] { BtnUjLeltarClick(); });
    connect(XLVLeltar, &QTreeWidget::currentItemChanged, this, [this] { SelectStockTaking(); });
    resize(760, 320);
    // The port can be shared with other windows. The data is taken when this window is the sole
    // user or the active one, and the returned flag says whether it was taken.
    if (Sysr().vonalread != 0)
        Reader = std::make_unique<TSharedComPort>(7, [this](const QByteArray& data, bool alone) {
            const bool mine = alone || QApplication::activeWindow() == this;
            if (mine)
                ReaderData(data);
            return mine;
        }, QStringLiteral("TLeltarBiz.FormCreate"));
    FormShow();
}

// Defined here because the unique_ptr members need the full types of TTopMan, TLokDM and
// TSharedComPort to delete them, and the header just declares those.
TLeltarBiz::~TLeltarBiz() = default;

// Rebuilds the list from the count table, so a row added by BtnUjLeltarClick that has no saved
// sheet yet would not come back.
void TLeltarBiz::FormShow()
{
    XLVLeltar->clear();
    for (const TStockTaking& entry : StockTakings(*man_->Lkeszl()))
        AddListRow(entry.Number, entry.Date);
    SetMode(0);
}

void TLeltarBiz::AddListRow(int number, const Date3& date)
{
    auto* item = new QTreeWidgetItem(XLVLeltar,
                                     {DisplayedFieldText('b', TPrfStdDates::Datum3ToStr(date)), QString::number(number)});
    item->setData(0, kNumberRole, number);
    // The date is stored as bytes of exactly sizeof(Date3), the length SelectStockTaking copies
    // out again; both ends must keep the same layout.
    item->setData(0, kDateRole, QByteArray(reinterpret_cast<const char*>(&date), sizeof date));
}

// Loads the selected stock-taking and returns to browsing. It also serves as the undo of an entry,
// since whatever was typed is replaced by what the table holds. Without a selected row the number
// becomes 0, which SetMode treats as nothing selected.
void TLeltarBiz::SelectStockTaking()
{
    QTreeWidgetItem* item = XLVLeltar->currentItem();
    stockTaking_ = item ? item->data(0, kNumberRole).toInt() : 0;
    if (item)
        std::memcpy(&date_, item->data(0, kDateRole).toByteArray().constData(), sizeof date_);
    // The empty sheet is the fallback for a stock-taking without sheets; it stays in the buffer
    // when the read below finds nothing.
    buffer_ = EmptyCount(stockTaking_, date_, PrgIni().UserNumber, Sysr().telephely.isEmpty() ? ' ' : Sysr().telephely.at(0));
    TCount first{};
    // The key is the status byte followed by the number in one byte, with the rest zero, so the
    // read lands on the first entry at or after that pair.
    std::uint8_t key[255] = {kCountRecorded, static_cast<std::uint8_t>(stockTaking_)};
    TTopFile& counts = *man_->Lkeszl();
    // The read can run past the last sheet of this stock-taking and land on the next one: asking
    // for 3 may return a sheet of 4. The number is therefore compared before the record is used.
    // The status is not compared here; BtnModosClick checks it before a change.
    if (item && counts.btrv(engine::op::kGetGreaterOrEqual, &first, 0, key) && first.ho == stockTaking_)
        buffer_ = first;
    ShowCount(buffer_);
    SetMode(0);
}

// Fills the fields from the record and looks up the names that belong to the codes. ShowBox also
// replaces pickedBox_, so a box picked for the previous sheet does not carry over.
void TLeltarBiz::ShowCount(const TCount& count)
{
    Bszam->SetText(Field(count.lbszam, sizeof count.lbszam));
    SIOCKod->SetText(Field(count.cikk, sizeof count.cikk));
    SIORaktar->SetText(Field(count.raktar, sizeof count.raktar));
    // Status 0 marks a sheet that was never saved, and its quantity is shown blank. A saved sheet
    // with a counted quantity of zero shows "0".
    SIOLeltar->SetText(count.stat == 0 ? QString() : QString::number(double(count.menny)));
    ShowArticle(SIOCKod->Text());
    ShowWarehouse(SIORaktar->Text());
    ShowBox(count.lokazon);
}

// Shows the name beside the article and its unit beside the quantity. A blank or unknown code
// clears both, and TakeArticle uses that by passing an empty text.
void TLeltarBiz::ShowArticle(const QString& code)
{
    schema::CTORZS_Record article{};
    char key[255] = {};
    Fill(key, code, sizeof article.ckod);
    const bool found = !code.trimmed().isEmpty() && man_->Ctorzs()->btrv(engine::op::kGetEqual, &article, 0, key);
    SIOCKod->SetPostScript(found ? PrfStd().FromDbText(QByteArray(article.cnev, sizeof article.cnev)).trimmed()
                                 : QString());
    SIOLeltar->SetPostScript(found ? PrfStd().FromDbText(QByteArray(article.mee, sizeof article.mee)).trimmed()
                                   : QString());
}

void TLeltarBiz::ShowWarehouse(const QString& code)
{
    schema::UGYFEL_Record partner{};
    char key[255] = {};
    Fill(key, code, sizeof partner.kod);
    const bool found = !code.trimmed().isEmpty() && man_->Ugyfel()->btrv(engine::op::kGetEqual, &partner, 0, key);
    SIORaktar->SetPostScript(found ? PrfStd().FromDbText(QByteArray(partner.nev, sizeof partner.nev)).trimmed()
                                   : QString());
}

// While a field is being left the focus is already on the next widget, so focusWidget tells where
// the user is heading.
bool TLeltarBiz::TowardsPardonOrLista() const
{
    const QWidget* next = QApplication::focusWidget();
    return next == BtnPardon || next == BtnLista;
}

// Runs both on leaving the field and again on saving, because an entry can be saved without the
// field having been checked on its way out. A blank code gets no special treatment here and is
// looked up like any other.
bool TLeltarBiz::TakeArticle()
{
    schema::CTORZS_Record article{};
    char key[255] = {};
    Fill(key, SIOCKod->Text(), sizeof article.ckod);
    const bool found = man_->Ctorzs()->btrv(engine::op::kGetEqual, &article, 0, key);
    if (found && article.stat != 0) {
        ShowArticle(SIOCKod->Text());
        return true;
    }
    // Clears the name and unit of the previous article first, so that they do not stand beside a
    // refused code.
    ShowArticle(QString());
    if (!found)
        PrfStd().Alert(Tr(QStringLiteral("rsNocikk=A cikk hiányzik a törzsből")), SIOCKod->Text().trimmed());
    else
        PrfStd().Alert(Tr(QStringLiteral("rsErvenytelen=Érvénytelen")),
                       PrfStd().FromDbText(QByteArray(article.cnev, sizeof article.cnev)).trimmed());
    SIOCKod->setFocus();
    return false;
}

bool TLeltarBiz::TakeWarehouse()
{
    const QString code = SIORaktar->Text().trimmed();
    schema::UGYFEL_Record partner{};
    char key[255] = {};
    Fill(key, code, sizeof partner.kod);
    if (!code.isEmpty() && !man_->Ugyfel()->btrv(engine::op::kGetEqual, &partner, 0, key)) {
        ShowWarehouse(QString());
        PrfStd().Alert(Tr(QStringLiteral("rsNopartner=A partner hiányzik a törzsből")), code);
        SIORaktar->setFocus();
        return false;
    }
    ShowWarehouse(code);
    return true;
}

// Keeps the id that the lookup returns, not the one passed in, so that pickedBox_ agrees with the
// code and name on display.
void TLeltarBiz::ShowBox(std::int32_t box)
{
    const TCountBox shown = CountBoxById(location_->Location(), box);
    pickedBox_ = shown.Box;
    SIOLokacio->SetText(shown.Code);
    SIOLokacio->SetPostScript(shown.Name);
}

// Sets the controls for the mode. With a stock-taking selected, mode 0 enables new, change and new
// stock-taking; mode 1 leaves new as the save button and mode 2 leaves change. The list of
// stock-takings is locked outside mode 0, since selecting another row would overwrite the buffer
// being typed.
void TLeltarBiz::SetMode(int mode)
{
    mode_ = mode;
    const bool selected = stockTaking_ != 0;
    const bool entering = mode != 0;
    // The sheet number can be typed only when the program does not assign it, which is when
    // NumberPrefix gives 0.
    Bszam->setEnabled(entering && NumberPrefix() == 0);
    for (TSuperIO* field : {SIOCKod, SIORaktar, SIOLeltar, SIOLokacio})
        field->setEnabled(entering);
    BtnUjElem->setEnabled(selected && mode != 2);
    BtnModos->setEnabled(selected && mode != 1);
    BtnLista->setEnabled(selected);
    BtnUjLeltar->setEnabled(mode == 0);
    XLVLeltar->setEnabled(mode == 0);
}

// The result 0 means that numbers are typed by hand. With bizfill on it is the first character of
// the marker, so "LX" gives 'L' and an empty marker gives '#'.
char TLeltarBiz::NumberPrefix() const
{
    return Kesz().bizfill ? NumberPrefixOf(Sysr().rendszjel) : 0;
}

// Checks the article and warehouse before touching the buffer. The warehouse must be in buffer_
// before TakeBox runs, as the box is looked up within it. When the box is refused the other fields
// are already copied, which does no harm to the table, because the caller then stops before
// saving.
bool TLeltarBiz::TakeFields()
{
    if (!TakeArticle() || !TakeWarehouse())
        return false;
    if (NumberPrefix() == 0)
        Fill(buffer_.lbszam, Bszam->Text(), sizeof buffer_.lbszam);
    Fill(buffer_.cikk, SIOCKod->Text(), sizeof buffer_.cikk);
    Fill(buffer_.raktar, SIORaktar->Text(), sizeof buffer_.raktar);
    // The quantity is held as a float, which keeps whole numbers exactly up to 16,777,216.
    buffer_.menny = static_cast<float>(SIOLeltar->GetAsDouble());
    return TakeBox(buffer_);
}

bool TLeltarBiz::TakeBox(TCount& sheet)
{
    // Starts from the box picked earlier, so that CountBoxOf gets it along with the typed code.
    std::int32_t box = pickedBox_;
    TSaveFailure failure;
    try {
        // A refusal can come back as a text or be thrown; both end in the one message below, and
        // the sheet keeps its old box id.
        failure = CountBoxOf(location_->Location(), QByteArray(sheet.raktar, sizeof sheet.raktar), SIOLokacio->Text(),
                             Sysr().rakthely, box);
    } catch (const EBorvikaException& error) {
        failure = error.Message();
    }
    if (!failure.isEmpty()) {
        PrfStd().Alert(failure);
        SIOLokacio->setFocus();
        return false;
    }
    sheet.lokazon = box;
    return true;
}

void TLeltarBiz::PickBox()
{
    QByteArray warehouse(6, ' ');
    Fill(warehouse.data(), SIORaktar->Text(), 6);
    try {
        // A warehouse without boxes gives a beep instead of an empty picker.
        if (CountBoxes(location_->Location(), warehouse).empty()) {
            MessageBeep();
            return;
        }
        stock::TChosenBox chosen;
        chosen.box = pickedBox_;
        // On cancel the field, its name and pickedBox_ stay as they were.
        if (!stock::SelectBox(location_->Location(), warehouse, chosen, {}, 0))
            return;
        ShowBox(chosen.box);
    } catch (const EBorvikaException& error) {
        PrfStd().Alert(error.Message());
    }
    SIOLokacio->setFocus();
}

// Works as two buttons in one. From browsing, the first press opens an empty sheet but keeps the
// article on display; while entering, a press saves the sheet and opens the next empty one, this
// time without the article.
void TLeltarBiz::BtnUjElemClick()
{
    if (stockTaking_ == 0)
        return;
    const char site = Sysr().telephely.isEmpty() ? ' ' : Sysr().telephely.at(0);
    if (mode_ == 0) {
        const QString article = SIOCKod->Text();
        // The article text is saved beforehand because ShowCount blanks the field from the empty
        // buffer.
        buffer_ = EmptyCount(stockTaking_, date_, PrgIni().UserNumber, site);
        ShowCount(buffer_);
        SIOCKod->SetText(article);
        ShowArticle(article);
        SetMode(1);
    } else {
        if (!TakeFields())
            return;
        const TSaveFailure failure = SaveNewCount(*man_->Lkeszl(), buffer_, NumberPrefix());
        // On failure the mode and the fields stay, so the entry can be corrected and saved again.
        if (!failure.isEmpty()) {
            PrfStd().Alert(failure);
            return;
        }
        buffer_ = EmptyCount(stockTaking_, date_, PrgIni().UserNumber, site);
        ShowCount(buffer_);
        SetMode(1);
    }
    (NumberPrefix() != 0 ? SIOCKod : Bszam)->setFocus();
}

// The first press opens the shown sheet for changing, provided its status is still recorded; the
// second press saves it. For a sheet of another status, or an empty one, the press does nothing.
void TLeltarBiz::BtnModosClick()
{
    if (mode_ == 0) {
        if (buffer_.stat == kCountRecorded)
            SetMode(2);
        return;
    }
    if (!TakeFields())
        return;
    // On a location-managed warehouse a sheet without a named box keeps the
    // one it has; elsewhere it names none.
    const bool keepBox = buffer_.lokazon == 0
                         && location_->Location().IsLocationWarehouseCode(QByteArray(buffer_.raktar, 6));
    const TSaveFailure failure = SaveChangedCount(*man_->Lkeszl(), buffer_, keepBox);
    if (!failure.isEmpty()) {
        PrfStd().Alert(failure);
        return;
    }
    // The buffer still holds the saved sheet, so it remains on display and can be changed again at
    // once.
    SetMode(0);
}

void TLeltarBiz::BtnListaClick()
{
    if (stockTaking_ == 0)
        return;
    if (mode_ == 0) {
        // At the shown count's article among the stock-taking's sheets of its status.
        const char status = char(buffer_.stat == 0 ? kCountRecorded : buffer_.stat);
        // The prefix has the same two bytes as the key in SelectStockTaking, which keeps the list
        // within one status and one stock-taking.
        countPick_->SetKeyPrefix(QByteArray{status, char(stockTaking_)});
        countPick_->OpenAt(Field(buffer_.cikk, sizeof buffer_.cikk));
        return;
    }
    // Pressing the button has moved the focus off the field, so the field is identified by the
    // name of the one used last.
    if (SIOLastName() == SIOCKod->objectName())
        articlePick_->Open(SIOCKod);
    else if (SIOLastName() == SIORaktar->objectName())
        PickWarehouse();
}

void TLeltarBiz::TakeChosenCount(const QByteArray& record)
{
    TCount chosen;
    std::memcpy(&chosen, record.constData(), sizeof chosen);
    // A choice that arrives while a sheet is being typed is dropped, as it would overwrite the
    // buffer.
    if (mode_ != 0 || chosen.stat != kCountRecorded)
        return;
    buffer_ = chosen;
    ShowCount(buffer_);
    XLVLeltar->setFocus();
}

void TLeltarBiz::PickWarehouse()
{
    if (!warehouseList_) {
        warehouseList_ = new TFormRaktar(this);
        warehouseList_->Ugyfel = man_->Ugyfel();
    }
    // The form is kept between uses, so the flag of the previous choice has to be cleared or a
    // cancelled pick would count as a new one.
    warehouseList_->Chosen = false;
    ShowModalScripted(warehouseList_);
    if (warehouseList_->Chosen) {
        SIORaktar->SetText(PrfStd().FromDbText(warehouseList_->SelectedCode()).trimmed());
        ShowWarehouse(SIORaktar->Text());
    }
    SIORaktar->setFocus();
}

void TLeltarBiz::BtnPardonClick()
{
    // In mode 0 the button closes the window, which also deletes it because of WA_DeleteOnClose.
    if (mode_ == 0) {
        close();
        return;
    }
    // Back to the stock-taking's first sheet, which "&Módosít" changes.
    SelectStockTaking();
    XLVLeltar->setFocus();
}

void TLeltarBiz::BtnUjLeltarClick()
{
    TNewLeltar dialog(this, *man_->Lkeszl());
    if (dialog.exec() != QDialog::Accepted)
        return;
    AddListRow(dialog.ChosenNumber(), dialog.ChosenDate());
    // Selecting the appended row triggers SelectStockTaking, which finds no sheet for a fresh
    // number and shows an empty one carrying the new number and date.
    XLVLeltar->setCurrentItem(XLVLeltar->topLevelItem(XLVLeltar->topLevelItemCount() - 1));
}

// Handles one delivery from the reader in one of two ways, depending on vonalmulti. While browsing
// it just beeps, since there is no sheet to receive the data.
void TLeltarBiz::ReaderData(const QByteArray& bytes)
{
    if (mode_ == 0) {
        MessageBeep();
        return;
    }
    const QString fields = barcodes::ReaderFields(bytes);
    if (!Sysr().vonalmulti) {
        schema::CTORZS_Record article{};
        // Without vonalmulti just the first tab-separated part is used; a code that matches no
        // article leaves the field unchanged.
        if (barcodes::ArticleOfBarCode(*man_->Ctorzs(), man_->Szalit(), fields.section(u'\t', 0, 0), article)) {
            SIOCKod->SetText(Field(article.ckod, sizeof article.ckod));
            SIOCKod->setFocus();
        }
        return;
    }
    // A separate sheet serves as the pattern for the batch, so buffer_ is not touched. It carries
    // the warehouse and box from the fields; the articles and quantities come from the reader.
    TCount sheet = EmptyCount(stockTaking_, date_, PrgIni().UserNumber,
                              Sysr().telephely.isEmpty() ? ' ' : Sysr().telephely.at(0));
    Fill(sheet.raktar, SIORaktar->Text(), sizeof sheet.raktar);
    if (!TakeBox(sheet))
        return;
    // The prefix is passed whether bizfill is on or not, unlike in BtnUjElemClick, as nobody types
    // a number for these sheets.
    const TReaderBatch batch = SaveReaderCounts(*man_->Lkeszl(), *man_->Ctorzs(), man_->Szalit(), fields, sheet,
                                                NumberPrefixOf(Sysr().rendszjel));
    if (!batch.Failures.isEmpty())
        PrfStd().Alert(batch.Failures.join(u'\n'));
    // Ends the entry: the window returns to browsing and shows the first sheet as the table now
    // holds it.
    SelectStockTaking();
}

QWidget* CreateLeltarBiz(QWidget* owner)
{
    return new TLeltarBiz(owner ? owner->window() : nullptr);
}

} // namespace stocktaking
