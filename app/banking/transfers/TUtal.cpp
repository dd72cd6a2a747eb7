/*
 * Builds the transfer window, lists the vouchers that can be paid, and turns the selected rows
 * into printed orders or a bank file. Collect fills the list and, in step with it, rows_; each
 * list item carries its index into rows_, so sorting the list does not break the link. The user
 * may edit amounts and notes in the list, and Transfer reads them back from the cells, while
 * voucher data comes from rows_. OwnRun gathers the paying side, WriteRun writes the file, and
 * Collect then runs again to show the new state. Window bounds, column widths, the cash box and
 * the mode are kept between sessions through LoadPlacement and SavePlacement.
 */
#include "app/banking/transfers/TUtal.h"

#include "app/banking/transfers/TCitiForm.h"
#include "app/banking/transfers/TransferListPlugin.h"
#include "app/banking/transfers/rules/CitiParameters.h"
#include "app/banking/transfers/rules/TransferCollection.h"
#include "app/banking/transfers/rules/TransferFileRun.h"
#include "app/banking/transfers/rules/TransferParties.h"
#include "app/frames/functions/Openers.h"
#include "app/frames/listings/ListingField.h"
#include "app/frames/masterdataform/LedgerFields.h"
#include "app/frames/masterdataform/TRadioGroup.h"
#include "app/vouchers/VoucherTexts.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/helpers/WindowOps.h"
#include "base/core/CodePage.h"
#include "base/core/DisplayLocale.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/core/TPrgIni.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"
#include "base/records/TTopFile.h"
#include "base/tables/BusinessYear.h"
#include "base/tables/OwnCompany.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/MUSZAM.h"
#include "schema/records/UGYFEL.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QTabWidget>
#include <QDir>
#include <QAction>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLocale>
#include <QMenuBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cstring>

namespace transfers {

namespace {

// Must equal the position of "CitiBank" in the items added to UtalMod, counted from 0.
constexpr int kCitiBankMode = 6;

// The order is that of the first 14 lines of "Fkv28" and of the stored widths, so a new value in
// the middle would shift both. ListColumn also relies on kAmount being 0 and on kVoucher following
// it.
enum Column { kAmount, kVoucher, kDate, kPartner, kName, kSettled, kGross, kCurrency,
              kForeignOpen, kDue, kMark, kNote, kAccount, kFiling };

QDate FromDate4(const uint8_t (&date)[4])
{
    // The first byte is the century: 20, 24, 3, 5 gives 5 March 2024. All zeros give an invalid
    // QDate.
    return QDate(date[0] * 100 + date[1], date[2], date[3]);
}

QDate FromDate3(const uint8_t (&date)[3])
{
    // One byte holds the year, with the turn at 80: 80 means 1980, 79 means 2079.
    return QDate((date[0] > 79 ? 1900 : 2000) + date[0], date[1], date[2]);
}

// A 16-character own account part: the first 15 trimmed, then the 16th.
QByteArray OwnPart(const char (&part)[16])
{
    // The last character is appended untrimmed, so it is kept even when it is a blank and the
    // result is never empty.
    return QByteArray(part, 15).trimmed() + part[15];
}

QString Amount(double value)
{
    // The text made here is also what Transfer and the sorting parse back with StrToNum, so an
    // amount in the list carries no more decimals than kpkerekit gives.
    return TPrfStdNumbers::FloatToFixed(value, Sysr().kpkerekit);
}

#pragma pack(push, 1)
// Stored as raw bytes, hence the packing: 8 for the position, 28 for the widths, 8 for the size, 1
// and 4 for the last two, 49 together. Changing a field or the order makes values already stored
// unreadable.
struct TUtalPlacement {
    int32_t top, left;
    uint16_t widths[14];
    int32_t width, height;
    uint8_t cash;  // "Készpénz:"
    int32_t mode;  // "Utalások módja"
};
#pragma pack(pop)
static_assert(sizeof(TUtalPlacement) == 49);

// Century and Year are separate parts: 20 and 24 make 2024.
QDate ToDate(const PackedDate& date)
{
    return QDate(date.Century * 100 + date.Year, date.Month, date.Day);
}

// A list row that sorts its amount columns as numbers; under the plug-in's
// columns only the amount is known to be one.
class TTransferRow : public QTreeWidgetItem {
public:
    // Passing the list to the base constructor appends the row to it at once, so the cells are
    // filled while the row is already in the list.
    TTransferRow(QTreeWidget* list, bool standardColumns) : QTreeWidgetItem(list), standard_(standardColumns) {}
    bool operator<(const QTreeWidgetItem& other) const override
    {
        // A row outside a list has no sort column and is compared by its amount.
        const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
        // As text "1000" would come before "200". Columns not named here, the dates among them,
        // compare by their displayed text.
        if (column == kAmount
            || (standard_ && (column == kSettled || column == kGross || column == kForeignOpen)))
            return TPrfStdNumbers::StrToNum(text(column)) < TPrfStdNumbers::StrToNum(other.text(column));
        return text(column) < other.text(column);
    }

private:
    bool standard_;
};

} // namespace

// The order of the last steps matters: the tabs and the menu come first, because BuildListColumns
// and LoadPlacement work on their widgets, and the mode's signal is connected last.
TUtal::TUtal(QWidget* owner) : QDialog(owner), man_(std::make_unique<TTopMan>())
{
    // LoadPlacement and SavePlacement use this name as the name of the stored value, so renaming
    // the window loses the saved placement.
    setObjectName(QStringLiteral("Utal"));
    setWindowTitle(Tr(QStringLiteral("rsUtalCim=Átutalási megbízások")));
    // The window deletes itself when closed, so it has to be created with new and must not be used
    // after closing.
    setAttribute(Qt::WA_DeleteOnClose);
    Tabs = new QTabWidget(this);
    Tabs->setObjectName(QStringLiteral("Tabs"));
    auto* params = new QWidget(Tabs);
    DatTol = MakeListingField(params, "DatTol", QStringLiteral("-tól"), 10, true);
    DatIg = MakeListingField(params, "DatIg", QStringLiteral("-ig"), 10, true);
    PackedDate start, end;
    // The date filter starts out as the whole business year.
    TPrfStdBusinessYear::YearStartDatum(start);
    TPrfStdBusinessYear::YearEndDatum(end);
    DatTol->SetDate(start);
    DatIg->SetDate(end);
    // Collect casts the chosen index straight to TransferDateKind, so these captions must stay in
    // the order of that enumeration.
    dateKinds_ = {QStringLiteral("Könyvelés"), QStringLiteral("Bizonylat"), QStringLiteral("Teljesítés"),
                  QStringLiteral("Fizetés")};
    DateKind = new TRadioGroup(QString(), dateKinds_, params, false);
    DateKind->setObjectName(QStringLiteral("DateKind"));
    DateKind->SetItemIndex(0);
    auto* dates = new QGroupBox(QStringLiteral("Dátum s&zűrés"), params);
    auto* datesLayout = new QFormLayout(dates);
    datesLayout->addRow(DatTol);
    datesLayout->addRow(DatIg);
    datesLayout->addRow(DateKind);
    // As with the dates, the index is cast to TransferKind in Collect and the order is therefore
    // fixed.
    kinds_ = {QStringLiteral("Szállító számlák"), QStringLiteral("Vevő számlák"), QStringLiteral("Szállító előleg"),
              QStringLiteral("Vevő előleg"), QStringLiteral("Szállító számlák+előleg"),
              QStringLiteral("Vevő számlák+előleg")};
    UtalTipus = new TRadioGroup(QStringLiteral("Utalások &típusa"), kinds_, params);
    UtalTipus->setObjectName(QStringLiteral("UtalTipus"));
    UtalTipus->SetItemIndex(0);
    Munkaszam = MakeListingField(params, "Munkaszam", QStringLiteral("Munkaszám:"), 12, false);
    Munkaszam->OnExit = [this](TCustomSuperIO*) {
        CheckJobNumber();
        return true;
    };
    Bank = MakeListingField(params, "Bank", QStringLiteral("Bank:"), 6, false);
    Bank->SetPostScriptEnabled(true);
    Bank->SetPostScriptWidth(320);
    Bank->OnExit = [this](TCustomSuperIO*) {
        CheckBank();
        return true;
    };
    BankTip = new QCheckBox(QStringLiteral("Utalás számlanévvel:"), params);
    BankTip->setObjectName(QStringLiteral("BankTip"));
    auto* other = new QGroupBox(QStringLiteral("E&gyéb"), params);
    auto* otherLayout = new QFormLayout(other);
    otherLayout->addRow(Munkaszam);
    otherLayout->addRow(Bank);
    otherLayout->addRow(BankTip);
    UtalMod = new QComboBox(params);
    UtalMod->setObjectName(QStringLiteral("UtalMod"));
    // The index is the mode itself: it goes to WriteTransferFile, it is stored with the placement,
    // 0 prints instead of writing a file and 6 is CitiBank. Inserting an entry anywhere but at the
    // end changes the meaning of stored values.
    UtalMod->addItems({QStringLiteral("Nyomtatvány"), QStringLiteral("Budapest Bank RT"),
                       QStringLiteral("Kereskedelmi és Hitel Bank"), QStringLiteral("CIB"),
                       QStringLiteral("Corvin Bank"), QStringLiteral("ABNAmro"),
                       QStringLiteral("CitiBank"), QStringLiteral("Bank Austria Creditanstalt Rt"),
                       QStringLiteral("OTP Bank"), QStringLiteral("ING Barings"),
                       QStringLiteral("Raiffeisen MultiCash"), QStringLiteral("Raiffeisen Express"),
                       QStringLiteral("Posta Bank"), QStringLiteral("KHBank-MultiCash"),
                       QStringLiteral("VolksBank"), QStringLiteral("COMMERZBANK"),
                       QStringLiteral("KHBank-Edifact")});
    // The mode used until a stored one replaces it in LoadPlacement.
    UtalMod->setCurrentIndex(3);
    CBKeszpenz = new QCheckBox(QStringLiteral("Készpénz:"), params);
    CBKeszpenz->setObjectName(QStringLiteral("CBKeszpenz"));
    CButaltIs = new QCheckBox(QStringLiteral("Utaltak is:"), params);
    CButaltIs->setObjectName(QStringLiteral("CButaltIs"));
    CButalt = new QCheckBox(QStringLiteral("Utaltak:"), params);
    CButalt->setObjectName(QStringLiteral("CButalt"));
    CButalt->setEnabled(false);
    auto* modes = new QGroupBox(QStringLiteral("Utalások &módja"), params);
    auto* modesLayout = new QVBoxLayout(modes);
    modesLayout->addWidget(UtalMod);
    modesLayout->addWidget(CBKeszpenz);
    modesLayout->addWidget(CButaltIs);
    modesLayout->addWidget(CButalt);
    BtnFeldolg1 = new TXButton(params);
    BtnFeldolg1->setObjectName(QStringLiteral("BtnFeldolg1"));
    BtnFeldolg1->setText(QStringLiteral("&Feldolgozás"));
    auto* paramsGrid = new QGridLayout(params);
    paramsGrid->addWidget(dates, 0, 0);
    paramsGrid->addWidget(UtalTipus, 0, 1);
    paramsGrid->addWidget(other, 1, 0);
    paramsGrid->addWidget(modes, 1, 1);
    paramsGrid->addWidget(BtnFeldolg1, 2, 1, Qt::AlignRight);
    Tabs->addTab(params, QStringLiteral("Utalás&i paraméterek"));

    auto* list = new QWidget(Tabs);
    Biz = new QTreeWidget(list);
    Biz->setObjectName(QStringLiteral("Biz"));
    Biz->setRootIsDecorated(false);
    Biz->setSelectionMode(QAbstractItemView::ExtendedSelection);
    Biz->setSortingEnabled(true);
    // No sort column yet: the rows stay in the order they were collected until a heading is
    // clicked.
    Biz->sortByColumn(-1, Qt::AscendingOrder);
    // Has to be read before BuildListColumns and LoadPlacement, which take the headings and the
    // first widths from these lines.
    PrfStd().ReadTextLines(QStringLiteral("Fkv28"), texts_, 20);
    MnuMessage = new QAction(QStringLiteral("Megjegyzés"), Biz);
    Biz->addAction(MnuMessage);
    Biz->setContextMenuPolicy(Qt::ActionsContextMenu);
    BtnUtal = new TXButton(list);
    BtnUtal->setObjectName(QStringLiteral("BtnUtal"));
    BtnUtal->setText(QStringLiteral("&Utalások"));
    BtnNyomtat = new TXButton(list);
    BtnNyomtat->setObjectName(QStringLiteral("BtnNyomtat"));
    BtnNyomtat->setText(QStringLiteral("&Nyomtat"));
    BtnReset = new TXButton(list);
    BtnReset->setObjectName(QStringLiteral("BtnReset"));
    BtnReset->setText(QStringLiteral("&Reset"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BtnUtal);
    buttons->addWidget(BtnNyomtat);
    buttons->addWidget(BtnReset);
    buttons->addStretch(1);
    auto* listLayout = new QVBoxLayout(list);
    listLayout->addWidget(Biz, 1);
    listLayout->addLayout(buttons);
    Tabs->addTab(list, QStringLiteral("&Bizonylatok"));
    Tabs->addTab(BuildOtherTransfers(Tabs), QStringLiteral("&Egyéb utalások"));

    BtnPardon = new TBtnPardon(this);
    BtnPardon->setObjectName(QStringLiteral("BtnPardon"));
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(BtnPardon);
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(BuildMenu());
    layout->addWidget(Tabs, 1);
    layout->addLayout(bottom);

    // Clearing the dependent box together with disabling it keeps Collect from getting
    // transferredOnly without transferredToo.
    connect(CButaltIs, &QCheckBox::toggled, this, [this](bool on) {
        CButalt->setEnabled(on);
        if (!on)
            CButalt->setChecked(false);
    });
    connect(BtnFeldolg1, &QAbstractButton::clicked, this, &TUtal::Collect);
    connect(BtnUtal, &QAbstractButton::clicked, this, &TUtal::Transfer);
    connect(BtnReset, &QAbstractButton::clicked, this, &TUtal::ResetAmounts);
    connect(BtnNyomtat, &QAbstractButton::clicked, this, &TUtal::PrintList);
    connect(Biz->header(), &QHeaderView::sectionClicked, this, [this](int column) { sortColumn_ = column; });
    connect(BtnPardon, &QAbstractButton::clicked, this, &QDialog::close);
    connect(MnuMessage, &QAction::triggered, this, &TUtal::EditNote);
    resize(900, 460);
    BuildListColumns();
    LoadPlacement();
    MnuCitiBank->setEnabled(UtalMod->currentIndex() == kCitiBankMode);
    // Connected only after LoadPlacement, so that restoring a stored CitiBank mode does not open
    // the parameter window while this one is being built. The menu item is therefore set by hand
    // just before.
    connect(UtalMod, &QComboBox::currentIndexChanged, this, &TUtal::UtalModChange);
}

void TUtal::UtalModChange(int mode)
{
    MnuCitiBank->setEnabled(mode == kCitiBankMode);
    // Leaving the parameter window without storing keeps the mode chosen; the question comes again
    // the next time CitiBank is selected, and WriteRun refuses the run while no identifier is
    // found.
    if (mode == kCitiBankMode && !ReadCitiParameters())
        EditCitiParameters(this);
}

void TUtal::MnuCitiBankClick()
{
    EditCitiParameters(this);
}

// Decides the column layout once, in the constructor; pluginColumns_ and firstStandard_ set here
// steer ListColumn, Collect and the handling of the widths.
void TUtal::BuildListColumns()
{
    const QList<TransferListColumn> columns = TTransferListPlugin().Columns();
    pluginColumns_ = !columns.isEmpty();
    if (!pluginColumns_) {
        QStringList headings = texts_.mid(0, 14);
        // A short text file still yields 14 columns, the last ones without a heading.
        while (headings.size() < 14)
            headings << QString();
        Biz->setHeaderLabels(headings);
        return;
    }
    // The plug-in's columns include the amount at 0, so the first free index is their count. The
    // column count is set to the same number, which leaves the standard values stored in the items
    // but not displayed.
    firstStandard_ = int(columns.size());
    Biz->setColumnCount(int(columns.size()));
    for (int column = 0; column < int(columns.size()); ++column) {
        Biz->headerItem()->setText(column, columns[column].caption);
        Biz->headerItem()->setTextAlignment(column, columns[column].alignment | Qt::AlignVCenter);
        Biz->setColumnWidth(column, columns[column].width);
    }
    BtnUtal->setEnabled(false);
    BtnUtalKezi->setEnabled(false);
}

int TUtal::ListColumn(int standard) const
{
    // Without the plug-in firstStandard_ is 1 and every column maps to itself. With five plug-in
    // columns it is 5, so kVoucher lands on 5 and kDate on 5 + 2 - 1 = 6.
    return standard == kAmount ? kAmount : firstStandard_ + standard - kVoucher;
}

void TUtal::LoadPlacement()
{
    TUtalPlacement placement{};
    // Nothing stored yet: each width is estimated from its heading at 8 pixels a character plus
    // 16, so ten characters give 96. The cash box and the mode keep the constructor's values.
    if (!PrfStd().RegReadBinary(TRegRoot::CurrentUser, UserRegKey, objectName(), &placement, sizeof placement)) {
        for (int column = 0; column < 14 && !pluginColumns_; ++column)
            Biz->setColumnWidth(column, 8 * int(Text(column + 1).size()) + 16);
        CenterOnScreen(this);
        return;
    }
    // A size of 100 or less in either direction is ignored, and the position with it, so the
    // window cannot come back too small to use.
    if (placement.width > 100 && placement.height > 100)
        setGeometry(placement.left, placement.top, placement.width, placement.height);
    // Kept even when the plug-in lays out the list, because SavePlacement then writes these back
    // instead of the plug-in's widths.
    std::copy(std::begin(placement.widths), std::end(placement.widths), storedWidths_.begin());
    for (int column = 0; column < 14 && !pluginColumns_; ++column)
        Biz->setColumnWidth(column, placement.widths[column]);
    CBKeszpenz->setChecked(placement.cash != 0);
    // A stored index outside the present list of modes leaves the default in place.
    if (placement.mode >= 0 && placement.mode < UtalMod->count())
        UtalMod->setCurrentIndex(placement.mode);
}

void TUtal::SavePlacement() const
{
    // The values follow the field order of the structure, top before left, so y comes before x.
    TUtalPlacement placement{int32_t(y()), int32_t(x()), {}, int32_t(width()), int32_t(height()),
                             uint8_t(CBKeszpenz->isChecked() ? 1 : 0), int32_t(UtalMod->currentIndex())};
    // The plug-in's columns are its own: the standard widths stay as they were.
    const bool plugin = TTransferListPlugin().Present() && pluginColumns_;
    for (int column = 0; column < 14; ++column)
        placement.widths[column] = plugin ? storedWidths_[size_t(column)] : uint16_t(Biz->columnWidth(column));
    PrfStd().RegWriteBinary(TRegRoot::CurrentUser, UserRegKey, objectName(), &placement, sizeof placement);
}

void TUtal::hideEvent(QHideEvent* event)
{
    // Closing hides the window before it is deleted, so the widgets read by SavePlacement still
    // exist here.
    SavePlacement();
    QDialog::hideEvent(event);
}

// Defined here because man_ needs the complete TTopMan to destroy it, and the header only declares
// that class.
TUtal::~TUtal() = default;

QString TUtal::Text(int line) const
{
    // Lines count from 1; one past the end of the text file gives an empty string rather than an
    // invalid access.
    return line <= texts_.size() ? texts_[line - 1] : QString();
}

void TUtal::CheckJobNumber()
{
    QWidget* towards = QApplication::focusWidget();
    const QString code = Munkaszam->Text().trimmed();
    // Going to the cancel button skips the check, so the window can be left with a wrong code in
    // the field and without a message.
    if (towards == BtnPardon || code.isEmpty())
        return;
    schema::MUSZAM_Record job{};
    uint8_t key[engine::kMaxKeyLength] = {};
    // The key is the code as exactly 12 bytes, in a zeroed buffer of the engine's full key length.
    std::memcpy(key, ledger::FieldBytes(code, 12).constData(), 12);
    if (!QuietOp(*man_->Muszam(), engine::op::kGetEqual, &job, sizeof job, 0, key))
        PrfStd().Alert(QStringLiteral("A munkaszám hiányzik a törzsből"), code, true);
    else if (job.stat == 0)
        PrfStd().Alert(QStringLiteral("Érvénytelen"), code, true);
    else
        return;
    // Reached only after one of the two messages; a valid job number has returned above.
    Munkaszam->SetText(QString());
}

void TUtal::CheckBank()
{
    const QString code = Bank->Text().trimmed();
    // Cleared before any check, so the name of the previous partner does not stay beside a blank
    // or rejected code.
    Bank->SetPostScript(QString());
    if (QApplication::focusWidget() == BtnPardon || code.isEmpty())
        return;
    schema::UGYFEL_Record partner;
    if (!ReadBankPartner(partner)) {
        PrfStd().Alert(QStringLiteral("A partner hiányzik a törzsből"), code, true);
        Bank->SetText(QString());
        return;
    }
    if (partner.ervenyes == 0) {
        PrfStd().Alert(QStringLiteral("Érvénytelen"), code, true);
        Bank->SetText(QString());
        return;
    }
    const auto bank = FindOrderingBank(*man_->Ugyfel(), partner);
    // Shows the name, then in brackets the bank part, a hyphen and the partner's own account part.
    // When no bank is found, the account part stands alone.
    Bank->SetPostScript(FromCp1250(QByteArrayView(partner.nev, 40)).trimmed() + u'['
                        + (bank ? FromCp1250(bank->bankPart) + u'-' : QString()) + FromCp1250(AccountPart(partner))
                        + u']');
}

bool TUtal::ReadBankPartner(schema::UGYFEL_Record& partner) const
{
    const QByteArray field = ledger::FieldBytes(Bank->Text().trimmed(), 6);
    char code[6];
    // Takes exactly 6 bytes without a terminator, so FieldBytes must deliver at least that many.
    std::memcpy(code, field.constData(), sizeof code);
    return ReadPartner(*man_->Ugyfel(), code, partner);
}

// Three answers must be kept apart: no value when there is no partner, an empty account when the
// partner's bank is not found, otherwise the full account. The bank is filled in only in the last
// case.
std::optional<QByteArray> TUtal::BankAccount(OrderingBank* bank) const
{
    schema::UGYFEL_Record partner;
    if (!ReadBankPartner(partner))
        return std::nullopt;
    const auto found = FindOrderingBank(*man_->Ugyfel(), partner);
    if (!found)
        return QByteArray();
    if (bank)
        *bank = *found;
    return found->Account();
}

// Rebuilds the list from the files, so amounts and notes edited in the old list are lost. The
// items and rows_ are cleared together because the items hold indexes into rows_.
void TUtal::Collect()
{
    Biz->clear();
    rows_.clear();
    TransferFilter filter;
    filter.kind = TransferKind(UtalTipus->ItemIndex());
    filter.dateKind = TransferDateKind(DateKind->ItemIndex());
    filter.from = ToDate(DatTol->GetDate());
    filter.to = ToDate(DatIg->GetDate());
    filter.jobNumber = Munkaszam->Text().trimmed();
    filter.leaveOutCash = CBKeszpenz->isChecked();
    filter.transferredToo = CButaltIs->isChecked();
    filter.transferredOnly = CButalt->isChecked();
    filter.filedOnly = Sysr().utaldoboz > 0;
    const auto candidates = CollectTransferCandidates(*man_, filter, ToCp1250(Sysr().homedev.trimmed()));
    TTopFile& partners = *man_->Ugyfel();
    const TTransferListPlugin plugin;
    // With sorting on, a row could move each time a cell in the sort column is set. Turning it on
    // again after the loop sorts the finished list once.
    Biz->setSortingEnabled(false);
    for (const TransferCandidate& candidate : candidates) {
        const vouchers::THeader& invoice = candidate.header;
        schema::UGYFEL_Record partner;
        // A voucher whose partner is not found is still listed, with an empty name.
        const bool known = ReadPartner(partners, invoice.ugyf, partner);
        const auto parties = FindTransferParties(partners, partner);
        QString filing;
        vouchers::GetVoucherProcessText(man_->Protet(), invoice, man_->Profej(), filing);
        auto* item = new TTransferRow(Biz, !pluginColumns_);
        // Makes the cells editable in place, which is how a smaller or larger amount is entered.
        item->setFlags(item->flags() | Qt::ItemIsEditable);
        if (pluginColumns_) {
            // The loop starts at 1 because column 0 is the amount, filled in below for both
            // layouts.
            const QStringList cells = plugin.Cells(firstStandard_, Amount(candidate.Open()), invoice, partners);
            for (int column = 1; column < cells.size(); ++column)
                item->setText(column, cells[column]);
        }
        item->setText(kAmount, Amount(candidate.Open()));
        item->setText(ListColumn(kVoucher), QString::number(invoice.btip) + u'-'
                                    + FromCp1250(QByteArrayView(invoice.bszam, 8)));
        item->setText(ListColumn(kDate), DisplayedDateText(FromDate3(invoice.bdatum)));
        item->setText(ListColumn(kPartner), FromCp1250(QByteArrayView(invoice.ugyf, 6)));
        item->setText(ListColumn(kName), known ? FromCp1250(QByteArrayView(partner.nev, 40)).trimmed() : QString());
        item->setText(ListColumn(kSettled), Amount(candidate.settled));
        item->setText(ListColumn(kGross), Amount(candidate.gross));
        item->setText(ListColumn(kCurrency), FromCp1250(candidate.currency));
        item->setText(ListColumn(kForeignOpen), TPrfStdNumbers::FloatToFixed(candidate.foreignGross - candidate.foreignSettled,
                                                                 Sysr().kpdevartiz));
        item->setText(ListColumn(kDue), DisplayedDateText(FromDate4(invoice.fdatum)));
        item->setText(ListColumn(kNote), candidate.note);
        item->setText(ListColumn(kAccount), parties ? FromCp1250(parties->bankPart + '-' + parties->payeePart)
                                        : Text(18));
        item->setText(ListColumn(kFiling), filing);
        for (int column : {kAmount, kSettled, kGross, kForeignOpen})
            item->setTextAlignment(ListColumn(column), Qt::AlignRight | Qt::AlignVCenter);
        // The index is taken before the push, so it is the position this voucher gets in rows_. It
        // has to be stored in the item because sorting changes the item's place in the list.
        item->setData(kAmount, Qt::UserRole, qulonglong(rows_.size()));
        rows_.push_back({invoice, candidate.gross, candidate.Open()});
    }
    Biz->setSortingEnabled(true);
    Tabs->setCurrentIndex(1);
}

void TUtal::ResetAmounts()
{
    // With one row or none selected, the current row is used instead; in an empty list nothing
    // happens.
    QList<QTreeWidgetItem*> chosen = Biz->selectedItems();
    if (chosen.size() <= 1 && Biz->currentItem())
        chosen = {Biz->currentItem()};
    // Goes back to the gross amount and not to the open one first listed: a voucher of 1000 with
    // 600 open was listed at 600 and becomes 1000.
    for (QTreeWidgetItem* item : chosen)
        item->setText(kAmount, Amount(rows_[item->data(kAmount, Qt::UserRole).toULongLong()].gross));
}

void TUtal::EditNote()
{
    QTreeWidgetItem* item = Biz->currentItem();
    if (!item)
        return;
    QInputDialog dialog(this);
    dialog.setWindowTitle(QStringLiteral("Megjegyzés"));
    dialog.setLabelText(QStringLiteral("Megjegyzés"));
    dialog.setTextValue(item->text(ListColumn(kNote)));
    // The text changes in the list alone. Transfer takes it from there for the order, and the next
    // Collect replaces it with the collected note.
    if (dialog.exec() == QDialog::Accepted)
        item->setText(ListColumn(kNote), dialog.textValue().left(100));
}

// Starts from the own company as payer and then lets the "Bank:" partner override parts of it. The
// CitiBank lookup comes last because it searches by the final ordering account.
TransferRun TUtal::OwnRun() const
{
    const TOwnCompanyRecord& own = OwnCompanyRecord();
    TransferRun run;
    run.today = QDate::currentDate();
    run.valueDateOn = Sysr().utalfizhat;
    run.ownAccount = OwnPart(own.bankszl1) + OwnPart(own.bankszl2);
    run.ownFirstPart = QByteArray(own.bankszl1, 16);
    run.ownBankName = QByteArray(own.banknev, sizeof own.banknev);
    run.ownCity = QByteArray(own.varos, sizeof own.varos);
    run.ownCountry = QByteArray(own.euadosz, 2);
    run.orderingName = QByteArray(own.cegnev, 30);
    run.orderingAccount = run.ownAccount;
    // A "Bank:" partner pays from its account at its bank: the run's own
    // parts become the bank's and the partner's; the own-company record
    // itself is never changed.
    OrderingBank bank;
    if (const auto account = BankAccount(&bank)) {
        // An empty account, from a partner without a bank, empties the ordering account too, while
        // the own account and its first part stay those of the own company.
        run.orderingAccount = *account;
        if (!account->isEmpty()) {
            run.ownAccount = *account;
            run.ownFirstPart = bank.bankField;
        }
        schema::UGYFEL_Record partner;
        // The partner's name replaces the company's only when the box is ticked; the account is
        // taken over either way.
        if (BankTip->isChecked() && ReadBankPartner(partner))
            run.orderingName = QByteArray(partner.nev, 30);
    }
    run.payord = Sysr().payord;
    run.transferCodePage = Sysr().codepage == u'a';
    if (UtalMod->currentIndex() == kCitiBankMode) {
        // With no stored parameters an empty set is used and the lookup goes through it like any
        // other.
        const CitiParameters citi = ReadCitiParameters().value_or(CitiParameters{});
        run.citiIdentifier = citi.IdentifierOf(run.orderingAccount);
        run.citiDateFormat = citi.dateFormat;
    }
    return run;
}

void TUtal::Transfer()
{
    const int mode = UtalMod->currentIndex();
    // No row chosen writes no file: a rewritten file would lose the last run's.
    if (Biz->selectedItems().isEmpty())
        return;
    TTopFile& partners = *man_->Ugyfel();
    // Built once before the loop, so every order of the run shares the same payer and the same
    // value of today.
    const TransferRun run = OwnRun();
    const QByteArray taxNumber(OwnCompanyRecord().adoszam, sizeof OwnCompanyRecord().adoszam);
    std::vector<TransferItem> items;
    std::vector<PrintedOrder> printed;
    // Goes through the rows as displayed, so the orders follow the current sorting of the list.
    for (int n = 0; n < Biz->topLevelItemCount(); ++n) {
        QTreeWidgetItem* item = Biz->topLevelItem(n);
        if (!item->isSelected())
            continue;
        const Row& row = rows_[item->data(kAmount, Qt::UserRole).toULongLong()];
        // Read from the cell and not from rows_, since the user may have changed it.
        const double amount = TPrfStdNumbers::StrToNum(item->text(kAmount));
        // The same limit as for listing: 0.99 is passed over, 1 is paid.
        if (amount <= 0.99)
            continue;
        schema::UGYFEL_Record partner;
        ReadPartner(partners, row.header.ugyf, partner);
        const auto parties = FindTransferParties(partners, partner);
        if (!parties)
            continue;
        TransferOrder order;
        order.voucher = item->text(ListColumn(kVoucher));
        // The serial is unsigned in the order, so a negative number becomes 0 instead of wrapping
        // to a huge one.
        order.serial = uint32_t(row.header.iktszam > 0 ? row.header.iktszam : 0);
        order.amount = amount;
        order.valueDate = TransferDate(FromDate4(row.header.fdatum), run.today);
        order.voucherDate = FromDate3(row.header.bdatum);
        order.bankPart = parties->bankPart;
        order.payeePart = parties->payeePart;
        order.payeeName = QByteArray(parties->payee.nev, sizeof parties->payee.nev);
        order.payeeCity = QByteArray(parties->payee.varos, sizeof parties->payee.varos);
        order.payeeCountry = QByteArray(parties->payee.euadoszam, 2);
        order.note = VoucherTransferNote(item->text(ListColumn(kNote)), taxNumber, row.header,
                                         Sysr().bankbiztip.startsWith('B'));
        std::optional<vouchers::THeader> marks;
        // Half a hundredth of tolerance absorbs floating point differences: with 1000 open,
        // 999.996 counts as paid in full and 999.99 does not. A part payment carries no marks, so
        // its voucher is not marked as transferred.
        if (amount >= row.open - 0.005)
            marks = row.header;
        // The printed order marks as the files do: when it pays what is open.
        printed.push_back({order, marks, row.gross, FromDate4(row.header.fdatum), item->text(ListColumn(kNote)).isEmpty()});
        items.push_back({order, marks});
        item->setSelected(false);
    }
    // Mode 0 is the printed form; the other modes write a file.
    if (mode == 0)
        PrintOrders(run, printed);
    else
        WriteRun(mode, run, items);
    // Runs whatever the outcome, so the list again reflects the stored vouchers, and it brings the
    // list tab to the front.
    Collect();
}

bool TUtal::WriteRun(int mode, const TransferRun& run, const std::vector<TransferItem>& items)
{
    // Without CitiBank's identifier of the account the bank takes no order.
    if (mode == kCitiBankMode && run.citiIdentifier.isEmpty()) {
        PrfStd().Alert(Text(20));
        return false;
    }
    // The word "startdir" in the setting, in any case, stands for the program's own folder; other
    // values are used as the folder itself.
    const QString folder = Sysr().bankdir.trimmed().compare(u"startdir", Qt::CaseInsensitive) == 0
                               ? PrgIni().ProgramDir
                               : Sysr().bankdir.trimmed();
    // The last part of the data folder's path goes along as a name. The date separator is a slash
    // if the system's short date has one and a dot otherwise, so a format with hyphens also gives
    // a dot.
    const TransferTarget target{folder, QDir(PrgIni().DataDir).dirName(),
                                QLocale().dateFormat(QLocale::ShortFormat).contains(u'/') ? u'/' : u'.',
                                Sysr().BankGroup.trimmed()};
    const TransferFileResult result = WriteTransferFile(target, mode, run, items, *man_->Bizfej());
    // Refusals are shown one by one and do not fail the run by themselves; only an error text
    // makes the result false.
    for (const QString& refused : result.refused)
        PrfStd().Alert(refused);
    if (!result.error.isEmpty()) {
        PrfStd().Alert(result.error);
        return false;
    }
    PrfStd().ShowMsg(Text(19) + QStringLiteral(": ") + QDir::toNativeSeparators(result.fileName));
    return true;
}

void RegisterTransferFunctions()
{
    RegisterFunctionFactory(QStringLiteral("FKV28"), [](QWidget* owner) -> QWidget* {
        // The parent is the top-level window of the caller, not the widget that asked; without a
        // caller the window has no parent.
        return new TUtal(owner ? owner->window() : nullptr);
    });
}

} // namespace transfers
