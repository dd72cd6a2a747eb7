/*
 * Reads designed lists from an exchange file, or from a zip that holds one, into the store. The
 * constructor restores the last source and the template tick, and the destructor saves them. The
 * run checks the source on the window thread, then RunExchange carries out a job in which
 * DataFileOf settles the file to read and ReadExchangeFile loads it. The temporary folder belongs
 * to the run and outlives the job.
 */
#include "app/designedlists/TfrmDesImport.h"

#include "app/designedlists/DesignExchangeRun.h"
#include "app/designedlists/engine/TDesignCom.h"
#include "base/containers/ButtonRow.h"
#include "base/controls/FormPlacement.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStdDialogs.h"
#include "base/core/TRst.h"
#include "base/zip/TXZip.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <cstring>

namespace designedlists {

namespace {

// Kept with the placement.
struct TImportSettings {
    // Stored as 201 raw bytes, 200 for the path and one for the tick; a path of the full 200 bytes
    // has no closing zero.
    char Source[200];
    uint8_t Templates;
};

// The data file of the source: a zip is unpacked into folder and holds it
// under its own name with ".dat".
QString DataFileOf(const QString& source, const QString& folder)
{
    // Only the ending decides, in any letter case: LISTS.ZIP is unpacked, any other name is
    // returned unchanged and not looked at here.
    if (!source.toLower().endsWith(QStringLiteral(".zip")))
        return source;
    int result = 0;
    // The zip work is passed to the window thread, and result is read straight after, so the call
    // has to wait for it.
    OnWindowThread([&] {
        TXZip zip;
        zip.UnzipToFolder = folder;
        zip.ZipFilename = source;
        // Folders inside the zip are ignored, which puts the data file directly into the given
        // folder.
        zip.PreservePaths = false;
        result = zip.Unzip();
    });
    if (result != TXZip::ResultOk)
        throw EBorvikaException(
            Tr(QStringLiteral("rsUnzipError=Hiba az állomány kicsomagolása közben (%1)")).arg(result));
    // The name comes from the zip and not from its contents: Lists.zip must hold Lists.dat. A zip
    // renamed after the export therefore ends in the message below.
    const QString dataFile = QDir(folder).filePath(QFileInfo(source).completeBaseName() + QStringLiteral(".dat"));
    if (!QFileInfo::exists(dataFile))
        throw EBorvikaException(
            Tr(QStringLiteral("rsZipDataMissing=Nem található állomány: %1. Ha csomagolt zip-állományt adott meg "
                              "forrás-állományként,"))
                .arg(dataFile)
            + u'\n' + Tr(QStringLiteral("rsZipDataName=a becsomagolt file nevének meg kell egyeznie a zip-file nevével,"))
            + QStringLiteral("\"dat\"") + Tr(QStringLiteral("rsZipDataExtension= kiterjeszéssel")));
    return dataFile;
}

} // namespace

TfrmDesImport::TfrmDesImport(QWidget* owner, TDesignCom& engine) : QDialog(owner), engine_(engine)
{
    setObjectName(QStringLiteral("frmDesImport"));
    setWindowTitle(Tr(QStringLiteral("rsImportCaption=Import")));
    auto* layout = new QVBoxLayout(this);
    auto* settings = new QGroupBox(QStringLiteral("Beállítások"), this);
    auto* settingsLayout = new QVBoxLayout(settings);
    cbTemplates = new QCheckBox(QStringLiteral("&Sablonok importálása"), settings);
    cbTemplates->setObjectName(QStringLiteral("cbTemplates"));
    ioSource = new TSuperIO(settings);
    ioSource->setObjectName(QStringLiteral("ioSource"));
    ioSource->SetCaption(QStringLiteral("F&orrás-állomány:"));
    ioSource->SetCaptionEnabled(true);
    ioSource->SetMaxLength(200);
    ioSource->SetEditWidth(320);
    ioSource->SetDropDownEnabled(true);
    // Cancelling the dialog gives an empty path, and the source typed before stays.
    ioSource->OnDropDownClick = [this](TCustomSuperIO*) {
        const QString path = QFileDialog::getOpenFileName(this, QString(), ioSource->Text(),
                                                          QStringLiteral("Minden állomány (*)"));
        if (!path.isEmpty())
            ioSource->SetText(path);
        return true;
    };
    settingsLayout->addWidget(cbTemplates);
    settingsLayout->addWidget(ioSource);
    layout->addWidget(settings);
    BtnFeldolg = new TBtnFeldolg(this);
    BtnPardon = new TBtnPardon(this);
    BtnPardon->ModalResult = mrCancel;
    // The click handler is where exceptions from the checks become an alert; a direct call of
    // BtnFeldolgClick passes them to its caller.
    connect(BtnFeldolg, &QAbstractButton::clicked, this, [this] {
        try {
            BtnFeldolgClick();
        } catch (const Exception& error) {
            PrfStd().Alert(error.Message());
        }
    });
    layout->addLayout(CentredButtonRow({BtnFeldolg, BtnPardon}));

    TImportSettings stored{};
    if (LoadFormPlacement(this, &stored, sizeof stored)) {
        // The length is bounded by the field, since a full one has no closing zero.
        ioSource->SetText(PrfStd().FromDbText(QByteArrayView(stored.Source, qstrnlen(stored.Source, 200))).trimmed());
        cbTemplates->setChecked(stored.Templates != 0);
    }
}

// The source is remembered even when the dialog was cancelled; the child controls still exist at
// this point.
TfrmDesImport::~TfrmDesImport()
{
    TImportSettings stored{};
    // Cut to 200 after the conversion, so the limit is in bytes and the copy fits the field. The
    // zeroed struct fills the rest.
    const QByteArray source = PrfStd().ToDbText(ioSource->Text()).left(200);
    std::memcpy(stored.Source, source.constData(), size_t(source.size()));
    stored.Templates = cbTemplates->isChecked() ? 1 : 0;
    SaveFormPlacement(this, &stored, sizeof stored);
}

void TfrmDesImport::BtnFeldolgClick()
{
    const QString source = ioSource->Text().trimmed();
    if (source.isEmpty()) {
        ioSource->Activate();
        throw EBorvikaException(Tr(QStringLiteral("rsNoSource=Hiányzik a forrás-állomány")));
    }
    const bool withTemplates = cbTemplates->isChecked();
    TDM& dm = *engine_.DataModule();
    // A package is unpacked into a folder of this run alone.
    QTemporaryDir work;
    // Checked for a plain file as well, because whether the source is a zip is settled only inside
    // the job.
    if (!work.isValid())
        throw EBorvikaIOException(work.errorString());
    // The job refers to source, work and dm by reference, so these locals must last until
    // RunExchange returns.
    RunExchange(Tr(QStringLiteral("rsImport=Importálás")),
                [&](const TExchangeHooks& hooks, QStringList& messages) {
                    // DataFileOf is an argument and so runs first: when unpacking fails, its
                    // exception comes before ReadExchangeFile has touched the store.
                    ReadExchangeFile(dm, DataFileOf(source, work.path()), withTemplates, hooks, messages);
                },
                messages_);
}

} // namespace designedlists
