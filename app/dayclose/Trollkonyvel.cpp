/*
 * Turns the re-posting rules into checkable rows, works out the amounts of the ticked ones through
 * RepostAmounts and hands them to PostReposting. Both buttons rely on Compute, which fills
 * results_ and sets computed_, so a posting that follows a test uses the tested figures and reads
 * neither the ticks nor the cut-off date again. With postAtOnce_ the first show queues the posting
 * by itself. Rows of XLV and entries of rules_ are paired by index alone, so the two must stay in
 * the same order.
 */
#include "app/dayclose/Trollkonyvel.h"

#include "base/containers/ButtonRow.h"
#include "base/containers/TBorvikaHeader.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrgIni.h"
#include "base/params/ParamTable.h"
#include "base/tables/TTopMan.h"

#include <QApplication>
#include <QHeaderView>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace dayclose {
namespace {

// The order must match the header labels set in the constructor. The account column also carries
// the row's check box.
enum TColumn { kAccount, kMovement, kDebit, kCredit, kBalance, kPosted, kDifference };

TSuperIO* DateField(QWidget* parent, const char* name, const QString& caption)
{
    auto* field = new TSuperIO(parent);
    field->setObjectName(QLatin1String(name));
    field->SetEditEnabled(true);
    field->SetCaptionEnabled(true);
    field->SetCaption(caption);
    field->SetCaptionWidth(370);
    field->SetEditWidth(90);
    field->SetMaxLength(10);
    field->SetValueType(u'y');
    field->setFixedHeight(22);
    return field;
}

QString Amount(double value)
{
    return QString::number(value, 'f', 2);
}

// Today in the business year of today, else its 31 December.
PackedDate DefaultDate()
{
    const PackedDate& today = TPrfStdDates::Today;
    if (today.Year == PrgIni().YearShort())
        return today;
    const int year = PrgIni().YearShort();
    // The two-digit year gets its century here: 80 to 99 become 19xx, 0 to 79 become 20xx. With
    // business year 23 and today in 2024 the result is 20, 23, 12, 31, that is 31 December 2023.
    return PackedDate{uint8_t(year > 79 ? 19 : 20), uint8_t(year), 12, 31};
}

} // namespace

Trollkonyvel::Trollkonyvel(QWidget* owner, bool postAtOnce)
    : QDialog(owner), man_(std::make_unique<TTopMan>()), postAtOnce_(postAtOnce)
{
    setObjectName(QStringLiteral("rollkonyvel"));
    setWindowTitle(QStringLiteral("Átkönyvelés"));
    // Closing also deletes the window, so it has to be created with new and a caller must not use
    // its pointer after the close.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    BorvikaHeader = new TBorvikaHeader(this);
    layout->addWidget(BorvikaHeader);
    KartonDatum = DateField(this, "KartonDatum", QStringLiteral("Dátum, ameddig az adok az átkönyvelésben szerepelnek:"));
    kdatum = DateField(this, "kdatum", QStringLiteral("Könyvelés dátuma, az átkönyvelési bizonylaton:"));
    KartonDatum->SetDate(DefaultDate());
    kdatum->SetDate(DefaultDate());
    layout->addWidget(KartonDatum);
    layout->addWidget(kdatum);
    XLV = new QTreeWidget(this);
    XLV->setObjectName(QStringLiteral("XLV"));
    XLV->setRootIsDecorated(false);
    XLV->setSelectionBehavior(QAbstractItemView::SelectRows);
    XLV->setEditTriggers(QAbstractItemView::NoEditTriggers);
    XLV->setHeaderLabels({QStringLiteral("Számla"), QStringLiteral("Mozgás"), QStringLiteral("Tartozik"),
                          QStringLiteral("Követel"), QStringLiteral("Egyenleg"), QStringLiteral("Lekönyvelt"),
                          QStringLiteral("Eltérés")});
    layout->addWidget(XLV);
    rules_ = LoadRepostRules(ParamFileName(PrgIni().DataDir, QStringLiteral("PARAM")));
    // One row is added for each rule, in the order of rules_. Compute finds the rule by the row's
    // index, so sorting the list or leaving out a rule here would post under the wrong accounts.
    for (const TRepostRule& rule : rules_) {
        auto* row = new QTreeWidgetItem(XLV);
        row->setText(kAccount, QString::fromLatin1(rule.key));
        row->setText(kMovement, QString::number(rule.kod));
        row->setText(kDebit, QString::fromLatin1(rule.debit));
        row->setText(kCredit, QString::fromLatin1(rule.credit));
        row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
        row->setCheckState(kAccount, rule.ticked ? Qt::Checked : Qt::Unchecked);
    }
    Teszt = new TXButton(this);
    Teszt->setObjectName(QStringLiteral("Teszt"));
    Teszt->setText(QStringLiteral("&Teszt"));
    Konyveles = new TXButton(this);
    Konyveles->setObjectName(QStringLiteral("Konyveles"));
    Konyveles->setText(QStringLiteral("&Könyvelés"));
    Konyveles->SetHotKey(Qt::Key_F10);
    BtnPardon1 = new TBtnPardon(this);
    BtnPardon1->setObjectName(QStringLiteral("BtnPardon1"));
    layout->addLayout(CentredButtonRow({Teszt, Konyveles, BtnPardon1}));
    connect(Teszt, &QPushButton::clicked, this, &Trollkonyvel::TesztClick);
    connect(Konyveles, &QPushButton::clicked, this, &Trollkonyvel::KonyvelesClick);
    connect(BtnPardon1, &QPushButton::clicked, this, &QDialog::close);
    resize(720, 420);
}

Trollkonyvel::~Trollkonyvel() = default;

void Trollkonyvel::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    kdatum->setFocus();
    if (postAtOnce_) {
        // Cleared first, so that showing the window again does not post a second time.
        postAtOnce_ = false;
        // Queued instead of called, because the posting ends in close() and the show event should
        // have returned by then.
        QTimer::singleShot(0, this, &Trollkonyvel::KonyvelesClick);
    }
}

// B and P of every ticked row, in the list's order.
void Trollkonyvel::Compute()
{
    // Emptied so that a repeated test replaces the earlier results instead of adding to them.
    results_.clear();
    computed_ = true;
    const PackedDate cutOff = KartonDatum->GetDate();
    for (int i = 0; i < XLV->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = XLV->topLevelItem(i);
        if (row->checkState(kAccount) != Qt::Checked)
            continue;
        // The index i belongs to the row and the rule. results_ skips unticked rows and so has its
        // own, shorter numbering: with rows 0 and 2 ticked, rule 2 is result 1.
        const TRepostResult result = RepostAmounts(*man_, rules_.at(i), cutOff);
        results_ << result;
        row->setText(kBalance, Amount(result.balance));
        row->setText(kPosted, Amount(result.posted));
        row->setText(kDifference, Amount(result.Difference()));
    }
}

void Trollkonyvel::TesztClick()
{
    BorvikaHeader->StartAnimation();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        Compute();
    } catch (const Exception& error) {
        QApplication::restoreOverrideCursor();
        BorvikaHeader->StopAnimation();
        PrfStd().Alert(error.Message());
        return;
    }
    QApplication::restoreOverrideCursor();
    BorvikaHeader->StopAnimation();
}

void Trollkonyvel::KonyvelesClick()
{
    // After "&Teszt" its results are posted as they were computed.
    try {
        if (!computed_) {
            BorvikaHeader->StartAnimation();
            QApplication::setOverrideCursor(Qt::WaitCursor);
            Compute();
            QApplication::restoreOverrideCursor();
            BorvikaHeader->StopAnimation();
        }
        const TRepostingRun run =
            PostReposting(*man_, vouchers::TVoucherSettings::Current(), rules_, results_, kdatum->GetDate());
        posted_ = run.lines;
        passedOver_ = run.passedOver.Text();
    } catch (const Exception& error) {
        // An error of Compute arrives while the wait cursor is still set, one of PostReposting
        // after it was restored, hence the test before restoring.
        if (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
        BorvikaHeader->StopAnimation();
        close();
        PrfStd().Alert(error.Message());
        return;
    }
    close();
    // Reading the member after close() works because Qt defers the deletion of a window closed
    // this way until control is back in the event loop.
    if (!passedOver_.isEmpty())
        PrfStd().Alert(passedOver_);
}

} // namespace dayclose
