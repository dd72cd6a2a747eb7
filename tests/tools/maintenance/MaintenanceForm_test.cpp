// The maintenance tools' window frame: the run button follows the program
// folder, a run always ends with its closing row and its text log, even when
// the work raises, and the exit code tells red rows and held files apart.
#include "tools/maintenance/TMaintenanceForm.h"

#include "tests/kit/TestApplication.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

using maintenance::TMark;

namespace {

// Widgets can't be made before the application object, so the tests that build a form call this
// first.
QApplication& App() { return TestApplication(); }

class TToolForm : public maintenance::TMaintenanceForm {
public:
    TToolForm() : TMaintenanceForm(QStringLiteral("Próba"), QStringLiteral("(Minden cég)")) {}
    // Stands in for a tool's real work. It has to be set before a run starts, because calling an
    // empty std::function throws.
    std::function<void(const QStringList&)> work;

protected:
    void Work(const QStringList& folders) override { work(folders); }
    QString LogFileName() const override { return QStringLiteral("Proba.log"); }
};

// A file that can't be opened gives an empty list. A text that ends with a newline gives one more,
// empty, element at the end.
QStringList Lines(const QString& file) {
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(in.readAll()).split(QLatin1Char('\n'));
}

} // namespace

TEST(MaintenanceFrame, TheRootIsTheProgramFoldersParent) {
    // The result keeps its closing separator, and the input may come with or without one:
    // "/inst/Program" and "/inst/Program/" both give "/inst/". Backslashes count as separators
    // too. A folder with nothing above it gives an empty root.
    const struct {
        const char* folder;
        const char* root;
    } cases[] = {{"/inst/Program/", "/inst/"}, {"/inst/Program", "/inst/"}, {"C:\\Borvika\\Program\\", "C:\\Borvika\\"},
                 {"Program/", ""}, {"", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(maintenance::RootOfProgramFolder(QString::fromUtf8(c.folder)), QString::fromUtf8(c.root)) << c.folder;
}

TEST(MaintenanceFrame, ARunThatRaisesStillEndsWithItsClosingRowAndLog) {
    App();
    QTemporaryDir root;
    const QString program = root.path() + QStringLiteral("/Program/");
    ASSERT_TRUE(QDir().mkpath(program));
    TToolForm form;
    auto* run = form.findChild<QPushButton*>(QStringLiteral("BtnFeldolg1"));
    ASSERT_NE(run, nullptr);
    EXPECT_FALSE(run->isEnabled());
    form.findChild<QLineEdit*>(QStringLiteral("SuperIO1"))->setText(program);
    EXPECT_TRUE(run->isEnabled());
    EXPECT_EQ(form.RootFolder(), root.path() + QLatin1Char('/'));
    // Emptying the field disables the button again, so its state follows each change and not just
    // the first entry.
    form.findChild<QLineEdit*>(QStringLiteral("SuperIO1"))->clear();
    EXPECT_FALSE(run->isEnabled());
    form.SetProgramFolder(program);

    int runs = 0;
    form.work = [&](const QStringList&) {
        ++runs;
        form.AddLogLine(QStringLiteral("lépés"), TMark::Blue);
        // Only the first run raises. The later runs use the same function and end normally.
        if (runs == 1)
            throw std::runtime_error("elromlott");
    };
    run->click();
    ASSERT_GE(form.LogCount(), 5);
    EXPECT_TRUE(form.LogText(0).startsWith(QStringLiteral("Feldolgzás elindítva ")));
    // Row 0 is the opening row, row 1 is blank, row 2 is the line logged by the work, and row 3 is
    // the exception's text, in red.
    EXPECT_EQ(form.LogText(3), QStringLiteral("elromlott"));
    EXPECT_EQ(form.LogMark(3), TMark::Red);
    // Counted from the end, because the closing row is the last but one whatever the work has
    // logged.
    EXPECT_TRUE(form.LogText(form.LogCount() - 2).startsWith(QStringLiteral("Feldolgzás befejezve ")));
    EXPECT_TRUE(run->isEnabled());
    EXPECT_EQ(form.ExitCode(), maintenance::kExitRedRows);
    const QStringList first = Lines(program + QStringLiteral("Proba.log"));
    ASSERT_GE(first.size(), 5);
    EXPECT_TRUE(first[0].startsWith(QStringLiteral("stat:4 Feldolgzás elindítva ")));
    EXPECT_EQ(first[1], QString());
    // In the file a marked row starts with "stat:" and a number, 2 for this red one; the blank row
    // has no prefix.
    EXPECT_EQ(first[3], QStringLiteral("stat:2 elromlott"));

    // A clean run: exit 0, the earlier logs kept under counted names.
    run->click();
    EXPECT_EQ(form.ExitCode(), maintenance::kExitClean);
    run->click();
    // Each run moves the log it finds aside. The second run put the first log under .~0000 and the
    // third put the second under .~0001, so .~0002 does not exist yet.
    EXPECT_EQ(Lines(program + QStringLiteral("Proba.log.~0000")), first);
    EXPECT_TRUE(QFile::exists(program + QStringLiteral("Proba.log.~0001")));
    EXPECT_FALSE(QFile::exists(program + QStringLiteral("Proba.log.~0002")));

    form.work = [&](const QStringList&) { form.LogHeldFile(QStringLiteral("BIZFEJ05.BDT")); };
    run->click();
    EXPECT_EQ(form.LogText(2), QStringLiteral("A(z) BIZFEJ05.BDT állományt egy másik program használja."));
    // The held file has an exit code of its own, so a caller can tell it from red rows.
    EXPECT_EQ(form.ExitCode(), maintenance::kExitFileHeld);
}

TEST(MaintenanceFrame, AutorunRunsOnceTheWindowShowsAndCloses) {
    App();
    QTemporaryDir root;
    const QString program = root.path() + QStringLiteral("/Program/");
    ASSERT_TRUE(QDir().mkpath(program));
    TToolForm form;
    QStringList given;
    // The added "ran" shows that the work was called even when the list of folders is empty, as it
    // is here.
    form.work = [&](const QStringList& folders) { given = folders + QStringList{QStringLiteral("ran")}; };
    form.SetProgramFolder(program);
    form.SetAutorun(true);
    form.show();
    EXPECT_TRUE(given.isEmpty());  // not before the window shows
    // The run starts from the event loop, which this macro keeps turning until the window has
    // closed itself.
    QTRY_VERIFY(!form.isVisible());
    EXPECT_EQ(given, QStringList{QStringLiteral("ran")});  // an installation without companies
    EXPECT_TRUE(QFile::exists(program + QStringLiteral("Proba.log")));
    EXPECT_EQ(form.ExitCode(), maintenance::kExitClean);

    TToolForm nowhere;  // no program folder: nothing ran, and the exit code says so
    nowhere.work = [&](const QStringList&) { FAIL() << "ran without a folder"; };
    nowhere.SetAutorun(true);
    nowhere.show();
    QTRY_VERIFY(!nowhere.isVisible());
    EXPECT_EQ(nowhere.ExitCode(), maintenance::kExitRedRows);
}

TEST(MaintenanceFrame, TheLegendNamesTheFourColours) {
    App();
    TToolForm form;
    form.findChild<QPushButton*>(QStringLiteral("XButton1"))->click();
    ASSERT_EQ(form.LogCount(), 7);
    EXPECT_EQ(form.LogText(1), QStringLiteral("Színkód magyarázat:"));
    // One mark per row: an unmarked first row, the title, the four colours, and an unmarked last
    // row, which makes the seven.
    const TMark marks[] = {TMark::None, TMark::None, TMark::Blue, TMark::Yellow, TMark::Green, TMark::Red, TMark::None};
    for (int row = 0; row < 7; ++row)
        EXPECT_EQ(form.LogMark(row), marks[row]) << row;
}
