// The registry books as the program opens them from its menu code and a
// command file makes the year's books: the books' menu command, the types
// ticked in its dialog, "&Rendben".
#include "tests/app/startup/ScriptedWindowFixture.h"

#include "app/processes/ProcessTree.h"
#include "app/processes/TPrMD.h"
#include "app/processes/window/TPrM.h"
#include "base/core/TPrgIni.h"
#include "base/core/TSysr.h"

#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

// Runs the books' menu command from a command file after login and then checks what it left
// behind. The script opens the window, ticks the types and presses the button in one go;
// afterwards the test reads the books from that window's own table and the current node from its
// tree.
class PrmBooksProgramTest : public ScriptedWindowTest {};

} // namespace

TEST_F(PrmBooksProgramTest, ACommandFileMakesTheYearsBooksOfTwoTypesInIktat)
{
    TProgramServices services;
    TFoForm& main = LoggedIn(services, true);
    ASSERT_FALSE(HasFailure()) << Boxes();
    // Sysr() hands out one shared object, so the copy taken here is written back at the end.
    const TSysr saved = Sysr();
    Sysr().autoiktat = true;
    Sysr().iktatov = false;
    // The digits follow the rows of the list: 011 leaves row 0 clear and ticks rows 1 and 2, the
    // two types looked up below.
    const QStringList errors = RunScript(
        services, {QStringLiteral("formcreate IKTAT"), QStringLiteral("PrM.MnuAutoIktatokonyv.click"),
                   QStringLiteral("PrmNewIktatForm.BizTipBox1.checked 011"),
                   QStringLiteral("PrmNewIktatForm.BtnRendben.click")});
    EXPECT_TRUE(errors.isEmpty()) << qPrintable(errors.join(QStringLiteral(" | ")));
    auto* window = qobject_cast<processes::TPrM*>(Shown("PrM"));
    ASSERT_NE(window, nullptr);
    const int year = PrgIni().Year();
    QStringList books;
    for (int32_t type : {1, 2}) {
        schema::PROFEJ_Record book{};
        // A book's id is the year times 1000000 plus the type, so type 2 of 2007 is 2007000002.
        ASSERT_TRUE(processes::FindProcess(&window->Data().bProFej(), year * 1000000 + type, book)) << type;
        books << processes::ProcessName(book);
    }
    EXPECT_EQ(books, (QStringList{QStringLiteral("1 - Vevő számla"), QStringLiteral("2 - Szállító számla")}));
    ASSERT_NE(window->PTree->currentItem(), nullptr);
    EXPECT_EQ(window->PTree->currentItem()->text(0), QStringLiteral("Iktatás %1").arg(year));
    window->close();
    Sysr() = saved;
    main.close();
}
