// What the process manager takes from the windows above it, as the program
// registers them, after the demo user's login: the partner and employee
// lists the item windows take their names from, and the note window of
// "Bejegyzés".
#include "app/picklists/common/TRecordPickForm.h"
#include "app/picklists/partners/UgyfLis.h"
#include "app/processes/TPrMD.h"
#include "app/processes/rules/ItemReferences.h"
#include "app/processes/window/TPrM.h"
#include "app/processes/window/TPrmDetails.h"
#include "app/tasks/TfrmNote.h"
#include "base/controls/TXButton.h"
#include "base/lists/TBlstd.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"
#include "schema/records/UGYFEL.h"
#include "tests/app/startup/DemoMainWindow.h"
#include "tests/kit/WhenModal.h"

#include <QPlainTextEdit>
#include <QTest>

#include <cstring>

namespace {

using namespace processes;

// The fixture's tests log in before they open the window; each asserts HasFailure() straight after
// LoggedIn, so a failed login ends the test with the text of the message boxes.
class DemoPicksTest : public DemoMainWindowTest {
protected:
    std::unique_ptr<TPrM> Opened()
    {
        // Created without a parent, so the returned pointer is the window's sole owner. The lists
        // opened later get window.get() as their parent.
        auto window = std::make_unique<TPrM>(nullptr);
        window->SetMode(0);
        window->show();
        return window;
    }
};

TEST_F(DemoPicksTest, ThePartnerChosenInTheListGivesItsCodeNameAndPaymentDays)
{
    TProgramServices services;
    LoggedIn(services, true);
    ASSERT_FALSE(HasFailure()) << Boxes();
    auto window = Opened();

    // Cancelled, nothing is chosen.
    WhenModal<TUgyfLis>([](TUgyfLis* list) { list->BtnPardon->click(); });
    // This choice is passed to the cancelled pick and again to the accepted one, so the fields
    // compared below come from the second call.
    TPrmPartnerChoice choice;
    EXPECT_FALSE(window->PickPartner(window.get(), choice));

    // Filled inside the handler and read after PickPartner has returned, so they have to outlive
    // the lambda that captures them by reference.
    QString code, name;
    WhenModal<TUgyfLis>([&](TUgyfLis* list) {
        // The highlighted row is read once the list is active, then confirmed without moving, so
        // the texts taken here belong to the row that is picked.
        EXPECT_TRUE(QTest::qWaitForWindowActive(list));
        const int row = list->lista->HighlightedRow();
        code = list->lista->CellText(row, 1).trimmed();
        name = list->lista->CellText(row, 2).trimmed();
        list->BtnRendben->click();
    });
    ASSERT_TRUE(window->PickPartner(window.get(), choice)) << Boxes();
    // The list's text is compared trimmed, but the code handed over keeps its full width of 6,
    // padding included. A trimmed code would be shorter than the six bytes copied into the key
    // below.
    EXPECT_EQ(choice.code.trimmed(), code.toLatin1());
    EXPECT_EQ(choice.code.size(), 6);
    EXPECT_EQ(choice.name, name);
    auto partner = schema::UGYFEL_Record{};
    uint8_t key[255] = {};
    std::memcpy(key, choice.code.constData(), 6);
    ASSERT_TRUE(QuietOp(window->Data().Ugyfel(), engine::op::kGetEqual, &partner, sizeof partner, 0, key));
    // A payment term of zero or less is handed over as -1: a fizhat of 8 gives 8, a fizhat of 0
    // gives -1.
    EXPECT_EQ(choice.paymentDays, partner.fizhat > 0 ? int(partner.fizhat) : -1);
}

TEST_F(DemoPicksTest, TheEmployeeChosenInTheListGivesItsName)
{
    TProgramServices services;
    LoggedIn(services, true);
    ASSERT_FALSE(HasFailure()) << Boxes();
    auto window = Opened();

    QString title;
    // Registered before PickEmployee, because that call does not return until the list has been
    // closed.
    WhenModal<TMtorzsLis>([&title](TMtorzsLis* list) {
        EXPECT_TRUE(QTest::qWaitForWindowActive(list));
        title = list->windowTitle();
        list->BtnRendben->click();
    });
    QString name;
    ASSERT_TRUE(window->PickEmployee(window.get(), name)) << Boxes();
    EXPECT_TRUE(title.startsWith(QStringLiteral("Munkavállalók lista"))) << title.toStdString();
    // The list opens on the first of the demo's three employees.
    EXPECT_EQ(name, QStringLiteral("Kovács Anna"));

    WhenModal<TMtorzsLis>([](TMtorzsLis* list) { list->BtnPardon->click(); });
    EXPECT_FALSE(window->PickEmployee(window.get(), name));
}

// The demo's unread incoming document 99003 gets a signed note, its first memo;
// the reset of the chain's statuses is declined.
TEST_F(DemoPicksTest, BejegyzesAppendsTheNoteOfTheNoteWindowToTheMemo)
{
    TProgramServices services;
    LoggedIn(services, true);
    ASSERT_FALSE(HasFailure()) << Boxes();
    auto window = Opened();
    // The item has to be found first: the button clicked below works on the item the window stands
    // on.
    ASSERT_TRUE(window->LocateItem(99003));
    // Read from the item table, not from the screen, so the comparison after the click shows what
    // was really stored.
    const QString before = ItemMemoText(&window->Data().bProTet(), 99003);

    WhenModal<TfrmNote>([](TfrmNote* note) {
        note->Memo->setPlainText(QStringLiteral("Visszahívtam, a válasz jövő héten jön."));
        note->BtnRendben->click();
    });
    // The answer is given in advance, since the question comes up while click() is still running.
    boxes_.Answer(mrNo);
    ASSERT_TRUE(window->Details->BtnBejegyzes->isEnabled());
    window->Details->BtnBejegyzes->click();

    const QString after = ItemMemoText(&window->Data().bProTet(), 99003);
    // The old memo must remain as the beginning of the new one: a note is appended and does not
    // replace what was there.
    EXPECT_TRUE(after.startsWith(before)) << after.toStdString();
    EXPECT_TRUE(after.contains(QStringLiteral("Visszahívtam, a válasz jövő héten jön."))) << after.toStdString();
    // The details pane shows the new note at once, without the item being located again.
    EXPECT_TRUE(window->Details->Memo->toPlainText().contains(QStringLiteral("Visszahívtam"))) << Boxes();
}

} // namespace
