// The definitions window as the program runs it on the demo company: a
// command file opens CRM02 from the menu, adds a text type and a field of
// it, and the window keeps the new field selected.
#include "app/crm/TCRMMenedzser.h"
#include "app/crm/maintenance/TCRMKarbantarto.h"
#include "app/crm/maintenance/TfrmCRMKarbantarto.h"
#include "tests/app/startup/ScriptedWindowFixture.h"

#include <QListWidget>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

// Adds nothing to the base fixture, which supplies the login, the running of commands and the
// lookup of shown windows.
class CRMKarbantartoScriptTest : public ScriptedWindowTest {};

TEST_F(CRMKarbantartoScriptTest, ACommandFileAddsATypeAndAFieldOfIt)
{
    TProgramServices services;
    TFoForm& main = LoggedIn(services, true);
    // A failure noted during the login doesn't end the test by itself, so it is stopped here
    // before commands go to a window that never opened.
    ASSERT_FALSE(HasFailure()) << Boxes();
    // The order counts. The type has to be written before the fields page is opened, because the
    // field names its type by text, and the page can't be reached while a type is being edited. No
    // command sets the kind, so the type keeps the text kind a new one starts with.
    const QStringList errors = RunScript(services, {QStringLiteral("formcreate CRM02"),
                                                    QStringLiteral("frmCRMKarbantarto.btnTipusUj.click"),
                                                    QStringLiteral("frmCRMKarbantarto.ioTipusNev.text Adószám"),
                                                    QStringLiteral("frmCRMKarbantarto.ioTipusHossz.text 13"),
                                                    QStringLiteral("frmCRMKarbantarto.btnRendben.click"),
                                                    QStringLiteral("frmCRMKarbantarto.PC.activepageindex 1"),
                                                    QStringLiteral("frmCRMKarbantarto.btnMezoUj.click"),
                                                    QStringLiteral("frmCRMKarbantarto.ioMezoTipus.text Adószám"),
                                                    QStringLiteral("frmCRMKarbantarto.ioMezoNev.text Adószám"),
                                                    QStringLiteral("frmCRMKarbantarto.btnRendben.click")});
    EXPECT_TRUE(errors.isEmpty()) << qPrintable(errors.join(QStringLiteral(" | ")));
    auto* window = qobject_cast<crm::TfrmCRMKarbantarto*>(Shown("frmCRMKarbantarto"));
    ASSERT_NE(window, nullptr);
    crm::TCRMKarbantarto& k = *window->Karbantarto();
    EXPECT_EQ(k.State(), crm::ksMezok);
    ASSERT_NE(window->tvMezok->currentItem(), nullptr);
    EXPECT_EQ(window->tvMezok->currentItem()->text(0), QStringLiteral("Adószám"));

    // A second manager reads the definitions, so the checks rest on the stored records and not on
    // what the window holds. The path goes from the selected field to its record and from there,
    // by the type id, to the type.
    TCRMMenedzser manager(false);
    TCRMMezoStr mezo;
    ASSERT_TRUE(manager.AccessMezo(true, k.SelectedMezo(), mezo));
    TCRMTipusStr tipus;
    ASSERT_TRUE(manager.AccessTipus(true, mezo.tipus, tipus));
    EXPECT_EQ(tipus.nev, QStringLiteral("Adószám"));
    EXPECT_EQ(tipus.fajta, crm::tfSzoveg);
    EXPECT_EQ(tipus.hossz, 13);
    // Owner 0 stands for a field outside any group, as no command chose one.
    EXPECT_EQ(mezo.owner, 0);
    EXPECT_GT(window->lbTipusok->count(), 4) << "the demo's types beside it";
    window->close();
    main.close();
}

} // namespace
