/*
 * Closes the current year's profit-and-loss accounts from a small dialog. The constructor loads
 * the texts that the click handler passes on to RunProfitLossClosing. The handler shows the
 * returned message or the error, and the window closes in both cases.
 */
#include "app/yearend/TEredZar.h"

#include "app/yearend/rules/YearClosings.h"
#include "base/containers/TBorvikaHeader.h"
#include "base/controls/TXButton.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/tables/TTopMan.h"


namespace yearend {

TEredZar::TEredZar(QWidget* owner, const QString& title) : TYearEndDialog(owner, title)
{
    setObjectName(QStringLiteral("EredZar"));
    setWindowTitle(QStringLiteral("Eredmény számlák zárása"));
    PrfStd().ReadTextLines(QStringLiteral("fkw20e"), texts_, 19);
    AddProcessButtons(BtnFeldolg1, BtnPardon1, [this] { BtnFeldolg1Click(); });
    resize(380, 140);
}

void TEredZar::BtnFeldolg1Click()
{
    // Neither button is enabled again, since the window closes after success and error alike; a
    // second click cannot start another closing.
    BtnFeldolg1->setEnabled(false);
    BtnPardon1->setEnabled(false);
    BorvikaHeader1->StartAnimation();
    try {
        TTopMan man;
        const TClosingResult result = RunProfitLossClosing(man, texts_);
        BorvikaHeader1->StopAnimation();
        if (!result.message.isEmpty())
            PrfStd().ShowMsg(result.message);
    } catch (const Exception& error) {
        BorvikaHeader1->StopAnimation();
        PrfStd().Alert(error.Message());
    }
    close();
}

} // namespace yearend
