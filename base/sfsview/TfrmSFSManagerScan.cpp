// Scanning into the store: "Hozzáadás képolvasóból..." and the pages it
// stores.
#include "base/sfsview/TfrmSFSManager.h"

#include "base/helpers/ControlHelpers.h"
#include "base/helpers/ShowModalScripted.h"
#include "base/helpers/WindowOps.h"
#include "base/scanner/Scanner.h"
#include "base/sfs/SFSTexts.h"
#include "base/sfsview/TfrmSFSOptions.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageWriter>
#include <QInputDialog>
#include <QTreeWidget>

std::unique_ptr<TCustomScanner> TfrmSFSManager::MakeScanner()
{
    return std::make_unique<TScanner>(this);
}

void TfrmSFSManager::ShowOptions(int page)
{
    {
        const TWaitCursor waiting;
        Options->SetSources(MakeScanner()->Sources());
    }
    Options->ShowPage(page);
}

void TfrmSFSManager::ScanExecute()
{
    if (!Store())
        return;
    if (!FixedScanName.isEmpty()) {
        ScanBaseName = FixedScanName;
    } else {
        QInputDialog dialog(this);
        dialog.setObjectName(QStringLiteral("ScanNameDialog"));
        dialog.setWindowTitle(QStringLiteral("Digitalizálás"));
        dialog.setLabelText(QStringLiteral("A fájl neve:"));
        dialog.setInputMode(QInputDialog::TextInput);
        dialog.setTextValue(ScanBaseName);
        NameInputDialog(&dialog);
        if (ShowModalScripted(&dialog) != QDialog::Accepted)
            return;
        ScanBaseName = dialog.textValue();
    }
    scanFolder_ = FocusedFolder();
    PageCounter = HighestPageNumber(ScanBaseName);
    scanMode_ = Options->ColourMode();
    scanQuality_ = Options->JpegQuality(scanMode_);
    std::unique_ptr<TCustomScanner> scanner = MakeScanner();
    scanner->OnNewPage = [this](TCustomScanner*, const QImage& page) { StoreScannedPage(page); };
    const auto finish = [this, &scanner] {
        scanner.reset();
        RebuildTree();
        UpdateActions();
        vstFiles->setFocus();
    };
    try {
        bool found;
        {
            const TWaitCursor waiting;
            found = scanner->Available() && !scanner->Sources().isEmpty();
        }
        // No device found is no driver to the user either.
        if (!found)
            throw EScannerException(QStringLiteral("Nincs telepítve Twain meghajtó a rendszerhez!"));
        // The settings know the source by its name; its id is its place
        // among the devices found now.
        Options->SetSources(scanner->Sources());
        scanner->Duplex = Options->Duplex();
        scanner->SelectSource(Options->SourceId());
        scanner->Brightness = Options->Brightness(scanMode_);
        scanner->Contrast = Options->Contrast(scanMode_);
        const int resolution = Options->Resolution(scanMode_);
        if (scanMode_ == smBlackWhite)
            scanner->AcquireBW(resolution);
        else if (scanMode_ == smGrey)
            scanner->AcquireGray(resolution);
        else
            scanner->AcquireColour(resolution);
    } catch (...) {
        // The scan's own error is the one to tell, not a rebuild failing
        // after it.
        try {
            finish();
        } catch (const Exception&) {
        }
        throw;
    }
    finish();
}

void TfrmSFSManager::StoreScannedPage(const QImage& page)
{
    TllSFS* store = Store();
    if (!store)
        return;
    // A store removed meanwhile would take the pages nowhere: the run stops.
    if (!QFileInfo::exists(storeFileName_))
        throw EllSingleFileSystem(SFSMissingText(QString(), storeFileName_));
    ++PageCounter;
    QImage picture;
    if (scanMode_ == smColour)
        picture = page.convertToFormat(QImage::Format_RGB32);
    else if (scanMode_ == smGrey)
        picture = page.convertToFormat(QImage::Format_Grayscale8).convertToFormat(QImage::Format_RGB32);
    else
        picture = page.convertToFormat(QImage::Format_Grayscale8);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "JPEG");
    writer.setQuality(scanQuality_);
    if (!writer.write(picture))
        throw EllSingleFileSystem(writer.errorString());
    buffer.close();
    buffer.open(QIODevice::ReadOnly);
    const bool showProgress = store->ShowProgress;
    store->ShowProgress = false;
    try {
        store->AddStream(buffer, scanFolder_, ScanPageName(PageCounter), 0, QString());
    } catch (...) {
        store->ShowProgress = showProgress;
        throw;
    }
    store->ShowProgress = showProgress;
}
