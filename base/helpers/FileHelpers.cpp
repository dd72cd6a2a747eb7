/*
 * Gathers file, prompt and error helpers that lean on the program's settings and its common
 * message functions. The temporary file and the PDF name are handed back as plain paths, so what
 * happens to those files afterwards is the caller's concern. The only state kept here is the list
 * of SharedStrings, one for each thread.
 */
#include "base/helpers/FileHelpers.h"

#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrgIni.h"
#include "base/core/TRst.h"
#include "base/helpers/ControlHelpers.h"
#include "base/helpers/ShowModalScripted.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryFile>

QString GetTempFolder()
{
    return GetTempDir();
}

QString MakeTempFileName(const QString& prefix)
{
    // Made here, under a name nobody can foresee: a name only tested for
    // existence could be taken by another user's link before it is written.
    QTemporaryFile file(GetTempFolder() + prefix + QStringLiteral("XXXXXX"));
    // Otherwise the file would be deleted when this function returns. The caller receives the name
    // of an existing, closed file and has to remove it.
    file.setAutoRemove(false);
    if (!file.open())
        throw EBorvikaIOException(file.errorString() + QStringLiteral(": ") + file.fileTemplate());
    return file.fileName();
}

QString PdfPrinterName()
{
    return QStringLiteral("PDF állomány");
}

QString AskPdfFileName(const QString& proposed)
{
    QFileDialog dialog(QApplication::activeWindow(), QStringLiteral("Nyomtatás állományba"));
    dialog.setObjectName(QStringLiteral("SaveDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // Qt's own dialog is built of widgets, so NameDialogButtons finds a button box to name and
    // ShowModalScripted gets a dialog with named controls.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setNameFilter(QStringLiteral("PDF (*.pdf)"));
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    dialog.selectFile(proposed);
    NameDialogButtons(&dialog);
    if (ShowModalScripted(&dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

bool LocateDataOrProgramFile(const QString& fileName, QString& folder)
{
    const TPrgIni& settings = PrgIni();
    if (!settings.DataDir.isEmpty() && QFile::exists(FindFileNoCase(settings.DataDir, fileName))) {
        folder = settings.DataDir;
        return true;
    }
    // The folder is set even when the result is false, so only the return value tells whether the
    // file was found.
    folder = settings.ProgramDir;
    return QFile::exists(FindFileNoCase(settings.ProgramDir, fileName));
}

bool AskYesNo(const QString& text)
{
    return PrfStd().MessageBox(text, mtConfirmation, mbYes | mbNo, 0) == mrYes;
}

void RaiseUpdateError()
{
    throw EBorvikaException(Tr("rsErrorUpdating=Hiba az adatok frissítése közben"));
}

void RaiseInsertError()
{
    throw EBorvikaException(Tr("rsErrorInserting=Hiba az adatok rögzítése közben"));
}

QStringList& SharedStrings(bool clear)
{
    // Callers on one thread share this list: a nested call with clear set also empties what an
    // outer caller still holds by reference.
    thread_local QStringList strings;
    if (clear)
        strings.clear();
    return strings;
}
