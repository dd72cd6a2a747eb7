/*
 * Shows the voucher list in one of two windows: with settings it invoices the selected delivery
 * notes, without them it prints the selected vouchers. The constructor builds the controls and
 * ties the list to buffer_, and the first show restores the saved choices and then applies the
 * filter. ApplyFilter narrows the records by a where clause, and ListFilter then judges each one
 * from buffer_. Process hands the selected positions to InvoiceNotes or PrintVouchers, then clears
 * the selection and reloads the list. The view menu and the settings page never exist together, so
 * code that touches either has to heed settingsMode_.
 */
#include "app/invoicing/collective/TCsSz2Form.h"

#include "app/frames/functions/Openers.h"
#include "app/frames/listings/ListingField.h"
#include "app/invoicing/collective/FormFields.h"
#include "app/picklists/currency/TDevListaForm.h"
#include "app/print/TSzamla.h"
#include "app/vouchers/RecordOps.h"
#include "app/vouchers/TDMFkw32.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdDialogs.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/core/TPrgIni.h"
#include "base/core/TSysr.h"
#include "base/helpers/ShowModalScripted.h"
#include "base/helpers/WorkCalendar.h"
#include "base/lists/TBlstd.h"
#include "base/records/TTopFile.h"
#include "base/settings/Tert.h"
#include "base/tables/BusinessYear.h"
#include "schema/records/BIZTET.h"
#include "schema/records/UGYFEL.h"

#include <QActionGroup>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cstring>

using invoicing::Button;
using invoicing::DateField;
using vouchers::THeader;
namespace ops = vouchers::ops;

namespace {

// The window's placement under its name: geometry, then the panel's choices.
#pragma pack(push, 1)
struct TPlacement {
    // SavePlacement fills the fields by position and starts with y(), so top has to stay before
    // left.
    int32_t top, left, width, height;
    uint8_t summary, byFulfilment, note, pricing, site;
};
#pragma pack(pop)
// Four 4-byte numbers and five single bytes make 21; without the packing the struct would be
// padded to 24. The block is stored as raw bytes, so a change of layout changes the meaning of
// placements already saved.
static_assert(sizeof(TPlacement) == 21);

// Stored in place of a position in Megj when no note is chosen.
constexpr uint8_t kNoNote = 255;

QComboBox* Choice(QWidget* parent, const QString& name, const QStringList& items)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->addItems(items);
    return box;
}

} // namespace

TCsSz2Form::TCsSz2Form(QWidget* owner, bool settingsMode)
    : QDialog(owner), settingsMode_(settingsMode), data_(std::make_unique<TDMFkw32>()),
      szamla_(std::make_unique<TSzamla>(this))
{
    // The name is also the one the placement is stored under, so renaming the window loses the
    // saved settings.
    setObjectName(settingsMode ? QStringLiteral("CsSz2Form") : QStringLiteral("CsSz2AForm"));
    setWindowTitle(settingsMode ? QStringLiteral("Csoportos számlázás szállítólevelekből")
                                : QStringLiteral("Bizonylatok csoportos nyomtatása"));
    // The window deletes itself when closed, so it has to be made with new and not be used after
    // closing.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    BuildMenu();
    layout->setMenuBar(Menu);
    if (settingsMode_)
        layout->addWidget(BuildSettings());

    BizFejList = new TBlstd(this);
    BizFejList->setObjectName(QStringLiteral("BizFejList"));
    layout->addWidget(BizFejList, 1);
    auto* order = Choice(this, QStringLiteral("BoxSorrend"), {});
    auto* orderCaption = new QLabel(QStringLiteral("S&orrend:"), this);
    orderCaption->setBuddy(order);
    auto* search = new TBtnKeres(this);
    BtnFeldolgozas = Button(new TXButton(this), QStringLiteral("BtnFeldolgozas"), QStringLiteral("&Feldolgozás"));
    BtnPardon = Button(new TBtnPardon(this), QStringLiteral("BtnPardon"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(orderCaption);
    buttons->addWidget(order);
    buttons->addStretch(1);
    for (QPushButton* button : {static_cast<QPushButton*>(search), BtnFeldolgozas, BtnPardon})
        buttons->addWidget(button);
    layout->addLayout(buttons);
    StatusBar = new QLabel(this);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    layout->addWidget(StatusBar);

    BizFejList->RecLeir.Name = QStringLiteral("Bizonylatfej");
    BizFejList->FileName = QStringLiteral("BIZFEJ.BDT");
    BizFejList->FilterOptions = TBlstd::foFilter | TBlstd::foHipos;
    BizFejList->MultiSelect = true;
    BizFejList->BoxSorrend = order;
    BizFejList->ButtonKeres = search;
    // ListFilter takes no record as a parameter: it reads buffer_, which is set as the list's
    // Buffer below. The two belong together.
    BizFejList->OnLsFilter = [this](TLstd*, uint8_t phase) { return ListFilter(phase); };
    BizFejList->Loaded();
    BizFejList->AssignTopFile(&data_->Bizfej());
    BizFejList->Buffer = &buffer_;

    connect(BtnFeldolgozas, &QAbstractButton::clicked, this, &TCsSz2Form::Process);
    connect(BtnPardon, &QAbstractButton::clicked, this, &QDialog::close);
    // Read once here; RunSettings copies it into the settings of each run.
    LoadCalendar(PrgIni().YearText, calendar_, false);
    resize(720, 520);
}

TCsSz2Form::~TCsSz2Form() = default;

QWidget* TCsSz2Form::BuildSettings()
{
    Settings = new QTabWidget(this);
    Settings->setObjectName(QStringLiteral("Settings"));
    auto* page = new QWidget(Settings);
    auto* period = new QGroupBox(QStringLiteral("Dátum szerinti szurés"), page);
    dtol = DateField(period, QStringLiteral("dtol"), QString());
    dig = DateField(period, QStringLiteral("dig"), QString());
    rbTeljesit = new QRadioButton(QStringLiteral("Teljesítés dátumra"), period);
    rbTeljesit->setObjectName(QStringLiteral("rbTeljesit"));
    rbTeljesit->setChecked(true);
    rbKonyvel = new QRadioButton(QStringLiteral("Könyvelés dátumra"), period);
    rbKonyvel->setObjectName(QStringLiteral("rbKonyvel"));
    BtnAlkalmaz = Button(new TXButton(period), QStringLiteral("BtnAlkalmaz"), QStringLiteral("&Alkalmaz"));
    auto* periodLayout = new QGridLayout(period);
    periodLayout->addWidget(dtol, 0, 0);
    periodLayout->addWidget(new QLabel(QStringLiteral("-tól"), period), 0, 1);
    periodLayout->addWidget(dig, 0, 2);
    periodLayout->addWidget(new QLabel(QStringLiteral("-ig"), period), 0, 3);
    periodLayout->addWidget(rbTeljesit, 1, 0, 1, 2);
    periodLayout->addWidget(rbKonyvel, 1, 2, 1, 2);
    periodLayout->addWidget(BtnAlkalmaz, 2, 0);
    PackedDate from, to;
    // The period starts out as the whole business year, so the first filter works without any
    // input.
    TPrfStdBusinessYear::YearStartDatum(from);
    TPrfStdBusinessYear::YearEndDatum(to);
    dtol->SetDate(from);
    dig->SetDate(to);
    for (TSuperIO* date : {dtol, dig})
        KeepInBusinessYear(date);

    // The position in the box is cast to TNoteSummary, so the items must keep the order of that
    // enumeration. The same holds for Fizmod and TNotePricing.
    Ossz = Choice(page, QStringLiteral("Ossz"), {QStringLiteral("ÁFA szerint"), QStringLiteral("Cikk szerint"),
                                                 QStringLiteral("Egyösszegü"), QStringLiteral("Nincs")});
    Telephely = Choice(page, QStringLiteral("Telephely"), {QStringLiteral("nem"), QStringLiteral("igen")});
    Fizmod = Choice(page, QStringLiteral("Fizmod"), {QStringLiteral("Fizetôközpont szerint"),
                                                     QStringLiteral("Szállítólevél partnere szerint")});
    // The blank first item means no note; ReadNoteTexts adds the real ones after it, from position
    // 1.
    Megj = Choice(page, QStringLiteral("Megj"), {QStringLiteral(" ")});
    ReadNoteTexts();
    auto* choices = new QGridLayout;
    int row = 0;
    for (auto [caption, box] : {std::pair{QStringLiteral("Tétel összesítés:"), Ossz},
                                std::pair{QStringLiteral("Telephelyre bontás:"), Telephely},
                                std::pair{QStringLiteral("Árképzés módja:"), Fizmod},
                                std::pair{QStringLiteral("Megjegyzés:"), Megj}}) {
        auto* label = new QLabel(caption, page);
        label->setBuddy(box);
        choices->addWidget(label, row, 0);
        choices->addWidget(box, row++, 1);
    }
    auto* pageLayout = new QHBoxLayout(page);
    pageLayout->addWidget(period);
    pageLayout->addLayout(choices, 1);
    Settings->addTab(page, QStringLiteral("Alap beállítások"));

    auto* currency = new QWidget(Settings);
    BtnDeviza = Button(new TXButton(currency), QStringLiteral("BtnDeviza"), QStringLiteral("Deviza"));
    // The label is also where the chosen currency is kept: RunSettings reads its text, which is
    // empty until a currency is picked. It is made even when the page is not shown, so that the
    // reading needs no check.
    LDev = new QLabel(currency);
    LDev->setObjectName(QStringLiteral("LDev"));
    XcgSzlatip = Choice(currency, QStringLiteral("XcgSzlatip"), {QStringLiteral("Belföldi számla"), QStringLiteral("Export számla")});
    auto* currencyLayout = new QHBoxLayout(currency);
    auto* typeLabel = new QLabel(QStringLiteral("Számla típusa"), currency);
    typeLabel->setBuddy(XcgSzlatip);
    currencyLayout->addWidget(BtnDeviza);
    currencyLayout->addWidget(LDev);
    currencyLayout->addWidget(typeLabel);
    currencyLayout->addWidget(XcgSzlatip, 1);
    connect(BtnDeviza, &QAbstractButton::clicked, this, &TCsSz2Form::ChooseCurrency);
    // Only with foreign-currency support switched on.
    if (!Sysr().altdev[0].trimmed().isEmpty())
        Settings->addTab(currency, QStringLiteral("Deviza beállítások"));
    else
        currency->hide();

    connect(BtnAlkalmaz, &QAbstractButton::clicked, this, &TCsSz2Form::ApplyFilter);
    return Settings;
}

void TCsSz2Form::BuildMenu()
{
    Menu = new QMenuBar(this);
    QMenu* file = Menu->addMenu(QStringLiteral("Adatállomány"));
    connect(file->addAction(QStringLiteral("Feldolgozás")), &QAction::triggered, this, &TCsSz2Form::Process);
    connect(file->addAction(QStringLiteral("Kilépés")), &QAction::triggered, this, &QDialog::close);
    // With the settings page there is no view menu: Views stays empty, and the view group and the
    // three toggles are not made.
    if (settingsMode_)
        return;
    QMenu* view = Menu->addMenu(QStringLiteral("Nézet"));
    viewGroup_ = new QActionGroup(this);
    // The position of an entry is cast to TVoucherView in ApplyFilter, and ListFilter takes the
    // last entry for the advance invoices. A new entry must respect both.
    for (const QString& text : {QStringLiteral("Minden bizonylat"), QStringLiteral("Vevő számlák"),
                                QStringLiteral("Szállító számlák"), QStringLiteral("Készpénzes számlák"),
                                QStringLiteral("Szállítólevelek"), QStringLiteral("Foglalások"),
                                QStringLiteral("Előleg számlák")}) {
        QAction* action = view->addAction(text);
        action->setCheckable(true);
        viewGroup_->addAction(action);
        Views << action;
        connect(action, &QAction::triggered, this, &TCsSz2Form::ApplyFilter);
    }
    // The views listen to triggered, which setChecked does not send, so ticking the first one here
    // starts no filtering.
    Views.front()->setChecked(true);
    view->addSeparator();
    const auto toggle = [&](const QString& text, bool checked) {
        QAction* action = view->addAction(text);
        action->setCheckable(true);
        action->setChecked(checked);
        // Connected after the initial tick on purpose: toggled is sent by setChecked too, and
        // ApplyFilter would then run before the constructor has made BizFejList.
        connect(action, &QAction::toggled, this, &TCsSz2Form::ApplyFilter);
        return action;
    };
    SiteOnly = toggle(QStringLiteral("Csak a telephelyhez tartozó"), true);
    ValidOnly = toggle(QStringLiteral("Csak érvényes bizonylatok"), false);
    NotPrintedOnly = toggle(QStringLiteral("Csak nem nyomtatott bizonylatok"), false);
}

void TCsSz2Form::ReadNoteTexts()
{
    // Without the file the box keeps just its blank item.
    QFile file(PrgIni().DataDir + QStringLiteral("NOTESZ.INI"));
    if (!file.open(QIODevice::ReadOnly))
        return;
    // Each line that is not empty becomes one note. The text goes from the DOS code page to 1250
    // and from there to Unicode.
    for (QByteArray line : file.readAll().split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        if (!line.isEmpty())
            Megj->addItem(FromCp1250(DosToCp1250(line)));
    }
}

invoicing::TNoteRunSettings TCsSz2Form::RunSettings() const
{
    invoicing::TNoteRunSettings settings;
    // The printing window has none of the controls read below, so it must leave here with the
    // defaults.
    if (!settingsMode_)
        return settings;
    // A box with nothing selected reports -1; max turns that into the first choice before the
    // cast.
    settings.summary = invoicing::TNoteSummary(std::max(Ossz->currentIndex(), 0));
    settings.splitBySite = Telephely->currentIndex() == 1;
    settings.pricing = invoicing::TNotePricing(std::max(Fizmod->currentIndex(), 0));
    settings.note = Megj->currentIndex() > 0 ? Megj->currentText() : QString();
    settings.exportInvoice = XcgSzlatip->currentIndex() == 1;
    settings.currency = ToCp1250(LDev->text().trimmed());
    settings.rate = rate_;
    settings.calendar = calendar_;
    return settings;
}

void TCsSz2Form::ChooseCurrency()
{
    // Made at its first use: it reads the rates when first shown.
    if (!currencyList_) {
        currencyList_ = new TDevListaForm(this);
        currencyList_->Deviza = &data_->Deviza();
        currencyList_->Bankxx = &data_->Bankxx();
    }
    // The dialog is kept between uses, so the flag of an earlier choice must be cleared, or
    // closing it without choosing would count as a choice.
    currencyList_->Chosen = false;
    ShowModalScripted(currencyList_);
    QTreeWidgetItem* row = currencyList_->Lista->currentItem();
    // Leaving without a choice keeps the earlier currency and rate, which are replaced together
    // below and so stay a pair.
    if (!currencyList_->Chosen || !row)
        return;
    LDev->setText(currencyList_->ChosenIso());
    rate_ = TPrfStdNumbers::StrToNum(row->text(1).trimmed());
}

void TCsSz2Form::ApplyFilter()
{
    try {
        if (settingsMode_) {
            // The site's notes: the toggle of the views stands ticked here.
            data_->Bizfej().SetWhere(invoicing::SiteFilter(
                invoicing::NotePeriodFilter(rbKonyvel->isChecked(), dtol->GetDate(), dig->GetDate()), true,
                Sysr().telephely));
        } else {
            // indexOf gives -1 when no view is ticked; max makes that the first one, all vouchers.
            const auto view = invoicing::TVoucherView(std::max<qsizetype>(Views.indexOf(viewGroup_->checkedAction()), 0));
            data_->Bizfej().SetWhere(invoicing::SiteFilter(invoicing::VoucherViewFilter(view, ValidOnly->isChecked()),
                                                           SiteOnly->isChecked(), Sysr().telephely));
        }
    } catch (const Exception& error) {
        // After an error the list is not reloaded and goes on showing the page it had.
        PrfStd().Alert(error.Message());
        return;
    }
    BizFejList->FirstPage();
}

bool TCsSz2Form::IsAdvanceVoucher(const THeader& header)
{
    // The first row decides for the whole voucher. One whose first row cannot be read counts as an
    // advance and stays in that view.
    uint8_t key[vouchers::kRowKeyLength];
    vouchers::RowKeyOf(header, 1, key);
    TTopBiztet& rows = data_->Biztet();
    vouchers::TRow row{};
    if (!ops::ReadEqual(&rows, 0, key, vouchers::kRowKeyLength, row))
        return true;
    return Ert().IsAdvanceItem(header.btip, QByteArray(row.ckod, 8), row.kod);
}

bool TCsSz2Form::ListFilter(uint8_t phase)
{
    const THeader& header = buffer_;
    schema::UGYFEL_Record partner{};
    // The partner is looked up for both uses below: its name for the status bar, and its record,
    // or null when there is none, for ListsVoucher.
    const bool found = ops::ReadEqual(&data_->Ugyfel(), 0, header.ugyf, 6, partner);
    // At this phase the partner's name is shown, or the text cleared when the partner has no
    // record; nothing is filtered.
    if (phase == TLstd::lsHipos) {
        StatusBar->setText(found ? FromCp1250(QByteArrayView(partner.nev, sizeof partner.nev)).trimmed() : QString());
        return true;
    }
    // Only the data phase may reject a voucher; other phases are let through.
    if (phase != TLstd::lsData)
        return true;
    if (!invoicing::ListsVoucher(header, found ? &partner : nullptr, NotPrintedOnly && NotPrintedOnly->isChecked()))
        return false;
    // settingsMode_ is tested first because Views is empty in that window and last() needs an
    // entry. The rows are read only for vouchers that passed the checks above.
    if (!settingsMode_ && Views.last()->isChecked())
        return IsAdvanceVoucher(header);
    return true;
}

void TCsSz2Form::Process()
{
    // A copy of the selection, so the positions being worked on do not depend on what happens to
    // the list meanwhile.
    const std::vector<int32_t> positions(BizFejList->Selection.begin(), BizFejList->Selection.end());
    if (positions.empty()) {
        MessageBeep();
        return;
    }
    if (settingsMode_)
        InvoiceNotes(positions);
    else
        PrintVouchers(positions);
    // Done after both kinds of work, and after a failed run too, since InvoiceNotes handles its
    // errors itself.
    BizFejList->ClearSelection();
    BizFejList->FirstPage();
}

void TCsSz2Form::InvoiceNotes(const std::vector<int32_t>& positions)
{
    invoicing::TNoteInvoicing run(*data_, RunSettings());
    try {
        run.Run(positions);
    } catch (const Exception& error) {
        // An empty text: the save has told why already.
        if (!error.Message().isEmpty())
            PrfStd().Alert(error.Message());
    }
    // Outside the try on purpose: it is reached after an error as well, so what the assembly has
    // collected still gets its printing.
    run.Assembly().PrintCollected(*szamla_);
}

void TCsSz2Form::PrintVouchers(const std::vector<int32_t>& positions)
{
    bool added = false;
    for (int32_t position : positions) {
        THeader header{};
        uint8_t key[255] = {};
        data_->Bizfej().DataLen = sizeof header;
        // A position that can no longer be read is skipped, and the others are still printed.
        if (!data_->Bizfej().GetDirect(position, &header, 0, key))
            continue;
        szamla_->SetHeader(header);
        // The call stands before the || so that it runs for every voucher; the other way round,
        // the first success would keep all later ones from being added.
        added = szamla_->AddToPrintForm(FromCp1250(QByteArrayView(header.bszam, 8)).trimmed(), false) || added;
    }
    if (added)
        szamla_->ExecutePrintForm();
}

void TCsSz2Form::LoadPlacement()
{
    TPlacement placement{};
    // Nothing stored yet: the size and choices made by the constructor stay.
    if (!PrfStd().RegReadBinary(TRegRoot::CurrentUser, UserRegKey, objectName(), &placement, sizeof placement))
        return;
    // A stored size of 100 or less either way is ignored, so that the window cannot come up too
    // small to use.
    if (placement.width > 100 && placement.height > 100)
        setGeometry(placement.left, placement.top, placement.width, placement.height);
    // A stored position may no longer exist. If note 7 was saved and the file now has 4 lines, the
    // box holds 5 items with the blank one, and 7 leaves the present choice alone.
    const auto pick = [](QComboBox* box, int index) {
        if (index >= 0 && index < box->count())
            box->setCurrentIndex(index);
    };
    pick(Ossz, placement.summary);
    (placement.byFulfilment ? rbTeljesit : rbKonyvel)->setChecked(true);
    if (placement.note != kNoNote)
        pick(Megj, placement.note);
    pick(Fizmod, placement.pricing);
    pick(Telephely, placement.site);
}

void TCsSz2Form::SavePlacement()
{
    // The casts are needed: brace initialisation refuses to narrow an int to a byte by itself. A
    // blank note, position 0, is stored as kNoNote.
    const TPlacement placement{int32_t(y()), int32_t(x()), int32_t(width()), int32_t(height()), uint8_t(Ossz->currentIndex()),
                               uint8_t(rbTeljesit->isChecked() ? 1 : 0),
                               uint8_t(Megj->currentIndex() > 0 ? Megj->currentIndex() : kNoNote),
                               uint8_t(Fizmod->currentIndex()), uint8_t(Telephely->currentIndex())};
    PrfStd().RegWriteBinary(TRegRoot::CurrentUser, UserRegKey, objectName(), &placement, sizeof placement);
}

void TCsSz2Form::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A window can be shown more than once. Without the flag a later show would put back the
    // stored choices over those made since.
    if (placementRead_)
        return;
    placementRead_ = true;
    if (settingsMode_)
        LoadPlacement();
    // Has to follow LoadPlacement, which may switch to the booking date, so that the first list
    // already uses the restored choice.
    ApplyFilter();
}

void TCsSz2Form::closeEvent(QCloseEvent* event)
{
    // Saved while the controls still exist, before the base class deals with the closing. The
    // printing window stores nothing.
    if (settingsMode_)
        SavePlacement();
    QDialog::closeEvent(event);
}

void RegisterNoteInvoicingFunctions()
{
    // One class serves both functions. The lambda captures the mode by value because it is called
    // after the loop has ended.
    for (bool settingsMode : {true, false})
        RegisterFunctionFactory(settingsMode ? QStringLiteral("CSSZ2") : QStringLiteral("CSSZ2A"),
                                [settingsMode](QWidget* owner) -> QWidget* {
                                    // The parent is the top-level window around the owner, or none
                                    // without an owner. The window frees itself on closing, as the
                                    // constructor sets.
                                    return new TCsSz2Form(owner ? owner->window() : nullptr, settingsMode);
                                });
}
