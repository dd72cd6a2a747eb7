/*
 * Lets the user tick which closings and openings to undo and runs the removal for the new year at
 * once, in the click handler. The ticks travel in a TUndoChoice to RunClosingUndo, which works on
 * one table manager for each of the two years and returns the vouchers it kept.
 */
#include "app/yearend/TZarasDel.h"

#include "app/yearend/rules/YearClosings.h"
#include "base/containers/TBorvikaHeader.h"
#include "base/containers/TXCheckGroup.h"
#include "base/controls/TXButton.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrgIni.h"
#include "base/tables/TTopMan.h"
#include "engine/RecordFiles.h"

#include <QVBoxLayout>

namespace yearend {

TZarasDel::TZarasDel(QWidget* owner, int newYear, const QString& title) : TYearEndDialog(owner, title), newYear_(newYear)
{
    setObjectName(QStringLiteral("ZarasDel"));
    setWindowTitle(QStringLiteral("Zárás megszüntetése"));
    QVBoxLayout* layout = Layout();
    Group = new TXCheckGroup(this);
    Group->setObjectName(QStringLiteral("Group"));
    Group->SetItems({QStringLiteral("Vevôszámlák (analitika)"), QStringLiteral("Szállítószámlák (analitika)"),
                     QStringLiteral("Partner szerinti szintetikus folyószámla"), QStringLiteral("Bank, Pénztár"),
                     QStringLiteral("Mérlegzárás")});
    Group->setMinimumHeight(150);
    layout->addWidget(Group);
    AddProcessButtons(BtnFeldolg1, BtnPardon1, [this] { BtnFeldolg1Click(); });
    resize(380, 280);
}

void TZarasDel::BtnFeldolg1Click()
{
    // The width pads and never cuts: year 7 gives BIZFEJ07.BDT.
    const QString vouchers = PrgIni().DataDir + QStringLiteral("BIZFEJ%1.BDT").arg(newYear_, 2, 10, QLatin1Char('0'));
    if (!engine::RecordFileExists(vouchers.toStdString())) {
        PrfStd().MessageBox(MissingNewYearText(newYear_), mtError, mbOK, 0);
        close();
        return;
    }
    TUndoChoice choice;
    // The indexes follow the order of the texts given to SetItems in the constructor, so moving an
    // item there changes what gets removed here.
    choice.customerInvoices = Group->GetChecked(0);
    choice.supplierInvoices = Group->GetChecked(1);
    choice.partners = Group->GetChecked(2);
    choice.bankCash = Group->GetChecked(3);
    choice.closing = Group->GetChecked(4);
    BorvikaHeader1->StartAnimation();
    try {
        // Both managers are locals of the try block, so they are gone before an error is shown or
        // the window closes.
        TTopMan current;
        TTopMan next;
        next.Year = newYear_;
        const QStringList kept = RunClosingUndo(current, next, choice);
        BorvikaHeader1->StopAnimation();
        if (!kept.isEmpty())
            PrfStd().ShowMsg(QStringLiteral("A következő nyitó bizonylatok nem nyitó tételt is tartalmaznak, "
                                            "ezért megmaradtak: ")
                             + kept.join(QStringLiteral(", ")));
    } catch (const Exception& error) {
        // The animation ends before the alert, and the window stays open with its ticks for
        // another attempt.
        BorvikaHeader1->StopAnimation();
        PrfStd().Alert(error.Message());
        return;
    }
    close();
}

} // namespace yearend
