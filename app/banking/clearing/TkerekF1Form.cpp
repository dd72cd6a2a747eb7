/*
 * Adds three buttons to a sheet viewer and works on the rows listed there: posting the marked
 * remainders, choosing a job for a row and recalculating remainders. The sheet supplies what the
 * user may have edited, while listed_ keeps the invoices as they were found; KonyvelClick joins
 * the two by the identifier text. The job choice spans several events: jobRow_ holds the row
 * waiting for it, and either the chosen callback or the viewer's next activation ends the wait.
 */
#include "app/banking/clearing/TkerekF1Form.h"

#include "app/banking/clearing/PostingSheet.h"
#include "app/frames/listings/ListingField.h"
#include "app/picklists/codepick/TCodePick.h"
#include "app/vouchers/RecordOps.h"
#include "base/controls/TSuperIO.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/helpers/VoucherTexts.h"
#include "base/sheet/TF1Book6.h"
#include "base/sheetform/TF1Form.h"
#include "base/tables/TTopMan.h"

#include <QApplication>
#include <QEvent>
#include <QPushButton>

#include <algorithm>

namespace clearing {

// The viewer is the parent object, so this one is destroyed with it and the viewer_ reference
// holds. The table manager is only referenced and has to outlive the viewer's use of the buttons.
TkerekF1Form::TkerekF1Form(TF1Form& viewer, TTopMan& man, int firstDataRow, std::vector<TWriteOffRow> listed,
                           std::function<TWriteOffPosting()> posting, const QStringList& captions)
    : QObject(&viewer), viewer_(viewer), man_(man), firstRow_(firstDataRow), listed_(std::move(listed)),
      posting_(std::move(posting))
{
    setObjectName(QStringLiteral("kerekF1Form"));
    // A caption missing from the list and an empty one are treated alike, since value() returns an
    // empty string beyond the end.
    const auto caption = [&captions](int n, const char* fallback) {
        return captions.value(n).isEmpty() ? QString::fromUtf8(fallback) : captions.value(n);
    };
    Konyvel = AddViewerButton(viewer, "KonyvelBtn", caption(0, "&Könyvelés"));
    Muszam = AddViewerButton(viewer, "MuszamBtn", caption(1, "&Munkaszám"));
    Szamol = AddViewerButton(viewer, "SzamolBtn", caption(2, "Át&számol"));
    connect(Konyvel, &QPushButton::clicked, this, [this] { KonyvelClick(); });
    connect(Muszam, &QPushButton::clicked, this, [this] { MuszamClick(); });
    connect(Szamol, &QPushButton::clicked, this, [this] { SzamolClick(); });
    viewer.installEventFilter(this);
}

TkerekF1Form::~TkerekF1Form() = default;

// Data ends at the first row with a blank identifier. With firstRow_ 5 and identifiers in rows 5
// to 7 the result is 7; with none it is 4, so loops from firstRow_ don't run. Blanking an
// identifier in row 6 hides row 7 as well.
int TkerekF1Form::LastDataRow() const
{
    const TF1Book6& book = viewer_.F1Book();
    int last = firstRow_ - 1;
    while (!book.Text(last + 1, kKerekId).trimmed().isEmpty())
        ++last;
    return last;
}

int TkerekF1Form::KonyvelClick()
{
    TF1Book6& book = viewer_.F1Book();
    int posted = 0;
    QStringList notNumbers;
    TPassedOver passedOver;
    // Fetched once, so the rows of one run share the same settings.
    const TWriteOffPosting posting = posting_();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        for (int r = firstRow_, last = LastDataRow(); r <= last; ++r) {
            const QString id = book.Text(r, kKerekId).trimmed();
            // Tested before the amounts, so a bad number in an unmarked row isn't reported.
            if (book.Text(r, kKerekMark).trimmed().isEmpty())
                continue;
            const std::optional<double> remainder = CellAmount(book, r, kKerekRemainder);
            const std::optional<double> foreign = CellAmount(book, r, kKerekForeignRemainder);
            // Both amounts must be readable; otherwise the row is noted and the run goes on with
            // the next one.
            if (!remainder || !foreign) {
                notNumbers << id;
                continue;
            }
            if (*remainder == 0)
                continue;
            // The row as the list found it; an identifier typed over is no
            // invoice of the list.
            const auto row = std::find_if(listed_.begin(), listed_.end(), [&id](const TWriteOffRow& listed) {
                return BizIdShortText(&listed.invoice, QLatin1Char('b')) == id;
            });
            if (row == listed_.end())
                continue;
            if (PostWriteOff(man_, *row, *remainder, *foreign, book.Text(r, kKerekJob).trimmed(), posting,
                             passedOver))
                ++posted;
        }
    } catch (const Exception& error) {
        QApplication::restoreOverrideCursor();
        PrfStd().Alert(error.Message());
        // After an exception the viewer stays open and the count covers the rows posted before it.
        return posted;
    }
    QApplication::restoreOverrideCursor();
    TellNotNumbers(notNumbers);
    if (!passedOver.IsEmpty())
        PrfStd().Alert(passedOver.Text());
    // Closing comes last, after the messages; nothing of this object is used afterwards, only the
    // local count.
    viewer_.close();
    return posted;
}

void TkerekF1Form::MuszamClick()
{
    TF1Book6& book = viewer_.F1Book();
    // The row is remembered because the current row may differ by the time a job is chosen. 0
    // means that no choice is pending, so a position outside the data resets it.
    jobRow_ = book.Row();
    if (jobRow_ < firstRow_ || jobRow_ > LastDataRow()) {
        jobRow_ = 0;
        return;
    }
    // The job list's choice lands in the row it was opened for when the
    // sheet is active again. Its filter, installed after this one, runs first.
    if (!jobPick_) {
        jobPick_ = picklists::TCodePick::Jobs(&viewer_, man_);
        jobPick_->SetOnChosen([this](const QByteArray& job) {
            if (jobRow_ > 0)
                viewer_.F1Book().SetText(jobRow_, kKerekJob, jobPick_->Code(job));
            // Clears the pending state, so the next activation of the viewer doesn't wipe the job
            // just written.
            jobRow_ = 0;
        });
    }
    jobPick_->OpenAt(book.Text(jobRow_, kKerekJob));
}

void TkerekF1Form::SzamolClick()
{
    TF1Book6& book = viewer_.F1Book();
    // Overwrites the remainder in all data rows, marked or not: a rate of 400 and a foreign
    // remainder of 2.5 give 1000. Amounts typed in by hand are replaced too.
    for (int r = firstRow_, last = LastDataRow(); r <= last; ++r)
        book.SetNumber(r, kKerekRemainder, book.Number(r, kKerekRate) * book.Number(r, kKerekForeignRemainder));
}

// The sheet active again with the job list left without a choice: none
// chosen clears the cell.
bool TkerekF1Form::eventFilter(QObject* watched, QEvent* event)
{
    // The row test limits this to an activation with a choice still open; other activations leave
    // the cells untouched.
    if (event->type() == QEvent::WindowActivate && watched == &viewer_ && jobPick_ && jobRow_ > 0) {
        viewer_.F1Book().SetText(jobRow_, kKerekJob, QString());
        jobRow_ = 0;
    }
    // The base filter returns false, so the viewer still receives the event.
    return QObject::eventFilter(watched, event);
}

} // namespace clearing
