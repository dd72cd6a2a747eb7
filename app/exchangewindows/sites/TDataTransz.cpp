/*
 * Runs the dialog that packs a company's data into a zip package and merges such a package back
 * in. The text in Memo is parsed into a transfer list, and with the ranges and rules taken from
 * the pages it becomes a job for a builder or a merger on a worker thread. The worker reports
 * through the Progressed signal and leaves its outcome in ok, error and runLog_, which the click
 * handler shows once the run has ended. Showing the window loads rules and settings, and closing
 * it stores the settings.
 */
#include "app/exchangewindows/sites/TDataTransz.h"

#include "app/exchange/sites/PackageBuilder.h"
#include "app/exchange/sites/PackageMerger.h"
#include "app/exchangewindows/sites/TFolderFiles.h"
#include "app/frames/functions/Openers.h"
#include "app/vouchers/VoucherSettings.h"
#include "app/vouchers/VoucherTexts.h"
#include "base/containers/TXThread.h"
#include "base/containers/TfrmThread.h"
#include "base/controls/FormPlacement.h"
#include "base/controls/TXButton.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdDates.h"
#include "base/core/TPrgIni.h"
#include "base/core/TSysr.h"
#include "base/helpers/UserRegIni.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopMan.h"
#include "base/zip/TXZip.h"
#include "engine/btrcall.h"
#include "schema/records/CTORZS.h"
#include "schema/records/TRANSZ.h"
#include "schema/records/UGYFEL.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTextStream>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cstring>
#include <functional>

using namespace exchange;

namespace {

namespace op = engine::op;

// Name of the one settings record: LoadSettings and StoreSettings must use the same one, or what
// was stored at closing is not found at the next opening.
const QString kSettingsName = QStringLiteral("DataTransz");

// One run of the window on the worker thread.
class TTranszRun : public TXThread {
public:
    // The work is a closure, so packing and unpacking share this class and differ just in what
    // they pass in.
    explicit TTranszRun(std::function<void(TXThread&)> work) : work_(std::move(work)) {}

protected:
    // Hands the thread itself to the closure, which needs it to set the title and to ask
    // Terminated() while it runs.
    void DoWork() override { work_(*this); }

private:
    std::function<void(TXThread&)> work_;
};

// Joins the split year again: Century 20 and Year 24 give 20 * 100 + 24 = 2024. A date with Month
// 0 becomes an invalid QDate, so a caller whose date may be empty tests Month first.
QDate ToQDate(const PackedDate& date)
{
    return QDate(date.Century * 100 + date.Year, date.Month, date.Day);
}

// The reverse of ToQDate: 5 March 2024 becomes {20, 24, 3, 5}, with century and year in the
// century in bytes of their own.
PackedDate FromQDate(const QDate& date)
{
    return PackedDate{uint8_t(date.year() / 100), uint8_t(date.year() % 100), uint8_t(date.month()),
                      uint8_t(date.day())};
}

// Month 0 marks an empty date. It is shown as blank text, and StoreSettings turns blank text back
// into the zero date, so "no date" survives a round trip.
QString DateText(const PackedDate& date)
{
    return date.Month == 0 ? QString() : TPrfStdDates::DatumToStr(date);
}

// Record fields have a fixed length and are padded, so the length is passed in instead of being
// looked for, and the padding is trimmed after the conversion from code page 1250.
QString Text(const char* field, int length) { return FromCp1250(QByteArrayView(field, length)).trimmed(); }

} // namespace

TDataTransz::TDataTransz(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("DataTransz"));
    setWindowTitle(QStringLiteral("Adatátvitel"));
    // The window deletes itself on closing, so it has to be created with new and must not be used
    // by its creator after that.
    setAttribute(Qt::WA_DeleteOnClose);
    // One zip object serves both directions. Its log outlives the worker run, which lets
    // ShowResult offer it afterwards.
    Zip = new TXZip(this);

    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    auto* production = new QWidget;
    production->setObjectName(QStringLiteral("TabAdat"));
    TabControl = new QTabWidget(production);
    TabControl->setObjectName(QStringLiteral("TabControl"));
    TabControl->setTabPosition(QTabWidget::South);
    (new QVBoxLayout(production))->addWidget(TabControl);

    // "B&eállítások"
    auto* settings = new QWidget;
    settings->setObjectName(QStringLiteral("TabBeallitasok"));
    // The drive, folder and file widgets come from TFolderFiles. The pointers taken below serve
    // for naming, layout and reading the choice, while the folder is changed through SetFolder.
    lists_ = new TFolderFiles(QStringLiteral("*.dat"), settings);
    ParamDrive = lists_->Drive;
    ParamDrive->setObjectName(QStringLiteral("ParamDrive"));
    ParamDir = lists_->Folders;
    ParamDir->setObjectName(QStringLiteral("ParamDir"));
    ParamFile = lists_->Files;
    ParamFile->setObjectName(QStringLiteral("ParamFile"));
    Memo = new QPlainTextEdit(settings);
    Memo->setObjectName(QStringLiteral("Memo"));
    XButton2 = new TXButton(settings);
    XButton2->setObjectName(QStringLiteral("XButton2"));
    XButton2->setText(QStringLiteral("&Paraméterek mentése"));
    BtnAktivBe = new TXButton(settings);
    BtnAktivBe->setObjectName(QStringLiteral("BtnAktivBe"));
    BtnAktivBe->setText(QStringLiteral("&Becsomagol"));
    BtnActivKi = new TXButton(settings);
    BtnActivKi->setObjectName(QStringLiteral("BtnActivKi"));
    BtnActivKi->setText(QStringLiteral("&Kicsomagol"));
    NaploAblak = new QCheckBox(QStringLiteral("Napló ablak:"), settings);
    NaploAblak->setObjectName(QStringLiteral("NaploAblak"));
    UtolsoAtvitel = new QLineEdit(settings);
    UtolsoAtvitel->setObjectName(QStringLiteral("UtolsoAtvitel"));
    Modositas = new QLabel(settings);
    Modositas->setObjectName(QStringLiteral("Modositas"));
    AtvittAdat = new QLabel(settings);
    AtvittAdat->setObjectName(QStringLiteral("AtvittAdat"));
    auto* lists = new QVBoxLayout;
    lists->addWidget(new QLabel(QStringLiteral("Paraméterek"), settings));
    lists->addWidget(ParamDrive);
    lists->addWidget(ParamDir, 1);
    lists->addWidget(ParamFile, 1);
    auto* fields = new QFormLayout;
    fields->addRow(NaploAblak);
    fields->addRow(QStringLiteral("Utolsó átvitel:"), UtolsoAtvitel);
    fields->addRow(QStringLiteral("Módosítás:"), Modositas);
    fields->addRow(QStringLiteral("Átvitt adat:"), AtvittAdat);
    auto* buttons = new QVBoxLayout;
    for (TXButton* button : {XButton2, BtnAktivBe, BtnActivKi})
        buttons->addWidget(button);
    buttons->addLayout(fields);
    buttons->addStretch();
    auto* settingsLayout = new QHBoxLayout(settings);
    settingsLayout->addLayout(lists, 1);
    settingsLayout->addWidget(Memo, 2);
    settingsLayout->addLayout(buttons);
    TabControl->addTab(settings, QStringLiteral("B&eállítások"));

    // "B&izonylattípusok"
    auto* types = new QWidget;
    types->setObjectName(QStringLiteral("TabBizonylattipusok"));
    XLBizLis = new QTreeWidget(types);
    XLBizLis->setObjectName(QStringLiteral("XLBizLis"));
    XLBizLis->setRootIsDecorated(false);
    // Several rows can be selected so that BtnRendben1 can give them all the same dates in one
    // step.
    XLBizLis->setSelectionMode(QAbstractItemView::ExtendedSelection);
    XLBizLis->setHeaderLabels({QStringLiteral("Bizonylattípus"), QStringLiteral("Dátumtól"), QStringLiteral("Dátumig"),
                               QStringLiteral("T")});
    XLBizLis->setColumnWidth(0, 200);
    // Rows are added in the order of the type numbers, so a row's index is its voucher type.
    // ShowRange, Ranges and the handlers of this page index by it, therefore the tree must not be
    // sorted or filtered by removing rows.
    for (int type = 0; type < kVoucherTypes; ++type) {
        auto* row = new QTreeWidgetItem(XLBizLis, QStringList{vouchers::VoucherTypeName(type)});
        // The tick and the selection are two different things here: the tick says whether the type
        // takes part in the transfer, the selection says which rows BtnRendben1 changes.
        row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
        row->setCheckState(0, Qt::Unchecked);
    }
    DatumValaszt = new QComboBox(types);
    DatumValaszt->setObjectName(QStringLiteral("DatumValaszt"));
    // The position in this list is stored as DateKind (0, 1 or 2), so reordering the entries would
    // change the meaning of settings already saved.
    DatumValaszt->addItems({QStringLiteral("Bizonylat dátum"), QStringLiteral("Könyvelési dátum"),
                            QStringLiteral("Teljesítési dátum")});
    Ervenytelen = new QCheckBox(QStringLiteral("Érvénytelen bizonylatok"), types);
    Ervenytelen->setObjectName(QStringLiteral("Ervenytelen"));
    DatumTol = new QDateEdit(types);
    DatumTol->setObjectName(QStringLiteral("DatumTol"));
    DatumIg = new QDateEdit(types);
    DatumIg->setObjectName(QStringLiteral("DatumIg"));
    for (QDateEdit* edit : {DatumTol, DatumIg}) {
        edit->setDisplayFormat(QStringLiteral("yyyy.MM.dd"));
        edit->setCalendarPopup(true);
    }
    BtnRendben1 = new TBtnRendben(types);
    BtnRendben1->setObjectName(QStringLiteral("BtnRendben1"));
    auto* typeFields = new QFormLayout;
    typeFields->addRow(QStringLiteral("Dátum kiválasztás"), DatumValaszt);
    typeFields->addRow(Ervenytelen);
    typeFields->addRow(QStringLiteral("Dátumtól:"), DatumTol);
    typeFields->addRow(QStringLiteral("Dátumig:"), DatumIg);
    typeFields->addRow(BtnRendben1);
    auto* typesLayout = new QHBoxLayout(types);
    typesLayout->addWidget(XLBizLis, 1);
    typesLayout->addLayout(typeFields);
    TabControl->addTab(types, QStringLiteral("B&izonylattípusok"));

    // "Át&viteli paraméterek"
    auto* rules = new QWidget;
    rules->setObjectName(QStringLiteral("TabAtviteliParameterek"));
    XLParam = new QTreeWidget(rules);
    XLParam->setObjectName(QStringLiteral("XLParam"));
    XLParam->setRootIsDecorated(false);
    // The selection in this tree is data: SelectedRules passes it on with each rule as its last
    // field.
    XLParam->setSelectionMode(QAbstractItemView::ExtendedSelection);
    XLParam->setHeaderLabels({QStringLiteral("Btip"), QStringLiteral("Mozgás"), QStringLiteral("Partner"),
                              QStringLiteral("Név"), QStringLiteral("Cikk"), QStringLiteral("Név")});
    (new QVBoxLayout(rules))->addWidget(XLParam);
    TabControl->addTab(rules, QStringLiteral("Át&viteli paraméterek"));
    PageControl->addTab(production, QStringLiteral("&Adat előállítás"));

    // "Á&tvitel adatbázis"
    auto* packages = new QWidget;
    packages->setObjectName(QStringLiteral("TabAtvitel"));
    packages_ = new TFolderFiles(QStringLiteral("*.zip"), packages);
    FtpDrive = packages_->Drive;
    FtpDrive->setObjectName(QStringLiteral("FtpDrive"));
    FtpDir = packages_->Folders;
    FtpDir->setObjectName(QStringLiteral("FtpDir"));
    ZipFile = packages_->Files;
    ZipFile->setObjectName(QStringLiteral("ZipFile"));
    auto* packagesLayout = new QGridLayout(packages);
    packagesLayout->addWidget(FtpDrive, 0, 0);
    packagesLayout->addWidget(new QLabel(QStringLiteral("FTP könyvtár"), packages), 1, 0);
    packagesLayout->addWidget(FtpDir, 2, 0);
    packagesLayout->addWidget(ZipFile, 0, 1, 3, 1);
    PageControl->addTab(packages, QStringLiteral("Á&tvitel adatbázis"));

    StatusBar = new QLabel(this);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    BtnPardon = new TBtnPardon(this);
    // Alt+P is "&Paraméterek mentése"'s.
    BtnPardon->setText(QStringLiteral("Par&don"));
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("Feldolgozás:"), this));
    bottom->addWidget(StatusBar, 1);
    bottom->addWidget(BtnPardon);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl);
    layout->addLayout(bottom);
    resize(900, 520);

    // Double click or Enter.
    connect(ParamFile, &QListWidget::itemActivated, this, &TDataTransz::ParamFileDblClick);
    // Progressed is emitted on the worker thread. The queued connection moves ShowProgress to the
    // window's thread, the only one where widgets may be touched; a direct call would set the
    // labels from the worker.
    connect(this, &TDataTransz::Progressed, this, &TDataTransz::ShowProgress, Qt::QueuedConnection);
    connect(XButton2, &QPushButton::clicked, this, &TDataTransz::XButton2Click);
    connect(BtnAktivBe, &QPushButton::clicked, this, &TDataTransz::BtnAktivBeClick);
    connect(BtnActivKi, &QPushButton::clicked, this, &TDataTransz::BtnActivKiClick);
    connect(BtnRendben1, &QPushButton::clicked, this, &TDataTransz::BtnRendben1Click);
    connect(XLBizLis, &QTreeWidget::itemSelectionChanged, this, &TDataTransz::XLBizLisSelectItem);
    // reject() ends in done(), so leaving with this button stores the settings too.
    connect(BtnPardon, &QPushButton::clicked, this, &QDialog::reject);
}

TDataTransz::~TDataTransz() = default;

// Both folders end with a slash because file names are appended to them directly. Packing works in
// this one, unpacking in BufferDir.
QString TDataTransz::WorkDir() const { return PrgIni().DataDir + QStringLiteral("munka/"); }
QString TDataTransz::BufferDir() const { return PrgIni().DataDir + QStringLiteral("puffer/"); }

QString TDataTransz::ListFolder() const { return lists_->Folder(); }
QString TDataTransz::PackageFolder() const { return packages_->Folder(); }
void TDataTransz::SetListFolder(const QString& folder) { lists_->SetFolder(folder); }
void TDataTransz::SetPackageFolder(const QString& folder) { packages_->SetFolder(folder); }

QString TDataTransz::PackagePath() const
{
    if (const QListWidgetItem* chosen = ZipFile->currentItem(); chosen && chosen->isSelected())
        return PackageFolder() + chosen->text();
    return PackageFolder() + QStringLiteral("Data.zip");
}

// The kind travels through the signal as an int and is cast back here. File texts go to the line
// at the bottom, which stays visible on both pages, the other two to labels on the settings page.
void TDataTransz::ShowProgress(int shown, const QString& text)
{
    switch (TTransferShown(shown)) {
    case TTransferShown::Data:
        AtvittAdat->setText(text);
        break;
    case TTransferShown::Changed:
        Modositas->setText(text);
        break;
    case TTransferShown::File:
        StatusBar->setText(text);
        break;
    }
}

// Creates the two working folders before either button can need them; mkpath also succeeds when
// they exist. The window then opens on its second page, the one with the packages.
void TDataTransz::showEvent(QShowEvent* event)
{
    QDir().mkpath(WorkDir());
    QDir().mkpath(BufferDir());
    LoadRules();
    LoadSettings();
    CentreForm(this);
    PageControl->setCurrentIndex(1);
    QDialog::showEvent(event);
}

// Accepting and rejecting both pass through here. The settings are read from the widgets, so they
// are stored before the base class closes the window and its deletion falls due.
void TDataTransz::done(int result)
{
    StoreSettings();
    QDialog::done(result);
}

// Walks the Transz table along key 0 and makes a tree row of each record, with the names belonging
// to its codes looked up. The raw codes are kept in the item's user data, because the texts shown
// are trimmed and cannot be turned back into fixed-length fields.
void TDataTransz::LoadRules()
{
    XLParam->clear();
    TTopMan man;
    TTopFile& transz = *man.Transz();
    schema::TRANSZ_Record row{};
    // The engine writes the current key back into this buffer and steps on from it, so the same
    // buffer goes through the whole walk and has room for the longest key, 255 bytes.
    std::vector<uint8_t> key(255, 0);
    // Looks up a record by its code on key 0 and returns the 40 characters at the offset given. A
    // blank code is not looked up at all, and a code without a record gives an empty name, so the
    // rule still appears in the tree.
    const auto name = [&](TTopFile* file, const char* code, int length, int offset) {
        std::vector<uint8_t> record(4096, 0), lookup(255, 0);
        std::memcpy(lookup.data(), code, size_t(length));
        if (Text(code, length).isEmpty()
            || !QuietOp(*file, op::kGetEqual, record.data(), uint16_t(record.size()), 0, lookup.data()))
            return QString();
        return Text(reinterpret_cast<const char*>(record.data()) + offset, 40);
    };
    // QuietOp returning false ends the loop, whether on an empty table at the first call or after
    // the last record.
    for (bool more = QuietOp(transz, op::kGetFirst, &row, sizeof row, 0, key.data()); more;
         more = QuietOp(transz, op::kGetNext, &row, sizeof row, 0, key.data())) {
        auto* item = new QTreeWidgetItem(XLParam);
        item->setText(0, QString::number(row.btip));
        item->setText(1, QString::number(row.kod));
        item->setText(2, Text(row.ugyf, sizeof row.ugyf));
        item->setText(3, name(man.Ugyfel(), row.ugyf, sizeof row.ugyf, 7));
        item->setText(4, Text(row.ckod, sizeof row.ckod));
        item->setText(5, name(man.Ctorzs(), row.ckod, sizeof row.ckod, 9));
        TTransferRule rule;
        rule.VoucherType = row.btip;
        rule.PartnerCode = QByteArray(row.ugyf, sizeof row.ugyf);
        rule.Movement = row.kod;
        rule.ArticleCode = QByteArray(row.ckod, sizeof row.ckod);
        // Joined untrimmed, since SelectedRules cuts the bytes apart by position: the first 6 are
        // the partner code, the next 8 the article code.
        item->setData(0, Qt::UserRole, QVariant::fromValue(rule.PartnerCode + rule.ArticleCode));
        // Two numbers in one int: type 3 with movement 12 is stored as 3 * 65536 + 12 = 196620,
        // and SelectedRules gets 3 back by the shift and 12 by the mask.
        item->setData(1, Qt::UserRole, int(rule.VoucherType) << 16 | rule.Movement);
    }
}

// Returns every rule of the tree, not just the selected ones; whether a row is selected goes along
// in the rule's last field, and the receiver of the job decides by it.
std::vector<TTransferRule> TDataTransz::SelectedRules() const
{
    std::vector<TTransferRule> rules;
    for (int i = 0; i < XLParam->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = XLParam->topLevelItem(i);
        const QByteArray codes = item->data(0, Qt::UserRole).toByteArray();
        const int typeAndMovement = item->data(1, Qt::UserRole).toInt();
        rules.push_back({uint8_t(typeAndMovement >> 16), codes.left(6), uint16_t(typeAndMovement & 0xFFFF),
                         codes.mid(6, 8), item->isSelected()});
    }
    return rules;
}

void TDataTransz::LoadSettings()
{
    TDataTranszSettings stored;
    const std::optional<QByteArray> bytes = UserRegIni().ReadBinary(kSettingsName);
    // Both conditions count: a record that is absent and one that FromBytes refuses lead alike to
    // the defaults in the else branch.
    const bool read = bytes && stored.FromBytes(*bytes);
    // Lists start in the company's folder, where its transfer list lies.
    lists_->SetFolder(PrgIni().DataDir);
    packages_->SetFolder(PrgIni().DataDir);
    if (read) {
        const QFileInfo package(stored.PackagePath);
        // The folder of the last package is restored even if the file has gone since; the file
        // itself is chosen only when it exists. MatchFixedString ignores case, so a name stored in
        // other letter case is still found.
        if (!stored.PackagePath.isEmpty()) {
            packages_->SetFolder(package.path());
            if (package.exists())
                for (QListWidgetItem* item : ZipFile->findItems(package.fileName(), Qt::MatchFixedString))
                    ZipFile->setCurrentItem(item);
        }
        if (!stored.ListPath.isEmpty()) {
            const QFileInfo list(stored.ListPath);
            lists_->SetFolder(list.path());
            for (QListWidgetItem* item : ParamFile->findItems(list.fileName(), Qt::MatchFixedString))
                ParamFile->setCurrentItem(item);
        }
        UtolsoAtvitel->setText(DateText(stored.LastTransfer));
        NaploAblak->setChecked(stored.LogWindow);
    } else {
        // Without stored settings every type is ticked and dated by entry 1 of DatumValaszt,
        // "Könyvelési dátum".
        for (TVoucherTypeRange& range : stored.Types) {
            range.Selected = true;
            range.DateKind = 1;
        }
        NaploAblak->setChecked(true);
    }
    // The ranges run over the business year up to today, whatever was stored.
    const int year = PrgIni().Year();
    // For the business year 2024 this is {20, 24, 1, 1}, the first of January.
    const PackedDate first{uint8_t(year / 100), uint8_t(year % 100), 1, 1};
    for (int type = 0; type < kVoucherTypes; ++type) {
        // Of the stored range the tick and the date kind are kept; just the two dates are
        // replaced.
        TVoucherTypeRange range = stored.Types[size_t(type)];
        range.From = first;
        range.To = TPrfStdDates::Today;
        ShowRange(type, range);
    }
    DatumTol->setDate(ToQDate(first));
    DatumIg->setDate(ToQDate(TPrfStdDates::Today));
}

void TDataTransz::StoreSettings()
{
    TDataTranszSettings settings;
    // ToBytes writes the record as a whole, so it is first filled from the stored one; otherwise
    // fields without a widget here would be reset at each closing.
    if (const std::optional<QByteArray> bytes = UserRegIni().ReadBinary(kSettingsName))
        settings.FromBytes(*bytes);  // the option bytes travel back as read
    const QListWidgetItem* package = ZipFile->currentItem();
    // The Data.zip fallback of PackagePath is not stored. An empty path makes the next opening
    // start in the data folder with no package chosen.
    settings.PackagePath = package && package->isSelected() ? PackageFolder() + package->text() : QString();
    const QListWidgetItem* list = ParamFile->currentItem();
    settings.ListPath = list ? ListFolder() + list->text() : QString();
    // Cleared first because the record read above may hold an earlier date; if the field was
    // emptied by the user, that date must not come back.
    settings.LastTransfer = PackedDate{};
    if (!UtolsoAtvitel->text().trimmed().isEmpty())
        TPrfStdDates::StrToDatum(UtolsoAtvitel->text().trimmed(), settings.LastTransfer);
    settings.Types = Ranges();
    settings.LogWindow = NaploAblak->isChecked();
    UserRegIni().WriteBinary(kSettingsName, settings.ToBytes());
}

// Sets ranges_ and the visible row together. Changes to a range should go through here, or the
// tree would show something other than what a job receives.
void TDataTransz::ShowRange(int type, const TVoucherTypeRange& range)
{
    ranges_[size_t(type)] = range;
    QTreeWidgetItem* row = XLBizLis->topLevelItem(type);
    row->setCheckState(0, range.Selected ? Qt::Checked : Qt::Unchecked);
    row->setText(1, DateText(range.From));
    row->setText(2, DateText(range.To));
    row->setText(3, QString::number(range.DateKind));
}

// A click on a tick box changes just the tree row and not ranges_, so the tick is read from the
// row here, while dates and date kind come from ranges_.
TVoucherTypeRanges TDataTransz::Ranges() const
{
    TVoucherTypeRanges ranges = ranges_;
    for (int type = 0; type < kVoucherTypes; ++type)
        ranges[size_t(type)].Selected = XLBizLis->topLevelItem(type)->checkState(0) == Qt::Checked;
    return ranges;
}

// Replaces the text in Memo with the chosen file. From then on Memo is what counts: both runs
// parse its text and do not read the file again.
void TDataTransz::ParamFileDblClick()
{
    const QListWidgetItem* chosen = ParamFile->currentItem();
    if (!chosen)
        return;
    QFile file(ListFolder() + chosen->text());
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        PrfStd().Alert(file.fileName() + QStringLiteral(": ") + file.errorString());
        return;
    }
    Memo->setPlainText(FromCp1250(file.readAll()));
}

// Writes Memo over the chosen file. Edits, and the paths changed by RewriteMemo, reach the disk
// through this button alone.
void TDataTransz::XButton2Click()
{
    const QListWidgetItem* chosen = ParamFile->currentItem();
    QFile file(chosen ? ListFolder() + chosen->text() : QString());
    // The test for a chosen item comes first, so open() is not tried with an empty name, and the
    // message below can tell the two failures apart.
    if (!chosen || !file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        PrfStd().Alert(QStringLiteral("Rendszerhiba: ") + (chosen ? file.errorString() : QStringLiteral("nincs kiválasztott állomány")));
        return;
    }
    file.write(ToCp1250(Memo->toPlainText()));
}

// Gives the dates and the date kind of the editors to every selected row; with nothing selected it
// does nothing.
void TDataTransz::BtnRendben1Click()
{
    for (QTreeWidgetItem* row : XLBizLis->selectedItems()) {
        const int type = XLBizLis->indexOfTopLevelItem(row);
        TVoucherTypeRange range = ranges_[size_t(type)];
        // The tick is taken from the row, because ShowRange sets it from the range and would
        // otherwise undo a click made since the last update.
        range.Selected = row->checkState(0) == Qt::Checked;
        range.From = FromQDate(DatumTol->date());
        range.To = FromQDate(DatumIg->date());
        range.DateKind = uint8_t(DatumValaszt->currentIndex());
        ShowRange(type, range);
    }
}

// Copies the row's range into the editors when exactly one row is selected. With several selected
// the editors keep their values, ready to be applied to all of them. An empty date is skipped, as
// it would give an invalid QDate.
void TDataTransz::XLBizLisSelectItem()
{
    const QList<QTreeWidgetItem*> selected = XLBizLis->selectedItems();
    if (selected.size() != 1)
        return;
    const TVoucherTypeRange& range = ranges_[size_t(XLBizLis->indexOfTopLevelItem(selected[0]))];
    if (range.From.Month != 0)
        DatumTol->setDate(ToQDate(range.From));
    if (range.To.Month != 0)
        DatumIg->setDate(ToQDate(range.To));
    DatumValaszt->setCurrentIndex(range.DateKind);
}

// Turns a parse error into a message and false, so both click handlers can simply return before
// any thread is started. The list is assigned only when the whole text was parsed.
bool TDataTransz::ParsedList(TTransferList& list)
{
    try {
        list = TTransferList::Parse(Memo->toPlainText().split(u'\n'), PrgIni().YearText);
        return true;
    } catch (const Exception& error) {
        PrfStd().Alert(error.Message());
        return false;
    }
}

// Points the relative lines at the folder the run worked in: with a folder ending in "munka/", the
// line "adat\x.dat" loses its first 5 characters and becomes that folder followed by "x.dat".
// Lines with another beginning stay as they are, indentation included, and the comparison is case
// sensitive.
void TDataTransz::RewriteMemo(const QString& folder)
{
    QStringList lines = Memo->toPlainText().split(u'\n');
    for (QString& line : lines) {
        const QString trimmed = line.trimmed();
        if (trimmed.startsWith(QStringLiteral("adat\\")) || trimmed.startsWith(QStringLiteral("adat/")))
            line = folder + trimmed.mid(5);
    }
    Memo->setPlainText(lines.join(u'\n'));
}

// Called on the window's thread after the worker has ended, so it may read runLog_ and the zip's
// log. The error and the list of data not transferred exclude each other: the latter is shown only
// after a successful run.
void TDataTransz::ShowResult(bool ok, const QString& error, bool zipped)
{
    StatusBar->clear();
    // The zip's log after every zip, after an unzip only when it failed.
    if ((zipped || !ok) && NaploAblak->isChecked() && !Zip->Log().isEmpty())
        Zip->ShowLog();
    if (!ok)
        PrfStd().Alert(error);
    else if (!runLog_.isEmpty())
        PrfStd().Alert(QStringLiteral("Nem átvitt adatok:"), runLog_.join(u'\n'));
}

// Everything the job needs is read from the widgets before the thread starts, since the worker
// must not touch them. The builder then sees just the job and the zip object.
void TDataTransz::BtnAktivBeClick()
{
    TTransferList list;
    if (!ParsedList(list))
        return;
    TPackageJob job;
    job.List = list;
    job.Folders = {PrgIni().DataDir, PrgIni().ProgramDir, PrgIni().YearText};
    job.TemplateDir = PrgIni().RootDir + QStringLiteral("Null/");
    job.ProgramTemplateDir = PrgIni().ProgramDir + QStringLiteral("Null/");
    job.WorkDir = WorkDir();
    job.PackagePath = PackagePath();
    job.VoidVouchers = Ervenytelen->isChecked();
    job.Types = Ranges();
    job.Rules = SelectedRules();
    if (!UtolsoAtvitel->text().trimmed().isEmpty())
        TPrfStdDates::StrToDatum(UtolsoAtvitel->text().trimmed(), job.LastTransfer);
    // Called on the worker thread; emitting is allowed there because the signal is delivered
    // through the queue.
    job.Progress = [this](TTransferShown shown, const QString& text) { emit Progressed(int(shown), text); };
    bool ok = false;
    QString error;
    TfrmThread form(this);
    form.SetStepping(true);
    // The closure holds references to job, ok and error, which are locals of this method. That is
    // valid only because ExecuteToEnd waits below; leaving the method with the worker still
    // running would leave it writing to dead variables.
    auto* run = new TTranszRun([&](TXThread& thread) {
        thread.SetTitle(QStringLiteral("Becsomagolás"));
        // Set inside the closure because the thread to be asked is known only here. It lets the
        // builder notice a stop request during its work.
        job.Stopped = [&thread] { return thread.Terminated(); };
        TPackageBuilder builder(job);
        ok = builder.Run(*Zip);
        error = builder.Error();
        runLog_ = builder.Log();
    });
    form.ExecuteToEnd(TXThread::CreateWithProgress(&form, run));
    if (ok) {
        // The date moves on only after success, so that the next package still starts from the
        // last transfer that was really made. Closing the window stores it.
        UtolsoAtvitel->setText(TPrfStdDates::DatumToStr(TPrfStdDates::Today));
        RewriteMemo(WorkDir());
        // The package written is the one chosen, kept for the other site.
        packages_->RefreshFiles();
        // Works only after the refresh above, as a newly written package is not in the file list
        // before it.
        for (QListWidgetItem* item : ZipFile->findItems(QFileInfo(job.PackagePath).fileName(), Qt::MatchFixedString))
            ZipFile->setCurrentItem(item);
    }
    ShowResult(ok, error, true);
}

// The counterpart of BtnAktivBeClick: the package is unpacked into BufferDir and merged into the
// company's data from there. The transfer date stays untouched, since it belongs to packing.
void TDataTransz::BtnActivKiClick()
{
    TTransferList list;
    if (!ParsedList(list))
        return;
    TMergeJob job{list, {PrgIni().DataDir, PrgIni().ProgramDir, PrgIni().YearText}, BufferDir(), PackagePath()};
    job.VoidVouchers = Ervenytelen->isChecked();
    job.Types = Ranges();
    // The process's own switches: the parameter record stays as it is.
    const vouchers::TVoucherSettings settings = vouchers::TVoucherSettings::Current();
    // Read before the worker starts, so the whole merge runs with one fixed set of switches.
    const bool keepStatus = Sysr().feladstat;
    job.Progress = [this](TTransferShown shown, const QString& text) { emit Progressed(int(shown), text); };
    bool ok = false;
    QString error;
    TfrmThread form(this);
    form.SetStepping(true);
    auto* run = new TTranszRun([&](TXThread& thread) {
        thread.SetTitle(QStringLiteral("Kicsomagolás"));
        job.Stopped = [&thread] { return thread.Terminated(); };
        TPackageMerger merger(job);
        ok = merger.Unpack(*Zip);
        error = merger.Error();
        // Merging needs the complete unpacked files, so it is skipped after a failed Unpack. ok
        // therefore speaks of the unpacking, and the log is taken in both cases.
        if (ok)
            merger.Merge(settings, keepStatus);
        runLog_ = merger.Log();
    });
    form.ExecuteToEnd(TXThread::CreateWithProgress(&form, run));
    if (ok)
        RewriteMemo(BufferDir());
    ShowResult(ok, error, false);
}

// Has to run before "TRANSZ" can be opened by name. The factory makes the dialog a child of the
// caller's top-level window instead of the inner widget passed in; without an owner it has no
// parent.
void RegisterDataTranszFunction()
{
    RegisterFunctionFactory(QStringLiteral("TRANSZ"), [](QWidget* owner) -> QWidget* {
        return new TDataTransz(owner ? owner->window() : nullptr);
    });
}
