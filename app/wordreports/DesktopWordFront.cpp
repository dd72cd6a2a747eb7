/*
 * Opens, offers and prints filled documents on the desktop. Printing goes through outside
 * programs: the document becomes a PDF, the PDF becomes one image per page, and the images are
 * painted on the program's printer. All intermediate files lie in one temporary folder, which has
 * to exist until the last image is loaded.
 */
#include "app/wordreports/DesktopWordFront.h"

#include "app/wordreports/TfrmWordDocument.h"
#include "base/core/TPrfStd.h"
#include "base/core/TRst.h"
#include "base/helpers/CodeFiles.h"
#include "base/helpers/ShowModalScripted.h"
#include "base/labels/TllWorkSheet.h"
#include "base/report/TWordReport.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// Three minutes for each program run, so the two steps of a conversion can take up to six.
constexpr int kConvertTimeoutMs = 180000;

bool Run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    // The wait blocks the caller and also returns false when the program could not be started.
    // After a timeout the QProcess destructor kills the program still running.
    return process.waitForFinished(kConvertTimeoutMs) && process.exitStatus() == QProcess::NormalExit
           && process.exitCode() == 0;
}

// The document's pages as images, through PDF; empty when a step failed.
QStringList PageImages(const QString& file, const QTemporaryDir& work, const QString& wordProcessor)
{
    const QString pdf = work.filePath(QFileInfo(file).completeBaseName() + QStringLiteral(".pdf"));
    // A profile of its own in the work folder keeps the conversion apart from a word processor the
    // user has open, which might otherwise take over the call. The PDF is checked for as well,
    // because an exit code of 0 does not prove that it was written.
    if (!Run(wordProcessor, {QStringLiteral("-env:UserInstallation=file://") + work.filePath(QStringLiteral("profile")),
                             QStringLiteral("--headless"), QStringLiteral("--convert-to"), QStringLiteral("pdf"),
                             QStringLiteral("--outdir"), work.path(), file})
        || !QFileInfo::exists(pdf))
        return {};
    const QString prefix = work.filePath(QStringLiteral("page"));
    const QString pdfToImages = SystemProgram(QStringLiteral("pdftoppm"));
    if (pdfToImages.isEmpty()
        || !Run(pdfToImages, {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-png"), pdf, prefix}))
        return {};
    QStringList pages;
    // pdftoppm pads the page numbers to equal width, so sorting by name gives page order: with 12
    // pages, page-02 comes before page-10.
    for (const QString& name : QDir(work.path()).entryList({QStringLiteral("page*.png")}, QDir::Files, QDir::Name))
        pages << work.filePath(name);
    return pages;
}

class TDesktopWordFront : public TWordReportFront {
public:
    void ShowDocument(const QString& file) override { PrfStd().OpenDocument(file); }

    int WaitForEvent(const QString& file) override
    {
        const int result = ShowWordDocument(QApplication::activeWindow(), file);
        // Every other result, such as that of Escape, counts as closing.
        return result == TfrmWordDocument::mrPrint || result == TfrmWordDocument::mrSave ? result
                                                                                          : int(TWordReport::evClose);
    }

    bool PrintDocument(const QString& file, bool askFirst) override
    {
        const QString wordProcessor = SystemProgram(QStringLiteral("soffice"));
        // Checked before the printer dialog, so that nobody chooses a printer for a document that
        // cannot be converted.
        if (wordProcessor.isEmpty()) {
            Message(Tr(QStringLiteral("rsWordNoPrint=A szövegszerkesztő nincs telepítve: a dokumentum csak menthető.")));
            return false;
        }
        QPrinter& printer = CurrentPrinter();
        if (askFirst) {
            QPrintDialog dialog(&printer, QApplication::activeWindow());
            if (ShowModalScripted(&dialog) != QDialog::Accepted)
                return false;
        }
        QTemporaryDir work;
        const QStringList pages = PageImages(file, work, wordProcessor);
        if (pages.isEmpty()) {
            Message(Tr(QStringLiteral("rsWordPrintFailed=A(z) %1 dokumentum nem nyomtatható.")).arg(QFileInfo(file).fileName()));
            return false;
        }
        // The name has to be set before begin(), which starts the print job.
        printer.setDocName(QFileInfo(file).fileName());
        QPainter painter;
        if (!painter.begin(&printer))
            return false;
        for (int i = 0; i < pages.size(); ++i) {
            // begin() has already opened the first page, so three images need two page breaks.
            if (i > 0)
                printer.newPage();
            const QImage page(pages[i]);
            const QRect area = painter.viewport();
            // Scaled to the largest size that fits, without distortion: a 1000 x 2000 image on a
            // 4000 x 4000 area is drawn 2000 x 4000, from the top left corner.
            painter.drawImage(QRect(area.topLeft(), page.size().scaled(area.size(), Qt::KeepAspectRatio)), page);
        }
        painter.end();
        return true;
    }

    void Message(const QString& text) override { PrfStd().ShowMsg(text); }
};

} // namespace

void InstallWordReportFront()
{
    SetWordReportFrontMaker([] { return std::make_unique<TDesktopWordFront>(); });
}
