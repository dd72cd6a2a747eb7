// Printing a sheet: the current sheet's print range is cut into pages by the
// paper size, the margins and the page breaks (down, then over),
// and each page is printed with the header and footer of the page setup.
// Used by the print and preview commands of the windows that show a sheet.
#pragma once

#include "base/sheet/SheetData.h"

#include <QString>

#include <vector>

class QPrinter;
class QWidget;
class TF1Book6;

class TSheetPrinter {
public:
    explicit TSheetPrinter(TF1Book6& book) : book_(book) {}

    // Orientation and paper of the printer from the sheet's page setup.
    void ApplyPageSetup(QPrinter& printer) const;
    // The pages of the print range for this printer's paper.
    std::vector<TSheetRange> Pages(const QPrinter& printer) const;
    // Prints every page (or the printer's page range) on a printer that
    // ApplyPageSetup prepared (the preview may have changed it since).
    void Print(QPrinter& printer) const;
    void PrintToPdf(const QString& path) const;

    // Window thread only; these show dialogs.
    bool PrintWithDialog(QWidget* parent) const;
    void PrintPreview(QWidget* parent) const;
    // Page setup dialog; a confirmed dialog sets margins and orientation.
    bool PageSetupDialog(QWidget* parent);

    // A header or footer with its fields filled in, cut into its left,
    // centre and right parts.
    static void HeaderParts(const QString& text, int page, int pages, const QString& sheetName,
                            QString& left, QString& centre, QString& right);

private:
    TF1Book6& book_;
};
