/*
 * Creates the next year's files in two steps and carries the master data into them. The first show
 * of the window runs Prepare, which lays down the templates and lists the current accounts with
 * their check marks. BtnFeldolg1Click then turns the marks and the chosen chart into a
 * TNewYearChoice and passes it to CarryMasterData, which reports back through two progress
 * callbacks. The dialog is accepted only after a complete carry-over, and the caller relies on
 * that result.
 */
#include "app/yearend/TUjDataBase.h"

#include "app/frames/masterdataform/TRadioGroup.h"
#include "app/yearend/rules/NewYear.h"
#include "base/containers/ButtonRow.h"
#include "base/containers/TBorvikaHeader.h"
#include "base/controls/TXButton.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrgIni.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/SZAMLA.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace yearend {

namespace {

constexpr int kFirstTitles = 19;

} // namespace

TUjDataBase::TUjDataBase(QWidget* owner, int newYear, const QString& title) : TYearEndDialog(owner, title), newYear_(newYear)
{
    setObjectName(QStringLiteral("UjDataBase"));
    setWindowTitle(title);
    PrfStd().ReadTextLines(QStringLiteral("fkv201"), titles_, kFirstTitles);
    QVBoxLayout* layout = Layout();
    Szamla1 = new QTreeWidget(this);
    Szamla1->setObjectName(QStringLiteral("Szamla1"));
    Szamla1->setRootIsDecorated(false);
    Szamla1->setHeaderLabels({QStringLiteral("Számla"), QStringLiteral("Megnevezés")});
    Szamla1->header()->resizeSection(0, 75);
    Szamla1->header()->resizeSection(1, 200);
    layout->addWidget(Szamla1);
    CHKSzamla = new TRadioGroup(QStringLiteral("Számlatükör, kontírozás"),
                                {QStringLiteral("Előző év szerint"), QStringLiteral("Új számlatükör")}, this);
    CHKSzamla->setObjectName(QStringLiteral("CHKSzamla"));
    layout->addWidget(CHKSzamla);
    auto* note = new QLabel(QStringLiteral("Előző év szerint: a kijelölt számlák és a rájuk vezető kontírkódok "
                                           "kerülnek át. Új számlatükör: az alapértelmezett számlatükör és "
                                           "kontírozás."),
                            this);
    note->setWordWrap(true);
    layout->addWidget(note);
    muvelet = new QLabel(this);
    muvelet->setObjectName(QStringLiteral("muvelet"));
    layout->addWidget(muvelet);
    PB = new QProgressBar(this);
    PB->setObjectName(QStringLiteral("PB"));
    layout->addWidget(PB);
    BtnFeldolg1 = new TBtnFeldolg(this);
    BtnFeldolg1->setObjectName(QStringLiteral("BtnFeldolg1"));
    layout->addLayout(CentredButtonRow({BtnFeldolg1}));
    // The account list matters only for the previous year's chart, index 0, so it is disabled for
    // the other choice.
    connect(CHKSzamla, &TRadioGroup::Clicked, this, [this](int index) { Szamla1->setEnabled(index == 0); });
    connect(BtnFeldolg1, &QPushButton::clicked, this, &TUjDataBase::BtnFeldolg1Click);
    SetPreviousChart(true);
    resize(420, 520);
}

// Sets the list's state directly as well, so it is right even if setting the index from code does
// not raise Clicked.
void TUjDataBase::SetPreviousChart(bool previous)
{
    CHKSzamla->SetItemIndex(previous ? 0 : 1);
    Szamla1->setEnabled(previous);
}

void TUjDataBase::showEvent(QShowEvent* event)
{
    TYearEndDialog::showEvent(event);
    if (!prepared_) {
        // A window can receive several show events. The flag is set before the call because the
        // alert in Prepare runs its own event loop, and the templates must not be laid down a
        // second time.
        prepared_ = true;
        Prepare();
    }
}

void TUjDataBase::Prepare()
{
    muvelet->setText(titles_.value(0));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        LayNewYearTemplates(NullFolderOfInstallation(), PrgIni().DataDir, newYear_);
    } catch (const Exception& error) {
        QApplication::restoreOverrideCursor();
        PrfStd().Alert(error.Message());
        BtnFeldolg1->setEnabled(false);
        // Prepare runs inside the show event, so the rejection is put off until control is back in
        // the event loop and the dialog can end normally.
        QTimer::singleShot(0, this, &QDialog::reject);
        return;
    }
    QApplication::restoreOverrideCursor();
    BorvikaHeader1->StartAnimation();
    TTopMan man;
    TTopFile& szamla = *man.Szamla();
    schema::SZAMLA_Record account;
    uint8_t key[engine::kMaxKeyLength] = {};
    // DataLen goes in as the size of the buffer and comes back as the length of the record read,
    // so it is set again before each further read.
    szamla.DataLen = sizeof account;
    // Walks the file along key 0, with the key buffer carrying the position from one call to the
    // next. If the first read finds nothing, the list stays empty.
    for (bool found = szamla.btrv(engine::op::kGetFirst, &account, 0, key); found;
         found = szamla.btrv(engine::op::kGetNext, &account, 0, key)) {
        // The fields have fixed widths of 8 and 40 bytes, so the lengths are given explicitly
        // instead of relying on a closing zero.
        auto* item = new QTreeWidgetItem(Szamla1, {FromCp1250(QByteArray(account.kod, 8)).trimmed(),
                                                    FromCp1250(QByteArray(account.nev, 40)).trimmed()});
        // Accounts with stat 1 start checked; the user may change the marks before processing.
        item->setCheckState(0, account.stat == 1 ? Qt::Checked : Qt::Unchecked);
        szamla.DataLen = sizeof account;
    }
    Szamla1->sortItems(0, Qt::AscendingOrder);
    BorvikaHeader1->StopAnimation();
}

void TUjDataBase::BtnFeldolg1Click()
{
    BtnFeldolg1->setEnabled(false);
    TNewYearChoice choice;
    choice.previousChart = CHKSzamla->ItemIndex() == 0;
    for (int n = 0; n < Szamla1->topLevelItemCount(); ++n) {
        const QTreeWidgetItem* item = Szamla1->topLevelItem(n);
        // The code was trimmed for display and is brought back to its fixed width here: "311"
        // becomes "311" followed by five spaces. Converting first makes the padding count bytes of
        // the record's encoding.
        if (item->checkState(0) == Qt::Checked)
            choice.accounts.insert(ToCp1250(item->text(0)).leftJustified(8, ' ', true));
    }
    TNewYearProgress progress;
    progress.title = [this](int line, int records) {
        muvelet->setText(titles_.value(line));
        // The maximum is at least 1, because a range of 0 to 0 would turn the bar into a busy
        // indicator. With no records it simply stays at 0.
        PB->setRange(0, std::max(records, 1));
        PB->setValue(0);
        // Repaints the new title while keeping clicks and keys out, so the user cannot act on the
        // window in the middle of the carry-over.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    // Stops at the maximum, so more steps than announced do no harm to the display.
    progress.step = [this] { PB->setValue(std::min(PB->value() + 1, PB->maximum())); };
    BorvikaHeader1->StartAnimation();
    try {
        TTopMan current;
        TTopMan next;
        next.Year = newYear_;
        CarryMasterData(current, next, choice, progress);
    } catch (const Exception& error) {
        BorvikaHeader1->StopAnimation();
        PrfStd().Alert(error.Message());
        // The button was disabled at the start to prevent a second run; after an error it comes
        // back so the user can try again with the same or other choices.
        BtnFeldolg1->setEnabled(true);
        return;
    }
    BorvikaHeader1->StopAnimation();
    accept();
}

} // namespace yearend
