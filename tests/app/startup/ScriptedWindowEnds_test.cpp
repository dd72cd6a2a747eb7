// Command files that finish what they start, on the demo as the program runs
// them: a window closed while the modal of its start is open, the windows
// that open modally or show a dialog while they are made, a code that runs a
// job, a code not built yet, the titles, keys, listings and grids of the
// windows a script opens.
#include "tests/app/startup/ScriptedWindowFixture.h"

#include "app/frames/functions/Openers.h"
#include "app/mainform/TFoForm.h"
#include "base/containers/TBorvikaHeader.h"
#include "base/controls/TSuperIO.h"

#include <QElapsedTimer>

namespace {

class ScriptedWindowEndsTest : public ScriptedWindowTest {
protected:
    // The visible windows besides the main window.
    static QStringList OtherWindows(const QWidget& main)
    {
        QStringList names;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window != &main && window->isVisible())
                names << window->objectName();
        return names;
    }
};

// Each window "formcreate" opened is the one "formclose" closes, whatever
// the window shows while it opens: the voucher window its type choice, the
// report runner its list choice, the blind stock-taking its start, the file
// protection its own modal window; the calendar unchanged closes without a
// question.
TEST_F(ScriptedWindowEndsTest, FormcloseClosesTheWindowFormcreateOpenedWhateverItShowsWhileOpening)
{
    TProgramServices services;
    TFoForm& main = LoggedIn(services, true);
    ASSERT_FALSE(HasFailure()) << Boxes();
    for (const char* code : {"FKV32", "DES02", "VLELTAR", "TITOK", "NAPTAR"}) {
        const QStringList texts =
            RunScript(services, {QStringLiteral("formcreate ") + QLatin1String(code), "formclose", "eventlog 'vege'"});
        ASSERT_EQ(texts.size(), 1) << code << ": " << qPrintable(texts.join(u'|'));
        EXPECT_TRUE(texts[0].startsWith(QStringLiteral("vege"))) << code << ": " << qPrintable(texts[0]);
        QApplication::processEvents();
        EXPECT_EQ(OtherWindows(main), QStringList()) << code;
    }
    main.close();
}

// "abort" while the voucher window's type choice is open ends the choice
// and the run.
TEST_F(ScriptedWindowEndsTest, AbortInTheVoucherWindowsTypeChoiceEndsTheRun)
{
    TProgramServices services;
    TFoForm& main = LoggedIn(services, true);
    ASSERT_FALSE(HasFailure()) << Boxes();
    const QStringList texts = RunScript(services, {"formcreate FKV32", "abort", "eventlog 'nem fut'"});
    EXPECT_EQ(texts, QStringList());
    EXPECT_EQ(Shown("BtipForm"), nullptr);
    main.close();
}

// A code that runs a job tells its outcome as the result of "formcreate";
// a code whose window is not built yet says so.
TEST_F(ScriptedWindowEndsTest, AJobsOutcomeIsTheResultAndACodeNotBuiltSaysItIsNotAvailable)
{
    TProgramServices services;
    TFoForm& main = LoggedIn(services, true);
    ASSERT_FALSE(HasFailure()) << Boxes();
    QStringList texts = RunScript(services, {"formcreate HELP", "eventlog '%EREDMENY%'"});
    ASSERT_EQ(texts.size(), 1) << qPrintable(texts.join(u'|'));
    EXPECT_TRUE(texts[0].startsWith(QStringLiteral("A BORVIKA Ismerettár nincs telepítve!"))) << qPrintable(texts[0]);
    // Nothing opened: there is nothing to close.
    texts = RunScript(services, {"formcreate HELP", "formclose"});
    ASSERT_EQ(texts.size(), 2) << qPrintable(texts.join(u'|'));
    EXPECT_TRUE(texts[0].endsWith(QStringLiteral("formclose objektum ismeretlen, nem zárható be!")));

    // Every code of the table has its window now: one whose window were
    // missing is made so by taking its factory away in this run.
    RegisterFunctionFactory(QStringLiteral("BACK"), {});
    texts = RunScript(services, {"formcreate BACK"});
    ASSERT_FALSE(texts.isEmpty());
    EXPECT_TRUE(texts[0].endsWith(QStringLiteral("Ez a funkció nem érhető el"))) << qPrintable(texts[0]);
    main.close();
}

// The header of a window a script opens carries the title of its own code,
// not the one of the window opened before it; "process" after a click that
// started no listing (no period chosen) returns at once.
TEST_F(ScriptedWindowEndsTest, EachWindowIsHeadedByItsOwnTitleAndProcessReturnsWhenNoRunStarted)
{
    TProgramServices services;
    TFoForm& main = LoggedIn(services, true);
    ASSERT_FALSE(HasFailure()) << Boxes();
    QStringList texts = RunScript(services, {"formcreate KESZ2", "formclose", "formcreate FKV19"});
    EXPECT_EQ(texts, QStringList());
    QWidget* window = Shown("AfabevallasEU");
    ASSERT_NE(window, nullptr);
    auto* header = window->findChild<TBorvikaHeader*>();
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->Title().toStdString(), "ÁFA bevallás");
    delete window;

    QElapsedTimer took;
    took.start();
    texts = RunScript(services, {"formcreate FKV19", "AfabevallasEU.Karton.click", "process", "formclose"});
    EXPECT_LT(took.elapsed(), 20000);
    EXPECT_EQ(texts, QStringList());
    main.close();
}

// The window "formcreate" opened is the active one: "postkey" types into
// it, not into the main window's company field; its item grid answers its
// cells.
TEST_F(ScriptedWindowEndsTest, PostkeyTypesIntoTheWindowFormcreateOpenedAndItsGridAnswersItsCells)
{
    TProgramServices services;
    TFoForm& main = LoggedIn(services, true);
    ASSERT_FALSE(HasFailure()) << Boxes();
    const QString company = main.CegNev->Text();
    const QStringList texts = RunScript(
        services, {"formcreate FKV32B", "postkey '3'", "BPKivonat.tetelek.gettext 0 1 %H%", "eventlog '%H%'"});
    ASSERT_EQ(texts.size(), 1) << qPrintable(texts.join(u'|'));
    EXPECT_FALSE(texts[0].section(u'\r', 0, 0).trimmed().isEmpty()) << qPrintable(texts[0]);
    QWidget* window = Shown("BPKivonat");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(QApplication::activeWindow(), window);
    EXPECT_EQ(main.CegNev->Text(), company);
    delete window;
    main.close();
}

} // namespace
