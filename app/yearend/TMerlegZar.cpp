/*
 * Closes the balance-sheet accounts of the current year and opens them in the next, optionally
 * through an account conversion table. The constructor loads the texts and builds the field that
 * names the table, which can be typed or picked from a file dialog. The click handler loads that
 * table, sets up one table manager for each year and leaves the work to RunBalanceClosing.
 */
#include "app/yearend/TMerlegZar.h"

#include "app/yearend/rules/YearClosings.h"
#include "base/containers/TBorvikaHeader.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrgIni.h"
#include "base/tables/TTopMan.h"

#include <QFileDialog>
#include <QVBoxLayout>

namespace yearend {

TMerlegZar::TMerlegZar(QWidget* owner, int newYear, const QString& title) : TYearEndDialog(owner, title), newYear_(newYear)
{
    setObjectName(QStringLiteral("MerlegZar"));
    setWindowTitle(QStringLiteral("Mérlegszámlák zárása-nyitása"));
    PrfStd().ReadTextLines(QStringLiteral("fkv20m"), texts_, 19);
    QVBoxLayout* layout = Layout();
    SzlaTable = new TSuperIO(this);
    SzlaTable->setObjectName(QStringLiteral("SzlaTable"));
    SzlaTable->SetCaptionEnabled(true);
    SzlaTable->SetCaption(QStringLiteral("Számla konverzió:"));
    SzlaTable->SetCaptionWidth(120);
    SzlaTable->SetEditEnabled(true);
    SzlaTable->SetEditWidth(220);
    SzlaTable->SetMaxLength(255);
    SzlaTable->setFixedHeight(22);
    SzlaTable->SetDropDownEnabled(true);
    SzlaTable->OnDropDownClick = [this](TCustomSuperIO*) {
        SzlaTableDropDownClick();
        return true;
    };
    layout->addWidget(SzlaTable);
    AddProcessButtons(BtnFeldolg1, BtnPardon1, [this] { BtnFeldolg1Click(); });
    resize(420, 160);
}

// A cancelled dialog returns an empty name and leaves the field unchanged.
void TMerlegZar::SzlaTableDropDownClick()
{
    const QString name = QFileDialog::getOpenFileName(this, SzlaTable->Caption(),
                                                      PrgIni().DataDir + QStringLiteral("szla.xlsx"),
                                                      QStringLiteral("Konverziós táblák (*.xlsx *.txt)"));
    if (!name.isEmpty())
        SzlaTable->SetText(name);
}

void TMerlegZar::BtnFeldolg1Click()
{
    BorvikaHeader1->StartAnimation();
    try {
        const TConversionTable conversion = LoadConversionTable(SzlaTable->Text());
        TTopMan current;
        TTopMan next;
        // Must precede RunBalanceClosing, as the two managers differ only in this year.
        next.Year = newYear_;
        const TClosingResult result = RunBalanceClosing(current, next, conversion, texts_);
        // The animation is stopped on both paths before a message appears, so it does not run on
        // behind the message.
        BorvikaHeader1->StopAnimation();
        if (!result.message.isEmpty())
            PrfStd().ShowMsg(result.message);
    } catch (const Exception& error) {
        BorvikaHeader1->StopAnimation();
        PrfStd().Alert(error.Message());
        // After an error the window stays open, so another conversion table can be named and the
        // run repeated.
        return;
    }
    close();
}

} // namespace yearend
