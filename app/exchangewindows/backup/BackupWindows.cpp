/*
 * Shows two dialogs that collect a folder and a few choices, then run the backup or the restore
 * inside the click handler while the inputs are disabled. FolderField and Finish build the parts
 * both windows share, including the TXZip whose progress feeds the status label. The backup window
 * turns its place and folder into a fixed binary value, read back when it is built and written
 * when it closes. Both windows can pass the package through the support transfer, which
 * RegisterBackupFunctions connects to the FTP window along with the two window factories.
 */
#include "app/exchangewindows/backup/BackupWindows.h"

#include "app/exchangewindows/ftp/TFrmFtp01.h"
#include "app/frames/functions/Openers.h"
#include "app/vouchers/procedures/DataBackup.h"
#include "base/controls/FormPlacement.h"
#include "base/controls/TXButton.h"
#include "base/core/CodePage.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdBasics.h"
#include "base/core/TPrfStdDialogs.h"
#include "base/core/TPrgIni.h"
#include "base/helpers/WindowOps.h"
#include "base/zip/TXZip.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScreen>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QToolButton>
#include <QVBoxLayout>

#include <cstring>

namespace {

// The value's layout is 8 bytes for the corner, 1 length byte and 128 bytes of folder text: 8 + 1
// + 128 = 137. SettingsBytes and ApplySettings both rely on these offsets.
constexpr int kSettingsSize = 137;
constexpr int kFolderLength = 128;

void Centre(QWidget* window)
{
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window->move(screen->availableGeometry().center() - window->rect().center());
}

// Trims the text and ends it with "/" unless it already ends in either slash: " D:/save " becomes
// "D:/save/", and "D:\save\" keeps its backslash. An empty text stays empty, so it never turns
// into the root folder.
QString WithSeparator(QString folder)
{
    folder = folder.trimmed();
    return folder.isEmpty() || folder.endsWith(u'/') || folder.endsWith(u'\\') ? folder : folder + u'/';
}

// The folder field with its picker button under its label.
QLineEdit* FolderField(QWidget* window, QVBoxLayout* layout, const QString& name, const QString& caption)
{
    auto* label = new QLabel(caption, window);
    auto* field = new QLineEdit(window);
    field->setObjectName(name);
    field->setText(QDir::homePath() + u'/');
    label->setBuddy(field);
    auto* button = new QToolButton(window);
    // TRestForm::UpdateButtons finds its button by this derived name, "RestDirButton", so the
    // suffix must stay the same in both places.
    button->setObjectName(name + QStringLiteral("Button"));
    button->setText(QStringLiteral("..."));
    // The field is the connection's context, so the handler goes when the field does. It outlives
    // this function, hence the captures by value.
    QObject::connect(button, &QToolButton::clicked, field, [field, caption] {
        QString folder = field->text();
        // A cancelled or empty selection leaves the typed folder as it was.
        if (PrfStd().SelectFolder(caption, QString(), folder) && !folder.isEmpty())
            field->setText(WithSeparator(folder));
    });
    auto* row = new QHBoxLayout;
    row->addWidget(field, 1);
    row->addWidget(button);
    layout->addWidget(label);
    layout->addLayout(row);
    return field;
}

// The buttons row and the status bar; the zip's progress names the window.
void Finish(QDialog* window, QVBoxLayout* layout, QPushButton*& ok, QPushButton*& pardon, QLabel*& status, TXZip*& zip)
{
    ok = new TBtnRendben(window);
    pardon = new TBtnPardon(window);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(pardon);
    layout->addLayout(buttons);
    status = new QLabel(window);
    status->setObjectName(QStringLiteral("StatusBar"));
    layout->addWidget(status);
    zip = new TXZip(window);
    // The title is read at each signal, giving a text such as "Adat mentés: 3/10".
    QObject::connect(zip, &TXZip::Progress, status, [window, status](int done, int total) {
        status->setText(QStringLiteral("%1: %2/%3").arg(window->windowTitle()).arg(done).arg(total));
    });
    // Closing goes through closeEvent, so in the backup window the place and folder are stored
    // after "Pardon" too.
    QObject::connect(pardon, &QAbstractButton::clicked, window, &QDialog::close);
}

// Disables the window's inputs for the run, enabling them again at its end.
class TBusy {
public:
    explicit TBusy(std::initializer_list<QWidget*> widgets) : widgets_(widgets)
    {
        for (QWidget* widget : widgets_)
            widget->setEnabled(false);
        HourGlass();
    }
    // As a destructor this also runs on an early return, such as the one in
    // TRestForm::BtnRendbenClick when the pieces can't be joined.
    ~TBusy()
    {
        NormalCursor();
        for (QWidget* widget : widgets_)
            widget->setEnabled(true);
    }

private:
    std::vector<QWidget*> widgets_;
};

} // namespace

TBackForm::TBackForm(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("BackForm"));
    setWindowTitle(QStringLiteral("Adat mentés"));
    auto* layout = new QVBoxLayout(this);
    BackDir = FolderField(this, layout, QStringLiteral("BackDir"), QStringLiteral("A mentés könyvtára:"));
    CbTobbLemez = new QCheckBox(QStringLiteral("Több lemezes mentés"), this);
    CbTobbLemez->setObjectName(QStringLiteral("CbTobbLemez"));
    CbFtp = new QCheckBox(QStringLiteral("Mentés automatikus küldése az ügyfélszolgálatnak (FTP)"), this);
    CbFtp->setObjectName(QStringLiteral("CbFtp"));
    CbFtp->setEnabled(vouchers::SupportTransferAvailable());
    layout->addWidget(CbTobbLemez);
    layout->addWidget(CbFtp);
    Finish(this, layout, BtnRendben, BtnPardon, StatusBar, Zip);
    // The last one ticked wins.
    connect(CbTobbLemez, &QCheckBox::toggled, this, [this](bool on) {
        // Unticking the other box fires its toggled(false), which its own handler ignores, so the
        // two don't call each other endlessly. They exclude each other because the transfer sends
        // one file, looked up in the folder under the package's name.
        if (on)
            CbFtp->setChecked(false);
    });
    connect(CbFtp, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            CbTobbLemez->setChecked(false);
    });
    connect(BtnRendben, &QAbstractButton::clicked, this, &TBackForm::BtnRendbenClick);

    QByteArray stored(kSettingsSize, '\0');
    // The value is named after objectName(), as in closeEvent, so the name has to be set before
    // this read. Without a stored value the window is centred and the folder stays at the home
    // folder FolderField put in.
    if (PrfStd().RegReadBinary(TRegRoot::CurrentUser, UserRegKey, objectName(), stored.data(), kSettingsSize))
        ApplySettings(stored);
    else
        Centre(this);
    BackDir->setFocus();
}

TBackForm::~TBackForm() = default;

void TBackForm::BtnRendbenClick()
{
    // The completed folder is put back in the field because SettingsBytes takes its text from
    // there when the window closes.
    const QString folder = WithSeparator(BackDir->text());
    BackDir->setText(folder);
    bool written = false;
    {
        const TBusy busy({BtnRendben, BtnPardon, BackDir});
        if (CbTobbLemez->isChecked()) {
            // The package is made on this disk and copied onto the media in
            // pieces as large as each one's room.
            QTemporaryDir work;
            // Each step runs only if the one before it succeeded, so nothing is copied to the
            // media unless the package was made. The temporary folder and its package are removed
            // when this block ends.
            written = work.isValid() && vouchers::BackupDataToZip(*Zip, work.path(), true, true) &&
                      vouchers::CopyPackageInPieces(
                          vouchers::BackupPackageName(work.path(), PrgIni().DataDir), folder,
                          [folder] { return QStorageInfo(folder).bytesAvailable(); },
                          [] {
                              // The answer is true whatever happens, so this prompt never calls
                              // the copying off.
                              PrfStd().ShowMsg(QStringLiteral("Helyezze a következő lemezt a kijelölt meghajtóba!"));
                              return true;
                          });
        } else {
            written = vouchers::BackupDataToZip(*Zip, folder, true, true);
        }
    }
    // Only a package written goes to the support service.
    if (written && CbFtp->isChecked()) {
        // The package name is built from the same folder and data directory as in the other calls,
        // then split into the folder and file name the account needs.
        const QFileInfo package(vouchers::BackupPackageName(folder, PrgIni().DataDir));
        vouchers::RunSupportTransfer(vouchers::SupportAccount(WithSeparator(package.path()), package.fileName(), true));
    }
    // The window closes whether or not the package was written or sent, and closeEvent stores the
    // settings on the way.
    close();
}

QByteArray TBackForm::SettingsBytes() const
{
    QByteArray bytes(kSettingsSize, '\0');
    PutWindowCorner(bytes, this);
    // The cut comes after the conversion: code page 1250 uses one byte a character, so the limit
    // of 128 bytes can't split one.
    const QByteArray folder = ToCp1250(BackDir->text()).left(kFolderLength);
    // A length of 128 doesn't fit a signed char, which is why ApplySettings reads this byte back
    // as uint8_t. For "D:/save/" the byte is 8, the text fills bytes 9 to 16 and the rest stay
    // zero.
    bytes[8] = char(folder.size());
    std::memcpy(bytes.data() + 9, folder.constData(), size_t(folder.size()));
    return bytes;
}

void TBackForm::ApplySettings(const QByteArray& bytes)
{
    // A value of another size is ignored whole, leaving the window's place and folder unchanged.
    if (bytes.size() != kSettingsSize)
        return;
    MoveToStoredCorner(this, bytes);
    // The stored length byte can be as high as 255, which would read past the buffer. Capped at
    // 128, the text ends at 9 + 128 = 137, exactly the buffer's end.
    const int length = std::min(int(uint8_t(bytes[8])), kFolderLength);
    BackDir->setText(FromCp1250(QByteArrayView(bytes.constData() + 9, length)));
}

void TBackForm::closeEvent(QCloseEvent* event)
{
    const QByteArray bytes = SettingsBytes();
    PrfStd().RegWriteBinary(TRegRoot::CurrentUser, UserRegKey, objectName(), bytes.constData(), kSettingsSize);
    QDialog::closeEvent(event);
}

TRestForm::TRestForm(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("RestForm"));
    setWindowTitle(QStringLiteral("Adat visszamentés"));
    auto* layout = new QVBoxLayout(this);
    Options = new QListWidget(this);
    Options->setObjectName(QStringLiteral("Options"));
    for (const QString& text : {QStringLiteral("Cégfüggő állományok visszamentése"),
                                QStringLiteral("Általános állományok visszamentése"),
                                QStringLiteral("Egyéb adatok visszamentése")}) {
        auto* item = new QListWidgetItem(text, Options);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        // The item joins the list in its constructor, so the count is already 1 for the first one,
        // and only that one starts ticked.
        item->setCheckState(Options->count() == 1 ? Qt::Checked : Qt::Unchecked);
    }
    layout->addWidget(Options);
    auto* source = new QGroupBox(QStringLiteral("Visszamentés forrása"), this);
    source->setObjectName(QStringLiteral("Source"));
    auto* sourceLayout = new QVBoxLayout(source);
    RbFtp = new QRadioButton(QStringLiteral("Mentés automatikus fogadása az ügyfélszolgálattól (FTP)"), source);
    RbFtp->setObjectName(QStringLiteral("RbFtp"));
    RbFtp->setEnabled(vouchers::SupportTransferAvailable());
    RbLocal = new QRadioButton(QStringLiteral("Mentés visszaolvasása helyi forrásból"), source);
    RbLocal->setObjectName(QStringLiteral("RbLocal"));
    RbLocal->setChecked(true);
    sourceLayout->addWidget(RbFtp);
    sourceLayout->addWidget(RbLocal);
    layout->addWidget(source);
    RestDir = FolderField(this, layout, QStringLiteral("RestDir"), QStringLiteral("A mentést tartalmazó könyvtár:"));
    Finish(this, layout, BtnRendben, BtnPardon, StatusBar, Zip);
    // Connected only after the list is filled and the buttons exist, because UpdateButtons uses
    // them. The call at the end of the constructor sets the first state.
    connect(Options, &QListWidget::itemChanged, this, &TRestForm::UpdateButtons);
    // The two radio buttons exclude each other within their group box, so choosing RbLocal toggles
    // RbFtp as well and one connection is enough.
    connect(RbFtp, &QRadioButton::toggled, this, &TRestForm::UpdateButtons);
    connect(BtnRendben, &QAbstractButton::clicked, this, &TRestForm::BtnRendbenClick);
    Centre(this);
    UpdateButtons();
}

TRestForm::~TRestForm() = default;

// Allows a start only with at least one item ticked, and opens the folder field and its picker
// only for a local source.
void TRestForm::UpdateButtons()
{
    bool any = false;
    for (int row = 0; row < Options->count(); ++row)
        any = any || Options->item(row)->checkState() == Qt::Checked;
    BtnRendben->setEnabled(any);
    RestDir->setEnabled(!RbFtp->isChecked());
    RestDir->parentWidget()->findChild<QToolButton*>(QStringLiteral("RestDirButton"))->setEnabled(!RbFtp->isChecked());
}

void TRestForm::BtnRendbenClick()
{
    if (!vouchers::BackupPreconditions())
        return;
    QString folder = WithSeparator(RestDir->text());
    if (RbFtp->isChecked()) {
        // The package is fetched into the temporary folder and taken from there.
        // Under the name the backup sends it by: a server that tells the
        // case of names apart holds no other.
        folder = WithSeparator(QDir::tempPath());
        // Only the file name is wanted here; the folder goes to the account separately.
        const QString name = QFileInfo(vouchers::BackupPackageName(folder, PrgIni().DataDir)).fileName();
        if (!vouchers::RunSupportTransfer(vouchers::SupportAccount(folder, name, false)))
            return;
    }
    // The fetched package is the company's data: it does not stay in the
    // temporary folder, whatever the restore's end.
    const QString fetched = RbFtp->isChecked() ? vouchers::BackupPackageName(folder, PrgIni().DataDir) : QString();
    // Declared before the inner block, so it is destroyed after the restore has finished with the
    // file. For a local source the name is empty and the user's own package is left alone.
    const auto removeFetched = qScopeGuard([fetched] {
        if (!fetched.isEmpty())
            QFile::remove(fetched);
    });
    QString package = vouchers::BackupPackageName(folder, PrgIni().DataDir);
    RestDir->setText(package);
    const auto ticked = [this](int row) { return Options->item(row)->checkState() == Qt::Checked; };
    {
        const TBusy busy({BtnRendben, BtnPardon, RestDir});
        // A package in pieces is joined on this disk before it is checked.
        QTemporaryDir work;
        // A whole package takes precedence; pieces are joined only when it is absent and piece 1
        // exists. The temporary folder is declared outside this branch because the joined package
        // must last until the restore below is done.
        if (!QFileInfo::exists(package) && QFileInfo::exists(vouchers::PackagePieceName(folder, package, 1))) {
            const QString joined = vouchers::BackupPackageName(work.path(), PrgIni().DataDir);
            const auto askDisk = [](int disk) {
                return PrfStd().MessageBox(
                           QStringLiteral("Helyezze a következő sorszámú lemezt a kijelölt meghajtóba: %1").arg(disk),
                           mtWarning, mbOK | mbCancel, 0) == mrOk;
            };
            if (!work.isValid() || !vouchers::JoinPackagePieces(folder, joined, askDisk)) {
                close();
                return;
            }
            package = joined;
        }
        // The row numbers follow the order in which the constructor adds the items, so reordering
        // that list would change what is restored.
        vouchers::RestoreDataFromZip(*Zip, package, ticked(0), ticked(1), ticked(2), true);
    }
    close();
}

QWidget* CreateBackForm(QWidget* owner)
{
    return new TBackForm(owner);
}

QWidget* CreateRestForm(QWidget* owner)
{
    return new TRestForm(owner);
}

// Ties each menu code to its factory, and hands over the function that carries out a support
// transfer and returns whether it succeeded.
void RegisterBackupFunctions()
{
    RegisterFunctionFactory(QStringLiteral("BACK"), CreateBackForm);
    RegisterFunctionFactory(QStringLiteral("REST"), CreateRestForm);
    // The support account's transfers go through the FTP window.
    vouchers::SetSupportTransfer(RunSupportFtpWindow);
}
