#include "app/frames/functions/Openers.h"
#include "app/startup/ProgramServices.h"
#include "app/voucherentry/TBizfejForm.h"
#include "app/voucherentry/TBtipForm.h"
#include "app/voucherentry/TFkv32Tet.h"

#include "base/controls/HotKeys.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrgIni.h"
#include "base/core/TSysr.h"
#include "base/grids/TXGrid.h"
#include "base/records/DataDictionary.h"
#include "base/tables/TTopUsersNam.h"
#include "tests/app/startup/DemoCompany.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/WhenModal.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QRadioButton>
#include <QTest>

#include <sodium.h>

#include <algorithm>

#include <gtest/gtest.h>

namespace {

// The seeded demo, opened the way the menu opens "FKV32".
class VoucherWindowsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        TestApplication();
    }
    VoucherWindowsTest()
    {
        SetPasswordHashCost(1, 8);
        OpenDemoCompany(installation_);
        // No "ovrsz." key: every field on for every type, as the loader gives it.
        for (auto& flags : Sysr().ovrsz)
            flags.fill(true);
        RegisterProgramFunctions();
    }
    ~VoucherWindowsTest() override
    {
        SetPasswordHashCost(crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE / 1024);
        dict::ClearCache();
    }
    TBizfejForm* Open()
    {
        const TFunctionFactory factory = FunctionFactory(QStringLiteral("FKV32"));
        EXPECT_TRUE(bool(factory));
        return factory ? qobject_cast<TBizfejForm*>(factory(nullptr)) : nullptr;
    }

    // Shows the window and answers its type choice with the first type;
    // false when no choice was asked for.
    static bool ShowChoosingTheFirstType(TBizfejForm* form)
    {
        bool chosen = false;
        WhenModal<TBtipForm>([&](TBtipForm* choice) {
            choice->Items()[0].Button->setChecked(true);
            choice->BtnRendben1->click();
            chosen = true;
        });
        form->show();
        return QTest::qWaitFor([&] { return chosen; });
    }

    TTestInstallation installation_;
    TMessageBoxAnswerer answerer_;
};

TEST_F(VoucherWindowsTest, TheTypeChoiceStartsANewVoucherWhoseSecondUjOpensTheItems)
{
    QPointer<TBizfejForm> form = Open();
    ASSERT_TRUE(form);
    EXPECT_TRUE(form->windowTitle().endsWith(QStringLiteral("[Értékesítés és beszerzés]")))
        << qPrintable(form->windowTitle());
    bool chosen = false;
    WhenModal<TBtipForm>([&](TBtipForm* choice) {
        EXPECT_EQ(choice->Items().size(), 11U) << "the seed's set asks for the full list";
        choice->Items()[0].Button->setChecked(true);
        choice->BtnRendben1->click();
        chosen = true;
    });
    form->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return chosen; }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->btip->currentIndex() == 1; }));
    form->BtnUj->click();
    EXPECT_EQ(form->EditMode, 1);
    EXPECT_TRUE(form->bdatEvHoNap->isEnabled()) << "every type on: no ovrsz key";
    EXPECT_TRUE(form->bszam->isEnabled()) << "the set types the numbers";
    form->bszam->setText(QStringLiteral("SZ000001"));
    form->ugyf->setText(QStringLiteral("V00001"));
    // The settings are not loaded here: the fulfilment and posting dates
    // typed, the voucher date's as it shows with its century.
    form->tdatEvHoNap->setText(form->bdatEvHoNap->text());
    form->kdatEvHoNap->setText(form->bdatEvHoNap->text());
    form->BtnUj->click();
    ASSERT_TRUE(form->ItemWindow()->isVisible()) << qPrintable(answerer_.Boxes().empty() ? QString() : answerer_.LastBox().Text);
    EXPECT_FALSE(form->BtnUj->isEnabled()) << "the header is locked";
    EXPECT_EQ(form->ItemWindow()->tetelek->columnCount(), 24);
    form->ItemWindow()->close();
    EXPECT_EQ(form->EditMode, 1) << "cancelled: a new voucher is started again";
    EXPECT_TRUE(form->BtnUj->isEnabled());
    form->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form; }));
}

// The window starts on the first voucher of the file, whatever its type (a
// stock voucher of the demo starts the choice on "Pénztár jóváírás"): the
// focus is on the checked type, Down moves to the next one, F10 takes it.
TEST_F(VoucherWindowsTest, TheTypeChoiceIsMadeByDownAndF10)
{
    InstallHotKeyHook();  // as the program's start does: F10 is the "Rendben" button's key
    QPointer<TBizfejForm> form = Open();
    ASSERT_TRUE(form);
    bool chosen = false;
    int nextType = -1;
    WhenModal<TBtipForm>([&](TBtipForm* choice) {
        chosen = true;
        const bool active = QTest::qWaitForWindowActive(choice);
        EXPECT_TRUE(active);
        const auto& items = choice->Items();
        const auto checked = std::find_if(items.begin(), items.end(),
                                          [](const auto& item) { return item.Button->isChecked(); });
        const bool hasNext = checked != items.end() && checked + 1 != items.end();
        EXPECT_TRUE(hasNext) << "a checked type with one after it";
        if (hasNext) {
            EXPECT_EQ(QApplication::focusWidget(), checked->Button) << "the focus starts on the checked type";
            nextType = (checked + 1)->Type;
        }
        if (active && QApplication::focusWidget()) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10);
        }
        if (choice->isVisible())
            choice->reject();
    });
    form->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return chosen; }));
    ASSERT_TRUE(form);
    ASSERT_GT(nextType, 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return form->btip->currentIndex() == nextType; }))
        << "the type after the checked one, " << nextType;
    form->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form; }));
}

TEST_F(VoucherWindowsTest, CancellingTheFirstTypeChoiceClosesTheWindow)
{
    QPointer<TBizfejForm> form = Open();
    ASSERT_TRUE(form);
    WhenModal<TBtipForm>([](TBtipForm* choice) { choice->BtnPardon1->click(); });
    form->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form; }));
}

TEST_F(VoucherWindowsTest, AUserWithoutAParameterSetCannotOpenTheWindow)
{
    PrgIni().UserNumber = 7;
    QPointer<TBizfejForm> form = Open();
    ASSERT_TRUE(form);
    form->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form; }));
    ASSERT_FALSE(answerer_.Boxes().empty());
    EXPECT_TRUE(answerer_.Boxes()[0].Text.contains(QStringLiteral("Nincs a felhasználónak paramétere")));
}

TEST_F(VoucherWindowsTest, TheSupervisorsWindowSaysSoInItsCaption)
{
    const int user = PrgIni().UserNumber;
    PrgIni().UserNumber = 0;
    QPointer<TBizfejForm> form = Open();
    ASSERT_TRUE(form);
    ASSERT_TRUE(ShowChoosingTheFirstType(form));
    PrgIni().UserNumber = user;
    ASSERT_TRUE(form) << qPrintable(answerer_.Boxes().empty() ? QString() : answerer_.LastBox().Text);
    EXPECT_TRUE(form->windowTitle().endsWith(QStringLiteral(" [SUPERVISOR]"))) << qPrintable(form->windowTitle());
    form->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form; }));
}

TEST_F(VoucherWindowsTest, ACallersHeaderShownOnlyHasItsFieldsDisabledAndUjEnabled)
{
    QPointer<TBizfejForm> form = Open();
    ASSERT_TRUE(form);
    form->OpenedByCaller = true;
    // The demo's set asks for the type: a caller hands its own over.
    form->ParamSetGiven = true;
    form->StartAction = 3;
    form->Header.btip = 1;
    form->show();
    QTest::qWait(20);
    for (QWidget* field : std::initializer_list<QWidget*>{form->btip, form->bszam, form->ugyf, form->fizmo,
                                                          form->hszam, form->LBszam})
        EXPECT_FALSE(field->isEnabled()) << qPrintable(field->objectName());
    EXPECT_TRUE(form->BtnUj->isEnabled());
    form->close();
}

TEST_F(VoucherWindowsTest, OvrszFlagsEnableTheFieldsOfTheirTypes)
{
    Sysr().ovrsz = {};
    for (auto& flags : Sysr().ovrsz)
        flags.fill(true);
    Sysr().ovrsz[2].fill(false);  // "ovrsz.ugyf" "1?0": type 0 only
    Sysr().ovrsz[2][0] = true;
    QPointer<TBizfejForm> form = Open();
    ASSERT_TRUE(form);
    form->OpenedByCaller = true;
    // The demo's set asks for the type: a caller hands its own over.
    form->ParamSetGiven = true;
    form->StartAction = 3;
    form->show();
    form->EditMode = 1;
    form->FormSet(0);
    EXPECT_TRUE(form->ugyf->isEnabled());
    form->FormSet(1);
    EXPECT_FALSE(form->ugyf->isEnabled());
    EXPECT_TRUE(form->fizmo->isEnabled());
    form->EditMode = 0;
    form->close();
}

// The header's fields are stepped through by Enter and the arrows, as in
// every data-entry window, and leaving a field that way runs its check.
TEST_F(VoucherWindowsTest, EnterAndTheArrowsStepThroughTheHeaderFieldsAndRunTheirChecks)
{
    QPointer<TBizfejForm> form = Open();
    ASSERT_TRUE(form);
    ASSERT_TRUE(ShowChoosingTheFirstType(form));
    form->BtnUj->click();
    ASSERT_EQ(form->EditMode, 1);
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    form->bszam->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->bszam->hasFocus(); }));

    QTest::keyClicks(form->bszam, QStringLiteral("SZ000002"));
    QTest::keyClick(form->bszam, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->bdatEvHoNap->hasFocus(); }));
    QTest::keyClick(form->bdatEvHoNap, Qt::Key_Enter, Qt::KeypadModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->ugyf->hasFocus(); }));
    QTest::keyClick(form->ugyf, Qt::Key_Return, Qt::ShiftModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->bdatEvHoNap->hasFocus(); }));
    QTest::keyClick(form->bdatEvHoNap, Qt::Key_Up);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->bszam->hasFocus(); }));
    EXPECT_EQ(form->bszam->text(), QStringLiteral("SZ000002")) << "moving on keeps what was typed";
    QTest::keyClick(form->bszam, Qt::Key_Down);
    QTest::keyClick(form->bdatEvHoNap, Qt::Key_Down);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->ugyf->hasFocus(); }));

    // An unknown partner is refused and the focus stays in the field.
    answerer_.Answer(QMessageBox::No);
    QTest::keyClicks(form->ugyf, QStringLiteral("ZZ9999"));
    QTest::keyClick(form->ugyf, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !answerer_.Boxes().empty(); }));
    EXPECT_TRUE(answerer_.LastBox().Text.contains(QStringLiteral("A partner hiányzik a törzsből")))
        << qPrintable(answerer_.LastBox().Text);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->ugyf->hasFocus(); }));

    // A known one passes: its payment mode is proposed and the focus moves on.
    form->ugyf->selectAll();
    QTest::keyClicks(form->ugyf, QStringLiteral("V00001"));
    QTest::keyClick(form->ugyf, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form->ugyf->hasFocus(); }));
    EXPECT_EQ(form->fizmo->currentIndex(), 4);
    // In a drop-down the arrows choose lines; Enter still moves on.
    form->fizmo->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->fizmo->hasFocus(); }));
    QTest::keyClick(form->fizmo, Qt::Key_Down);
    EXPECT_EQ(form->fizmo->currentIndex(), 5);
    EXPECT_TRUE(form->fizmo->hasFocus());
    QTest::keyClick(form->fizmo, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form->fizmo->hasFocus(); }));

    form->EditMode = 0;
    form->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form; }));
}

} // namespace
