/*
 * Runs the scanner classes from choosing a source to handing over pages, without hardware. Many
 * tests give TFakeScanner a table of plain functions that act on one global TFakeDevice; a test
 * sets up that device, scans, and reads back what reached it. ResetFake has to come before such a
 * setup, because it wipes the device. Pages arrive through OnNewPage while the scan call is still
 * running, so a callback can raise an error or press a button in mid-run. The TestDeviceTest cases
 * use the library's own test devices through TScanner instead.
 */
#include "base/containers/TfrmList.h"
#include "base/containers/TfrmThread.h"
#include "base/controls/TXButton.h"
#include "base/scanner/SaneLibrary.h"
#include "base/scanner/Scanner.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/WhenModal.h"

#include <QTreeWidget>

#include <gtest/gtest.h>

#include <cstring>
#include <optional>

namespace scannertest {
namespace {

// One device of the test's own, in place of the library: a source option
// with a flatbed and a feeder, a brightness of the kind a case asks for and
// an integer contrast. Each page is 4 x 2 grey pixels of the value page * 10.
struct TFakeDevice {
    bool HasBrightness = true;
    SANE_Value_Type BrightnessType = SANE_TYPE_INT;
    bool BrightnessActive = true;
    // Counts sheets for the ADF source alone; the flatbed has no such end.
    int FeederPages = 5;
    // Page numbers begin at 1, so 0 makes no page fail.
    int FailAtPage = 0;
    // True refuses the start of the failing page; false lets it start and breaks it off after its
    // first line.
    bool FailAtStart = false;
    SANE_Status FailStatus = SANE_STATUS_IO_ERROR;
    bool OpenFails = false;

    // Stays empty until the option is set, which tells a value that was not sent from a zero that
    // was.
    std::optional<SANE_Word> Brightness;
    std::optional<SANE_Word> Contrast;
    char Source[32] = "Flatbed";
    // Number of the last page started; a refused start leaves it alone. FakeRead makes the pixel
    // value from it.
    int Started = 0;
    int ReadBytes = 0;
    bool Open = false;
    int Inits = 0;
    int Exits = 0;

    // Indexed by option number: 1 is the source, 2 the brightness, 3 the contrast. FakeDescriptor
    // does not hand out entry 0.
    SANE_Option_Descriptor Options[4]{};
};

// Global because the entry points are plain functions. It outlives the scanner, so a test can
// still read it after the run.
TFakeDevice fake;
const SANE_String_Const kFakeSources[] = {"Flatbed", "ADF", nullptr};
const SANE_Device kFakeDeviceEntry = {"fake:0", "Teszt", "Lapolvasó", "virtual device"};
const SANE_Device* kFakeDevices[] = {&kFakeDeviceEntry, nullptr};

SANE_Status FakeInit(SANE_Int* version, SANE_Auth_Callback)
{
    *version = SANE_VERSION_CODE(1, 0, 0);
    ++fake.Inits;
    return SANE_STATUS_GOOD;
}

void FakeExit()
{
    ++fake.Exits;
}

SANE_Status FakeGetDevices(const SANE_Device*** list, SANE_Bool)
{
    *list = kFakeDevices;
    return SANE_STATUS_GOOD;
}

SANE_Status FakeOpen(SANE_String_Const name, SANE_Handle* handle)
{
    if (fake.OpenFails || qstrcmp(name, "fake:0") != 0)
        return SANE_STATUS_INVAL;
    fake.Open = true;
    *handle = &fake;
    return SANE_STATUS_GOOD;
}

void FakeClose(SANE_Handle)
{
    fake.Open = false;
}

const SANE_Option_Descriptor* FakeDescriptor(SANE_Handle, SANE_Int option)
{
    return option >= 1 && option <= 3 ? &fake.Options[option] : nullptr;
}

// Values travel as raw memory: a number is kept in the form it was sent, and the buffer for the
// source must hold all 32 bytes, the size its descriptor gives. The source can be read back; the
// two numbers can just be set.
SANE_Status FakeControl(SANE_Handle, SANE_Int option, SANE_Action action, void* value, SANE_Int*)
{
    if (option == 1 && action == SANE_ACTION_GET_VALUE) {
        std::memcpy(value, fake.Source, sizeof fake.Source);
    } else if (option == 1 && action == SANE_ACTION_SET_VALUE) {
        std::memcpy(fake.Source, value, sizeof fake.Source);
    } else if (option == 2 && action == SANE_ACTION_SET_VALUE) {
        fake.Brightness = *static_cast<SANE_Word*>(value);
    } else if (option == 3 && action == SANE_ACTION_SET_VALUE) {
        fake.Contrast = *static_cast<SANE_Word*>(value);
    } else {
        return SANE_STATUS_UNSUPPORTED;
    }
    return SANE_STATUS_GOOD;
}

bool FakeFeeder()
{
    return qstrcmp(fake.Source, "ADF") == 0;
}

// Started moves only on success. With 5 sheets in the feeder the sixth call finds Started at 5, so
// page 6 is beyond the limit and the answer is SANE_STATUS_NO_DOCS.
SANE_Status FakeStart(SANE_Handle)
{
    const int page = fake.Started + 1;
    if (FakeFeeder() && page > fake.FeederPages)
        return SANE_STATUS_NO_DOCS;
    if (fake.FailAtStart && page == fake.FailAtPage)
        return fake.FailStatus;
    fake.Started = page;
    fake.ReadBytes = 0;
    return SANE_STATUS_GOOD;
}

// 4 bytes a line times 2 lines makes the 8 bytes at which FakeRead reports the end; the two must
// change together.
SANE_Status FakeParameters(SANE_Handle, SANE_Parameters* p)
{
    *p = {};
    p->format = SANE_FRAME_GRAY;
    p->last_frame = SANE_TRUE;
    p->depth = 8;
    p->pixels_per_line = 4;
    p->bytes_per_line = 4;
    p->lines = 2;
    return SANE_STATUS_GOOD;
}

// Hands out one line of 4 bytes a call, so a good page takes two reads and a third that answers
// SANE_STATUS_EOF. On a page to be broken off midway the second read fails. Page 3 is filled with
// the value 30; page numbers above 25 would no longer fit in a byte.
SANE_Status FakeRead(SANE_Handle, SANE_Byte* data, SANE_Int, SANE_Int* length)
{
    *length = 0;
    if (!fake.FailAtStart && fake.Started == fake.FailAtPage && fake.ReadBytes >= 4)
        return fake.FailStatus;
    if (fake.ReadBytes >= 8)
        return SANE_STATUS_EOF;
    std::memset(data, fake.Started * 10, 4);
    fake.ReadBytes += 4;
    *length = 4;
    return SANE_STATUS_GOOD;
}

void FakeCancel(SANE_Handle) {}

// Filled by position, so the order must follow the members of TSaneApi.
const TSaneApi kFakeApi = {FakeInit,       FakeExit,  FakeGetDevices, FakeOpen,  FakeClose,  FakeDescriptor,
                           FakeControl,    FakeParameters, FakeStart, FakeRead, FakeCancel};

SANE_Option_Descriptor NumberOption(const char* name, SANE_Value_Type type)
{
    SANE_Option_Descriptor option{};
    option.name = name;
    option.type = type;
    option.size = sizeof(SANE_Word);
    option.cap = SANE_CAP_SOFT_SELECT | SANE_CAP_SOFT_DETECT;
    return option;
}

// The assignment wipes the options too, so they are filled in after it. A change a test wants must
// follow this call.
void ResetFake()
{
    fake = TFakeDevice{};
    SANE_Option_Descriptor& source = fake.Options[1];
    source.name = SANE_NAME_SCAN_SOURCE;
    source.type = SANE_TYPE_STRING;
    source.size = sizeof fake.Source;
    source.cap = SANE_CAP_SOFT_SELECT | SANE_CAP_SOFT_DETECT;
    source.constraint_type = SANE_CONSTRAINT_STRING_LIST;
    source.constraint.string_list = kFakeSources;
    fake.Options[2] = NumberOption(SANE_NAME_BRIGHTNESS, SANE_TYPE_INT);
    fake.Options[3] = NumberOption(SANE_NAME_CONTRAST, SANE_TYPE_INT);
}

// The library's entry points with the test's device.
class TFakeScanner : public TCustomScanner {
public:
    TFakeScanner() : TCustomScanner(&kFakeApi, nullptr)
    {
        // The lambda holds this, so the scanner must stay where it was made. The page is stored
        // before AfterPage runs: the callback gets a count that includes it, and an error thrown
        // there leaves it in Pages.
        OnNewPage = [this](TCustomScanner* source, const QImage& page) {
            EXPECT_EQ(source, this);
            Pages.append(page);
            if (AfterPage)
                AfterPage(Pages.size());
        };
    }
    QList<QImage> Pages;
    std::function<void(int page)> AfterPage;
};

QList<int> PageValues(const QList<QImage>& pages)
{
    QList<int> values;
    for (const QImage& page : pages)
        values.append(qGray(page.pixel(0, 0)));
    return values;
}

class ScannerTest : public ::testing::Test {
protected:
    ScannerTest() { ResetFake(); }
    ~ScannerTest() override
    {
        // A WhenModal timer still active means the dialog it waited for did not come up. Timers
        // are deleted either way, so that none can answer a dialog of the next test.
        for (QTimer* waiting : qApp->findChildren<QTimer*>(QStringLiteral("WhenModal"), Qt::FindDirectChildrenOnly)) {
            if (waiting->isActive())
                ADD_FAILURE() << "a dialog answer was not taken";
            delete waiting;
        }
    }
    QApplication& application_ = TestApplication();
};

// The feeder of the device is taken and emptied in one run, the pages in
// their order; the setting of each number reaches the device in the kind of
// value it takes; one it does not offer for setting now is not sent.
TEST_F(ScannerTest, TheFeederIsEmptiedAndEveryOfferedNumberIsSetAsTheDeviceTakesIt)
{
    struct Case {
        const char* what;
        bool has;
        SANE_Value_Type type;
        bool active;
        std::optional<SANE_Word> brightness;
    };
    // SANE_FIX scales by 65536, so the fixed-point case expects the word -6553600. An empty value
    // means that no set call may come.
    const QList<Case> cases = {
        {"an integer", true, SANE_TYPE_INT, true, -100},
        {"a fixed-point number", true, SANE_TYPE_FIXED, true, SANE_FIX(-100)},
        {"an inactive option", true, SANE_TYPE_INT, false, std::nullopt},
        {"no such option", false, SANE_TYPE_INT, true, std::nullopt},
    };
    for (const Case& c : cases) {
        ResetFake();
        fake.Options[2].type = c.type;
        if (!c.active)
            fake.Options[2].cap |= SANE_CAP_INACTIVE;
        if (!c.has)
            fake.Options[2].name = "gamma";
        TFakeScanner scanner;
        scanner.Brightness = -100;
        scanner.Contrast = 12;
        scanner.SelectSource(0);
        EXPECT_EQ(scanner.SourceName, QStringLiteral("fake:0")) << c.what;
        EXPECT_TRUE(scanner.AcquireGray(150)) << c.what;
        EXPECT_EQ(fake.Brightness, c.brightness) << c.what;
        // Expected also where the brightness is missing or inactive: passing over one option must
        // not stop the next.
        EXPECT_EQ(fake.Contrast, std::optional<SANE_Word>(12)) << c.what;
        EXPECT_STREQ(fake.Source, "ADF") << c.what;
        // Five sheets give 10 to 50. The sixth start finds the feeder empty, which after earlier
        // pages ends the run as a success.
        EXPECT_EQ(PageValues(scanner.Pages), (QList<int>{10, 20, 30, 40, 50})) << c.what;
        EXPECT_EQ(scanner.Pages.front().size(), QSize(4, 2)) << c.what;
        EXPECT_FALSE(fake.Open) << c.what << ": the device is closed after the run";
    }
}

// A device without a feeder gives one page: scanning on would take the
// same page from the flatbed for ever.
TEST_F(ScannerTest, ADeviceWithoutAFeederGivesOnePage)
{
    // Static, since the descriptor keeps just the pointer and the global device still holds it
    // after the test returns.
    static const SANE_String_Const flatbedOnly[] = {"Flatbed", nullptr};
    fake.Options[1].constraint.string_list = flatbedOnly;
    TFakeScanner scanner;
    scanner.SelectSource(0);
    EXPECT_TRUE(scanner.AcquireColour(300));
    // FakeStart would grant the flatbed a second page, so the single 10 shows that the scanner
    // itself stopped.
    EXPECT_EQ(PageValues(scanner.Pages), QList<int>{10});
    EXPECT_STREQ(fake.Source, "Flatbed");
}

// A run the device breaks off keeps the pages before it and says at which
// page it stopped, whether the page could not start or broke off midway.
TEST_F(ScannerTest, ARunBrokenOffKeepsThePagesBeforeAndSaysWhere)
{
    struct Case {
        const char* what;
        bool atStart;
        SANE_Status status;
        QString text;
    };
    // Both cases fail at page 3, with 10 and 20 already given. Midway, page 3 delivers 4 of its 8
    // bytes, and that half page must not reach Pages.
    const QList<Case> cases = {
        {"midway", false, SANE_STATUS_IO_ERROR,
         QStringLiteral("A digitalizálás a(z) 3. oldalnál megszakadt: hiba az eszközzel való adatcserében. "
                        "Az előző 2 oldal beolvasása sikerült.")},
        {"at the start", true, SANE_STATUS_JAMMED,
         QStringLiteral("A digitalizálás a(z) 3. oldalnál megszakadt: papírelakadás a lapadagolóban. "
                        "Az előző 2 oldal beolvasása sikerült.")},
    };
    for (const Case& c : cases) {
        ResetFake();
        fake.FailAtPage = 3;
        fake.FailAtStart = c.atStart;
        fake.FailStatus = c.status;
        TFakeScanner scanner;
        scanner.SelectSource(0);
        QString error;
        try {
            scanner.AcquireGray(100);
        } catch (const EScannerException& e) {
            error = e.Message();
        }
        EXPECT_EQ(error, c.text) << c.what;
        EXPECT_EQ(PageValues(scanner.Pages), (QList<int>{10, 20})) << c.what;
        EXPECT_FALSE(fake.Open) << c.what;
    }
}

TEST_F(ScannerTest, AnEmptyFeederAndADeviceThatDoesNotOpenAreTold)
{
    struct Case {
        const char* what;
        int feederPages;
        bool openFails;
        QString text;
    };
    // The empty feeder that ends a longer run quietly is an error on page 1, and its text has no
    // sentence on earlier pages. A device that does not open has a message of its own, without a
    // page number.
    const QList<Case> cases = {
        {"empty feeder", 0, false, QStringLiteral("A digitalizálás a(z) 1. oldalnál megszakadt: a lapadagoló üres.")},
        {"device does not open", 5, true, QStringLiteral("A kiválasztott adatforrást nem lehet megnyitni!")},
    };
    for (const Case& c : cases) {
        ResetFake();
        fake.FeederPages = c.feederPages;
        fake.OpenFails = c.openFails;
        TFakeScanner scanner;
        scanner.SelectSource(0);
        QString error;
        try {
            scanner.AcquireBW(200);
        } catch (const EScannerException& e) {
            error = e.Message();
        }
        EXPECT_EQ(error, c.text) << c.what;
        EXPECT_TRUE(scanner.Pages.isEmpty()) << c.what;
    }
}

// The receiver's own error ends the run at once and comes out of the scan
// as it was raised.
TEST_F(ScannerTest, AnErrorOfTheReceiverEndsTheRunAndComesOut)
{
    TFakeScanner scanner;
    scanner.SelectSource(0);
    scanner.AfterPage = [](int page) {
        if (page == 2)
            throw EBorvikaIOException(QStringLiteral("Nincs hely a lemezen: tar.sfs"));
    };
    QString error;
    try {
        scanner.AcquireGray(100);
    } catch (const EBorvikaIOException& e) {
        error = e.Message();
    }
    EXPECT_EQ(error, QStringLiteral("Nincs hely a lemezen: tar.sfs"));
    EXPECT_EQ(scanner.Pages.size(), 2);
    EXPECT_EQ(fake.Started, 2) << "no page is drawn in after the error";
    EXPECT_FALSE(fake.Open);
}

// "&Pardon" of the progress form stops the run after the page in hand; the
// scan answers false and the pages given stay given.
TEST_F(ScannerTest, PardonStopsTheRunAfterThePagesGiven)
{
    TFakeScanner scanner;
    scanner.SelectSource(0);
    scanner.AfterPage = [](int page) {
        if (page != 2)
            return;
        // The callback runs inside AcquireGray, while the progress form is the active modal
        // window. A failed ASSERT_NE leaves just this lambda, and the scan goes on.
        auto* form = qobject_cast<TfrmThread*>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->windowTitle(), QStringLiteral("Digitalizálás"));
        form->btnCancel->click();
    };
    // False means stopped by the user; an emptied feeder gives true and a device error throws.
    EXPECT_FALSE(scanner.AcquireGray(100));
    EXPECT_EQ(PageValues(scanner.Pages), (QList<int>{10, 20}));
    EXPECT_FALSE(fake.Open);
}

// The library is started once for the scanners alive together and ended
// with the last of them.
TEST_F(ScannerTest, TheLibraryIsStartedOnceForScannersAliveTogether)
{
    {
        // The inner scanner goes first and must leave Exits at 0. The outer one ends the library
        // in its destructor, so the final counts are read after its block.
        TFakeScanner first;
        ASSERT_TRUE(first.Available());
        {
            TFakeScanner second;
            ASSERT_TRUE(second.Available());
            EXPECT_EQ(second.Sources(), QStringList{"fake:0"});
        }
        EXPECT_EQ(fake.Exits, 0);
    }
    EXPECT_EQ(fake.Inits, 1);
    EXPECT_EQ(fake.Exits, 1);
}

TEST_F(ScannerTest, WithoutTheLibraryNothingIsAvailableAndNothingScanned)
{
    EXPECT_EQ(LoadSaneApi(QStringLiteral("ugyv-nincs-ilyen"), 1), nullptr);
    TCustomScanner scanner(nullptr, nullptr);
    int pages = 0;
    scanner.OnNewPage = [&pages](TCustomScanner*, const QImage&) { ++pages; };
    EXPECT_FALSE(scanner.Available());
    EXPECT_TRUE(scanner.Sources().isEmpty());
    // True although no page came: the result says that the run was not stopped, not that something
    // was scanned.
    EXPECT_TRUE(scanner.AcquireGray(100));
    EXPECT_EQ(pages, 0);
}

TEST(ScannerFeeder, TheFeederOfTheAskedSidesIsTaken)
{
    struct Case {
        QStringList sources;
        bool duplex;
        QString taken;
    };
    // Rules the table fixes: a two-sided scan prefers a duplex name and falls back to the plain
    // feeder; a one-sided scan takes the first feeder that is not duplex, so ADF Front wins over
    // ADF Back. Duplex alone still counts as a feeder. Without a feeder the answer is an empty
    // string.
    const QList<Case> cases = {
        {{"Flatbed", "Automatic Document Feeder"}, false, "Automatic Document Feeder"},
        {{"Flatbed", "Automatic Document Feeder"}, true, "Automatic Document Feeder"},
        {{"Flatbed", "ADF", "ADF Duplex"}, false, "ADF"},
        {{"Flatbed", "ADF", "ADF Duplex"}, true, "ADF Duplex"},
        {{"ADF Front", "ADF Back", "ADF Duplex"}, false, "ADF Front"},
        {{"Flatbed", "Duplex"}, false, "Duplex"},
        {{"Flatbed", "Transparency Unit"}, true, ""},
        {{}, false, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FeederSource(c.sources, c.duplex), c.taken) << c.sources.join(u',').toStdString() << c.duplex;
}

// The library's test devices, as the configuration beside the tests sets
// them up: two devices of ten pages in their feeders. The library reads the
// setting once in a run.
const bool kTestDevicesOnly = qputenv("SANE_CONFIG_DIR", UGYV_SANE_TEST_CONFIG);

class TestDeviceTest : public ScannerTest {
protected:
    // The variable is set while the globals are initialised, ahead of the test bodies and so ahead
    // of the library's first look at it. The check fails if it could not be set.
    TestDeviceTest() { EXPECT_TRUE(kTestDevicesOnly); }
};

TEST_F(TestDeviceTest, TheTestDevicesAreListedAndTheirFeederGivesItsTenPages)
{
    TScanner scanner;
    QList<QImage> pages;
    scanner.OnNewPage = [&pages](TCustomScanner*, const QImage& page) { pages.append(page); };
    ASSERT_TRUE(scanner.Available());
    EXPECT_EQ(scanner.Sources(), (QStringList{"test:0", "test:1"}));
    scanner.SelectSource(1);
    EXPECT_EQ(scanner.SourceName, QStringLiteral("test:1"));
    // The device has no brightness and no contrast: it scans all the same.
    scanner.Brightness = -100;
    scanner.Contrast = 50;
    EXPECT_TRUE(scanner.AcquireGray(150));
    // ASSERT, because front() must not be called on an empty list. The size below is 20 / 25.4 *
    // 150 = 118.1 by 30 / 25.4 * 150 = 177.2, in whole dots.
    ASSERT_EQ(pages.size(), 10);
    // 20 x 30 mm at 150 dots per inch.
    EXPECT_EQ(pages.front().size(), QSize(118, 177));
    EXPECT_TRUE(pages.front().isGrayscale());
}

TEST_F(TestDeviceTest, EachColourModeGivesItsKindOfPage)
{
    struct Case {
        const char* what;
        // A member pointer lets one loop drive the three entry points. The call needs the brackets
        // around scanner.*c.acquire, as a plain call would bind first.
        bool (TCustomScanner::*acquire)(int);
        bool colour;
    };
    // The test device has no line art: black and white scans grey there.
    const QList<Case> cases = {
        {"black and white", &TCustomScanner::AcquireBW, false},
        {"grey", &TCustomScanner::AcquireGray, false},
        {"colour", &TCustomScanner::AcquireColour, true},
    };
    for (const Case& c : cases) {
        TScanner scanner;
        QList<QImage> pages;
        scanner.OnNewPage = [&pages](TCustomScanner*, const QImage& page) { pages.append(page); };
        scanner.SelectSource(0);
        EXPECT_TRUE((scanner.*c.acquire)(50)) << c.what;
        ASSERT_EQ(pages.size(), 10) << c.what;
        EXPECT_EQ(pages.front().isGrayscale(), !c.colour) << c.what;
        // The same 20 x 30 mm at 50 dots per inch: 39.4 by 59.1.
        EXPECT_EQ(pages.front().size(), QSize(39, 59)) << c.what;
    }
}

// A source no longer listed brings the chooser; the device chosen there is
// scanned and becomes the source; a chooser closed without one scans none.
TEST_F(TestDeviceTest, ASourceNoLongerThereBringsTheChooser)
{
    for (const bool choose : {true, false}) {
        TScanner scanner;
        QList<QImage> pages;
        scanner.OnNewPage = [&pages](TCustomScanner*, const QImage& page) { pages.append(page); };
        // Two devices are listed, so 5 is out of range. That raises no error here; the chooser
        // comes with the scan.
        scanner.SelectSource(5);
        EXPECT_TRUE(scanner.SourceName.isEmpty());
        QStringList offered;
        // Set up before the scan, as AcquireGray does not return until the chooser is closed.
        WhenModal<TfrmList>([choose, &offered](TfrmList* chooser) {
            for (int i = 0; i < chooser->List->topLevelItemCount(); ++i)
                offered.append(chooser->List->topLevelItem(i)->text(0));
            if (!choose) {
                chooser->reject();
                return;
            }
            chooser->List->setCurrentItem(chooser->List->topLevelItem(1));
            chooser->BtnRendben1->click();
        });
        // Closing the chooser is no failure: the scan answers true with 0 pages, and SourceId is
        // NoSource.
        EXPECT_TRUE(scanner.AcquireGray(50));
        EXPECT_EQ(offered, (QStringList{"test:0", "test:1"}));
        EXPECT_EQ(pages.size(), choose ? 10 : 0);
        EXPECT_EQ(scanner.SourceId, choose ? 1 : TCustomScanner::NoSource);
        EXPECT_EQ(scanner.SourceName, choose ? QStringLiteral("test:1") : QString());
    }
}

} // namespace
} // namespace scannertest
