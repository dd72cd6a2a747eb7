/*
 * Opens the voucher type dialog modally and checks which radio buttons it offers, which one starts
 * checked, and what the result code and VoucherType hold once it closes. Each case sets
 * VoucherType, and the list level or the Sysr() prefixes, before Run, because the buttons are
 * examined from inside the event loop that exec() starts. Confirming gives 1 and cancelling gives
 * 2. Positions in Items() are list indexes, not voucher types, so the cases translate between the
 * two.
 */
#include "app/voucherentry/TBtipForm.h"

#include "base/controls/TXButton.h"
#include "base/core/TSysr.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestInstallation.h"

#include <QApplication>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

class BtipFormTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        TestApplication();
    }
    // Shows the dialog modally and runs what it does while it is open.
    int Run(TBtipForm& form, const std::function<void()>& whileOpen)
    {
        // The zero-delay timer fires once exec() is running its event loop, so whileOpen finds the
        // dialog shown. If the callback leaves it open, done(99) ends exec(), so a case cannot
        // hang, and 99 differs from the 1 of OK and the 2 of Cancel.
        QTimer::singleShot(0, [&] {
            whileOpen();
            if (form.isVisible())
                form.done(99);
        });
        return form.exec();
    }
    QStringList Captions(const TBtipForm& form)
    {
        QStringList captions;
        for (const TBtipForm::TItem& item : form.Items())
            captions << item.Button->text();
        return captions;
    }
    // Gives the zero-based position of the first checked button, or -1 when none is checked.
    int Checked(const TBtipForm& form)
    {
        for (size_t i = 0; i < form.Items().size(); ++i)
            if (form.Items()[i].Button->isChecked())
                return int(i);
        return -1;
    }

    TTestInstallation installation_;
};

TEST_F(BtipFormTest, IdentifierModeOffersOnlyTheTypesWithAnIdentifier)
{
    Sysr().bizazonmod = true;
    // Eight blanks stand for a type without an identifier. With every entry blanked first, only
    // index 12, which is the voucher type itself, is left to be offered.
    for (QByteArray& prefix : Sysr().bizazon)
        prefix = QByteArray(8, ' ');
    Sysr().bizazon[12] = "SZL     ";
    TBtipForm form;
    form.VoucherType = 12;
    EXPECT_EQ(Run(form, [&] {
                  EXPECT_EQ(Captions(form), QStringList{QStringLiteral("&Szállítólevél (Ki)")});
                  EXPECT_EQ(Checked(form), 0);
                  form.BtnRendben1->click();
              }),
              1);
    EXPECT_EQ(form.VoucherType, 12);
}

// Enter on the checked type confirms it, as "Rendben" does.
TEST_F(BtipFormTest, EnterConfirmsTheCheckedType)
{
    for (const int key : {Qt::Key_Return, Qt::Key_Enter}) {
        SCOPED_TRACE(key);
        TBtipForm form;
        form.ParamSet[TBtipForm::kListLevelOffset] = 2;
        form.VoucherType = 2;
        EXPECT_EQ(Run(form, [&] {
                      const int checked = Checked(form);
                      // A failed ASSERT inside the lambda leaves only the lambda. Run then closes
                      // the dialog with 99, so the surrounding EXPECT_EQ fails too.
                      ASSERT_GE(checked, 0);
                      QTest::keyClick(form.Items()[size_t(checked)].Button, Qt::Key(key));
                  }),
                  1);
        EXPECT_EQ(form.VoucherType, 2);
    }
}

TEST_F(BtipFormTest, AnUnlistedTypeSelectsNothingAndOkKeepsTheDialogOpen)
{
    TBtipForm form;
    form.ParamSet[TBtipForm::kListLevelOffset] = 2;
    // Type 14 is not among the eleven entries of the level 2 list, so no button can stand for it.
    form.VoucherType = 14;
    EXPECT_EQ(Run(form, [&] {
                  EXPECT_EQ(form.Items().size(), 11U);
                  EXPECT_EQ(Checked(form), -1);
                  form.BtnRendben1->click();
                  EXPECT_TRUE(form.isVisible()) << "nothing chosen";
                  form.Items()[2].Button->setChecked(true);
                  form.BtnRendben1->click();
              }),
              1);
    EXPECT_EQ(form.VoucherType, 2) << "the third item of the full list is type 2";
}

TEST_F(BtipFormTest, TheListsPreSelectTheCallersTypeAndTypeZeroTheCashCredit)
{
    // Level 2 lists eleven types and level 0 five, so one type has different positions: type 12 is
    // at index 6 in the long list and 3 in the short one. Types 2 and 13 are missing from the
    // short list and give -1.
    const struct {
        uint8_t level, type;
        int index;
    } cases[] = {
        {2, 0, 1}, {0, 0, 1}, {2, 1, 0}, {2, 12, 6}, {2, 13, 7}, {2, 11, 10},
        {0, 8, 2}, {0, 12, 3}, {0, 10, 4}, {0, 2, -1}, {0, 13, -1},
    };
    for (const auto& c : cases) {
        TBtipForm form;
        form.ParamSet[TBtipForm::kListLevelOffset] = c.level;
        form.VoucherType = c.type;
        // The result is ignored because the callback never closes the dialog; Run ends it with 99.
        Run(form, [&] {
            EXPECT_EQ(form.Items().size(), c.level >= 2 ? 11U : 5U);
            EXPECT_EQ(Checked(form), c.index) << int(c.level) << " " << int(c.type);
            if (c.index >= 0 && c.type == 0) {
                EXPECT_EQ(form.Items()[size_t(c.index)].Button->text().remove(u'&'), QStringLiteral("Pénztár jóváírás"));
            }
        });
    }
}

TEST_F(BtipFormTest, AcceleratorsTakeTheFirstFreeAsciiLetterAndCancelGivesTwo)
{
    TBtipForm form;
    form.ParamSet[TBtipForm::kListLevelOffset] = 2;
    EXPECT_EQ(Run(form, [&] {
                  // Letters are given out in list order: "Vevő" takes V. "Pénztár" finds P taken
                  // by the cancel button, skips é and gets n. "Szállító" still finds S free.
                  const QStringList captions = Captions(form);
                  EXPECT_EQ(captions[0], QStringLiteral("&Vevő számla"));
                  EXPECT_EQ(captions[1], QStringLiteral("Pé&nztár jóváírás")) << "P is the button's, é is no ASCII letter";
                  EXPECT_EQ(captions[2], QStringLiteral("&Szállító számla"));
                  form.BtnPardon1->click();
              }),
              2);
}

} // namespace
