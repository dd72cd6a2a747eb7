// The cash-register link against the recording driver of the test plug-in
// (port 9 does not open, an item named "HIBA..." is refused): departments
// and gross prices, returns, the receipt's number and total, a refused sale
// that closes no receipt, the driver's error event from its own thread, the
// log, and silence without the driver.
#include "app/exchange/ecr/TEcr.h"

#include "base/core/CodePage.h"
#include "base/core/TPrgIni.h"
#include "base/core/TSysr.h"
#include "base/plugins/PluginLibrary.h"
#include "base/settings/Tert.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestInstallation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <cstring>
#include <thread>

namespace {

using exchange::TEcr;

// Runs the cash-register link against a test driver that records each call it receives. SetUp
// copies the driver into the plug-in folder, loads it a second time as a probe and sets the port,
// type and department numbers in the global settings, which TearDown puts back. Creating a TEcr
// opens the register and destroying it closes it; Print sends a receipt in between. Tests then
// compare the driver's call list, the log file and the message boxes. Since Calls empties the
// list, the moment it is called decides what a test sees.
class EcrTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestApplication();
        QDir().mkpath(PluginFolder());
        ASSERT_TRUE(QFile::copy(QStringLiteral(UGYV_TEST_PLUGIN), PluginFolder() + QStringLiteral("samdrv.so")));
        // The library is asked for under its .dll name although the file copied above ends in .so;
        // the loader has to match the two.
        probe_ = std::make_unique<TPluginLibrary>(QStringLiteral("samdrv.dll"));
        ASSERT_TRUE(probe_->Loaded());
        // Throws away calls left over from an earlier test, as the list lives in the driver
        // library and not in the fixture.
        Calls();
        savedDecimals_ = Sysr().kpkerekit;
        Ert().pgport = 1;
        Ert().pgtipus = 4;
        // Department numbers for the VAT rates 0, 15 and 20. There is none for 27, which the sale
        // test uses for the rate without a department.
        Ert().pggyujto0 = 1;
        Ert().pggyujto15 = 2;
        Ert().pggyujto20 = 3;
        Sysr().kpkerekit = 0;
    }
    void TearDown() override
    {
        // These settings are global to the process; left changed, they would reach the tests that
        // run after this one.
        Ert() = Tert();
        Sysr().kpkerekit = savedDecimals_;
    }

    // The driver's calls since the last look.
    QStringList Calls()
    {
        char calls[8192] = {};
        // The probe and the TEcr under test use the same library in one process, so the probe can
        // read what the TEcr has sent. The zeroed buffer gives empty text when there were no
        // calls.
        probe_->Resolve<void (*)(char*, int)>("TestEcrCalls")(calls, int(sizeof calls));
        return QString::fromLatin1(calls).split(u'\n', Qt::SkipEmptyParts);
    }
    QStringList LogLines() const
    {
        QFile file(PrgIni().DataDir + QStringLiteral("Penztar.log"));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QStringList lines = FromCp1250(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
        // The date and time of each line: the locale's, of no interest here.
        for (QString& line : lines)
            for (const char* call : {" Ecr", " Send", " ECR", " EcrOpen"})
                if (const qsizetype at = line.indexOf(QLatin1String(call)); at >= 0) {
                    line = line.mid(at);
                    break;
                }
        return lines;
    }

    static vouchers::TItemImage Item(const char* name, float quantity, float net, uint8_t vat, uint8_t kind = 2)
    {
        vouchers::TItemImage item{};
        // The name field is blank-filled and has no terminator. The name must already be in
        // Windows-1250 and must fit the field, since its length is not checked here.
        std::memset(item.cikkNev, ' ', sizeof item.cikkNev);
        std::memcpy(item.cikkNev, name, std::strlen(name));
        item.menny = quantity;
        item.egysegar = net;
        item.afa = vat;
        item.tettip = kind;
        return item;
    }
    // Copies the list to the front of a new item array and passes the count with it, so nothing is
    // left from an earlier receipt. The document number is fixed, and comes back in the BIZ.SZAM
    // line.
    bool Print(std::initializer_list<vouchers::TItemImage> list, TEcr& ecr)
    {
        items_ = std::make_unique<vouchers::TItems>();
        int n = 0;
        for (const auto& item : list)
            (*items_)[size_t(n++)] = item;
        return ecr.Print("00000012", n, *items_);
    }

    TTestInstallation installation_;
    TMessageBoxAnswerer boxes_;
    std::unique_ptr<TPluginLibrary> probe_;
    std::unique_ptr<vouchers::TItems> items_;
    uint8_t savedDecimals_ = 0;
};

TEST_F(EcrTest, EachItemIsSoldInItsDepartmentAtItsGrossPrice)
{
    // The price sent is the gross price of one unit: 100 at 15 % is 115 even with a quantity of 2.
    // Decimals is the rounding: 10.125 at 20 % is 12.15 with two places. A rate without a
    // department goes out as 255, a negative quantity becomes a return, and accents are dropped
    // from the name. An item of kind 3 is not sent.
    struct {
        const char* name;
        float quantity, net;
        uint8_t vat, kind;
        uint8_t decimals;
        const char* call;  // nullptr: not sent
    } cases[] = {
        {"Nulla", 1, 100, 0, 2, 0, "Ecr_Sell_Dpt 1 100 1 Nulla"},
        {"Tizenot", 2, 100, 15, 2, 0, "Ecr_Sell_Dpt 2 115 2 Tizenot"},
        {"Husz", 1, 100, 20, 2, 0, "Ecr_Sell_Dpt 1 120 3 Husz"},
        {"Huszonhet", 1, 100, 27, 2, 0, "Ecr_Sell_Dpt 1 127 255 Huszonhet"},
        {"Kerekit", 1, 10.125f, 20, 2, 2, "Ecr_Sell_Dpt 1 12.15 3 Kerekit"},
        {"Vissza", -1, 100, 27, 2, 0, "Ecr_Ret_Dpt -1 127 255 Vissza"},
        {"Árvíztűrő", 1, 10, 0, 2, 0, "Ecr_Sell_Dpt 1 10 1 Arvizturo"},
        {"Afa sor", 1, 27, 27, 3, 0, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The log is appended to, so without this each case would also find the lines of the ones
        // before.
        QFile::remove(PrgIni().DataDir + QStringLiteral("Penztar.log"));
        Sysr().kpkerekit = c.decimals;
        QStringList expected{QStringLiteral("EcrOpen 1 1 4"), QStringLiteral("SendEcr_KeyPress 24")};
        {
            // The inner block destroys the TEcr before the checks; its destructor makes the
            // EcrClose call expected below.
            TEcr ecr(nullptr, true);
            // The converted name is a temporary that lives to the end of this statement; Item
            // copies it before that.
            EXPECT_TRUE(Print({Item(ToCp1250(QString::fromUtf8(c.name)).constData(), c.quantity, c.net, c.vat, c.kind)}, ecr));
        }
        if (c.call)
            expected << QString::fromLatin1(c.call);
        expected << QStringLiteral("Ecr_PrintText BIZ.SZAM: 00000012") << QStringLiteral("Ecr_Total 1 0")
                 << QStringLiteral("EcrClose");
        EXPECT_EQ(Calls(), expected);
        // The log is shorter than the call list: the key press is not logged, and opening and
        // total are logged without their arguments.
        QStringList logged{QStringLiteral(" EcrOpen")};
        if (c.call)
            logged << u' ' + QString::fromLatin1(c.call);
        logged << QStringLiteral(" Ecr_PrintText BIZ.SZAM: 00000012") << QStringLiteral(" Ecr_Total")
               << QStringLiteral(" EcrClose");
        EXPECT_EQ(LogLines(), logged);
    }
    EXPECT_TRUE(boxes_.Boxes().empty());
}

// The register's refusal: the receipt stays open without the rest and
// without a total, the clear key goes, and the user and the log hear of it.
TEST_F(EcrTest, ARefusedSaleClosesNoReceipt)
{
    // Stays alive to the end of the test, so the calls compared below have no EcrClose.
    TEcr ecr(nullptr, true);
    EXPECT_FALSE(Print({Item("Elso", 1, 100, 27), Item("HIBA", 1, 100, 27), Item("Harmadik", 1, 10, 27)}, ecr));
    // The first item has already been sold, the refused one is tried once and the third is never
    // sent. No document number or total follows, and key 24, also sent before every receipt, goes
    // out again.
    EXPECT_EQ(Calls(), (QStringList{QStringLiteral("EcrOpen 1 1 4"), QStringLiteral("SendEcr_KeyPress 24"),
                                    QStringLiteral("Ecr_Sell_Dpt 1 127 255 Elso"),
                                    QStringLiteral("Ecr_Sell_Dpt 1 127 255 HIBA"), QStringLiteral("SendEcr_KeyPress 24")}));
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    EXPECT_EQ(boxes_.LastBox().Text,
              QStringLiteral("ECR Sell Hiba! Ellenôrizze a vírusirtójának beállításait. (A nyugta nem zárult le)"));
    EXPECT_EQ(boxes_.Beeps(), 1);
    const QStringList log = LogLines();
    ASSERT_FALSE(log.isEmpty());
    EXPECT_EQ(log.back(), QStringLiteral(" ECR Sell Hiba! Ellenôrizze a vírusirtójának beállításait. A nyugta nem zárult le"));
}

TEST_F(EcrTest, TheDriversErrorEventComesToTheWindowThread)
{
    TEcr ecr(nullptr, true);
    const auto fire = probe_->Resolve<void (*)(int)>("TestEcrEvent");
    // Raises two events from a foreign thread; one message is expected, so one of the two codes is
    // passed over. The join makes sure both have been raised before anything is checked.
    std::thread driver([fire] {
        fire(3);
        fire(14);
    });
    driver.join();
    EXPECT_TRUE(boxes_.Boxes().empty()) << "handled on the window thread, not the driver's";
    // The event waits in the window thread's queue until this call runs it; the box and the log
    // line appear only then.
    QCoreApplication::processEvents();
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    EXPECT_EQ(boxes_.LastBox().Text, QStringLiteral("ECR EVNT_ERROR"));
    EXPECT_EQ(LogLines().back(), QStringLiteral(" ECR EVNT_ERROR"));
}

TEST_F(EcrTest, ARegisterThatDoesNotOpenIsReportedAndStillCalled)
{
    Ert().pgport = 9;
    // The failed opening is reported from the constructor. The second argument is the wish for a
    // log, so false means no file.
    TEcr ecr(nullptr, false);
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    EXPECT_EQ(boxes_.LastBox().Text, QStringLiteral("Soros vonal nyitás hiba!"));
    EXPECT_EQ(boxes_.LastBox().Type, mtError);
    ecr.SendText(QStringLiteral("szoveg"));
    // The object stays usable after the failure: the text still goes to the driver. The port, 9,
    // and the type, 4, are the first and last values of EcrOpen.
    EXPECT_EQ(Calls(), (QStringList{QStringLiteral("EcrOpen 9 1 4"), QStringLiteral("Ecr_PrintText szoveg")}));
    EXPECT_FALSE(QFile::exists(PrgIni().DataDir + QStringLiteral("Penztar.log"))) << "no logging asked";
}

// The log is appended to, never started anew; one that cannot be opened
// turns logging off with one message, and the register still works.
TEST_F(EcrTest, TheLogIsAppendedAndAnUnwritableOneIsSaidOnce)
{
    const QString path = PrgIni().DataDir + QStringLiteral("Penztar.log");
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("regi sor\n");
    }
    {
        TEcr ecr(nullptr, true);
        ecr.TotalCash();
    }
    EXPECT_EQ(LogLines(), (QStringList{QStringLiteral("regi sor"), QStringLiteral(" EcrOpen"), QStringLiteral(" Ecr_Total"),
                                       QStringLiteral(" EcrClose")}));
    ASSERT_TRUE(QFile::remove(path));
    // A folder with the log's name makes opening the file fail, whatever rights the user running
    // the test has.
    ASSERT_TRUE(QDir().mkpath(path));
    // Drops the calls of the first half, so the count at the end covers this receipt alone.
    Calls();
    {
        TEcr ecr(nullptr, true);
        EXPECT_TRUE(Print({Item("Elso", 1, 100, 27)}, ecr));
    }
    // The receipt would write several log lines, but the failure is told once.
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    EXPECT_TRUE(boxes_.LastBox().Text.contains(QStringLiteral("naplója nem nyitható meg"))) << boxes_.LastBox().Text.toStdString();
    // Opening, key press, sale, document number, total and close: the full receipt went out
    // without a log.
    EXPECT_EQ(Calls().size(), 6);
}

TEST_F(EcrTest, WithoutTheDriverNothingHappens)
{
    // The probe has to let go of the library first; while it is held, it stays loaded even with
    // its file gone. Calls cannot be used from here on.
    probe_.reset();
    ASSERT_TRUE(QFile::remove(PluginFolder() + QStringLiteral("samdrv.so")));
    TEcr ecr(nullptr, true);
    EXPECT_FALSE(ecr.Loaded());
    // Print reports failure without a box, while sending text and closing simply do nothing.
    EXPECT_FALSE(Print({Item("Elso", 1, 100, 27)}, ecr));
    ecr.SendText(QStringLiteral("szoveg"));
    ecr.CloseEcr();
    EXPECT_TRUE(boxes_.Boxes().empty());
    EXPECT_FALSE(QFile::exists(PrgIni().DataDir + QStringLiteral("Penztar.log")));
}

} // namespace
