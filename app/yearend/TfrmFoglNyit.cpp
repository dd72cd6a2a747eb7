/*
 * Asks for a voucher number prefix of each year and carries reservations into the new year or
 * removes the carried ones. Both buttons follow one path: check the prefixes, ask the user, get
 * the new year's manager from NextYear, run the rule through RunUnderProgress, then let go of both
 * years' files. The rules do the record work and report back through TReservationProgress and
 * TReservationRun. The current year's manager belongs to the dialog and serves repeated clicks,
 * while the next year's lives for one click.
 */
#include "app/yearend/TfrmFoglNyit.h"

#include "app/vouchers/VoucherSettings.h"
#include "app/yearend/rules/ReservationOpening.h"
#include "app/yearend/rules/YearClosings.h"
#include "base/containers/ButtonRow.h"
#include "base/containers/TXThread.h"
#include "base/containers/TfrmThread.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrgIni.h"
#include "base/core/TRst.h"
#include "base/tables/TTopMan.h"
#include "engine/RecordFiles.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QVBoxLayout>

namespace yearend {

namespace {

// Limits both the entry fields and the bytes Prefix returns, so the two stay in step.
constexpr int kPrefixLength = 8;

TSuperIO* TfrmFoglNyitField(QWidget* parent, const char* name, const QString& caption, int maxLength)
{
    auto* field = new TSuperIO(parent);
    field->setObjectName(QLatin1String(name));
    field->SetCaptionEnabled(true);
    field->SetCaption(caption);
    field->SetCaptionWidth(120);
    field->SetEditEnabled(true);
    field->SetEditWidth(80);
    field->SetMaxLength(maxLength);
    field->setFixedHeight(22);
    return field;
}

// A run of the rules on the window thread under the progress window: the
// progress is shown and "&Pardon" is taken between two reservations.
class TWindowThreadRun : public TXThread {
public:
    using TWork = std::function<TReservationRun(const TReservationProgress&)>;
    explicit TWindowThreadRun(TWork work) : work_(std::move(work)) {}

protected:
    void DoWork() override
    {
        TReservationRun run;
        // The work fills the local run by reference; its messages and failure are read after
        // Synchronize has returned.
        Synchronize([this, &run] {
            TReservationProgress progress;
            progress.stopped = [this] { return Terminated(); };
            progress.step = [this](int percent, const QString& number) {
                Position = percent;
                SetActionText(number);
                // The work occupies the window thread, so without this the progress window could
                // neither repaint nor take the click that makes Terminated() true.
                QCoreApplication::processEvents();
            };
            run = work_(progress);
        });
        // Messages are handed over before the throw below, so those of a failed run are kept as
        // well.
        for (const QString& message : run.messages)
            AddMessage(message);
        if (!run.failure.isEmpty())
            throw EBorvikaException(run.failure);
    }

private:
    TWork work_;
};

// Runs the work under a progress window of the title; the progress
// window's result.
bool RunUnderProgress(QWidget* owner, const QString& title, TWindowThreadRun::TWork work)
{
    TfrmThread progress(owner);
    progress.SetTitle(title);
    progress.SetMax(100);
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // The work is moved into the thread object, but what its lambda captured by reference still
    // lives in the click handler, which waits here until the run is over.
    const bool completed = progress.ExecuteToEnd(new TWindowThreadRun(std::move(work)));
    QGuiApplication::restoreOverrideCursor();
    return completed;
}

QByteArray Prefix(const TSuperIO* field)
{
    // The cut comes after the conversion because it counts code page bytes, not characters of the
    // QString. A field of blanks gives an empty array, which the callers test for.
    return ToCp1250(field->Text().trimmed()).left(kPrefixLength);
}

} // namespace

TfrmFoglNyit::TfrmFoglNyit(QWidget* owner, int currentYear, int newYear, const QString& title)
    : TYearEndDialog(owner, title), newYear_(newYear), current_(std::make_unique<TTopMan>())
{
    setObjectName(QStringLiteral("frmFoglNyit"));
    setWindowTitle(QStringLiteral("Foglalások nyitása"));
    // The manager takes the year without its century: 2024 becomes 24.
    current_->Year = currentYear % 100;
    QVBoxLayout* layout = Layout();
    ioTargyev = TfrmFoglNyitField(this, "ioTargyev", QStringLiteral("Tárgyév:"), 4);
    ioTargyev->SetText(QString::number(currentYear));
    ioUjev = TfrmFoglNyitField(this, "ioUjev", QStringLiteral("Új év:"), 4);
    ioUjev->SetText(QString::number(newYear));
    // The years are for display; the runs use the values given to the constructor.
    for (TSuperIO* shown : {ioTargyev, ioUjev})
        shown->setEnabled(false);
    ioOldBszam = TfrmFoglNyitField(this, "ioOldBszam", QStringLiteral("Tárgyévi bizazon:"), kPrefixLength);
    ioNewBSzam = TfrmFoglNyitField(this, "ioNewBSzam", QStringLiteral("Új évi bizazon:"), kPrefixLength);
    for (TSuperIO* field : {ioTargyev, ioUjev, ioOldBszam, ioNewBSzam})
        layout->addWidget(field);
    btnProcess = new TXButton(this);
    btnProcess->setObjectName(QStringLiteral("btnProcess"));
    btnProcess->setText(QStringLiteral("&Feldolgozás"));
    btnDel = new TXButton(this);
    btnDel->setObjectName(QStringLiteral("btnDel"));
    btnDel->setText(QStringLiteral("&Törlés"));
    btnCancel = new TBtnPardon(this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    layout->addLayout(CentredButtonRow({btnProcess, btnDel, btnCancel}));
    connect(btnProcess, &QPushButton::clicked, this, &TfrmFoglNyit::btnProcessClick);
    connect(btnDel, &QPushButton::clicked, this, &TfrmFoglNyit::btnDelClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    resize(380, 240);
}

// Defined here, where TTopMan is a complete type; the header only declares it, and unique_ptr
// needs the full type to delete it.
TfrmFoglNyit::~TfrmFoglNyit() = default;

std::unique_ptr<TTopMan> TfrmFoglNyit::NextYear()
{
    // 2025 becomes 25 and the file tested is BIZFEJ25.BDT. The test precedes the manager, so a
    // missing year ends with the message and a null pointer.
    const int year = newYear_ % 100;
    const QString vouchers = PrgIni().DataDir + QStringLiteral("BIZFEJ%1.BDT").arg(year, 2, 10, QLatin1Char('0'));
    if (!engine::RecordFileExists(vouchers.toStdString())) {
        PrfStd().MessageBox(MissingNewYearText(year), mtError, mbOK, 0);
        return nullptr;
    }
    auto next = std::make_unique<TTopMan>();
    next->Year = year;
    return next;
}

// Both runs need the new year's prefix; an empty one is told.
bool TfrmFoglNyit::MissingNewPrefix(const QByteArray& newPrefix)
{
    if (!newPrefix.isEmpty())
        return false;
    PrfStd().MessageBox(Tr(QStringLiteral("rsExpectedujeviBizazon=Nincs megadva az új évi bizonylat azonosító")),
                        mtError, mbOK, 0);
    return true;
}

// The questions ask whether to stop: "Igen" stops.
bool TfrmFoglNyit::StopAsked(const QString& question)
{
    return PrfStd().MessageBox(question, mtConfirmation, TMsgDlgButtons(mbYes | mbNo), 0) == mrYes;
}

void TfrmFoglNyit::btnProcessClick()
{
    const QByteArray oldPrefix = Prefix(ioOldBszam);
    const QByteArray newPrefix = Prefix(ioNewBSzam);
    if (oldPrefix.isEmpty()) {
        PrfStd().MessageBox(
            Tr(QStringLiteral("rsExpectedTargyeviBizazon=Nincs megadva a tárgyévi bizonylat azonosító")), mtError,
            mbOK, 0);
        return;
    }
    // The short circuit matters: the question appears only once the new prefix is known to be
    // there.
    if (MissingNewPrefix(newPrefix)
        || StopAsked(Tr(QStringLiteral("rsSureToFoglalasNyitas=Ez a funkció csak a leltár végrehajtása után "
                                       "használható.\nMegszakítja a művelet végrehajtását?"))))
        return;
    std::unique_ptr<TTopMan> next = NextYear();
    if (!next)
        return;
    // Read once before the run, so the whole run works with the same settings.
    const vouchers::TVoucherSettings settings = vouchers::TVoucherSettings::Current();
    const bool carried = RunUnderProgress(
        this, Tr(QStringLiteral("rsFoglalasokNyitas=Foglalások nyitása")), [&](const TReservationProgress& progress) {
            // newYear_ goes on with its four digits, while the managers hold the two-digit year.
            return CarryReservations(*current_, *next, settings, oldPrefix, newPrefix, newYear_, progress);
        });
    next.reset();
    // The manager outlives the click, so its files are closed explicitly instead of by destroying
    // it.
    current_->CloseAll();
    // After a stopped or failed run the dialog stays open with its prefixes.
    if (carried)
        accept();
}

void TfrmFoglNyit::btnDelClick()
{
    const QByteArray newPrefix = Prefix(ioNewBSzam);
    if (MissingNewPrefix(newPrefix)
        || StopAsked(Tr(QStringLiteral("rsSureToDeleteFoglalas=A funkció hatására a promptkészlet "
                                       "inkonzisztens állatba kerül.\nMegszakítja a művelet végrehajtását?"))))
        return;
    std::unique_ptr<TTopMan> next = NextYear();
    if (!next)
        return;
    const bool removed =
        RunUnderProgress(this, Tr(QStringLiteral("rsDeleting=Törlés")), [&](const TReservationProgress& progress) {
            return RemoveCarriedReservations(*current_, *next, newPrefix, newYear_, progress);
        });
    next.reset();
    current_->CloseAll();
    // Shown after an unfinished run too, since part of the reservations may already be gone by
    // then.
    PrfStd().MessageBox(Tr(QStringLiteral("rsElrontottKeszlet=A promptkészlet inkonzisztens állapotba került. "
                                          "Helyreállítása készlet-újraszervezéssel oldható meg.")),
                        mtWarning, mbOK, 0);
    // Unlike the carrying, this closes the dialog either way; the result code tells the opener
    // whether the removal ran to its end.
    done(removed ? Accepted : Rejected);
}

} // namespace yearend
