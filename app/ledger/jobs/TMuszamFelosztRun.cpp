// The cost split window's table, run, workbook and sheet commands.
#include "app/frames/listings/TListingForm.h"
#include "app/frames/masterdataform/LedgerFields.h"
#include "app/ledger/LedgerSides.h"
#include "app/ledger/ListingFields.h"
#include "app/ledger/jobs/CostSplitSheet.h"
#include "app/ledger/jobs/TMuszamFeloszt.h"
#include "app/ledger/jobs/TMuszamFelosztThread.h"
#include "app/managers/jobsegments/TMunkaszam.h"
#include "base/controls/TSuperIO.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdDates.h"
#include "base/core/TPrfStdFields.h"
#include "base/core/TPrgIni.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"
#include "base/records/TTopFile.h"
#include "base/sheetform/SheetFileFilters.h"
#include "base/sheetview/TSheetPrinter.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/MUSZAM.h"
#include "schema/records/SZAMLA.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QListWidget>
#include <QPrinter>
#include <QPushButton>
#include <QTabWidget>

#include <cstring>
#include <set>

namespace ledger::jobs {
namespace {

namespace op = engine::op;

// Stop polls between two rounds of the event loop in a run on the window's thread. A lower value
// answers a click sooner but slows the run.
constexpr int kStopCheckEvery = 256;
// Applied twice by SBtnPasteClick: first to characters, then to UTF-8 bytes.
constexpr int kPasteLimit = 65530;

QString MuszamFelosztRunTrimmed(QByteArrayView bytes)
{
    return TPrfStdFields::FromDbText(bytes).trimmed();
}

} // namespace

QString TMuszamFeloszt::PeriodText() const
{
    return TPrfStdDates::DatumToStr(DatTol->GetDate()) + u'-' + TPrfStdDates::DatumToStr(DatIg->GetDate());
}

// The index serves as the enum value too, so ExtraChk must keep the order of TCostSplitExtra or
// the wrong columns are filled.
std::vector<TCostSplitExtra> TMuszamFeloszt::TickedExtras() const
{
    std::vector<TCostSplitExtra> extras;
    for (int i = 0; i < ExtraCount; ++i)
        if (ExtraChk[size_t(i)]->isChecked())
            extras.push_back(TCostSplitExtra(i));
    return extras;
}

// A job number's composite name; else the name typed in the list; else
// the composite name of the code.
QString TMuszamFeloszt::EntryName(const QByteArray& entry) const
{
    // The key buffer is larger than the key; the code takes its first 12 bytes, so entry must hold
    // at least that many.
    uint8_t key[255] = {};
    std::memcpy(key, entry.constData(), 12);
    schema::MUSZAM_Record job{};
    const QString code = MuszamFelosztRunTrimmed(entry);
    const TMunkaszam& names = GetMunkaszam(man_->Muszam());
    if (QuietOp(*man_->Muszam(), op::kGetEqual, &job, sizeof job, 0, key))
        return names.Describe(code);
    // A list item's text is the code and its Qt::UserRole is the name, the same layout LoadPlan
    // writes.
    for (int i = 0; i < MuszamList->count(); ++i)
        if (MuszamList->item(i)->text().trimmed() == code)
            return MuszamList->item(i)->data(Qt::UserRole).toString();
    return names.Describe(code);
}

// Turns the ticks and lists into accounts_, entries_ and an empty table. KartonClick works from
// these members and not from the lists, so a changed plan counts only after this has run again.
bool TMuszamFeloszt::BtnTableEditClick()
{
    // The set sorts the codes and drops duplicates. Once it holds kCostSplitAccounts codes the
    // loop ends, and ticks further down the list are not taken.
    std::set<QByteArray> accounts;
    for (int i = 0; i < FkvList->count() && accounts.size() < size_t(kCostSplitAccounts); ++i)
        if (FkvList->item(i)->checkState() == Qt::Checked)
            accounts.insert(AccountCode(FkvList->item(i)->data(Qt::UserRole).toString().toLatin1()));
    QStringList items;
    for (int i = 0; i < MuszamList->count(); ++i)
        if (!MuszamList->item(i)->text().trimmed().isEmpty())
            items << MuszamList->item(i)->text().trimmed();
    const QStringList jobs = CostSplitJobNumbers(*man_, Sysr().mszamtip);
    std::vector<QByteArray> entries = CostSplitEntries(items, jobs);
    const bool perEntry = MuszamSheet->isChecked();
    const bool jobsAsColumns = MuszamOszlop->isChecked() && !perEntry;
    const size_t columns = jobsAsColumns ? entries.size() : accounts.size();
    // Three columns are kept beyond the data. Were MaxCol 256, 252 columns would pass (255 < 256)
    // and 253 would be refused. Both refusals come before any member or the sheet is touched, so
    // the earlier table stays usable.
    if (columns + 3 >= size_t(book_.MaxCol())) {
        PrfStd().Alert(Tr(QStringLiteral("rsSok=Túl sok")), QString(), true);
        return false;
    }
    if (accounts.empty() || entries.empty())
        return false;
    accounts_.assign(accounts.begin(), accounts.end());
    std::vector<TCostSplitLine> accountLines;
    for (const QByteArray& account : accounts_) {
        schema::SZAMLA_Record row{};
        uint8_t accountKey[255] = {};
        std::memcpy(accountKey, account.constData(), 8);
        // An account the chart no longer holds gets no row.
        if (QuietOp(*man_->Szamla(), op::kGetEqual, &row, sizeof row, 0, accountKey) || !jobsAsColumns)
            accountLines.push_back({MuszamFelosztRunTrimmed(account), MuszamFelosztRunTrimmed(QByteArrayView(row.nev, sizeof row.nev))});
    }
    // Remembers the layout that was built. The run and the filling go by this and not by the
    // MuszamSheet box, which can be ticked differently afterwards.
    sheetsBuilt_ = perEntry;
    XLV->clear();
    if (perEntry) {
        QStringList codes;
        for (const QByteArray& entry : entries)
            codes << MuszamFelosztRunTrimmed(entry);
        QStringList accountCodes;
        for (const QByteArray& account : accounts_)
            accountCodes << MuszamFelosztRunTrimmed(account);
        // The result holds indexes into codes, which runs parallel to entries. With entries A, B,
        // C and indexes 0 and 2, entries_ and XLV both become A, C, so their positions agree. If
        // no entry gets a sheet, entries_ is empty and KartonClick stops after the heading.
        const std::vector<int> sheeted =
            WriteCostSplitSheets(book_, {ListTexts, PeriodText(), accountCodes, TickedExtras()}, codes,
                                 CostSplitEntriesWithItems(*man_, entries, DatTol->GetDate(), DatIg->GetDate()));
        entries_.clear();
        for (const int index : sheeted) {
            entries_.push_back(entries[size_t(index)]);
            XLV->addItem(codes[index]);
        }
    } else {
        entries_ = std::move(entries);
        std::vector<TCostSplitLine> entryLines;
        for (const QByteArray& entry : entries_)
            entryLines.push_back({MuszamFelosztRunTrimmed(entry), EntryName(entry)});
        // Sheets left from a per-entry build go, since the matrix uses the first sheet alone. With
        // 5 sheets the call is (2, 4): four sheets from the second on.
        if (book_.NumSheets() > 1)
            book_.DeleteSheets(2, book_.NumSheets() - 1);
        TCostSplitTable table{ListTexts, PeriodText(), {}, {}, jobsAsColumns};
        // The same two lists serve both directions; jobsAsColumns only decides which one runs down
        // and which across.
        table.rows = jobsAsColumns ? accountLines : entryLines;
        table.columns = jobsAsColumns ? entryLines : accountLines;
        WriteCostSplitTable(book_, table);
    }
    XPC->setCurrentWidget(EvalPage);
    return true;
}

// Reads the filters afresh at each call: once in KartonClick for the worker, and again in
// ThreadDone when the run falls to the window's thread.
TCostSplitPlan TMuszamFeloszt::PlanOfRun() const
{
    TCostSplitPlan plan{accounts_, entries_, DatTol->GetDate(), DatIg->GetDate(), FieldBytes(cikk, 8),
                        FieldBytes(partner, 6)};
    // A field of blanks only becomes an empty array, so the run meets a single form of "nothing
    // entered".
    if (plan.article.trimmed().isEmpty())
        plan.article.clear();
    if (plan.partner.trimmed().isEmpty())
        plan.partner.clear();
    // Item rows are wanted only by the per-entry sheets, and the items' master data only when at
    // least one extra column is ticked there.
    plan.itemRows = sheetsBuilt_;
    plan.itemMasters = sheetsBuilt_ && !TickedExtras().empty();
    return plan;
}

void TMuszamFeloszt::SetButtonsEnabled(bool enabled)
{
    // "&Lista" is enabled only by entering a filter field.
    for (QPushButton* button : {BtnTableEdit, Karton, BtnLoad, BtnSave, BtnPardon})
        button->setEnabled(enabled);
    if (!enabled)
        BtnLista->setEnabled(false);
    // The pages stay locked during a run because fields and ticks are read again when it ends. A
    // change in between would give a result that doesn't match its table.
    PlanPage->setEnabled(enabled);
    ParamPage->setEnabled(enabled);
}

void TMuszamFeloszt::KartonClick()
{
    // Also stops a second start while ThreadDone lets events through, as running_ is still set
    // then.
    if (running_)
        return;
    book_.SetSheet(1);
    // The heading gets the current period even when there is nothing to run. value(0) yields an
    // empty text if ListTexts is empty.
    book_.SetText(2, 1, ListTexts.value(0) + u'(' + PeriodText() + u')');
    if (accounts_.empty() || entries_.empty())
        return;
    TCostSplitPlan plan = PlanOfRun();
    const bool background = listings::CurrentListingOptions().background;
    // Both flags are set before the thread starts. BtnPardonClick chooses between closing and
    // stopping by running_, and a stopAsked_ left from the last run would end a run on the
    // window's thread at its first poll.
    running_ = true;
    stopAsked_ = false;
    SetButtonsEnabled(false);
    // Without the background option the button waits for ThreadDone, which enables it just before
    // the real work begins.
    BtnPardon->setEnabled(background);
    if (!sheetsBuilt_)
        ClearCostSplitCells(book_);
    // The end is told by a queued call: a window destroyed meanwhile (the
    // program's end) is not called.
    auto* thread = new TMuszamFelosztThread(std::move(plan), background,
                                            [window = QPointer<TMuszamFeloszt>(this)](TXThread* done) {
                                                if (window)
                                                    window->ThreadDone(static_cast<TMuszamFelosztThread*>(done));
                                            });
    thread_ = thread;
    thread->start();
}

void TMuszamFeloszt::ThreadDone(TMuszamFelosztThread* thread)
{
    // From here BtnPardonClick reaches no worker and sets only stopAsked_, the flag polled below.
    thread_ = nullptr;
    std::optional<TCostSplitResult> result = std::move(thread->Result);
    if (thread->Failed()) {
        // An empty result sends ShowRunResult down its stopped path, so a failed run shows no
        // figures. If there are no messages, value(-1) gives an empty text.
        result.reset();
        stopAsked_ = true;
        PrfStd().Alert(thread->Messages().value(thread->Messages().size() - 1));
    } else if (thread->Code == RunOnWindowThread) {
        // "Listázás háttérben" off: the same run here, "&Pardon" read between items.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        BtnPardon->setEnabled(true);
        int counted = 0;
        const auto stopped = [this, &counted] {
            // Events are handled on the 256th, 512th, ... poll. That is how a click gets to
            // BtnPardonClick while this thread is busy counting.
            if (++counted % kStopCheckEvery == 0)
                QCoreApplication::processEvents();
            return stopAsked_;
        };
        // Uses the window's own man_, which is possible because this runs on the window's thread;
        // the worker opens its own tables.
        result = RunCostSplit(*man_, PlanOfRun(), stopped);
        QApplication::restoreOverrideCursor();
    }
    running_ = false;
    SetButtonsEnabled(true);
    ShowRunResult(result);
    // With closing_ set the window closes only here, after the run has been wound up and its sheet
    // settled.
    if (closing_)
        close();
}

void TMuszamFeloszt::ShowRunResult(const std::optional<TCostSplitResult>& result)
{
    if (!result) {
        // A stopped run leaves nothing that looks like a result.
        if (sheetsBuilt_)
            FillCostSplitSheets(book_, TCostSplitResult{}, int(accounts_.size()), TickedExtras());
        else
            ClearCostSplitCells(book_);
        if (!closing_)
            PrfStd().Alert(Tr(QStringLiteral("rsMegszakitva=A feldolgozás megszakadt, a tábla üres")));
        return;
    }
    if (sheetsBuilt_)
        FillCostSplitSheets(book_, *result, int(accounts_.size()), TickedExtras());
    else
        FillCostSplitTable(book_, *result, MuszamOszlop->isChecked(), int(entries_.size()), int(accounts_.size()));
    XPC->setCurrentWidget(EvalPage);
}

void TMuszamFeloszt::BtnPardonClick()
{
    if (!running_) {
        close();
        return;
    }
    // Two flags for the two ways to run: stopAsked_ is polled on the window's thread, StopAsked by
    // the worker. The run ends at its next poll, not at once.
    stopAsked_ = true;
    if (thread_)
        thread_->StopAsked = true;
}

// Fills the lists and boxes only; accounts_ and entries_ keep their last build until
// BtnTableEditClick. A failed read returns before any of the lists is changed.
void TMuszamFeloszt::LoadPlan(const QString& path)
{
    if (!path.isEmpty()) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        try {
            book_.Read(path);
        } catch (const std::exception& error) {
            QApplication::restoreOverrideCursor();
            PrfStd().Alert(QString::fromUtf8(error.what()), path);
            return;
        }
        QApplication::restoreOverrideCursor();
    }
    // Lets the plan reader tell account codes from other texts by looking them up in the chart. An
    // empty code is refused without a lookup.
    const auto isAccount = [this](const QString& code) {
        schema::SZAMLA_Record row{};
        uint8_t key[255] = {};
        const QByteArray bytes = AccountCode(TPrfStdFields::ToDbText(code));
        std::memcpy(key, bytes.constData(), 8);
        return !code.isEmpty() && QuietOp(*man_->Szamla(), op::kGetEqual, &row, sizeof row, 0, key);
    };
    book_.SetSheet(1);
    const TCostSplitSheetPlan plan = ReadCostSplitPlan(book_, isAccount);
    // A plan is read from the first sheet as a matrix, so the per-entry layout is switched off and
    // the two direction boxes are set as opposites.
    MuszamSheet->setChecked(false);
    MuszamOszlop->setChecked(plan.jobsAsColumns);
    FkvOszlop->setChecked(!plan.jobsAsColumns);
    MuszamList->clear();
    for (const TCostSplitLine& job : plan.jobs)
        (new QListWidgetItem(job.code, MuszamList))->setData(Qt::UserRole, job.name);
    // Ticks missing from the plan are cleared too. A plan account that FkvList doesn't show is
    // left out.
    for (int i = 0; i < FkvList->count(); ++i)
        FkvList->item(i)->setCheckState(plan.accounts.contains(FkvList->item(i)->data(Qt::UserRole).toString())
                                            ? Qt::Checked
                                            : Qt::Unchecked);
}

void TMuszamFeloszt::BtnLoadClick()
{
    QString chosen = sheetfilters::OpenDialogFilters().value(openFilter_);
    const QString path =
        QFileDialog::getOpenFileName(this, QString(), PrgIni().DataDir,
                                     sheetfilters::OpenDialogFilters().join(QStringLiteral(";;")), &chosen);
    // openFilter_ counts from 0; a filter that isn't found gives -1, raised to 0.
    openFilter_ = std::max(0, int(sheetfilters::OpenDialogFilters().indexOf(chosen)));
    if (!path.isEmpty())
        lastFile_ = path;
    // The plan is taken from the sheet whether or not a file was read.
    LoadPlan(path);
}

void TMuszamFeloszt::BtnSaveClick()
{
    const QStringList filters = sheetfilters::DialogFilters();
    QString chosen = filters.value(saveFilter_ - 1, filters.first());
    const QString path = QFileDialog::getSaveFileName(this, QString(), lastFile_.isEmpty() ? PrgIni().DataDir : lastFile_,
                                                      filters.join(QStringLiteral(";;")), &chosen);
    if (path.isEmpty())
        return;
    // saveFilter_ counts from 1, hence the -1 when it is used above. The third filter has index 2,
    // is stored as 3 and is looked up as 2 next time. One not found gives 0, raised to 1.
    saveFilter_ = std::max(1, int(filters.indexOf(chosen)) + 1);
    SavePlan(path, saveFilter_);
}

bool TMuszamFeloszt::SavePlan(const QString& path, int filterIndex)
{
    // The name can differ from the chosen path, so whether it exists is asked of the final name. A
    // failed write returns false as well, after its alert.
    const QString file = sheetfilters::FileNameFor(path, filterIndex);
    if (QFileInfo::exists(file) && !PrfStd().Confirm(Tr(QStringLiteral("rsExist=Már létezik")), file))
        return false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        book_.Write(file, sheetfilters::SheetFileType(filterIndex));
    } catch (const std::exception& error) {
        QApplication::restoreOverrideCursor();
        PrfStd().Alert(QString::fromUtf8(error.what()), file);
        return false;
    }
    QApplication::restoreOverrideCursor();
    return true;
}

void TMuszamFeloszt::DeleteSheetRows()
{
    int row1 = 0, col1 = 0, row2 = 0, col2 = 0;
    // A selection within one row does nothing. Rows 4 to 6 are asked about as "4-6" and removed
    // across all columns, whatever columns were selected.
    if (!book_.GetSelection(0, row1, col1, row2, col2) || row2 <= row1)
        return;
    if (PrfStd().Confirm(Tr(QStringLiteral("rsDelete=Törölhető?")), QStringLiteral("%1-%2").arg(row1).arg(row2)))
        book_.DeleteRange(row1, 1, row2, book_.MaxCol(), SheetShiftRows);
}

void TMuszamFeloszt::SBtnPrintClick()
{
    // Prints without a dialog, on the default printer. The page setup must be applied before Print
    // starts the job.
    QPrinter printer;
    const TSheetPrinter sheetPrinter(book_);
    sheetPrinter.ApplyPageSetup(printer);
    sheetPrinter.Print(printer);
}

void TMuszamFeloszt::PPreviewClick()
{
    TSheetPrinter(book_).PrintPreview(this);
}

void TMuszamFeloszt::SBtnCopyClick()
{
    QGuiApplication::clipboard()->setText(book_.ClipValues());
}

void TMuszamFeloszt::SBtnPasteClick()
{
    // left() counts UTF-16 units, but the limit must hold in UTF-8 bytes too. 65530 letters "á"
    // take 131060 bytes and are cut to 32765 letters.
    QString text = QGuiApplication::clipboard()->text().left(kPasteLimit);
    while (text.toUtf8().size() > kPasteLimit)
        text.chop(1);
    if (!text.isEmpty())
        book_.SetClipValues(text);
}

} // namespace ledger::jobs
