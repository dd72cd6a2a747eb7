// A value's command: how the template and the value make the program and its
// arguments, and what runs: a program the template names with the value as
// one argument, an address by the desktop's opener, never a value as program.
#include "app/crm/window/CrmCommand.h"
#include "base/ll/TllContactView.h"
#include "tests/app/crm/window/CrmPageFixture.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

TEST(CrmCommand, TheTemplateAndTheValueMakeTheProgramAndItsArguments)
{
    const struct {
        const char* commandTemplate;
        const char* value;
        const char* program;
        QStringList arguments;
        bool programFromValue;
    } cases[] = {
        {"C:\\Prog\\Hivo.EXE /call <ertek>", "+36 1 234", "c:\\prog\\hivo.exe", {"/call", "+36 1 234"}, false},
        {"\"C:\\Program Files\\Hivo.exe\" <ERTEK>", "Kiss", "c:\\program files\\hivo.exe", {"kiss"}, false},
        // The value stays one argument, its quotes and blanks its own.
        {"/opt/x/run.exe -a <Ertek> -b", "a\" -c \"b", "/opt/x/run.exe", {"-a", "a\" -c \"b", "-b"}, false},
        {"/opt/x/run.exe", "Semmi", "/opt/x/run.exe", {}, false},
        // Without ".exe" the first word names the program.
        {"/usr/bin/hivo --szam <ertek>", "+36 1 234", "/usr/bin/hivo", {"--szam", "+36 1 234"}, false},
        {"\"/opt/a b/hivo\" <ertek>", "x y", "/opt/a b/hivo", {"x y"}, false},
        {"<ertek> --x", "Pelda.hu", "pelda.hu --x", {}, true},
        {"mailto:<ertek>", "Anna@Pelda.HU", "mailto:anna@pelda.hu", {}, true},
        {"  <ertek>  ", "HTTP://Pelda.hu", "http://pelda.hu", {}, true},
        // Only the first mark stands for the value.
        {"http://<ertek>/<ertek>", "x", "http://x/<ertek>", {}, true},
        {"", "x", "", {}, false},
    };
    for (const auto& c : cases) {
        const TCrmCommand command = MakeCrmCommand(QString::fromUtf8(c.commandTemplate), QString::fromUtf8(c.value));
        EXPECT_EQ(command.Program, QString::fromUtf8(c.program)) << c.commandTemplate;
        EXPECT_EQ(command.Arguments, c.arguments) << c.commandTemplate;
        EXPECT_EQ(command.ProgramFromValue, c.programFromValue) << c.commandTemplate;
    }
}

// A program that writes its arguments, one a line, beside itself; in a
// folder of lower-case name, as the command is lower-cased.
class CrmRunTest : public CrmPageTest {
protected:
    void SetUp() override
    {
        CrmPageTest::SetUp();
        folder_ = QDir::tempPath() + QStringLiteral("/crmpage-run-%1").arg(getpid());
        QDir().mkpath(folder_);
        QFile script(Program());
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$(dirname \"$0\")/args.txt\"\n");
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    void TearDown() override
    {
        QDir(folder_).removeRecursively();
        CrmPageTest::TearDown();
    }
    QString Program() const { return folder_ + QStringLiteral("/run.exe"); }
    // The arguments the program wrote, once it ran.
    QStringList Written() const
    {
        QFile file(folder_ + QStringLiteral("/args.txt"));
        if (!QTest::qWaitFor([&] { return file.exists() && file.size() > 0; }, 5000))
            return {};
        file.open(QIODevice::ReadOnly);
        return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }
    QString folder_;
};

class TCrmRunUrls : public QObject {
    Q_OBJECT
public:
    TCrmRunUrls() { QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "Open"); }
    ~TCrmRunUrls() override { QDesktopServices::unsetUrlHandler(QStringLiteral("https")); }
    QStringList urls;
public slots:
    void Open(const QUrl& url) { urls << url.toString(); }
};

TEST_F(CrmRunTest, TheTemplatesProgramRunsWithTheValueAsOneArgument)
{
    ASSERT_TRUE(RunCrmCommand(MakeCrmCommand(Program() + QStringLiteral(" --hivas <ertek>"),
                                             QStringLiteral("Kiss Anna; rm -rf x"))));
    EXPECT_EQ(Written(), (QStringList{"--hivas", "kiss anna; rm -rf x"}));
}

TEST_F(CrmRunTest, WhatIsNoProgramOfTheTemplateNorAnAddressIsRefused)
{
    TCrmRunUrls opened;
    const struct {
        QString commandTemplate;
        QString value;
        bool runs;
    } cases[] = {
        {QStringLiteral("<ertek>"), Program(), false},               // the value as the program
        {QStringLiteral("run.exe <ertek>"), QStringLiteral("x"), false},  // not an absolute path
        {folder_ + QStringLiteral("/nincs.exe <ertek>"), QStringLiteral("x"), false},
        {folder_, QString(), false},                                  // a folder
        {QStringLiteral("c:\\x\\y.exe <ertek>"), QStringLiteral("x"), false},
        {QStringLiteral("<ertek>"), QStringLiteral("https://Pelda.hu/Oldal"), true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RunCrmCommand(MakeCrmCommand(c.commandTemplate, c.value)), c.runs) << c.commandTemplate.toStdString();
    EXPECT_EQ(opened.urls, QStringList{QStringLiteral("https://pelda.hu/oldal")});
    EXPECT_FALSE(QFile::exists(folder_ + QStringLiteral("/args.txt")));
}

TEST_F(CrmRunTest, AClickOnACardRunsItsCommandOrSaysItCannot)
{
    const int32_t tHivas = Tipus(QStringLiteral("Hívás"), crmtest::kText, -1, Program() + QStringLiteral(" <ertek>"));
    const int32_t tHibas = Tipus(QStringLiteral("Hibás"), crmtest::kText, -1, QStringLiteral("nincs.exe <ertek>"));
    const int32_t fMobil = Mezo(QStringLiteral("Mobil"), tHivas);
    const int32_t fFax = Mezo(QStringLiteral("Fax"), tHibas);
    Adat("P00001", fMobil, 0, QStringLiteral("06-30-123"));
    Adat("P00001", fFax, 0, QStringLiteral("06-1-999"));
    TfrmCRM& page = Page();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    const auto click = [&](const QString& caption) {
        const QRect card = page.cvAdat->CardRect(CardIndex(caption));
        ASSERT_TRUE(card.isValid()) << caption.toStdString();
        QTest::mouseClick(page.cvAdat->viewport(), Qt::LeftButton, {}, QPoint(card.right() - 10, card.center().y()));
    };
    click(QStringLiteral("Mobil #1:"));
    EXPECT_EQ(Written(), QStringList{QStringLiteral("06-30-123")});
    EXPECT_TRUE(boxes_.Boxes().empty());
    click(QStringLiteral("Fax #1:"));
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    EXPECT_TRUE(boxes_.LastBox().Text.startsWith(QStringLiteral("A parancs nem indítható"))) << boxes_.LastBox().Text.toStdString();
}

} // namespace

#include "CrmCommand_test.moc"
