/*
 * Reads a postal payment file, matches its lines to invoices and lists the matches in a sheet, one
 * row each. Folder and voucher prefix are user settings, loaded from the registry on construction
 * and saved on hiding, while the file name comes from a program parameter. Process reads and
 * matches, writes the error file, shows the errors and then builds the sheet; if the error file
 * can't be written, it ends before showing either. The sheet's title and headings are text lines
 * the constructor read into texts_.
 */
#include "app/banking/payments/TMNSZ.h"

#include "app/banking/payments/rules/PostalPayments.h"
#include "app/frames/listings/ListingField.h"
#include "app/frames/listings/TListingForm.h"
#include "base/containers/PlainControls.h"
#include "base/controls/TSuperIO.h"
#include "base/core/CodePage.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrgIni.h"
#include "base/core/TSysr.h"
#include "base/helpers/ShowModalScripted.h"
#include "base/helpers/VoucherTexts.h"
#include "base/helpers/WindowOps.h"
#include "base/report/TF1Pri.h"
#include "base/sheet/TF1Book6.h"
#include "base/sheetform/TF1Form.h"
#include "base/tables/BusinessYear.h"
#include "base/tables/TTopMan.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QSaveFile>
#include <QVBoxLayout>

#include <algorithm>
#include <cstring>

namespace payments {
namespace {

constexpr int kText = 6, kNumber = 12;
constexpr int kFolderLength = 80, kPrefixLength = 8;

#pragma pack(push, 1)
// Byte image of the registry value: 8 unused, 1 length, 80 folder and 8 prefix bytes make 97.
// Order and packing must stay as they are, or settings already stored would be misread.
struct TMNSZSettings {
    uint8_t unused[8];  // not this window's
    uint8_t folderLength;
    char folder[kFolderLength];
    char prefix[kPrefixLength];
};
#pragma pack(pop)
static_assert(sizeof(TMNSZSettings) == 97);

const QString kErrorFile = QStringLiteral("Hiba.txt");

// The century is dropped: 2024-03-15 is stored as 24, 3, 15.
void SetDate3(uint8_t (&field)[3], const QDate& date)
{
    field[0] = uint8_t(date.year() % 100), field[1] = uint8_t(date.month()), field[2] = uint8_t(date.day());
}

// The credit note the payment is booked as: type 3, the invoice's number,
// the payment date.
QString CreditIdentifier(const vouchers::THeader& invoice, const QDate& paid)
{
    // A scratch header for BizIdText to format; it is not written to a table, and the fields not
    // set here stay zero.
    vouchers::THeader credit{};
    credit.btip = 3;
    std::memcpy(credit.bszam, invoice.bszam, sizeof credit.bszam);
    SetDate3(credit.bdatum, paid);
    return BizIdText(&credit, u'b');
}

// The year in which the business year begins: one from July 2024 to June 2025 counts as 2024.
int BusinessYear()
{
    PackedDate start;
    TPrfStdBusinessYear::YearStartDatum(start);
    return start.Century * 100 + start.Year;
}

} // namespace

TMNSZ::TMNSZ(QWidget* owner) : QDialog(owner), man_(std::make_unique<TTopMan>())
{
    setObjectName(QStringLiteral("MNSZ"));
    setWindowTitle(QStringLiteral("Posta adatok"));
    setAttribute(Qt::WA_DeleteOnClose);
    PrfStd().ReadTextLines(QStringLiteral("Posta"), texts_, 20);
    Folder = MakeListingField(this, "Folder", QStringLiteral("Az adatállomány:"), kFolderLength, false);
    Folder->SetEditWidth(320);
    Folder->SetDropDownEnabled(true);
    Folder->OnDropDownClick = [this](TCustomSuperIO*) {
        QString folder = Folder->Text();
        // A cancelled or empty choice leaves the field as it was.
        if (PrfStd().SelectFolder(windowTitle(), QString(), folder) && !folder.isEmpty())
            Folder->SetText(folder);
        return true;
    };
    Prefix = MakeListingField(this, "Prefix", QStringLiteral("Bizonylatazonosító:"), kPrefixLength, false);
    BtnFeldolg = new QPushButton(QStringLiteral("&Feldolgozás"), this);
    BtnFeldolg->setObjectName(QStringLiteral("BtnFeldolg"));
    BtnFeldolg->setShortcut(Qt::Key_F10);
    BtnPardon = new QPushButton(QStringLiteral("&Pardon"), this);
    BtnPardon->setObjectName(QStringLiteral("BtnPardon"));
    Progress = new QProgressBar(this);
    Progress->setObjectName(QStringLiteral("Progress"));
    Progress->setTextVisible(false);

    auto* layout = new QVBoxLayout(this);
    auto* fields = new QFormLayout;
    fields->addRow(Folder);
    fields->addRow(Prefix);
    layout->addLayout(fields);
    layout->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BtnFeldolg);
    buttons->addWidget(BtnPardon);
    layout->addLayout(buttons);
    layout->addWidget(Progress);
    connect(BtnFeldolg, &QPushButton::clicked, this, &TMNSZ::Process);
    connect(BtnPardon, &QPushButton::clicked, this, &QDialog::reject);
    // Must come after both fields are created, since it writes into them.
    LoadSettings();
    CenterOnScreen(this);
    Folder->setFocus();
}

TMNSZ::~TMNSZ() = default;

void TMNSZ::LoadSettings()
{
    TMNSZSettings value{};
    if (!PrfStd().RegReadBinary(TRegRoot::CurrentUser, UserRegKey, objectName(), &value, sizeof value))
        return;
    // The stored length byte could say up to 255, so it is capped at 80 to keep the read within
    // the folder bytes.
    Folder->SetText(FromCp1250(QByteArrayView(value.folder, std::min<int>(value.folderLength, kFolderLength))));
    Prefix->SetText(FromCp1250(QByteArrayView(value.prefix, kPrefixLength)).trimmed());
}

void TMNSZ::SaveSettings() const
{
    TMNSZSettings value{};
    // Read first so that the eight leading bytes, which belong to others, are written back
    // unchanged.
    PrfStd().RegReadBinary(TRegRoot::CurrentUser, UserRegKey, objectName(), &value, sizeof value);
    // Cut after the conversion, when one character is one byte, so that the text fits the 80 bytes
    // and its size fits the length byte.
    const QByteArray folder = ToCp1250(Folder->Text()).left(kFolderLength);
    value.folderLength = uint8_t(folder.size());
    std::memset(value.folder, 0, sizeof value.folder);
    std::memcpy(value.folder, folder.constData(), size_t(folder.size()));
    // Pads or cuts to exactly eight bytes: "AB" becomes AB and six blanks. LoadSettings trims the
    // blanks off again.
    const QByteArray prefix = ToCp1250(Prefix->Text()).leftJustified(kPrefixLength, ' ', true);
    std::memcpy(value.prefix, prefix.constData(), kPrefixLength);
    PrfStd().RegWriteBinary(TRegRoot::CurrentUser, UserRegKey, objectName(), &value, sizeof value);
}

// Hiding happens on every way out of the dialog, so the settings are kept after "&Pardon" too.
void TMNSZ::hideEvent(QHideEvent* event)
{
    SaveSettings();
    QDialog::hideEvent(event);
}

// The field gives the place and the parameter gives only the name: in/posta.txt with the folder
// D:/data gives D:/data/posta.txt. An empty answer tells Process that there is no file to read.
QString TMNSZ::DataFile() const
{
    // A parameter naming a path reads the file of that name in the folder.
    const QString name = QFileInfo(Sysr().postfile.trimmed()).fileName();
    // No folder is no file: never one of the program's working folder.
    if (name.isEmpty() || Folder->Text().trimmed().isEmpty())
        return QString();
    return QDir(Folder->Text().trimmed()).filePath(name);
}

bool TMNSZ::Process()
{
    const QString path = DataFile();
    QFile file(path);
    // The isFile test turns away a folder that bears the file's name.
    if (path.isEmpty() || !QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
        PrfStd().Alert(QStringLiteral("rsNoexist=Nem létezik"),
                       QDir::toNativeSeparators(path.isEmpty() ? Sysr().postfile.trimmed() : path));
        return false;
    }
    const QByteArray data = file.readAll();
    file.close();
    const PostalResult result = MatchPostalPayments(data, ToCp1250(Prefix->Text()), BusinessYear(), *man_->Bizfej(),
                                                    [this](int done, int total) {
                                                        Progress->setRange(0, total);
                                                        Progress->setValue(done);
                                                    });
    Progress->reset();

    // The error file's place and name are fixed: the company's data folder.
    QSaveFile errors(QDir(PrgIni().DataDir).filePath(kErrorFile));
    // Each error ends in CR LF, the last one included. Without errors the text is empty and the
    // file is still written, so errors of an earlier run don't linger.
    const QByteArray errorText = ToCp1250(result.errors.join(QStringLiteral("\r\n"))
                                          + (result.errors.isEmpty() ? QString() : QStringLiteral("\r\n")));
    // QSaveFile replaces the old file only on commit, so a failure in any of the three steps
    // leaves the former file as it was.
    if (!errors.open(QIODevice::WriteOnly) || errors.write(errorText) != errorText.size() || !errors.commit()) {
        PrfStd().Alert(QStringLiteral("rsIoError=Állomány írás/olvasás hiba!"), QDir::toNativeSeparators(errors.fileName()));
        return false;
    }
    // Shown even when there are no errors, and it must be closed before the sheet is built.
    ShowErrors(result.errors);

    auto* viewer = new TF1Form(this);
    viewer->setAttribute(Qt::WA_DeleteOnClose);
    viewer->setWindowTitle(windowTitle());
    const QString title = texts_.value(1), headings = texts_.value(0);
    // Declared before it is assigned because the page header callback captures it by reference and
    // writes through it.
    std::unique_ptr<TF1Pri> pri;
    pri = std::make_unique<TF1Pri>(
        viewer->F1Book(),
        [&] {
            pri->WritePageHeader(title, QStringLiteral("POSTA"));
            pri->StyleColumnHeader(1, 8, pri->Book->Row(), 1);
            pri->WriteRow(1, headings, QString(8, u'c'));
            pri->NewLine();
        },
        QStringLiteral("18,8,12,10,4,4,8,18"), listings::CurrentListingOptions().pageFeed);
    // The first page is started here, once pri is assigned, since the callback would otherwise go
    // through a null pointer.
    pri->NewPage(false);
    const QString article = FromCp1250(Sysr().tckod).trimmed();
    for (const PostalMatch& match : result.matches) {
        // Column 1 names the credit note and column 8 the invoice it settles, so a row shows both
        // ends of the payment.
        pri->WriteCell(1, CreditIdentifier(match.invoice, match.line.paid), kText);
        pri->WriteCell(2, FromCp1250(QByteArrayView(match.invoice.ugyf, 6)).trimmed(), kText);
        pri->WriteFloat(3, 0, double(match.line.amount), kNumber);
        pri->WriteCell(4, article, kText);
        pri->WriteFloat(5, 0, 0, kNumber);
        pri->WriteFloat(6, 0, 0, kNumber);
        pri->WriteFloat(7, 0, Sysr().postkontir, kNumber);
        pri->WriteCell(8, BizIdText(&match.invoice, u'b'), kText);
        pri->NewLine();
    }
    // Released before the viewer opens: pri works on the viewer's book, and the viewer deletes
    // itself on closing.
    pri.reset();
    ShowModalScripted(static_cast<QWidget*>(viewer));
    return true;
}

void TMNSZ::ShowErrors(const QStringList& errors)
{
    // Lives on the stack, so it must not delete itself on close, and the modal call below has to
    // end before the function returns.
    QDialog list(this);
    list.setObjectName(QStringLiteral("HibaLista"));
    list.setWindowTitle(QStringLiteral("HibaLista"));
    auto* memo = new TXMemo(&list);
    memo->setObjectName(QStringLiteral("Memo"));
    memo->setReadOnly(true);
    memo->setPlainText(errors.join(u'\n'));
    auto* pardon = new QPushButton(QStringLiteral("&Pardon"), &list);
    pardon->setObjectName(QStringLiteral("BtnPardon"));
    connect(pardon, &QPushButton::clicked, &list, &QDialog::reject);
    auto* layout = new QVBoxLayout(&list);
    layout->addWidget(memo);
    layout->addWidget(pardon);
    list.resize(480, 320);
    ShowModalScripted(&list);
}

// As the child of the owner's top-level window, the dialog is destroyed with it if still open.
QWidget* CreateMNSZ(QWidget* owner) { return new TMNSZ(owner ? owner->window() : nullptr); }

} // namespace payments
