/*
 * Runs two calculations over a date range and puts each result into a list in the dialog and into
 * a printed sheet. BtnKiskerClick and BtnAranyosClick follow a similar path: Range gives the
 * bounds, ReadParameterFile the group definitions, NameOf the captions of the list rows, and
 * TPrintout writes the sheet. The shop split fills its list even without its parameter file, while
 * the apportionment stops before reading any table if its file is missing. Printed captions come
 * from Texts through Slot, so the slot numbers used here depend on the line order of that text
 * file.
 */
#include "app/tax/TKafa.h"

#include "app/frames/listings/ListingField.h"
#include "app/frames/listings/TListingForm.h"
#include "app/tax/rules/ShopVat.h"
#include "base/containers/TBorvikaHeader.h"
#include "base/containers/TProcessBar.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/CodePage.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdBasics.h"
#include "base/core/TPrfStdDialogs.h"
#include "base/core/TPrfStdFields.h"
#include "base/core/TPrgIni.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"
#include "base/records/TTopFile.h"
#include "base/report/TF1Pri.h"
#include "base/sheet/TF1Book6.h"
#include "base/sheetform/ListSheets.h"
#include "base/sheetform/TF1Form.h"
#include "base/tables/BusinessYear.h"
#include "base/helpers/WindowOps.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/MOZGAS.h"
#include "schema/records/SZAMLA.h"

#include <QDate>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cstring>
#include <optional>

namespace tax {

namespace {

// The header's animation and the hour-glass while a calculation runs.
class TBusy {
public:
    // The handlers hold this in a std::optional, so they can end the busy state before a message
    // box or a viewer appears and start it again afterwards. The destructor also stops the
    // animation when a handler leaves early or by an exception.
    explicit TBusy(TBorvikaHeader& header) : header_(header) { header_.StartAnimation(); }
    ~TBusy() { header_.StopAnimation(); }
    TBusy(const TBusy&) = delete;
    TBusy& operator=(const TBusy&) = delete;

private:
    TBorvikaHeader& header_;
    TWaitCursor cursor_;
};

QString Fixed(double value) { return QString::number(value, 'f', 2); }

// Reads the record with the given key and returns one of its text fields, or an empty string if
// there is no such record. The name pointer must point into the record passed as the last
// argument, because its bytes are converted only after the read has filled that record. The key is
// copied into a buffer of the engine's maximum key length, so the caller's shorter key is never
// handed over itself.
template <typename Record>
QString NameOf(TTopFile* file, const void* key, int keyLength, const char* name, int nameLength, Record& record)
{
    uint8_t buffer[engine::kMaxKeyLength] = {};
    std::memcpy(buffer, key, size_t(keyLength));
    file->DataLen = sizeof record;
    file->ErrorMsg = false;
    const bool found = file->btrv(engine::op::kGetEqual, &record, 0, buffer);
    file->ErrorMsg = true;
    return found ? TPrfStdFields::FromDbText(QByteArrayView(name, nameLength)) : QString();
}

// The three bytes are year, month and day without a century, so the century is derived from the
// year byte.
QString DateText(const uint8_t (&date)[3])
{
    return TPrfStdDates::DatumToStr(PackedDate{uint8_t(TPrfStdDates::CenturyOf(date[0])), date[0], date[1], date[2]});
}

// A printout: its viewer, writer and page head.
class TPrintout {
public:
    // The page head callback captures this and reads the title, range and texts, so those members
    // are set before the writer is created and the object must not be moved or copied while the
    // writer lives.
    TPrintout(QWidget* owner, const QStringList& texts, const QString& title, const QString& range)
        : form_(new TF1Form(owner)), texts_(texts), title_(title), range_(range)
    {
        form_->setWindowTitle(owner->windowTitle() + QStringLiteral(" listázó"));
        pri_ = std::make_unique<TF1Pri>(form_->F1Book(), [this] { PageHead(); }, texts_.value(3),
                                        listings::CurrentListingOptions().pageFeed);
        pri_->NewPage(false);
    }
    TF1Pri& Pri() { return *pri_; }
    // Writes one line of the four-column table. An empty rate leaves column 3 unwritten, and the
    // amount still goes to column 4.
    void Row(const QString& half, const QString& label, const QString& rate, double amount, int decimals)
    {
        pri_->WriteCell(1, half, 6);
        pri_->WriteCell(2, label, 6);
        if (!rate.isEmpty())
            pri_->WriteCell(3, rate, 7);
        pri_->WriteFloat(4, decimals, amount, 12);
        pri_->NewLine();
    }
    void Show() { form_->show(); }

private:
    void PageHead()
    {
        pri_->WritePageHeader(title_, QStringLiteral("FKV24"));
        pri_->StyleInfoRows(1, 4, pri_->Book->Row(), 3);
        pri_->NewLine();
        pri_->WriteCell(1, texts_.value(1), 7);
        pri_->WriteCell(2, range_, 6);
        pri_->NewLine();
        pri_->NewLine();
        pri_->StyleColumnHeader(1, 4, pri_->Book->Row(), 1);
        pri_->WriteRow(1, texts_.value(2), QStringLiteral("cccc"));
        pri_->NewLine();
    }

    TF1Form* form_;
    // Held by reference: the list must outlive the printout, which it does here because the
    // callers pass the dialog's own Texts.
    const QStringList& texts_;
    QString title_, range_;
    std::unique_ptr<TF1Pri> pri_;
};

} // namespace

TKafa::TKafa(QWidget* owner) : QDialog(owner, Qt::Window)
{
    setObjectName(QStringLiteral("Kafa"));
    setWindowTitle(QStringLiteral("Bolti ÁFA, arányosítás"));
    setAttribute(Qt::WA_DeleteOnClose);
    PrfStd().ReadTextLines(QStringLiteral("fkv24"), Texts, 39);
    auto* layout = new QVBoxLayout(this);
    Header = new TBorvikaHeader(this);
    Header->setObjectName(QStringLiteral("Header"));
    layout->addWidget(Header);
    auto* range = new QHBoxLayout;
    tolDat = MakeListingField(this, "tolDat", QStringLiteral("Tól:"), 10, true);
    IgDat = MakeListingField(this, "IgDat", QStringLiteral("Ig:"), 10, true);
    tolDat->setMinimumWidth(130);
    IgDat->setMinimumWidth(130);
    range->addWidget(tolDat);
    range->addWidget(IgDat);
    range->addStretch();
    layout->addLayout(range);
    // Runs when either date field is left: the date is moved into the business year and written
    // back, so Range later reads the corrected value. It returns true in every case.
    const auto moveIntoYear = [](TSuperIO* field) {
        PackedDate date = field->GetDate();
        TPrfStdBusinessYear::MoveIntoBusinessYear(date);
        field->SetDate(date);
        return true;
    };
    tolDat->OnExit = [this, moveIntoYear](TCustomSuperIO*) { return moveIntoYear(tolDat); };
    IgDat->OnExit = [this, moveIntoYear](TCustomSuperIO*) { return moveIntoYear(IgDat); };

    lists_ = new QStackedWidget(this);
    XLVK = new QTreeWidget(lists_);
    XLVK->setObjectName(QStringLiteral("XLVK"));
    XLVK->setRootIsDecorated(false);
    XLVK->setHeaderLabels({QStringLiteral("Időszak"), QStringLiteral("Kód"), QStringLiteral("Megnevezés"),
                           QStringLiteral("Adó"), QStringLiteral("Értek")});
    XLVA = new QTreeWidget(lists_);
    XLVA->setObjectName(QStringLiteral("XLVA"));
    XLVA->setRootIsDecorated(false);
    XLVA->setHeaderLabels({QStringLiteral("Idôszak"), QStringLiteral("Számla"), QStringLiteral("Megnevezés"),
                           QStringLiteral("Érték")});
    // The first page added becomes the current one, so the dialog opens on the apportionment list;
    // each calculation then switches to its own list.
    lists_->addWidget(XLVA);
    lists_->addWidget(XLVK);
    layout->addWidget(lists_);

    auto* buttons = new QHBoxLayout;
    BtnKisker = new TXButton(this);
    BtnKisker->setObjectName(QStringLiteral("BtnKisker"));
    BtnKisker->setText(QStringLiteral("&Kisker ÁFA"));
    BtnKisker->SetHotKey(Qt::Key_F10);
    // Both are F10 in the original; the apportionment takes Ctrl+F10.
    BtnAranyos = new TXButton(this);
    BtnAranyos->setObjectName(QStringLiteral("BtnAranyos"));
    BtnAranyos->setText(QStringLiteral("&Arányosítás"));
    BtnAranyos->SetHotKey(Qt::Key_F10, Qt::ControlModifier);
    XButton1 = new TXButton(this);
    XButton1->setObjectName(QStringLiteral("XButton1"));
    XButton1->setText(QStringLiteral("&Nyomtat"));
    BtnPardon1 = new TBtnPardon(this);
    BtnPardon1->setObjectName(QStringLiteral("BtnPardon1"));
    for (TXButton* button : {BtnKisker, BtnAranyos, XButton1, BtnPardon1})
        buttons->addWidget(button);
    layout->addLayout(buttons);
    ProcessBar = new TProcessBar(this);
    ProcessBar->setObjectName(QStringLiteral("ProcessBar"));
    layout->addWidget(ProcessBar);
    connect(BtnKisker, &QPushButton::clicked, this, [this] { BtnKiskerClick(); });
    connect(BtnAranyos, &QPushButton::clicked, this, [this] { BtnAranyosClick(); });
    connect(XButton1, &QPushButton::clicked, this, [this] { XButton1Click(); });
    connect(BtnPardon1, &QPushButton::clicked, this, &QDialog::close);
    resize(620, 520);
}

// Every show event sets both dates again, replacing what was typed before.
void TKafa::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    PackedDate first, last;
    TPrfStdBusinessYear::YearStartDatum(first);
    TPrfStdBusinessYear::YearEndDatum(last);
    tolDat->SetDate(first);
    // YearText holds a two-digit year, hence the remainder: with "24" in the calendar year 2024,
    // 2024 % 100 is 24 and the range ends today. For another year it ends on the last day of the
    // business year.
    if (PrgIni().YearText.toInt() == QDate::currentDate().year() % 100)
        IgDat->SetDate(TPrfStdDates::Today);
    else
        IgDat->SetDate(last);
    tolDat->setFocus();
}

// Packs both dates as year, month, day and drops the century, so 5 March 2024 becomes 24, 3, 5.
// This is the form that the collecting functions and DateText take.
void TKafa::Range(uint8_t (&from)[3], uint8_t (&until)[3]) const
{
    const PackedDate start = tolDat->GetDate(), end = IgDat->GetDate();
    const uint8_t a[3] = {start.Year, start.Month, start.Day}, b[3] = {end.Year, end.Month, end.Day};
    std::memcpy(from, a, 3);
    std::memcpy(until, b, 3);
}

// On failure the user has already been told and lines is left unchanged, so callers only need to
// give up the part that depends on the file.
bool TKafa::ReadParameterFile(const QString& name, QStringList& lines)
{
    const QString path = FindFileNoCase(PrgIni().DataDir, name);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        PrfStd().Alert(Tr(QStringLiteral("rsNoexist=Nem létezik")) + QLatin1Char(' ') + path, QString(), true);
        return false;
    }
    // Accepts both CRLF and LF line ends. Empty lines are kept, so a file that ends with a line
    // break yields an empty last entry.
    lines = FromCp1250(file.readAll()).split(QRegularExpression(QStringLiteral("\r?\n")));
    return true;
}

// Collects the takings, lists them, then computes and prints the split. The parameter file is
// needed for the groups and the multiplier, so without it the list is filled but nothing is
// printed.
void TKafa::BtnKiskerClick()
{
    std::optional<TBusy> busy(std::in_place, *Header);
    uint8_t from[3], until[3];
    Range(from, until);
    TTopMan man;
    TShopItems items = CollectShopItems(man, from, until, Sysr().tfkv);
    lists_->setCurrentWidget(XLVK);
    busy.reset();  // the boxes below are answered under the normal cursor
    QStringList lines;
    const bool withFile = ReadParameterFile(QStringLiteral("boltiafa.par"), lines);
    QStringList errors;
    const TGroupBlocks blocks = withFile ? ReadGroupBlocks(lines, true, true, errors) : TGroupBlocks{};
    // The groups must be set on the items before ShopVatStates works on them further down.
    if (withFile)
        AssignGroups(items, blocks);
    XLVK->clear();
    for (const auto& [key, sum] : items) {
        schema::MOZGAS_Record movement;
        // The key of this lookup is two bytes long, so the code is narrowed to 16 bits and the
        // address of that copy is passed.
        const uint16_t kod = uint16_t(key.kod);
        const QString name = NameOf(man.Mozgas(), &kod, 2, movement.nev, 40, movement);
        new QTreeWidgetItem(XLVK, {Slot(key.half == 1 ? 13 : 14), QString::number(key.kod), name,
                                   QString::number(key.rate), Fixed(sum.amount)});
    }
    for (const QString& line : errors)
        PrfStd().Alert(QStringLiteral("Hibás sor: %1").arg(line));
    if (!withFile)
        return;
    // The boxes have been answered by now, so the busy state starts again for the computation.
    busy.emplace(*Header);
    const TShopStates states = ShopVatStates(items, blocks.multiplier);
    TPrintout printout(this, Texts, Slot(0), DateText(from) + QStringLiteral(" - ") + DateText(until));
    // Zero matches neither half, so the first row gets its caption. After that the caption is
    // printed only where the half changes, which relies on the rows of one half following each
    // other.
    int shownHalf = 0;
    for (const auto& [key, amount] : states) {
        const auto [half, state, rate] = key;
        const QString halfText = half == shownHalf ? QString() : Slot(half == 1 ? 4 : 5);
        shownHalf = half;
        // States 1 to 4 map to slots 6 to 9, so state 3 takes 5 + 3 = 8. State 5 takes slot 10, or
        // 11 when the half is 3, and a higher state takes slot 12.
        const int slot = state <= 4 ? 5 + state : state == 5 ? (half == 3 ? 11 : 10) : 12;
        // Only states 1 and 4 show a rate. State 6 is written with four decimals, the others with
        // two.
        printout.Row(halfText, Slot(slot), state == 1 || state == 4 ? QString::number(rate) : QString(), amount,
                     state == 6 ? 4 : 2);
    }
    busy.reset();
    printout.Show();
}

// Reads the account groups, collects the accounts, lists them and prints the sums with the
// apportionment. The file comes first because CollectAccounts needs its groups.
void TKafa::BtnAranyosClick()
{
    QStringList lines;
    if (!ReadParameterFile(QStringLiteral("aranyos.par"), lines))
        return;
    QStringList errors;
    const TGroupBlocks blocks = ReadGroupBlocks(lines, false, false, errors);
    for (const QString& line : errors)
        PrfStd().Alert(QStringLiteral("Hibás sor: %1").arg(line));
    // Started after the loop above, so messages about bad lines are answered under the normal
    // cursor.
    std::optional<TBusy> busy(std::in_place, *Header);
    uint8_t from[3], until[3];
    Range(from, until);
    TTopMan man;
    const TShopAccounts accounts = CollectAccounts(man, blocks, from, until);
    lists_->setCurrentWidget(XLVA);
    XLVA->clear();
    for (const auto& [key, account] : accounts) {
        schema::SZAMLA_Record record;
        // The account number is a fixed key of eight bytes. It is passed whole to the lookup and
        // trimmed only for display.
        const QString name = NameOf(man.Szamla(), key.second.constData(), 8, record.nev, 40, record);
        new QTreeWidgetItem(XLVA, {Slot(key.first == 1 ? 4 : 5), QString::fromLatin1(key.second).trimmed(), name,
                                   Fixed(account.amount)});
    }
    const auto sums = GroupSums(accounts);
    const TApportionment result = Apportion(sums);
    TPrintout printout(this, Texts, Slot(13), DateText(from) + QStringLiteral(" - ") + DateText(until));
    // Each pair joins a caption slot to a group index: slot 14 to group 0, 15 to group 2 and 16 to
    // group 3, so group 1 gets no row here. For slot 15 the two rows print sums[0][2] and
    // sums[1][2].
    for (auto [label, group] : {std::pair{14, 0}, {15, 2}, {16, 3}}) {
        printout.Row(Slot(4), Slot(label), QString(), sums[0][size_t(group)], 2);
        printout.Row(Slot(5), Slot(label), QString(), sums[1][size_t(group)], 2);
        printout.Pri().NewLine();
    }
    printout.Row(Slot(4), Slot(17), QString(), result.p1, 2);
    printout.Row(Slot(5), Slot(18), QString(), result.p2, 2);
    printout.Pri().NewLine();
    printout.Row(QString(), Slot(19), QString(), result.difference, 2);
    busy.reset();
    printout.Show();
}

void TKafa::XButton1Click()
{
    // The format string has one letter for each of the four columns of XLVA, so a change to those
    // columns must be matched here.
    ListViewToSheet(*XLVA, this, windowTitle(), objectName(), QStringLiteral("sssr"), false, {}, false);
}

QWidget* CreateKafa(QWidget* owner)
{
    // The dialog is parented to the owner's top-level window; without an owner it has no parent.
    // It deletes itself on close.
    return new TKafa(owner ? owner->window() : nullptr);
}

} // namespace tax
