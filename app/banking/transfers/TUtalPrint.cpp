// "&Nyomtat": the voucher list as a sheet, the filters above it; sorted by
// a date, partner, name or currency column, each group of equal values
// with more than one row closes with a "SUM" row. The plug-in's columns are
// copied as they are.
#include "app/banking/transfers/TUtal.h"

#include "app/banking/transfers/TransferListPlugin.h"
#include "app/frames/listings/TListingForm.h"
#include "app/frames/masterdataform/TRadioGroup.h"
#include "base/controls/TSuperIO.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/core/TSysr.h"
#include "base/helpers/ShowModalScripted.h"
#include "base/report/TF1Pri.h"
#include "base/sheet/TF1Book6.h"
#include "base/sheetform/ListSheets.h"
#include "base/sheetform/TF1Form.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QTreeWidget>

#include <algorithm>
#include <array>
#include <memory>

namespace transfers {
namespace {

constexpr int kText = 6, kNumber = 12;
constexpr int kColumns = 14;
// The list columns (0-based) the sheet writes as numbers and sums.
constexpr std::array<int, 4> kNumberColumns = {0, 5, 6, 8};

bool IsNumberColumn(int column)
{
    return std::find(kNumberColumns.begin(), kNumberColumns.end(), column) != kNumberColumns.end();
}

// Voucher date, partner, name, currency and due date group the sheet.
bool GroupsRows(int column)
{
    return column == 2 || column == 3 || column == 4 || column == 7 || column == 9;
}

// Takes out the access key marks, which would be printed as plain "&" characters on the sheet.
QString Caption(const QString& text)
{
    return QString(text).remove(u'&');
}

} // namespace

// Fills a sheet viewer from the list as it stands on the window, in its present order, and then
// shows it. The texts come from the list items and not from the tables, so the sheet agrees with
// what the user sees.
void TUtal::PrintList()
{
    // The plug-in's columns go to the sheet as the list shows them.
    if (pluginColumns_ && TTransferListPlugin().Present()) {
        ListViewToSheet(*Biz, this, windowTitle(), QStringLiteral("FKV28"), QString(), false, {}, true);
        return;
    }
    // Odd kinds take text 15 as the title and even ones text 16.
    const bool customers = UtalTipus->ItemIndex() % 2 == 1;
    const QString title = Text(customers ? 15 : 16);
    auto* viewer = new TF1Form(this);
    // The viewer deletes itself when it is closed, so nothing here frees it.
    viewer->setAttribute(Qt::WA_DeleteOnClose);
    viewer->setWindowTitle(windowTitle() + QStringLiteral(" listázó"));
    QStringList widths, headings;
    for (int column = 0; column < kColumns; ++column) {
        // Sheet widths are an eighth of the pixel width and at least 1: 120 pixels give 15, and a
        // column of no width still gets 1.
        widths << QString::number(std::max(1, Biz->columnWidth(column) / 8));
        headings << Text(column + 1);
    }
    const PackedDate from = DatTol->GetDate(), to = DatIg->GetDate();
    const int decimals = Sysr().kpkerekit;
    // Declared apart from its construction because the page header handler writes through pri
    // itself. The handler may run only once the pointer is set, as it is by the time of NewPage
    // below.
    std::unique_ptr<TF1Pri> pri;
    pri = std::make_unique<TF1Pri>(
        viewer->F1Book(),
        [&] {
            pri->WritePageHeader(title, QStringLiteral("FKV28"));
            const auto mark = [](const QCheckBox* box) {
                return box->isChecked() ? QStringLiteral("[X]") : QStringLiteral("[ ]");
            };
            const QStringList lines = {
                QStringLiteral("Dátum szűrés:") + dateKinds_.value(DateKind->ItemIndex()) + QStringLiteral(" (")
                    + TF1Pri::FormatPeriodText(from.Year, from.Month, from.Day, to.Year, to.Month, to.Day)
                    + u')',
                Caption(UtalTipus->title()) + u':' + kinds_.value(UtalTipus->ItemIndex()),
                QStringLiteral("Munkaszám:") + Munkaszam->Text().trimmed(),
            };
            for (const QString& line : lines) {
                pri->WriteCell(1, line, kText);
                pri->NewLine();
            }
            pri->WriteCell(1, CButaltIs->text() + mark(CButaltIs), kText);
            pri->WriteCell(4, CButalt->text() + mark(CButalt), kText);
            pri->NewLine();
            // An unsorted list has a negative sortColumn_, which must not index headings.
            if (sortColumn_ >= 0) {
                pri->WriteCell(1, Text(17) + headings[sortColumn_], kText);
                pri->NewLine();
            }
            pri->StyleColumnHeader(1, kColumns, pri->Book->Row(), 1);
            pri->WriteRow(1, headings.join(u'|'), QString(kColumns, u'c'));
            pri->NewLine();
        },
        widths.join(u','), listings::CurrentListingOptions().pageFeed);
    pri->NewPage(false);

    std::array<double, kColumns> sums{};
    int groupRows = 0;
    // Ends a group of equal values. Two rows of 100 and 250 are followed by a "SUM" row with 350;
    // a single row gets none, as it would only repeat itself. Sums and count are reset in both
    // cases, or a lone row would be added into the next group.
    const auto closeGroup = [&](const QString& value) {
        if (groupRows > 1) {
            pri->WriteCell(4, QStringLiteral("SUM"), kText);
            pri->WriteCell(5, value, kText);
            for (int column : kNumberColumns)
                pri->WriteFloat(column + 1, decimals, sums[column], kNumber);
            pri->StyleTotalRow(1, kColumns, pri->Book->Row(), 1);
            pri->NewLine();
        }
        sums.fill(0);
        groupRows = 0;
    };
    const bool grouped = sortColumn_ >= 0 && GroupsRows(sortColumn_);
    for (int n = 0; n < Biz->topLevelItemCount(); ++n) {
        const QTreeWidgetItem* item = Biz->topLevelItem(n);
        // Compares each row only with the one before it, so it relies on the list being sorted by
        // sortColumn_. The finished group is closed before the present row is written and takes
        // its value from the previous row.
        if (grouped && n > 0 && item->text(sortColumn_) != Biz->topLevelItem(n - 1)->text(sortColumn_))
            closeGroup(Biz->topLevelItem(n - 1)->text(sortColumn_));
        for (int column = 0; column < kColumns; ++column) {
            if (IsNumberColumn(column)) {
                // The number is read back from the shown text, so the sums add up what is
                // displayed.
                const double value = TPrfStdNumbers::StrToNum(item->text(column));
                sums[column] += value;
                pri->WriteFloat(column + 1, decimals, value, kNumber);
            } else {
                pri->WriteCell(column + 1, item->text(column), kText);
            }
        }
        ++groupRows;
        pri->NewLine();
    }
    // No change of value follows the last group, so it is closed here; the count test keeps an
    // empty list from asking for item -1.
    if (grouped && Biz->topLevelItemCount() > 0)
        closeGroup(Biz->topLevelItem(Biz->topLevelItemCount() - 1)->text(sortColumn_));
    // The writer works on the viewer's book, so it is let go before the viewer is shown and can
    // delete itself on closing.
    pri.reset();
    ShowModalScripted(static_cast<QWidget*>(viewer));
}

} // namespace transfers
