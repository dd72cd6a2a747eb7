// The voucher window as the collector window runs it: modal, on a prepared
// header, telling which voucher was saved, and giving back the voucher
// identifier settings whatever happened in it.
#include "tests/app/voucherentry/HeaderFixture.h"

#include "app/collectors/TTuraM.h"
#include "app/collectors/rules/CollectorStore.h"
#include "app/frames/functions/UserParamMenu.h"
#include "app/print/TBiz.h"
#include "app/print/TGSzamlaForm.h"
#include "app/records/users/TUserRights.h"
#include "app/voucherentry/CollectorVoucherEntry.h"
#include "app/voucherentry/TFkv32Tet.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrgIni.h"
#include "base/core/TSysr.h"
#include "base/helpers/VoucherTexts.h"
#include "tests/kit/WhenModal.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

namespace entrytest {
namespace {

// Every test starts a modal window, so the work inside it is registered with WhenModal before the
// call or menu action that shows it. The first two tests call RunCollectorVoucherWindow directly
// with a prepared call; the others go through the menu actions of a TTuraM window. The identifier
// settings are copied beforehand, spoiled inside the window and compared after it closes. A window
// left open would keep the caller waiting, so the registered steps end by closing it.
class CollectorVoucherEntryTest : public HeaderTest {
protected:
    // The user's first parameter set, as the collector window takes it.
    static TCollectorVoucherCall Call(QString& setName)
    {
        TCollectorVoucherCall call;
        call.Header = vouchers::ZeroHeader();
        call.Header.btip = 1;
        // A blank number lets TypeAndSave see an empty field and type its own.
        std::memset(call.Header.bszam, ' ', sizeof call.Header.bszam);
        TTopFile winpar(PrgIni().ProgramDir, QStringLiteral("WINPAR.DAT"), 0, nullptr);
        TUserRights rights(PrgIni().ProgramDir);
        rights.Load();
        // Fills both the parameter set and its name; the name comes back through setName because
        // the caption test needs it.
        LoadUserParamMenu(winpar, rights, nullptr, {}, call.ParamSet, setName);
        call.ParamSetGiven = true;
        call.KindName = QStringLiteral("Túra");
        return call;
    }

    // In the window: a row of P0001 typed and the voucher saved; the window
    // is left whatever happened, so that the caller's modal show ends.
    void SaveOneRow(TBizfejForm* form, const QString& number)
    {
        // The ASSERT macros return only from the function they stand in. With the steps kept in
        // TypeAndSave, a failure there still comes back here and the window is closed.
        TypeAndSave(form, number);
        form->close();
    }

    void TypeAndSave(TBizfejForm* form, const QString& number)
    {
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
        // A number the window has already given is kept; the caller's number is used only for an
        // empty field.
        if (form->bszam->text().trimmed().isEmpty())
            form->bszam->setText(number);
        form->ugyf->setText(QString::fromLatin1(kCustomer));
        form->kulso_rakt->setText(QString::fromLatin1(kWarehouse));
        form->BtnUj->click();
        ASSERT_TRUE(form->ItemWindow()->isVisible()) << Boxes();
        TypeRow(form->ItemWindow(), {QStringLiteral("P0001"), QStringLiteral("1"), QStringLiteral("100")});
        form->ItemWindow()->BtnRendben->click();
        QApplication::processEvents();
    }
};

TEST_F(CollectorVoucherEntryTest, ASavedVoucherIsReportedAndTheIdentifierSettingsComeBack)
{
    // A copy by value, since the window's steps change the settings themselves.
    const auto kept = Sysr().bizazon;
    QString setName;
    const TCollectorVoucherCall call = Call(setName);
    QString caption;
    WhenModal<TBizfejForm>([&](TBizfejForm* form) {
        caption = form->windowTitle();
        // Spoils the prefix of type 1 while the window is open; the call must put the old one back
        // although the voucher was saved.
        Sysr().bizazon[1] = "XX      ";
        SaveOneRow(form, QStringLiteral("TU000001"));
    });
    schema::BIZFEJ_Record saved{};
    ASSERT_TRUE(RunCollectorVoucherWindow(nullptr, call, saved)) << Boxes();
    EXPECT_EQ(saved.btip, 1);
    vouchers::THeader stored{};
    // The stored number is 8 characters without a closing zero, so a terminated copy is made for
    // the lookup.
    EXPECT_TRUE(Stored(1, QByteArray(saved.bszam, 8).constData(), stored)) << Boxes();
    EXPECT_EQ(caption, QStringLiteral("Túra ") + setName);
    EXPECT_EQ(Sysr().bizazon, kept);
}

TEST_F(CollectorVoucherEntryTest, AWindowLeftWithoutASaveReportsNothingAndGivesTheSettingsBack)
{
    const auto kept = Sysr().bizazon;
    QString setName;
    const TCollectorVoucherCall call = Call(setName);
    WhenModal<TBizfejForm>([](TBizfejForm* form) {
        // Here the settings are spoiled and nothing is saved: giving them back must not depend on
        // a successful save.
        Sysr().bizazon[7] = "PB      ";
        form->close();
    });
    schema::BIZFEJ_Record saved{};
    EXPECT_FALSE(RunCollectorVoucherWindow(nullptr, call, saved));
    EXPECT_EQ(Sysr().bizazon, kept);
}

// Ctrl+U of a production contract without a name yet, as the user runs it.
TEST_F(CollectorVoucherEntryTest, TheFirstVoucherOfABlankContractIsAPlanningVoucherThatNamesTheContract)
{
    Sysr().gyujtotip = collectors::ckContract;
    PrgIni().AutoNumbering = true;
    collectors::TCollector contract = collectors::NewCollector(collectors::ckContract);
    // The contract gets a partner but no name, which is what makes its first voucher the one that
    // names it.
    collectors::SetCollectorText(contract.ugyf, sizeof contract.ugyf, QString::fromLatin1(kCustomer));
    const int code = collectors::InsertNewCollector(contract);
    auto window = std::make_unique<TTuraM>();
    ASSERT_TRUE(window->PositionOn(code));
    ASSERT_EQ(window->Current().kod, code);

    bool chosen = false;
    // Registered before the menu action, because the type is asked before the voucher window
    // opens. The choice 5 in that question must lead to type 14 in the window.
    ChooseTypeWhenAsked(5, chosen);
    int typeShown = -1;
    WhenModal<TBizfejForm>([&](TBizfejForm* form) {
        typeShown = form->btip->currentIndex();
        // No number is passed, so the voucher relies on the automatic numbering switched on above.
        SaveOneRow(form, QString());
    });
    window->MnubizUj->trigger();
    EXPECT_TRUE(chosen) << "a contract's voucher asks its type";
    EXPECT_EQ(typeShown, 14);

    collectors::TCollector stored{};
    ASSERT_TRUE(collectors::ReadCollector(code, stored));
    // The name is read back from the store and not from the window. It starts with the type,
    // "14-", and the voucher's row in the list starts with that name and a further dash.
    const QString name = collectors::CollectorText(stored.nev, sizeof stored.nev);
    EXPECT_TRUE(name.startsWith(QStringLiteral("14-"))) << name.toStdString();
    ASSERT_EQ(window->BizLis->topLevelItemCount(), 1) << Boxes();
    EXPECT_TRUE(window->BizLis->topLevelItem(0)->text(0).startsWith(name + u'-'));
    EXPECT_EQ(window->BizLis->currentItem(), window->BizLis->topLevelItem(0)) << "the new voucher's row is chosen";
    // The collector kind is a global setting, so it is put back for the code that runs later.
    Sysr().gyujtotip = 0;
}

// Ctrl+F4 on the demo tour: the chosen voucher in the print form.
TEST_F(CollectorVoucherEntryTest, TheChosenVoucherOfATourGoesToThePrintForm)
{
    QString invoice;
    for (const collectors::TVoucherHeader& header : collectors::SelectableVouchers())
        if (header.btip == 1 && FieldText(header.bszam) == QStringLiteral("SZ000900"))
            invoice = BizIdText(&header, u'b');
    // Joined to collector 1 before the window is made, so that the list is filled with the voucher
    // already in it.
    ASSERT_EQ(collectors::JoinVouchers(1, {invoice}).written, 1);
    auto window = std::make_unique<TTuraM>();
    ASSERT_EQ(window->Current().kod, 1);
    // A row's text goes on after the identifier, hence the search by its beginning.
    const QList<QTreeWidgetItem*> rows = window->BizLis->findItems(invoice, Qt::MatchStartsWith, 0);
    ASSERT_EQ(rows.size(), 1);
    window->BizLis->setCurrentItem(rows[0]);

    QString printed;
    // Waits for whatever dialog comes up and closes it even if it is not the print form; in that
    // case the number stays empty and the comparison below fails instead of the test hanging.
    WhenModal<QDialog>([&printed](QDialog* dialog) {
        if (auto* print = dynamic_cast<TGSzamlaForm*>(dialog); print && print->Current())
            printed = FieldText(print->Current()->Header.bszam);
        dialog->close();
    });
    window->MnuSzlaNyomtat->trigger();
    QTest::qWait(50);
    EXPECT_EQ(printed, QStringLiteral("SZ000900")) << Boxes();
}

} // namespace
} // namespace entrytest
