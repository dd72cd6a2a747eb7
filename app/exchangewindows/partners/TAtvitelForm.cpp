/*
 * Builds the two-page window in code and passes its fields to the export and import classes, which
 * do the transfer. The export page's list reads the partner file of data_ into buffer_, and the
 * filter callback judges and describes whatever record lies there. Export works through a copy of
 * the list's selection; import runs either from a package file or from the mailbox, and a mailbox
 * run fills in the file field for a later run. Folders, import file and window corner travel
 * between sessions as one fixed-size block, written on close and read back at the end of the
 * constructor.
 */
#include "app/exchangewindows/partners/TAtvitelForm.h"

#include "app/exchange/partners/MailImport.h"
#include "app/exchange/partners/PartnerExchange.h"
#include "app/vouchers/TDMFkw32.h"
#include "base/controls/FormPlacement.h"
#include "base/controls/TXButton.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdBasics.h"
#include "base/core/TPrfStdDialogs.h"
#include "base/core/TPrgIni.h"
#include "base/helpers/ShowModalScripted.h"
#include "base/lists/TBlstd.h"
#include "base/records/TTopFile.h"
#include "base/params/ParamTable.h"
#include "base/zip/TXZip.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QShortcut>
#include <QTabWidget>
#include <QTime>
#include <QToolButton>
#include <QVBoxLayout>

#include <cstring>

namespace {

// 8 bytes for the window corner and three strings of 101: 8 + 3 * 101 = 311. A change to the size
// or the offsets makes blocks already stored unreadable.
constexpr int kSettingsSize = 311;
// One length byte and at most 100 characters.
constexpr int kShortString = 101;

// Writes the length byte and then the CP1250 text, cut to 100 bytes. The bytes behind a shorter
// text are not touched, so the caller hands in a zero-filled block, which must reach at least 101
// bytes past the offset.
void PutShortString(QByteArray& bytes, int offset, const QString& text)
{
    const QByteArray encoded = ToCp1250(text).left(kShortString - 1);
    bytes[offset] = char(encoded.size());
    std::memcpy(bytes.data() + offset + 1, encoded.constData(), size_t(encoded.size()));
}

QString ShortString(const QByteArray& bytes, int offset)
{
    // The cast keeps a length above 127 from turning negative, and the limit keeps a damaged one
    // inside its own field: a stored 250 reads 100 characters, not part of the next string.
    const int length = std::min(int(uint8_t(bytes[offset])), kShortString - 1);
    return FromCp1250(QByteArrayView(bytes.constData() + offset + 1, length));
}

// A field with the drop-down button beside it.
QLineEdit* FieldWithButton(QWidget* parent, QFormLayout* form, const QString& name, const QString& caption,
                           QToolButton*& button)
{
    // The button goes back through the reference because each caller connects it to a handler of
    // its own.
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
    button = new QToolButton(parent);
    button->setObjectName(name + QStringLiteral("Button"));
    button->setText(QStringLiteral("..."));
    auto* row = new QHBoxLayout;
    row->addWidget(field, 1);
    row->addWidget(button);
    auto* label = new QLabel(caption, parent);
    // Set by hand, since QFormLayout makes a buddy by itself only for a row holding a single
    // widget, not a layout.
    label->setBuddy(field);
    form->addRow(label, row);
    return field;
}

QPushButton* Feldolgozas(QWidget* parent, const QString& name)
{
    auto* button = new TXButton(parent);
    button->setObjectName(name);
    button->setText(QStringLiteral("&Feldolgozás"));
    // Both pages' buttons carry F10. Qt matches a shortcut only for a visible and enabled button,
    // so the key starts the page in front.
    button->setShortcut(QKeySequence(Qt::Key_F10));
    return button;
}

} // namespace

TAtvitelForm::TAtvitelForm(QWidget* owner) : QDialog(owner), data_(std::make_unique<TDMFkw32>())
{
    // Also the name of the stored settings value, so it must be set before the read at the end of
    // the constructor and stay unchanged afterwards.
    setObjectName(QStringLiteral("AtvitelForm"));
    setWindowTitle(QStringLiteral("Adatátvitel"));
    auto* layout = new QVBoxLayout(this);
    Pages = new QTabWidget(this);
    Pages->setObjectName(QStringLiteral("Pages"));
    layout->addWidget(Pages, 1);

    auto* exportPage = new QWidget(Pages);
    exportPage->setObjectName(QStringLiteral("Export"));
    auto* exportLayout = new QVBoxLayout(exportPage);
    lista = new TBlstd(exportPage);
    lista->setObjectName(QStringLiteral("lista"));
    exportLayout->addWidget(lista, 1);
    StatusBar = new QLabel(exportPage);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    exportLayout->addWidget(StatusBar);
    auto* exportForm = new QFormLayout;
    QToolButton* tempDirButton = nullptr;
    TempDir = FieldWithButton(exportPage, exportForm, QStringLiteral("TempDir"), QStringLiteral("Munka könyvtár:"),
                              tempDirButton);
    exportLayout->addLayout(exportForm);
    BtnFeldolg1 = Feldolgozas(exportPage, QStringLiteral("BtnFeldolg1"));
    exportLayout->addWidget(BtnFeldolg1, 0, Qt::AlignRight);
    Pages->addTab(exportPage, QStringLiteral("Export"));

    auto* importPage = new QWidget(Pages);
    importPage->setObjectName(QStringLiteral("Import"));
    auto* importLayout = new QVBoxLayout(importPage);
    auto* importForm = new QFormLayout;
    QToolButton* tempDirImpButton = nullptr;
    QToolButton* sioButton = nullptr;
    TempDirImp = FieldWithButton(importPage, importForm, QStringLiteral("TempDirImp"),
                                 QStringLiteral("Munka könyvtár:"), tempDirImpButton);
    SioImport = FieldWithButton(importPage, importForm, QStringLiteral("SioImport"), QStringLiteral("Import állomány:"),
                                sioButton);
    DataSource = new QComboBox(importPage);
    DataSource->setObjectName(QStringLiteral("DataSource"));
    // The order matters: BtnFeldolg2Click takes index 0 as the file and anything else as mail.
    DataSource->addItems({QStringLiteral("Állományból"), QStringLiteral("Emailból")});
    importForm->addRow(QStringLiteral("Forrás"), DataSource);
    importLayout->addLayout(importForm);
    LogMemo = new QPlainTextEdit(importPage);
    LogMemo->setObjectName(QStringLiteral("LogMemo"));
    LogMemo->setReadOnly(true);
    importLayout->addWidget(LogMemo, 1);
    BtnFeldolg2 = Feldolgozas(importPage, QStringLiteral("BtnFeldolg2"));
    importLayout->addWidget(BtnFeldolg2, 0, Qt::AlignRight);
    // Added second, which makes it the page at index 1 that BtnFeldolg2Click disables during a
    // run.
    Pages->addTab(importPage, QStringLiteral("Import"));

    BtnPardon = new TBtnPardon(this);
    BtnPardon->setObjectName(QStringLiteral("BtnPardon"));
    layout->addWidget(BtnPardon, 0, Qt::AlignRight);

    lista->RecLeir.Name = QStringLiteral("Ügyfél");
    lista->FileName = QStringLiteral("UGYFEL.BDT");
    lista->FilterOptions = TBlstd::foFilter | TBlstd::foHipos;
    lista->MultiSelect = true;
    lista->OnLsFilter = [this](TLstd*, uint8_t phase) { return listaLsFilter(phase); };
    lista->Loaded();
    lista->AssignTopFile(&data_->Ugyfel());
    // The list and listaLsFilter share this one record: the list puts the current partner into it,
    // the filter reads it from there.
    lista->Buffer = &buffer_;

    connect(tempDirButton, &QToolButton::clicked, this,
            [this] { TempDirDropDownClick(TempDir, QStringLiteral("Munka könyvtár:")); });
    connect(tempDirImpButton, &QToolButton::clicked, this,
            [this] { TempDirDropDownClick(TempDirImp, QStringLiteral("Munka könyvtár:")); });
    connect(sioButton, &QToolButton::clicked, this, &TAtvitelForm::SioImportDropDownClick);
    connect(BtnFeldolg1, &QAbstractButton::clicked, this, &TAtvitelForm::BtnFeldolg1Click);
    connect(BtnFeldolg2, &QAbstractButton::clicked, this, &TAtvitelForm::BtnFeldolg2Click);
    connect(BtnPardon, &QAbstractButton::clicked, this, &QDialog::close);

    // The keys start in the partner list, not on the page tabs before it,
    // so that Ctrl+Space chooses and Tab goes on to the work folder.
    lista->setFocus();
    // The size must be set before the centring below, which uses it. With 1920 x 1040 available
    // from 0,0 the centre is 959,519; less the window's own 319,239 the window goes to 640,280.
    resize(640, 480);
    QByteArray stored(kSettingsSize, '\0');
    // The first start, with nothing stored, takes the other branch and centres the window instead.
    if (PrfStd().RegReadBinary(TRegRoot::CurrentUser, UserRegKey, objectName(), stored.data(), kSettingsSize))
        ApplySettings(stored);
    else if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

// Defaulted here because the header only declares TDMFkw32, and the unique_ptr needs the full type
// to delete it.
TAtvitelForm::~TAtvitelForm() = default;

// Serves two purposes by phase. For the highlighted record it writes the address and bank line
// under the list; for a data record it decides whether the partner is listed, which takes a
// bizkuld other than 0. Other phases pass unchanged.
bool TAtvitelForm::listaLsFilter(uint8_t phase)
{
    if (phase == TLstd::lsHipos) {
        StatusBar->setText(
            QStringLiteral("Cim: %1 %2 %3   Bank: %4")
                .arg(buffer_.irsz == 0 ? QString() : QString::number(buffer_.irsz),
                     FromCp1250(QByteArrayView(buffer_.varos, sizeof buffer_.varos)).trimmed(),
                     FromCp1250(QByteArrayView(buffer_.utca, sizeof buffer_.utca)).trimmed(),
                     FromCp1250(QByteArrayView(buffer_.bankszla, sizeof buffer_.bankszla)).trimmed()));
        return true;
    }
    return phase != TLstd::lsData || buffer_.bizkuld != 0;
}

// The corner takes the first 8 bytes, the strings start at 8, 109 and 210. ApplySettings must read
// the same places.
QByteArray TAtvitelForm::SettingsBytes() const
{
    QByteArray bytes(kSettingsSize, '\0');
    PutWindowCorner(bytes, this);
    PutShortString(bytes, 8, TempDir->text());
    PutShortString(bytes, 8 + kShortString, TempDirImp->text());
    PutShortString(bytes, 8 + 2 * kShortString, SioImport->text());
    return bytes;
}

void TAtvitelForm::ApplySettings(const QByteArray& bytes)
{
    // A block of another length is ignored whole, as the offsets would not fit it.
    if (bytes.size() != kSettingsSize)
        return;
    MoveToStoredCorner(this, bytes);
    TempDir->setText(ShortString(bytes, 8));
    TempDirImp->setText(ShortString(bytes, 8 + kShortString));
    SioImport->setText(ShortString(bytes, 8 + 2 * kShortString));
}

void TAtvitelForm::closeEvent(QCloseEvent* event)
{
    const QByteArray bytes = SettingsBytes();
    PrfStd().RegWriteBinary(TRegRoot::CurrentUser, UserRegKey, objectName(), bytes.constData(), kSettingsSize);
    QDialog::closeEvent(event);
}

void TAtvitelForm::TempDirDropDownClick(QLineEdit* field, const QString& caption)
{
    QString folder = field->text();
    // A cancelled or empty choice leaves the field as it was.
    if (!PrfStd().SelectFolder(caption, QString(), folder) || folder.isEmpty())
        return;
    if (!folder.endsWith(u'/'))
        folder += u'/';
    field->setText(folder);
}

void TAtvitelForm::SioImportDropDownClick()
{
    QFileDialog dialog(this, QStringLiteral("Import állomány:"), TempDirImp->text(), QStringLiteral("ZIP állományok (*.zip)"));
    dialog.setObjectName(QStringLiteral("FileDialog"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (ShowModalScripted(&dialog) == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        SioImport->setText(dialog.selectedFiles().constFirst());
}

namespace {

// Ends a field's folder in a separator, as the stored values may lack it.
QString Folder(const QLineEdit* field)
{
    // A blank field would come out as "/", the root, so both processing handlers refuse a blank
    // work folder before calling this.
    QString folder = field->text().trimmed();
    if (!folder.endsWith(u'/') && !folder.endsWith(u'\\'))
        folder += u'/';
    return folder;
}

exchange::TExchangeFolders Folders(const QString& workDir)
{
    const TPrgIni& ini = PrgIni();
    // Filled by position: data folder, the Null folder under the root, work folder, year. The
    // order must follow the members of TExchangeFolders.
    return {ini.DataDir, FindFileNoCase(ini.RootDir, QStringLiteral("Null")) + u'/', workDir, ini.YearText};
}

} // namespace

void TAtvitelForm::BtnFeldolg1Click()
{
    if (TempDir->text().trimmed().isEmpty()) {
        TempDir->setFocus();
        PrfStd().Alert(QStringLiteral("Érvénytelen adat"));
        return;
    }
    // Copied out so that the loop does not depend on the list's own selection, which is cleared at
    // the end.
    const std::vector<int32_t> positions(lista->Selection.begin(), lista->Selection.end());
    if (positions.empty())
        return;
    exchange::TPartnerExport run(Folders(Folder(TempDir)));
    for (int32_t position : positions) {
        // Read into a record of its own, since buffer_ belongs to the list's display. A position
        // that can no longer be read is skipped and the rest go on.
        schema::UGYFEL_Record partner{};
        if (!data_->Ugyfel().GetDirectRecord(position, &partner))
            continue;
        // The whole width of the field, padding included.
        const QByteArray code(partner.kod, sizeof partner.kod);
        StatusBar->setText(FromCp1250(code));
        QElapsedTimer elapsed;
        elapsed.start();
        // A new package for each partner, while the one export object serves them all.
        TXZip zip;
        if (!run.Run(code, zip)) {
            PrfStd().Alert(run.Error());
            // The first failure stops the partners still waiting; those before it are already
            // done. The selection is cleared in this case too, so the remaining ones have to be
            // chosen again.
            break;
        }
        // The elapsed milliseconds are added to midnight to get a clock text: 65000 gives
        // 00:01:05, anything under a second 00:00:00.
        setWindowTitle(QStringLiteral("Adatátvitel %1").arg(QTime(0, 0).addMSecs(int(elapsed.elapsed())).toString(u"HH:mm:ss")));
        zip.ShowLog();
    }
    StatusBar->clear();
    lista->ClearSelection();
    lista->FirstPage();
}

// Called back by the import while it runs. On Cancel it returns false and leaves the code
// untouched; on OK the text goes back as typed, possibly empty. The dialog belongs to the window,
// not to the import page, so it stays usable while that page is disabled.
bool TAtvitelForm::AskPartnerCode(QString& code)
{
    QDialog dialog(this);
    dialog.setObjectName(QStringLiteral("UgyfelkodKeres"));
    dialog.setWindowTitle(QStringLiteral("Ügyfélkód kérés"));
    auto* form = new QFormLayout(&dialog);
    auto* field = new QLineEdit(&dialog);
    field->setObjectName(QStringLiteral("Ugyfelkod"));
    field->setMaxLength(6);
    form->addRow(QStringLiteral("Ügyfélkód:"), field);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    if (ShowModalScripted(&dialog) != QDialog::Accepted)
        return false;
    code = field->text();
    return true;
}

void TAtvitelForm::ImportFromFile()
{
    // The company's PARAM file as the parameter-file rule chooses it now.
    QFile file(ParamFileName(PrgIni().DataDir, QStringLiteral("PARAM")));
    QByteArray param;
    // A PARAM file that cannot be opened is only logged; the import still runs, with empty
    // parameter bytes.
    if (file.open(QIODevice::ReadOnly))
        param = file.readAll();
    else
        LogMemo->appendPlainText(QStringLiteral("%1: %2").arg(file.fileName(), file.errorString()));
    exchange::TPartnerImport run(Folders(Folder(TempDirImp)));
    run.AskPartnerCode = [this](QString& code) { return AskPartnerCode(code); };
    TXZip zip;
    run.Run(SioImport->text().trimmed(), param, zip);
    // Copied after the run, so the import's lines appear together at its end, below any PARAM
    // error.
    for (const QString& line : run.Log())
        LogMemo->appendPlainText(line);
}

void TAtvitelForm::BtnFeldolg2Click()
{
    const bool fromFile = DataSource->currentIndex() == 0;
    for (QLineEdit* field : {TempDirImp, SioImport}) {
        // The work folder is needed for both sources, the package file only when importing from a
        // file. The field order in the loop lets mail stop here.
        if (field == SioImport && !fromFile)
            break;
        if (field->text().trimmed().isEmpty()) {
            field->setFocus();
            PrfStd().Alert(QStringLiteral("Érvénytelen adat"));
            return;
        }
    }
    LogMemo->clear();
    QWidget* page = Pages->widget(1);
    // Keeps the page's button, F10 included, from starting a second run while this one may be
    // waiting in a dialog.
    page->setEnabled(false);
    if (fromFile) {
        ImportFromFile();
    } else {
        exchange::TMailImport run(Folder(TempDirImp));
        // Leaves the last reported attachment in the import field, ready for a run with the file
        // source; the source itself is not switched.
        run.OnAttachment = [this](const QString& file) { SioImport->setText(file); };
        run.Run(exchange::SystemMailAccount());
        for (const QString& line : run.Log())
            LogMemo->appendPlainText(line);
    }
    page->setEnabled(true);
}

// The window is a child of the owner, which deletes it; with a null owner that falls to the
// caller.
QWidget* CreateAtvitelForm(QWidget* owner)
{
    return new TAtvitelForm(owner);
}
