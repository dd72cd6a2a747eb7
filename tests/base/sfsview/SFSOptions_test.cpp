/*
 * Checks how the scan options dialog turns its stored binary record into values and back again. A
 * test typically puts a record into the registry store with StoreRecord, builds the dialog, lists
 * the sources with SetSources and compares what the getters return. Where the dialog has to be
 * shown, a WhenModal answer is queued first and then plays the user while ShowPage waits for the
 * dialog to close. StoredValue reads the raw bytes back, so the layout is checked to the byte and
 * not just through the dialog's own reading.
 */
#include "base/controls/LlFormPlacement.h"
#include "base/core/TPrfStd.h"
#include "base/sfsview/TfrmSFSManager.h"
#include "base/sfsview/TfrmSFSOptions.h"
#include "platform/RegistryStore.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/WhenModal.h"

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QtEndian>

#include <gtest/gtest.h>

namespace sfsoptionstest {
namespace {

const QString kRecordName = QStringLiteral("frmSFSOptions.FormDatas");
// The order matters: a source id is the index in this list, so "Lapolvasó 2" is 1. Its accented
// letter also makes the conversion of the stored bytes part of the test.
const QStringList kSources = {QStringLiteral("test:0"), QStringLiteral("Lapolvasó 2")};

// A text field of the record: the bytes, zero-filled to 100.
QByteArray Text(const QByteArray& bytes) { return bytes + QByteArray(100 - bytes.size(), '\0'); }

// Every field its own value, so a field read or written at another place
// shows.
const QByteArray kFixture = QByteArray::fromHex("02000000"                  // colour mode
                                                "96000000 2c010000 58020000"  // 150, 300, 600 DPI
                                                "0a000000 32000000 5a000000"  // quality 10, 50, 90
                                                "010001"                      // automatic brightness
                                                "9cffffff 00000000 fa000000"  // brightness -100, 0, 250
                                                "05000000 fbffffff e8030000"  // contrast 5, -5, 1000
                                                "01")                         // duplex
                            + Text(QByteArray::fromHex("4c61706f6c766173f3 2032"))  // "Lapolvasó 2"
                            + QByteArray(1, '\0')                                   // compression off
                            + Text(".zip;.7z");

// The tests fill this with brace lists, so the order of the fields is part of their meaning: {150,
// 10, true, -100, 5} is 150 DPI, quality 10, automatic brightness on, brightness -100, contrast 5.
struct TScanValues {
    int Resolution;
    int Quality;
    bool AutoBright;
    int Brightness;
    int Contrast;
};

void ExpectMode(const TfrmSFSOptions& options, int mode, const TScanValues& expected)
{
    // Names the mode in a failure message; without it the three calls per dialog could not be told
    // apart.
    SCOPED_TRACE(mode);
    EXPECT_EQ(options.Resolution(mode), expected.Resolution);
    EXPECT_EQ(options.JpegQuality(mode), expected.Quality);
    EXPECT_EQ(options.AutoBright(mode), expected.AutoBright);
    EXPECT_EQ(options.Brightness(mode), expected.Brightness);
    EXPECT_EQ(options.Contrast(mode), expected.Contrast);
}

void ExpectFixtureValues(const TfrmSFSOptions& options)
{
    EXPECT_EQ(options.ColourMode(), smColour);
    ExpectMode(options, 0, {150, 10, true, -100, 5});
    ExpectMode(options, 1, {300, 50, false, 0, -5});
    ExpectMode(options, 2, {600, 90, true, 250, 1000});
    EXPECT_TRUE(options.Duplex());
    EXPECT_EQ(options.SourceId(), 1);
    EXPECT_FALSE(options.cCompress->isChecked());
    // The list of extensions is greyed while compression is off, yet it must keep its text, which
    // the next line checks.
    EXPECT_FALSE(options.cSkipExt->isEnabled());
    EXPECT_EQ(options.cSkipExt->text(), QStringLiteral(".zip;.7z"));
}

// The destructor runs after the test body and before the members go, so the application still
// exists when the left-over answers are looked up.
class SFSOptionsTest : public ::testing::Test {
protected:
    ~SFSOptionsTest() override
    {
        for (QTimer* waiting : qApp->findChildren<QTimer*>(QStringLiteral("WhenModal"), Qt::FindDirectChildrenOnly)) {
            // An answer still active here was queued for a dialog that never appeared, so the test
            // did not go the way it meant to.
            if (waiting->isActive())
                ADD_FAILURE() << "a dialog answer was not taken";
            // Deleted even when it has failed the test, or it could fire into a dialog of the next
            // test.
            delete waiting;
        }
    }
    // The record as the dialog's own placement stores it, of any length.
    static void StoreRecord(const QByteArray& record)
    {
        QWidget form;
        // Placement data is filed under the object name, so a plain widget with this name can
        // write the record without building the dialog. That also allows lengths the dialog would
        // not write itself.
        form.setObjectName(QStringLiteral("frmSFSOptions"));
        ASSERT_TRUE(LlSaveFormPlacement(&form, false, record.constData(), 0, int(record.size())));
    }
    // The stored value: its length field and the record.
    static QByteArray StoredValue()
    {
        // Reads past the dialog and its placement code, straight from the store, so an error made
        // alike in reading and writing still shows.
        const auto value = PrfStd().RegistryStoreOf(TRegRoot::CurrentUser).ReadValue(LlRegistryKey(), kRecordName);
        // A missing value becomes an empty array, which is how the first test sees that nothing
        // was stored.
        return value ? value->Data : QByteArray();
    }
    static QByteArray Value(const QByteArray& record)
    {
        // The length goes in front as four bytes, lowest first: the 257 bytes of the fixture give
        // 01 01 00 00.
        QByteArray length(4, '\0');
        qToLittleEndian<qint32>(qint32(record.size()), length.data());
        return length + record;
    }

    // Members are made in the order written, so the application is there before the installation
    // and the answerer.
    QApplication& application_ = TestApplication();
    TTestInstallation installation_;
    TMessageBoxAnswerer answerer_;
};

TEST_F(SFSOptionsTest, WithNothingStoredGreyAt94DpiQuality75AutomaticBrightnessAndCompressionExceptArchives)
{
    TfrmSFSOptions options;
    // The sources are listed although none is stored, so the -1 below means that none was chosen
    // and not that the list was empty.
    options.SetSources(kSources);
    EXPECT_EQ(options.ColourMode(), smGrey);
    for (int mode = 0; mode < kSFSScanModeCount; ++mode)
        ExpectMode(options, mode, {94, 75, true, 0, 0});
    EXPECT_FALSE(options.Duplex());
    EXPECT_EQ(options.SourceId(), -1) << "no source chosen yet";
    EXPECT_TRUE(options.cCompress->isChecked());
    EXPECT_TRUE(options.cSkipExt->isEnabled());
    EXPECT_EQ(options.cSkipExt->text(), QStringLiteral(".ace;.arj;.cab;.rar;.zip"));
    // The values just outside 0 to 2 on either side: the getters answer -1 or false and must not
    // index their controls.
    for (int mode : {-1, 3})
        ExpectMode(options, mode, {-1, -1, false, -1, -1});
    EXPECT_TRUE(StoredValue().isEmpty()) << "showing stores nothing";
}

// The record read from the store is written back the same, byte for byte.
TEST_F(SFSOptionsTest, TheStoredRecordIsShownAndStoredAgainUnchanged)
{
    StoreRecord(kFixture);
    ASSERT_EQ(kFixture.size(), TfrmSFSOptions::RecordSize);
    TfrmSFSOptions options;
    options.SetSources(kSources);
    ExpectFixtureValues(options);

    // Has to be queued before ShowPage, which returns only once the dialog is closed. Here the
    // button is clicked with nothing edited, so any differing byte comes from reading or writing.
    WhenModal<TfrmSFSOptions>([](TfrmSFSOptions* shown) {
        shown->findChild<QPushButton*>(QStringLiteral("BtnRendben"))->click();
    });
    EXPECT_TRUE(options.ShowPage(1));
    EXPECT_EQ(StoredValue(), Value(kFixture));

    // A changed value goes to its own place.
    WhenModal<TfrmSFSOptions>([](TfrmSFSOptions* shown) {
        shown->sDPI[1]->setValue(1200);
        shown->sContrast[2]->setValue(-1000);
        shown->sFormatButtons->button(smBlackWhite)->click();
        shown->accept();
    });
    EXPECT_TRUE(options.ShowPage(1));
    QByteArray changed = kFixture;
    // Offsets in the record: mode 0, DPI 4, 8 and 12, quality 16, 20 and 24, automatic brightness
    // 28 to 30, brightness 31, 35 and 39, contrast 43, 47 and 51, duplex 55, source 56,
    // compression 156, extensions 157, end 257. There is no padding, so the numbers after the
    // three flags start at the odd offset 31.
    changed.replace(0, 4, QByteArray::fromHex("00000000"));
    // The second DPI field, 4 + 1 * 4 = 8. 1200 is hex 04b0, stored lowest byte first.
    changed.replace(8, 4, QByteArray::fromHex("b0040000"));
    // The third contrast field, 43 + 2 * 4 = 51. -1000 in two's complement is hex fffffc18.
    changed.replace(51, 4, QByteArray::fromHex("18fcffff"));
    EXPECT_EQ(StoredValue(), Value(changed));
    // A second dialog has just the store to read from, so it proves that the changes outlive the
    // first one.
    TfrmSFSOptions again;
    again.SetSources(kSources);
    EXPECT_EQ(again.Resolution(1), 1200);
    EXPECT_EQ(again.ColourMode(), smBlackWhite);
}

TEST_F(SFSOptionsTest, CancelBringsTheStoredValuesBack)
{
    StoreRecord(kFixture);
    TfrmSFSOptions options;
    options.SetSources(kSources);
    bool listFollowedSwitch = false;
    WhenModal<TfrmSFSOptions>([&listFollowedSwitch](TfrmSFSOptions* shown) {
        EXPECT_EQ(shown->pcPages->currentIndex(), 1);
        shown->sFormatButtons->button(smGrey)->click();
        for (int mode = 0; mode < kSFSScanModeCount; ++mode) {
            shown->sDPI[mode]->setValue(2000);
            shown->sAutoBright[mode]->setChecked(false);
        }
        shown->sDuplex->setChecked(false);
        shown->sSource->setCurrentIndex(0);
        shown->cCompress->setChecked(true);
        // Has to be noted while the dialog is open: cancelling switches compression off again and
        // the list with it.
        listFollowedSwitch = shown->cSkipExt->isEnabled();
        shown->cSkipExt->setText(QStringLiteral(".doc"));
        shown->findChild<QPushButton*>(QStringLiteral("BtnPardon"))->click();
    });
    EXPECT_FALSE(options.ShowPage(1));
    EXPECT_TRUE(listFollowedSwitch) << "ticking the switch enables the list at once";
    // The same dialog object is asked, so cancelling must have reset its controls and not merely
    // skipped the storing.
    ExpectFixtureValues(options);
    EXPECT_EQ(StoredValue(), Value(kFixture));
}

// A record shorter than the dialog's cannot be read whole: the values per
// colour mode fall back, the others stay as they were shown.
TEST_F(SFSOptionsTest, ARecordCutShortGives94Dpi75QualityNoAutomaticBrightnessAndZeros)
{
    // The cuts fall inside the mode, inside the source name, just before the compression byte and
    // one byte before the end. At 156 every value per mode is still complete, yet none of them may
    // be used.
    for (int length : {3, 100, 156, 256}) {
        SCOPED_TRACE(length);
        StoreRecord(kFixture.left(length));
        TfrmSFSOptions options;
        options.SetSources(kSources);
        for (int mode = 0; mode < kSFSScanModeCount; ++mode)
            ExpectMode(options, mode, {94, 75, false, 0, 0});
        EXPECT_EQ(options.ColourMode(), smGrey);
        EXPECT_FALSE(options.Duplex());
        EXPECT_EQ(options.SourceId(), -1);
        EXPECT_TRUE(options.cCompress->isChecked());
        EXPECT_EQ(options.cSkipExt->text(), QStringLiteral(".ace;.arj;.cab;.rar;.zip"));
    }
}

// The stored source selects the entry of exactly its name (blanks and
// code-255 padding aside); one no longer installed selects none, so the
// scan asks for the device.
TEST_F(SFSOptionsTest, TheStoredSourceSelectsTheEntryOfExactlyItsName)
{
    // sourceId is the expected place in kSources, -1 for no match.
    struct Case {
        const char* id;
        QByteArray stored;
        int sourceId;
    };
    const Case cases[] = {
        {"accented", QByteArray::fromHex("4c61706f6c766173f32032"), 1},
        {"padded with 255", QByteArray::fromHex("4c61706f6c766173f32032ffff"), 1},
        {"blanks around", "  test:0 ", 0},
        {"other case", "TEST:0", -1},
        {"not installed", "regi lapolvaso", -1},
        {"none", "", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        QByteArray record = kFixture;
        // Replaces exactly 100 bytes with 100, so the later fields keep their offsets and the
        // record its full length.
        record.replace(56, 100, Text(c.stored));
        StoreRecord(record);
        TfrmSFSOptions options;
        EXPECT_EQ(options.SourceId(), -1) << "no sources listed yet";
        options.SetSources(kSources);
        EXPECT_EQ(options.SourceId(), c.sourceId);
        // With the list reversed the same name must be found at the other place: 0 becomes 1 and 1
        // becomes 0 by 1 - sourceId, while -1 stays. The dialog therefore has to match by name
        // again on each call and may not keep the old index.
        options.SetSources(QStringList{kSources[1], kSources[0]});
        EXPECT_EQ(options.SourceId(), c.sourceId < 0 ? -1 : 1 - c.sourceId) << "the id is the entry's place";
    }
}

// A mode the group does not hold would leave a scan without one.
TEST_F(SFSOptionsTest, AStoredModeOutsideTheGroupKeepsTheModeShown)
{
    QByteArray record = kFixture;
    record.replace(0, 4, QByteArray::fromHex("07000000"));
    StoreRecord(record);
    TfrmSFSOptions options;
    EXPECT_EQ(options.ColourMode(), smGrey);
    // The rest of the record is still taken: 300 is the stored DPI of the second mode, where the
    // default would be 94.
    EXPECT_EQ(options.Resolution(options.ColourMode()), 300);
}

TEST_F(SFSOptionsTest, TheManagersSettingsMenuOpensTheDialogOnItsPage)
{
    TfrmSFSManager manager;
    struct Case {
        const char* action;
        int page;
        QString tab;
    };
    const Case cases[] = {{"aOptionsGeneral", 0, QStringLiteral("&Általános")},
                          {"aOptionsScan", 1, QStringLiteral("&Digitalizálás")},
                          {"aOptionsCompress", 2, QStringLiteral("&Tömörítés")}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        // No page has this index, so a menu item that opens no dialog fails the comparison below.
        int shownPage = -1;
        QString shownTab;
        WhenModal<TfrmSFSOptions>([&](TfrmSFSOptions* shown) {
            shownPage = shown->pcPages->currentIndex();
            shownTab = shown->pcPages->tabText(shownPage);
            EXPECT_EQ(shown->windowTitle(), QStringLiteral("Beállítások"));
            // Closes the dialog, without which trigger() below would not return.
            shown->reject();
        });
        QAction* action = manager.findChild<QAction*>(QLatin1String(c.action));
        ASSERT_NE(action, nullptr);
        EXPECT_TRUE(action->isEnabled());
        action->trigger();
        EXPECT_EQ(shownPage, c.page);
        EXPECT_EQ(shownTab, c.tab);
    }
}

} // namespace
} // namespace sfsoptionstest
