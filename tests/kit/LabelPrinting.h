// The label print dialog confirmed on its PDF entry, the file question that
// follows answered with a file, as a user prints labels without a printer.
#pragma once

#include "base/helpers/FileHelpers.h"
#include "base/labels/TfrmLabelerPreview.h"
#include "tests/kit/WhenModal.h"

#include <QComboBox>
#include <QFileDialog>

inline void AcceptWithFile(TfrmLabelerPrinter* dialog, const QString& file)
{
    dialog->PrinterBox()->setCurrentIndex(dialog->PrinterBox()->findText(PdfPrinterName()));
    WhenModal<QFileDialog>([file](QFileDialog* files) {
        files->selectFile(file);
        QMetaObject::invokeMethod(files, "accept");
    });
    dialog->accept();
}
