// What the report-sheet writer learns from outside the sheet model, set by
// the window side and by start-up and read by writers on any thread:
// - the viewer's saved column widths for a workbook it shows (the viewer
//   registers them at creation, so that a listing keeps the widths the user
//   last gave its columns);
// - the paper size of the default printer (none known: no printer);
// - the own company's name and tax number for the page head.
#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <optional>

class TF1Book6;

struct TSavedColumnWidths {
    bool PlacementLoaded = false;
    bool RestoreColumnWidths = false;
    std::array<int, 255> Widths{}; // columns 1 to 255
};

// The viewer of book registers its saved widths (nullopt removes them).
void SetSavedColumnWidths(const TF1Book6* book, const std::optional<TSavedColumnWidths>& widths);
std::optional<TSavedColumnWidths> SavedColumnWidths(const TF1Book6* book);

struct TPaperSize {
    double HeightMm = 0;
    double WidthMm = 0;
};
void SetReportPaperSize(const std::optional<TPaperSize>& paper);
std::optional<TPaperSize> ReportPaperSize();

// The own company's name (80 bytes) and tax number (13 bytes) as stored in
// its record; the page head converts them from the record code page.
void SetReportCompany(const QByteArray& nameField, const QByteArray& taxNumberField);
QString ReportCompanyName();
QString ReportCompanyTaxNumber();
