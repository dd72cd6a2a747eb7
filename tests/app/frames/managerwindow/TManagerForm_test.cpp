/*
 * Drives the manager window over a real main window, with an installation and a message box
 * answerer made for each test. Windows opened through the fixture become children of the main
 * window, and the manager's tree is compared with them as indented text. Much of what is checked
 * outlives a single manager: the system record, the display choice, the names file and the
 * settings in the registry. The tests therefore fill that state before they construct a manager,
 * and several put the first manager in an inner block so that its end takes effect before the next
 * step.
 */
#include "app/frames/managerwindow/ManagerSettings.h"
#include "app/frames/managerwindow/TManagerForm.h"
#include "app/vouchers/procedures/DataBackup.h"

#include "base/containers/TBorvikaHeader.h"
#include "base/containers/TBorvikaSugo.h"
#include "base/containers/TXCheckGroup.h"
#include "base/controls/HotKeys.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrfStd.h"
#include "base/core/TSysr.h"
#include "base/helpers/UserRegIni.h"
#include "base/records/TTopFile.h"
#include "base/tables/AltNames.h"
#include "base/tables/DisplayChoice.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/TestRecords.h"

#include <QApplication>
#include <QAbstractButton>
#include <QButtonGroup>
#include <QLabel>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QMainWindow>
#include <QTabWidget>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace {

// Holds the main window that owns all function windows of a test. Each test constructs its own
// manager, because the lists, the settings and the names file are taken up at construction and so
// depend on what the test prepared first.
class ManagerTest : public ::testing::Test {
protected:
    // This title does not name the tree's root: the tree is expected to show "BORVIKA" there.
    ManagerTest() { mainForm_.setWindowTitle(QStringLiteral("Főmenü")); }
    // The system record is global. Tests write currencies and languages into it, so it goes back
    // to its defaults here, or they would turn up in the lists of the next test.
    ~ManagerTest() override { Sysr() = TSysr(); }

    // A visible function window of the main form, titled by its header when given one.
    QWidget* OpenWindow(const QString& caption, const QString& headerTitle = QString())
    {
        // With a parent and Qt::Window it is a window of its own that the main form still owns. No
        // test has to delete it, and the tree finds it below the main form.
        auto* window = new QWidget(&mainForm_, Qt::Window);
        window->setWindowTitle(caption);
        TBorvikaHeader* header = headerTitle.isEmpty() ? nullptr : new TBorvikaHeader(window);
        window->show();
        // Once shown, the header keeps the title it is given.
        if (header)
            header->SetTitle(headerTitle);
        return window;
    }

    // Walks the tree from the top down, parents before their children, and puts one space before a
    // text for each ancestor. A dialog of a window below the root has two ancestors, which gives "
    // Tétel".
    QStringList TreeTexts(const TManagerForm& manager) const
    {
        QStringList texts;
        for (QTreeWidgetItemIterator it(manager.Tree); *it; ++it) {
            QString indent;
            for (QTreeWidgetItem* up = (*it)->parent(); up; up = up->parent())
                indent += u' ';
            texts << indent + (*it)->text(0);
        }
        return texts;
    }

    // Declared first because members are constructed in this order and a QMainWindow needs a
    // running application. The main form, declared last, goes first and takes its windows along.
    QApplication& application_ = TestApplication();
    TTestInstallation installation_;
    TMessageBoxAnswerer boxes_;
    QMainWindow mainForm_;
};

TEST_F(ManagerTest, EveryAltKeyOfTheWindowIsTakenOnce)
{
    TManagerForm manager(&mainForm_);
    QStringList texts;
    for (int i = 0; i < manager.Pages->count(); ++i)
        texts << manager.Pages->tabText(i);
    // The search goes down through all levels, so buttons on pages that are not in front are
    // included as well.
    for (const QAbstractButton* button : manager.findChildren<QAbstractButton*>())
        texts << button->text();
    std::map<QChar, QString> taken;
    for (const QString& text : texts) {
        // Only a single ampersand before a character marks an Alt key. Texts without one, with one
        // at the very end, or with the doubled form that stands for a plain ampersand are passed
        // over.
        const qsizetype at = text.indexOf(u'&');
        if (at < 0 || at + 1 >= text.size() || text[at + 1] == u'&')
            continue;
        // Alt keys do not tell upper from lower case: "&Bezár" takes 'b', which would collide with
        // a "&b" elsewhere.
        const QChar key = text[at + 1].toLower();
        EXPECT_FALSE(taken.count(key)) << qPrintable(text) << " and " << qPrintable(taken[key]);
        taken[key] = text;
    }
    // Keeps the test from passing on an empty collection, where no key could be taken twice.
    EXPECT_GE(taken.size(), 6u);
}

TEST_F(ManagerTest, ThePlanningBoxDecidesWhichVoucherKindsListsInclude)
{
    TManagerForm manager(&mainForm_);
    // The window's numbers are not Qt's own: Qt counts partially checked as 1 and checked as 2,
    // while here partially checked gives 2 (planning only) and checked gives 1 (everything).
    // Casting the check state would swap the two.
    const struct {
        Qt::CheckState state;
        int voucherState;
        bool planning;
        bool other;
        QString caption;
    } cases[] = {
        {Qt::PartiallyChecked, 2, true, false, QStringLiteral("Tervezési bizonylatok: Csak tervezési")},
        {Qt::Unchecked, 0, false, true, QStringLiteral("Tervezési bizonylatok: Kivéve tervezési")},
        {Qt::Checked, 1, true, true, QStringLiteral("Tervezési bizonylatok: Minden bizonylat")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.voucherState);
        manager.ChkTerv->setCheckState(c.state);
        EXPECT_EQ(manager.VoucherTypeState(), c.voucherState);
        // Kind 14 serves as the planning kind and kind 3 as any other. In state 2 only 14 is
        // included, in state 0 only 3, in state 1 both.
        EXPECT_EQ(manager.IncludeVoucherType(14), c.planning);
        EXPECT_EQ(manager.IncludeVoucherType(3), c.other);
        EXPECT_EQ(manager.ChkTerv->text(), c.caption);
    }
}

TEST_F(ManagerTest, TheCurrencyAndLanguageListsSkipBlankEntriesAndSetTheDisplayChoice)
{
    // Set before the manager exists, since it fills its lists while being constructed. The blank
    // second currency is dropped, so the box holds HUF, EUR, CHF and its index 2 is CHF.
    Sysr().homedev = QStringLiteral("HUF");
    Sysr().altdev[0] = "EUR";
    Sysr().altdev[1] = "   ";
    Sysr().altdev[2] = "CHF";
    Sysr().nyelv = QStringLiteral("HUN");
    Sysr().altlan[0] = "ENG";
    TManagerForm manager(&mainForm_);
    QStringList currencies;
    for (int i = 0; i < manager.Dev->count(); ++i)
        currencies << manager.Dev->itemText(i);
    EXPECT_EQ(currencies, (QStringList{QStringLiteral("HUF"), QStringLiteral("EUR"), QStringLiteral("CHF")}));
    EXPECT_EQ(manager.Language->count(), 2);
    EXPECT_EQ(FurtherCurrencies()[2], QStringLiteral("CHF"));

    manager.Dev->setCurrentIndex(2);
    manager.Language->setCurrentIndex(1);
    // Stops the test here when no choice was made, because the next lines dereference the
    // optional.
    ASSERT_TRUE(DisplayChoice().has_value());
    EXPECT_EQ(DisplayChoice()->Currency, QStringLiteral("CHF"));
    EXPECT_EQ(DisplayChoice()->Language, QStringLiteral("ENG"));
    manager.DevUpdate();
    EXPECT_EQ(DisplayChoice()->Currency, QStringLiteral("HUF")) << "a company open selects the home currency";
}

// The names in other languages come from the data folder's file of the year.
TEST_F(ManagerTest, TheYearsNamesFileOfTheDataFolderIsOpenedForOtherLanguages)
{
    // The open names file is shared by the whole program, so the test starts without one and
    // closes it again at the end.
    SetAltNamesFile(nullptr);
    {
        TManagerForm manager(&mainForm_);
        EXPECT_FALSE(AltNamesFileOpen()) << "no names file yet";
    }
    // The file is made only after the first manager is gone. The second one must find it during
    // its own construction.
    CreateCompanyTables(installation_, QStringLiteral("07"), {QStringLiteral("ALTNEV.BDT")});
    TManagerForm manager(&mainForm_);
    EXPECT_TRUE(AltNamesFileOpen());
    SetAltNamesFile(nullptr);
}

TEST_F(ManagerTest, SettingsComeBackFromTheRegistryRecord)
{
    // Gives the currency box a second item, without which index 1 could not be selected below.
    Sysr().altdev[0] = "EUR";
    {
        // The inner block ends this manager before the record is read, so that the values checked
        // afterwards come from the registry and not from a living window.
        TManagerForm manager(&mainForm_);
        EXPECT_TRUE(manager.ModuleInUse(12)) << "without a record every module is ticked";
        EXPECT_FALSE(manager.ChkBgSzallit->isChecked());
        manager.Modulok->SetChecked(3, false);
        manager.ChkLapDob->setChecked(true);
        manager.ChkBgSzallit->setChecked(true);
        manager.ChkTerv->setCheckState(Qt::PartiallyChecked);
        manager.Dev->setCurrentIndex(1);
    }
    const std::optional<QByteArray> stored = UserRegIni().ReadBinary(QStringLiteral("ManagerForm"));
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->size(), 35);
    EXPECT_EQ(stored->at(18), 0);

    // A second window starts from the record alone. Module 4 is still ticked, which shows that
    // clearing module 3 did not touch its neighbour.
    TManagerForm manager(&mainForm_);
    EXPECT_FALSE(manager.ModuleInUse(3));
    EXPECT_TRUE(manager.ModuleInUse(4));
    EXPECT_TRUE(manager.PageFeed());
    EXPECT_TRUE(manager.ChkBgSzallit->isChecked());
    EXPECT_EQ(manager.VoucherTypeState(), 2);
    EXPECT_EQ(manager.Dev->currentIndex(), 1);
}

TEST_F(ManagerTest, AStoredIndexBeyondTheItemsLeavesTheBoxWithoutSelection)
{
    TManagerSettings settings;
    // The box has no item 7. The index is not pulled back to the first item, the box simply shows
    // no selection (-1), while the language index, left at its default, selects item 0.
    settings.CurrencyIndex = 7;
    settings.Modules.fill(true);
    UserRegIni().WriteBinary(QStringLiteral("ManagerForm"), settings.Encode());
    TManagerForm manager(&mainForm_);
    EXPECT_EQ(manager.Dev->currentIndex(), -1);
    EXPECT_EQ(manager.Language->currentIndex(), 0);
    // One byte short of the 35 a stored record has, so decoding gives no settings at all rather
    // than partly filled ones.
    EXPECT_FALSE(TManagerSettings::Decode(QByteArray(34, '\0')).has_value());
}

TEST_F(ManagerTest, TheTreeListsVisibleWindowsUnderTheMainForm)
{
    TManagerForm manager(&mainForm_);
    // The tree is expected to show this as "Számlák": the year in brackets is left off. For the
    // next window the header's title wins over the caption "Ablak".
    QWidget* invoices = OpenWindow(QStringLiteral("Számlák (2007)"));
    OpenWindow(QStringLiteral("Ablak"), QStringLiteral("Vevői rendelések"));
    // Never shown, so it must be missing from the tree although it is a child of the main form
    // like the others.
    auto* hidden = new QWidget(&mainForm_, Qt::Window);
    hidden->setWindowTitle(QStringLiteral("Rejtett"));
    auto* dialog = new QWidget(invoices, Qt::Dialog);
    dialog->setWindowTitle(QStringLiteral("Tétel"));
    dialog->show();
    manager.RebuildTree();
    EXPECT_EQ(TreeTexts(manager), (QStringList{QStringLiteral("BORVIKA"), QStringLiteral(" Számlák"),
                                               QStringLiteral("  Tétel"), QStringLiteral(" Vevői rendelések")}));
    // Invoices, its dialog and the orders window; the root node is not counted.
    EXPECT_EQ(manager.ListedWindows().size(), 3);

    // "&Bezár" closes the selected window and drops its node.
    manager.Tree->setCurrentItem(manager.Tree->topLevelItem(0)->child(1));
    ASSERT_NE(manager.CurrentForm(), nullptr);
    // Kept before the click, because the node that leads to it is dropped with the close. Closing
    // only hides the widget, so the pointer can still be asked whether it is visible.
    QWidget* orders = manager.CurrentForm();
    manager.SBtnKuka->click();
    EXPECT_FALSE(orders->isVisible());
    EXPECT_EQ(TreeTexts(manager).size(), 3);
}

TEST_F(ManagerTest, CloseAndChooseWithoutAWindowBeepAndChangeNothing)
{
    TManagerForm manager(&mainForm_);
    OpenWindow(QStringLiteral("Számlák"));
    manager.RebuildTree();
    // Selection and current item are separate in a QTreeWidget, so both are cleared to leave no
    // window chosen.
    manager.Tree->clearSelection();
    manager.Tree->setCurrentItem(nullptr);
    ASSERT_EQ(manager.CurrentForm(), nullptr);
    manager.SBtnKuka->click();
    manager.SBtnRendben->click();
    EXPECT_EQ(boxes_.Beeps(), 2);
    EXPECT_EQ(TreeTexts(manager).size(), 2);
}

TEST_F(ManagerTest, LevelButtonsExpandTheTreeToTheirDepth)
{
    TManagerForm manager(&mainForm_);
    QWidget* invoices = OpenWindow(QStringLiteral("Számlák"));
    (new QWidget(invoices, Qt::Dialog))->show();
    manager.RebuildTree();
    QTreeWidgetItem* root = manager.Tree->topLevelItem(0);
    EXPECT_TRUE(root->isExpanded() && root->child(0)->isExpanded());
    // Level 1 opens the root only and folds the windows below it; level 0 folds the root too. The
    // dialog made above is what gives the first window something to unfold.
    manager.LevelClick(1);
    EXPECT_TRUE(root->isExpanded());
    EXPECT_FALSE(root->child(0)->isExpanded());
    manager.LevelClick(0);
    EXPECT_FALSE(root->isExpanded());
    EXPECT_TRUE(manager.Levels->button(0)->isChecked());
}

TEST_F(ManagerTest, F12InAnyWindowShowsTheManager)
{
    TManagerForm manager(&mainForm_);
    // The hook works for the whole application, hence its removal at the end of the test. The key
    // goes to the invoices window, not to the manager, to show that the focus does not matter.
    InstallHotKeyHook();
    QWidget* invoices = OpenWindow(QStringLiteral("Számlák"));
    QKeyEvent press(QEvent::KeyPress, Qt::Key_F12, Qt::NoModifier);
    QApplication::sendEvent(invoices, &press);
    EXPECT_TRUE(manager.isVisible());
    RemoveHotKeyHook();
}

TEST_F(ManagerTest, TheHelpMenusAboutItemOpensTheFactsPage)
{
    {
        // The manager puts the hook in place and must take it back when it ends; otherwise the
        // menu item would call into a destroyed window.
        TManagerForm manager(&mainForm_);
        ASSERT_TRUE(TBorvikaSugo::AboutHook());
        TBorvikaSugo::AboutHook()();
        EXPECT_TRUE(manager.isVisible());
        EXPECT_EQ(manager.Pages->currentIndex(), 2);
    }
    EXPECT_FALSE(TBorvikaSugo::AboutHook()) << "the hook goes with the window";
}

TEST_F(ManagerTest, RestoringTheDefaultsEmptiesTheUsersKey)
{
    TManagerForm manager(&mainForm_);
    UserRegIni().WriteString(QStringLiteral("SignBoard"), QStringLiteral("CEG01"));
    manager.Label3Click();
    EXPECT_EQ(boxes_.LastBox().Text, QStringLiteral("Az alapérelmezesék visszaállítása megtörtént"));
    EXPECT_EQ(boxes_.LastBox().Type, mtInformation);
    // The default "-" comes back only if the value written above is really gone.
    EXPECT_EQ(UserRegIni().ReadString(QStringLiteral("SignBoard"), QStringLiteral("-")), QStringLiteral("-"));
}

TEST_F(ManagerTest, TheFactsPageShowsUserFolderAndMemory)
{
    TManagerForm manager(&mainForm_);
    manager.SetLoggedInUser(QStringLiteral("anna"), 5);
    manager.show();
    EXPECT_EQ(manager.UserName->text(), QStringLiteral("anna                 (5)"));
    EXPECT_EQ(manager.datdir->text(), installation_.CompanyDir() + QStringLiteral(" (2007)"));
    // The figure depends on the machine, so only its form is checked here. The fixed numbers in
    // the MemoryText call below show the grouping by non-breaking spaces: 16384000 becomes "16 384
    // 000 KB".
    EXPECT_TRUE(manager.FreeRes->text().endsWith(u'%'));
    EXPECT_EQ(MemoryText(16384000, 42), QStringLiteral("16\u00A0384\u00A0000 KB / 42 %"));
}

TEST_F(ManagerTest, ABackupWaitsWhileTheManagerListsTwoTaskWindows)
{
    InstallDictionary(installation_);
    CreateCompanyTables(installation_, QStringLiteral("07"), {QStringLiteral("USERS.DAT")});
    const QString refusal = QStringLiteral("A mentés előtt minden feladatot be kell zárni!");
    QWidget* first = OpenWindow(QStringLiteral("Partner törzs"));
    OpenWindow(QStringLiteral("Tétel-cikk törzs"));
    {
        TManagerForm manager(&mainForm_);
        EXPECT_FALSE(vouchers::BackupPreconditions());
        EXPECT_EQ(boxes_.LastBox().Text, refusal);

        first->close();
        // The count of boxes before the call shows that the accepted backup asked and told
        // nothing.
        const size_t shown = boxes_.Boxes().size();
        EXPECT_TRUE(vouchers::BackupPreconditions()) << "one task window beside the main window";
        EXPECT_EQ(boxes_.Boxes().size(), shown);
        // Two task windows are open again when the manager ends. The backup is then accepted
        // although it was refused with the same two windows above, because the count comes from
        // the manager's list.
        first->show();
    }
    const size_t shown = boxes_.Boxes().size();
    EXPECT_TRUE(vouchers::BackupPreconditions()) << "without the manager window no window counts";
    EXPECT_EQ(boxes_.Boxes().size(), shown);
}

} // namespace
