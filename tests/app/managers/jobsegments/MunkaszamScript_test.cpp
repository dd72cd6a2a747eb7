// The picker as the program runs it on the demo company: a command file
// composes a new job number in "Munkaszám" from the job-number master, and
// the voucher item window's registered picker opens over its file.
#include "app/frames/functions/Openers.h"
#include "app/ledger/TMuszamForm.h"
#include "app/managers/jobsegments/TfrmMunkaszam.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/TSysr.h"
#include "base/tables/TTopMan.h"
#include "tests/app/startup/ScriptedWindowFixture.h"
#include "tests/kit/WhenModal.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace {

// Adds nothing to the scripted-window fixture; the separate name only groups these cases.
class MunkaszamScriptTest : public ScriptedWindowTest {};

TEST_F(MunkaszamScriptTest, ACommandFileComposesANewJobNumberSegmentBySegment)
{
    TProgramServices services;
    TFoForm& main = LoggedIn(services, true);
    ASSERT_FALSE(HasFailure()) << Boxes();
    // This flag is shared program state. It is cleared right after the script, before the ASSERT
    // further down can leave the test early and carry it into the next one.
    Sysr().editmuszam = true;
    // The order matters, since each command acts on the window the earlier ones left open: the
    // form, its new record, the focused code field, then the picker that the list button opens.
    // The frmMunkaszam commands run while that picker is up, and the last one closes it.
    const QStringList errors = RunScript(services, {QStringLiteral("formcreate FKV101"),
                                                    QStringLiteral("MuszamForm.BtnUj.click"),
                                                    QStringLiteral("MuszamForm.muszamkod.setfocus"),
                                                    QStringLiteral("MuszamForm.BtnLista.click"),
                                                    QStringLiteral("frmMunkaszam.edSzelet1.text TER"),
                                                    QStringLiteral("frmMunkaszam.edSzelet2.text PEC"),
                                                    QStringLiteral("frmMunkaszam.edSzelet3.text 27"),
                                                    QStringLiteral("frmMunkaszam.BtnRendben.click")});
    Sysr().editmuszam = false;
    EXPECT_TRUE(errors.isEmpty()) << qPrintable(errors.join(QStringLiteral(" | ")));
    auto* window = qobject_cast<TMuszamForm*>(Shown("MuszamForm"));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->muszamkod->Text(), QStringLiteral("TERPEC27"));
    // TER and 27 have names and are joined by " / ". PEC matches no value, so it drops out of the
    // description without leaving an empty place, although it stays in the code.
    EXPECT_EQ(window->MunkaszamEditName->text(), QStringLiteral("Termelés / 2027"))
        << "PEC is no known site";
    window->close();
    main.close();
}

TEST_F(MunkaszamScriptTest, TheItemWindowsPickerOffersTheSitesOfTheChosenSector)
{
    TProgramServices services;
    TFoForm& main = LoggedIn(services, true);
    ASSERT_FALSE(HasFailure()) << Boxes();
    ASSERT_TRUE(JobNumberPicker());
    TTopMan man;
    QString code;
    // The handler has to be registered before the picker is opened, because the opening call
    // returns only once the window has closed.
    WhenModal<TfrmMunkaszam>([](TfrmMunkaszam* picker) {
        EXPECT_EQ(picker->Mode(), int(mmEntry));
        ASSERT_EQ(picker->Inputs().size(), 3U);
        // An input takes either a whole list entry, as here, or the bare code, as with SZG below;
        // only the code part reaches the result.
        picker->Inputs()[0]->SetText(QStringLiteral("SZO - Szolgáltatás"));
        EXPECT_EQ(picker->Inputs()[1]->Items(), (QStringList{QString(), QStringLiteral("SZG - Szeged")}));
        picker->Inputs()[1]->SetText(QStringLiteral("SZG"));
        EXPECT_EQ(picker->Inputs()[2]->Items(), (QStringList{QString(), QStringLiteral("27 - 2027")}));
        picker->Inputs()[2]->SetText(QStringLiteral("27 - 2027"));
        picker->BtnRendben->click();
    });
    EXPECT_TRUE(JobNumberPicker()(&main, man.Muszam(), code));
    EXPECT_EQ(code, QStringLiteral("SZOSZG27"));
    // The list offered "SZG - Szeged", but the description shows this segment by its code, while
    // its neighbours appear by name.
    EXPECT_EQ(GetMunkaszam(man.Muszam()).Describe(code), QStringLiteral("Szolgáltatás / SZG / 2027"));
    man.CloseAll();
    main.close();
}

} // namespace
