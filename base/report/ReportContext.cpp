/*
 * Keeps one process-wide set of report settings behind a single mutex. Setters replace a part
 * under the lock and getters return copies, so no caller holds a reference into the shared state.
 * Column widths are filed by workbook address, while the paper size and the company fields are
 * single values in which the last call wins.
 */
#include "base/report/ReportContext.h"

#include "base/core/TPrfStdFields.h"

#include <map>
#include <mutex>

namespace {

struct TContext {
    std::mutex Mutex;
    // The pointer serves only as a key and is not followed here, so an entry must be removed with
    // nullopt before its address can belong to another workbook.
    std::map<const TF1Book6*, TSavedColumnWidths> Widths;
    std::optional<TPaperSize> Paper;
    QByteArray CompanyName;
    QByteArray TaxNumber;
};

TContext& Context()
{
    static TContext context;
    return context;
}

} // namespace

void SetSavedColumnWidths(const TF1Book6* book, const std::optional<TSavedColumnWidths>& widths)
{
    TContext& c = Context();
    std::lock_guard lock(c.Mutex);
    if (widths)
        c.Widths[book] = *widths;
    else
        c.Widths.erase(book);
}

std::optional<TSavedColumnWidths> SavedColumnWidths(const TF1Book6* book)
{
    TContext& c = Context();
    std::lock_guard lock(c.Mutex);
    const auto it = c.Widths.find(book);
    if (it == c.Widths.end())
        return std::nullopt;
    return it->second;
}

void SetReportPaperSize(const std::optional<TPaperSize>& paper)
{
    TContext& c = Context();
    std::lock_guard lock(c.Mutex);
    c.Paper = paper;
}

std::optional<TPaperSize> ReportPaperSize()
{
    TContext& c = Context();
    std::lock_guard lock(c.Mutex);
    return c.Paper;
}

void SetReportCompany(const QByteArray& nameField, const QByteArray& taxNumberField)
{
    TContext& c = Context();
    std::lock_guard lock(c.Mutex);
    // Longer fields are cut and shorter ones kept as they are; the bytes stay raw and are
    // converted at each read.
    c.CompanyName = nameField.left(80);
    c.TaxNumber = taxNumberField.left(13);
}

QString ReportCompanyName()
{
    TContext& c = Context();
    std::lock_guard lock(c.Mutex);
    return TPrfStdFields::FromDbText(c.CompanyName);
}

QString ReportCompanyTaxNumber()
{
    TContext& c = Context();
    std::lock_guard lock(c.Mutex);
    return TPrfStdFields::FromDbText(c.TaxNumber);
}
