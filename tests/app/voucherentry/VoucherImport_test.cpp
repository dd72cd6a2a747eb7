// "Bizonylat import" through the import plug-in the tests build into the
// program's plug-in folder (the test plug-in hands over the records of
// "gandroz.dat" of the data folder, or of "gandroz.<code>" for a scanned
// code): every voucher saved with its own number, the ones that fail
// counted out, and automatic numbering on again however the import ends;
// the voucher of a code read by the item window's reader summed up in one
// row.
#include "tests/app/voucherentry/HeaderFixture.h"

#include "app/exchange/TGandrozDLL.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdDialogs.h"
#include "base/core/TSysr.h"
#include "base/plugins/PluginLibrary.h"
#include "base/core/SharedComPort.h"
#include "platform/CommPortDriver.h"
#include "tests/kit/PseudoTerminal.h"

#include <QAction>
#include <QDeadlineTimer>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QFile>
#include <QTimer>

#include <algorithm>
#include <cstring>

namespace entrytest {
namespace {

// Drives the voucher import from raw records to stored vouchers. A test copies the plug-in into a
// folder with Place(), writes records with Hand(), triggers the menu command, then compares the
// stored headers and row counts, the message boxes and the list in "gandroz.kesz". Place() has to
// come before Import(), which requires the command to be enabled. Tests that need the window
// during or after the import open it themselves instead of calling Import(), because Import()
// deletes it. The files in the data folder and the settings in PrgIni() and Sysr() are the state
// that test, plug-in and window share.
class VoucherImportTest : public HeaderTest {
protected:
    // One item row of a sales invoice of 15 January of the business year,
    // on the type's default movement code, without VAT rows.
    static TGandrozDLL::TRecord Record(const char* number, const char* article, double quantity)
    {
        // Starts with all bytes zero, so whatever is not written below reads as 0. Tests rely on
        // this for the default movement code at offset 80 and for the VAT request at 148.
        TGandrozDLL::TRecord r{};
        // Text fields have a fixed width, are filled up with spaces and carry no terminating zero;
        // longer text is cut. "ID-IM000001" in the 25 bytes at offset 55 is 11 characters and 14
        // spaces.
        const auto put = [&r](int offset, int width, const QByteArray& text) {
            std::memset(r.data() + offset, ' ', size_t(width));
            std::memcpy(r.data() + offset, text.constData(), size_t(std::min(int(text.size()), width)));
        };
        r[0] = 1;
        put(1, 8, number);
        // Dates are four single bytes: century, year within it, month, day. The year follows the
        // business year, so the records stay inside it whenever the tests run.
        const uint8_t date[4] = {20, uint8_t(PrgIni().YearShort()), 1, 15};
        for (int offset : {9, 14, 31, 35, 39})
            std::memcpy(r.data() + offset, date, sizeof date);
        r[13] = 4;
        put(43, 6, kCustomer);
        put(49, 6, kWarehouse);
        put(55, 25, QByteArray("ID-") + number);
        // The value is always 100 for each unit: quantity 2 gives 200, quantity 3 gives 300. The
        // scan test depends on this for its sum. Both numbers are copied bytewise because offsets
        // 98 and 127 are not aligned for a double.
        const double value = quantity * 100;
        std::memcpy(r.data() + 98, &value, sizeof value);
        put(117, 8, article);
        std::memcpy(r.data() + 127, &quantity, sizeof quantity);
        r[147] = 1;
        put(149, 40, "import");
        return r;
    }
    // Writes the records back to back without header or separator, so the record size alone
    // divides them. Opening for writing truncates the file, so a second call with the same name
    // replaces the earlier records.
    void Hand(const std::vector<TGandrozDLL::TRecord>& records, const QString& name = QStringLiteral("gandroz.dat"))
    {
        QFile file(PrgIni().DataDir + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        for (const auto& record : records)
            file.write(reinterpret_cast<const char*>(record.data()), qint64(record.size()));
    }
    static void Place(const QString& folder)
    {
        QDir().mkpath(folder);
        // QFile::copy refuses to overwrite an existing file, so a library left in the folder has
        // to go first.
        QFile::remove(folder + QStringLiteral("Gandroz.so"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(UGYV_TEST_PLUGIN), folder + QStringLiteral("Gandroz.so")));
    }
    // Returns the identifiers of the vouchers taken over, in file order. With no file the list is
    // empty, and the empty piece after a final line break is dropped, so that comparisons see
    // identifiers only.
    QStringList Reported() const
    {
        QFile file(PrgIni().DataDir + QStringLiteral("gandroz.kesz"));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromLatin1(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }
    // Looks through all boxes kept so far, not just the last one, so a count followed by another
    // message is still found.
    bool CountShown() const
    {
        for (const auto& box : boxes_.Boxes())
            if (box.Text.startsWith(QStringLiteral("Received records:")))
                return true;
        return false;
    }
    void Import()
    {
        TBizfejForm* form = Open(1);
        ASSERT_TRUE(form);
        QAction* import = form->Command(QStringLiteral("Bizonylat import"));
        ASSERT_TRUE(import->isEnabled());
        // Switched off beforehand so that the check after the trigger proves the import itself
        // turned numbering on. The checks can follow directly because trigger() returns only when
        // the import is over.
        PrgIni().AutoNumbering = false;
        import->trigger();
        EXPECT_TRUE(PrgIni().AutoNumbering);
        EXPECT_FALSE(form->ImportRunning);
        EXPECT_EQ(form->EditMode, 0);
        // Closes the round with the window gone, so a test can call Import() again and get a newly
        // opened one.
        delete form_.data();
    }
};

TEST_F(VoucherImportTest, EveryVoucherIsSavedWithItsNumberAndReportedWithoutAMessage)
{
    Place(PluginFolder());
    Hand({Record("IM000001", "P0001", 2), Record("IM000002", "P0001", 1), Record("IM000003", "P0001", 3)});
    Import();
    for (const char* number : {"IM000001", "IM000002", "IM000003"}) {
        THeaderStored stored{};
        EXPECT_TRUE(Stored(1, number, stored)) << number << Boxes();
        EXPECT_EQ(FieldText(stored.LBszam), QStringLiteral("ID-") + QString::fromLatin1(number));
        EXPECT_EQ(StoredRowCount(stored), 1);
    }
    EXPECT_FALSE(CountShown()) << Boxes();
    EXPECT_EQ(Reported(), (QStringList{QStringLiteral("ID-IM000001"), QStringLiteral("ID-IM000002"),
                                       QStringLiteral("ID-IM000003")}));
}

TEST_F(VoucherImportTest, AFailingVoucherIsCountedOutAndNotReported)
{
    Place(PluginFolder());
    // The middle record names an article that makes its voucher fail, which also shows that the
    // import goes on to the third. Three received less one failed gives the "Accepted:2" below,
    // with the failed one named by its "ID-" text and not by its voucher number.
    Hand({Record("IM000011", "P0001", 1), Record("IM000012", "NINCSILY", 1), Record("IM000013", "P0001", 1)});
    Import();
    EXPECT_TRUE(Shown(QStringLiteral("Received records:3 Accepted:2 (ID-IM000012)"))) << Boxes();
    THeaderStored stored{};
    EXPECT_FALSE(Stored(1, "IM000012", stored));
    EXPECT_EQ(Reported(), (QStringList{QStringLiteral("ID-IM000011"), QStringLiteral("ID-IM000013")}));
}

// Orders and delivery notes get no VAT rows: records of theirs that ask for
// them import all the same, without VAT rows.
TEST_F(VoucherImportTest, OrdersAndDeliveryNotesAskingForVatRowsImportWithoutThem)
{
    Place(PluginFolder());
    std::vector<TGandrozDLL::TRecord> records;
    const struct {
        uint8_t type;
        const char* number;
    } vouchers[] = {{10, "IM000021"}, {11, "IM000022"}, {12, "IM000023"}, {13, "IM000024"}, {1, "IM000025"}};
    for (const auto& v : vouchers) {
        TGandrozDLL::TRecord r = Record(v.number, "P0001", 2);
        r[0] = v.type;
        // Record() leaves the movement code at zero, the type's default; here code 1 is set
        // explicitly as two bytes. The byte at 148 then asks for VAT rows.
        const uint16_t movement = 1;
        std::memcpy(r.data() + 80, &movement, sizeof movement);
        r[148] = 1;
        records.push_back(r);
    }
    Hand(records);
    Import();
    EXPECT_FALSE(CountShown()) << Boxes();
    for (const auto& v : vouchers) {
        THeaderStored stored{};
        ASSERT_TRUE(Stored(v.type, v.number, stored)) << v.number << Boxes();
        // Every voucher has one item record. Type 1 gets a VAT row on top, making 2, while types
        // 10 to 13 stay at 1.
        EXPECT_EQ(StoredRowCount(stored), v.type == 1 ? 2 : 1) << v.number << ": the invoice's VAT row only";
    }
}

// One by one, each voucher waits in the item window for the user's posting;
// each one the user posted is taken over and reported like the others.
TEST_F(VoucherImportTest, OneByOneEachVoucherIsPostedByTheUserInTheItemWindow)
{
    Place(PluginFolder());
    Hand({Record("IM000031", "P0001", 2), Record("IM000032", "P0001", 1)});
    TBizfejForm* form = Open(1);
    ASSERT_TRUE(form);
    form->Command(QStringLiteral("Bizonylatonként"))->trigger();
    int posted = 0;
    QTimer poster;
    // The import holds up the test inside trigger() until the last voucher is done, so the clicks
    // must come from a timer that runs in the meantime. The check of Posted keeps a window that is
    // still visible after its click from being posted and counted twice.
    QObject::connect(&poster, &QTimer::timeout, [&] {
        TFkv32Tet* items = form->ItemWindow();
        if (items && items->isVisible() && !items->Posted) {
            ++posted;
            items->BtnRendben->click();
        }
    });
    poster.start(20);
    form->Command(QStringLiteral("Bizonylat import"))->trigger();
    poster.stop();
    EXPECT_EQ(posted, 2) << Boxes();
    for (const char* number : {"IM000031", "IM000032"}) {
        THeaderStored stored{};
        EXPECT_TRUE(Stored(1, number, stored)) << number << Boxes();
    }
    EXPECT_FALSE(CountShown()) << Boxes();
    EXPECT_EQ(Reported(), (QStringList{QStringLiteral("ID-IM000031"), QStringLiteral("ID-IM000032")}));
    EXPECT_TRUE(PrgIni().AutoNumbering);
    EXPECT_EQ(form->EditMode, 0);
}

// The count is of vouchers: one voucher of three records, saved, is all
// that came in.
TEST_F(VoucherImportTest, OneVoucherOfThreeRecordsSavedShowsNoCount)
{
    Place(PluginFolder());
    // All three records carry the same number and date, so they become the rows of one voucher.
    // Counted as records this would be three received against one saved; counted as vouchers it is
    // one against one, and no count appears.
    Hand({Record("IM000051", "P0001", 1), Record("IM000051", "P0001", 2), Record("IM000051", "P0001", 3)});
    Import();
    THeaderStored stored{};
    ASSERT_TRUE(Stored(1, "IM000051", stored)) << Boxes();
    EXPECT_EQ(StoredRowCount(stored), 3);
    EXPECT_FALSE(CountShown()) << Boxes();
    EXPECT_EQ(Reported(), QStringList{QStringLiteral("ID-IM000051")});
}

// The library must name itself exactly as the setting "GandrozId" says:
// the test library answers "GANDROZ1", or "MASIK" once told so.
TEST_F(VoucherImportTest, TheLibraryMustGiveExactlyTheAgreedIdentifier)
{
    const QString saved = Sysr().GandrozId;
    Place(PluginFolder());
    Hand({Record("IM000061", "P0001", 1)});
    // "GANDROZ" is only the beginning of the answer "GANDROZ1", so this import would go through if
    // the comparison accepted a prefix.
    Sysr().GandrozId = QStringLiteral("GANDROZ");
    Import();
    EXPECT_TRUE(Shown(QStringLiteral("Nincs több tétel"))) << "GANDROZ1 answers a longer name; " << Boxes();
    THeaderStored stored{};
    EXPECT_FALSE(Stored(1, "IM000061", stored));

    // The presence of this file makes the test library answer "MASIK"; it stays empty.
    QFile other(PrgIni().DataDir + QStringLiteral("gandroz.masik"));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    Sysr().GandrozId = QStringLiteral("MASIK");
    // Runs on the records written at the start, since the refused import left them in place.
    // Success here shows that the identifier alone stopped the first attempt.
    Import();
    Sysr().GandrozId = saved;
    EXPECT_TRUE(Stored(1, "IM000061", stored)) << Boxes();
    EXPECT_EQ(Reported(), QStringList{QStringLiteral("ID-IM000061")});
}

TEST_F(VoucherImportTest, NothingReceivedSaysSoAndNumberingIsOnAgain)
{
    const struct {
        const char* why;
        bool records, otherSystem;
    } cases[] = {{"no records", false, false}, {"another system's library", true, true}};
    // The order of the cases matters: "gandroz.masik" is not removed between them, so the case
    // that creates it has to be the last.
    Place(PluginFolder());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        QFile::remove(PrgIni().DataDir + QStringLiteral("gandroz.dat"));
        if (c.records)
            Hand({Record("IM000021", "P0001", 1)});
        if (c.otherSystem) {
            QFile other(PrgIni().DataDir + QStringLiteral("gandroz.masik"));
            ASSERT_TRUE(other.open(QIODevice::WriteOnly));
        }
        // Boxes pile up over the cases, so the number shown so far is the index of the first box
        // of this import. The size check before the access keeps that index valid when no box
        // came.
        const size_t before = boxes_.Boxes().size();
        Import();
        ASSERT_GT(boxes_.Boxes().size(), before);
        EXPECT_EQ(boxes_.Boxes()[before].Text, QStringLiteral("Nincs több tétel")) << Boxes();
    }
    THeaderStored stored{};
    EXPECT_FALSE(Stored(1, "IM000021", stored));
}

TEST_F(VoucherImportTest, APluginInTheDataFolderIsNotLoaded)
{
    Place(PrgIni().DataDir);
    TBizfejForm* form = Open(1);
    ASSERT_TRUE(form);
    EXPECT_FALSE(form->Command(QStringLiteral("Bizonylat import"))->isEnabled());
}

TEST_F(VoucherImportTest, ExactlyOneOfTheTwoModesIsTicked)
{
    TBizfejForm* form = Open(1);
    ASSERT_TRUE(form);
    QAction* one = form->Command(QStringLiteral("Bizonylatonként"));
    QAction* all = form->Command(QStringLiteral("Minden bizonylat"));
    EXPECT_FALSE(one->isChecked());
    EXPECT_TRUE(all->isChecked());
    one->trigger();
    EXPECT_TRUE(one->isChecked());
    EXPECT_FALSE(all->isChecked());
    all->trigger();
    EXPECT_FALSE(one->isChecked());
    EXPECT_TRUE(all->isChecked());
}

// The reader on the workstation's COM1 (a pseudo-terminal) delivers to the
// header window while it is the active window.
TEST_F(VoucherImportTest, AScannedCodeBecomesTheVoucherInOneRowThatRefersToItself)
{
    TPseudoTerminal line;
    ASSERT_TRUE(line.Opened());
    // The port entry and the reader settings below must be in place before Open(1), because the
    // reader is expected to be connected as soon as the window is open.
    ASSERT_TRUE(PrfStd().RegWriteString(TRegRoot::CurrentUser, UserRegKey + QStringLiteral("\\Ports"),
                                        QStringLiteral("COM1"), line.SlaveName()));
    Sysr().vonalread = 1;
    Sysr().vonaldata = 8;
    Sysr().vonalpar = "N";
    Sysr().vonalstop = QStringLiteral("1");
    // The article of the summary row. The records themselves carry "P0001", so "P0002" in the row
    // shows that it was built from this setting and not copied from a record.
    Sysr().tckod = QByteArrayLiteral("P0002");
    Place(PluginFolder());
    Hand({Record("IM000041", "P0001", 2), Record("IM000041", "P0001", 3)}, QStringLiteral("gandroz.KOD41"));
    TBizfejForm* form = Open(1);
    ASSERT_TRUE(form);
    ASSERT_NE(form->ItemWindow()->Reader, nullptr);
    TCommPortDriver* reader = &form->ItemWindow()->Reader->Driver();
    ASSERT_TRUE(reader->Connected()) << reader->Error().toStdString();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    // Waits up to three seconds while events keep running, because the window can take the code
    // only if its events are processed. The condition is evaluated once more at the end, so one
    // met in the last pass still counts.
    const auto waitFor = [](const std::function<bool()>& condition) {
        QDeadlineTimer deadline(3000);
        while (!condition() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return condition();
    };

    ASSERT_TRUE(line.Write("KOD41\r\n"));
    ASSERT_TRUE(waitFor([&] { return FieldText(form->Header.bszam) == QStringLiteral("IM000041"); })) << Boxes();
    EXPECT_EQ(form->ItemCount, 1);
    const vouchers::TItemImage& summary = form->Items()[0];
    EXPECT_EQ(FieldText(summary.ckod), QStringLiteral("P0002"));
    EXPECT_FLOAT_EQ(summary.menny, 1);
    // The records of quantity 2 and 3 are worth 200 and 300. The row carries their sum, 500, as
    // one unit at a price of 500, not the quantity 5.
    EXPECT_DOUBLE_EQ(summary.ertek, 500);
    EXPECT_FLOAT_EQ(summary.egysegar, 500);
    EXPECT_EQ(summary.vjel, 0);
    EXPECT_EQ(summary.afa, 0);
    EXPECT_EQ(form->Header.htip, 1);
    EXPECT_EQ(FieldText(form->Header.hszam), QStringLiteral("IM000041"));
    // The same date bytes Record() writes. Type, number and date of the reference all equal the
    // voucher's own.
    const uint8_t reference[4] = {20, uint8_t(PrgIni().YearShort()), 1, 15};
    EXPECT_EQ(std::memcmp(form->Header.hdatum, reference, 4), 0);
    EXPECT_EQ(form->ugyf->text(), QString::fromLatin1(kCustomer));
    // Record() writes only the customer's code, so a name in the window has to come from somewhere
    // other than the record.
    EXPECT_FALSE(form->ugyfNev->text().isEmpty());
    EXPECT_EQ(form->EditMode, 0);
    EXPECT_FALSE(form->ImportRunning);
    // Nothing is saved by the scan.
    THeaderStored stored{};
    EXPECT_FALSE(Stored(1, "IM000041", stored));

    // A code the plug-in has nothing for.
    ASSERT_TRUE(line.Write("NINCS\r\n"));
    EXPECT_TRUE(waitFor([&] { return Shown(QStringLiteral("Tételszám (NINCS)")); })) << Boxes();
    // A code without records leaves the voucher of the previous scan in the header.
    EXPECT_EQ(FieldText(form->Header.bszam), QStringLiteral("IM000041"));

    // Read while another window is active: a beep, no import.
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    // Earlier steps may have beeped or shown boxes, so both are compared with their state just
    // before the scan: exactly one more beep and no new box.
    const int beeps = boxes_.Beeps();
    const size_t before = boxes_.Boxes().size();
    ASSERT_TRUE(line.Write("KOD41\r\n"));
    EXPECT_TRUE(waitFor([&] { return boxes_.Beeps() == beeps + 1; }));
    EXPECT_EQ(boxes_.Boxes().size(), before) << Boxes();
}

} // namespace
} // namespace entrytest
