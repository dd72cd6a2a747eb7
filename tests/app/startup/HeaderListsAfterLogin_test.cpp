// The voucher header window as the program opens it: the demo installation
// made by the program's own code, a login of the demo user, the company
// opened in the main window, "FKV32" started through the program services,
// and the partner list reached by F6 with the hot keys the program installs.

#include "app/picklists/partners/UgyfLis.h"
#include "app/voucherentry/TBizfejForm.h"
#include "app/voucherentry/TBtipForm.h"
#include "tests/app/startup/DemoMainWindow.h"
#include "tests/kit/WhenModal.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTest>

namespace {

class HeaderListsAfterLoginTest : public DemoMainWindowTest {
protected:
    static TBizfejForm* ShownHeaderWindow()
    {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* form = qobject_cast<TBizfejForm*>(window); form && form->isVisible())
                return form;
        return nullptr;
    }
};

TEST_F(HeaderListsAfterLoginTest, F6OnThePartnerOfTheMenusVoucherWindowFillsItsNameAndAddress)
{
    TProgramServices services;
    TFoForm& main = LoggedIn(services, true);
    ASSERT_FALSE(HasFailure()) << Boxes();

    // "Vevő számla" from the type choice the window opens with.
    WhenModal<TBtipForm>([](TBtipForm* choice) {
        choice->Items()[0].Button->setChecked(true);
        choice->BtnRendben1->click();
    });
    TFunctionCall call;
    call.Code = QStringLiteral("FKV32");
    services.Services().RunFunction(call);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ShownHeaderWindow() != nullptr; }));
    QPointer<TBizfejForm> form = ShownHeaderWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->btip->currentIndex() == 1; }));
    form->BtnUj->click();
    ASSERT_EQ(form->EditMode, 1) << Boxes();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));

    // The partner list at the typed prefix.
    form->ugyf->setFocus();
    form->ugyf->setText(QStringLiteral("S0"));
    QString offered;
    WhenModal<TUgyfLis>([&offered](TUgyfLis* list) {
        // Chosen once active, as a user chooses: an activation after the
        // choice counts as leaving the list.
        list->activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return list->isActiveWindow(); }));
        offered = list->lista->CellText(list->lista->HighlightedRow(), 1).trimmed();
        list->BtnRendben->click();
    });
    QTest::keyClick(form->ugyf, Qt::Key_F6);
    EXPECT_EQ(offered, QStringLiteral("S00001")) << Boxes();
    // The choice taken at once, before the highlight ever moved.
    EXPECT_EQ(form->ugyf->text(), QStringLiteral("S00001"));
    EXPECT_EQ(form->ugyfNev->text(), QStringLiteral("Mátra Nagykereskedés Bt."));
    EXPECT_EQ(form->ugyfCim->text(), QStringLiteral("3200 Gyöngyös, Fő tér 3."));

    form->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form; }));
    main.close();
}

} // namespace
