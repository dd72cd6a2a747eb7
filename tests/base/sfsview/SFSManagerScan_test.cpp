#include "base/containers/TfrmList.h"
#include "base/controls/TXButton.h"
#include "base/scanner/SaneLibrary.h"
#include "base/scanner/Scanner.h"
#include "base/sfs/SFSTexts.h"
#include "base/sfs/TllSFS.h"
#include "base/sfsview/TfrmSFSManager.h"
#include "base/sfsview/TfrmSFSOptions.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/WhenModal.h"

#include <QAbstractButton>
#include <QAction>
#include <QBuffer>
#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QInputDialog>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>

namespace sfsmanagerscantest {
namespace {

// Every window of this program lists the library's test devices only, as
// the configuration beside the scanner's tests sets them up (two devices,
// ten pages in each feeder, a 20 x 30 mm page in colour stripes), never the
// devices of the machine. The library reads the setting once in a run.
const bool kTestDevicesOnly = qputenv("SANE_CONFIG_DIR", UGYV_SANE_TEST_CONFIG);

const QString kRoot = QStringLiteral("\\");

// A device of the test's own that breaks off at a page: a feeder of five
// pages of 4 x 2 grey pixels (page * 10).
struct TBreakingDevice {
    int FailAtPage = 3;
    bool Listed = true;
    int Started = 0;
    int ReadBytes = 0;
    char Source[16] = "Flatbed";
    SANE_Option_Descriptor SourceOption{};
};
TBreakingDevice breaking;
const SANE_String_Const kBreakingSources[] = {"Flatbed", "ADF", nullptr};
const SANE_Device kBreakingEntry = {"hibas:0", "Teszt", "Lapolvasó", "virtual device"};
const SANE_Device* kBreakingDevices[] = {&kBreakingEntry, nullptr};

const TSaneApi kBreakingApi = {
    [](SANE_Int*, SANE_Auth_Callback) { return SANE_STATUS_GOOD; },
    [] {},
    [](const SANE_Device*** list, SANE_Bool) {
        *list = breaking.Listed ? kBreakingDevices : kBreakingDevices + 1;
        return SANE_STATUS_GOOD;
    },
    [](SANE_String_Const, SANE_Handle* handle) {
        *handle = &breaking;
        return SANE_STATUS_GOOD;
    },
    [](SANE_Handle) {},
    [](SANE_Handle, SANE_Int option) -> const SANE_Option_Descriptor* {
        return option == 1 ? &breaking.SourceOption : nullptr;
    },
    [](SANE_Handle, SANE_Int, SANE_Action action, void* value, SANE_Int*) {
        if (action == SANE_ACTION_SET_VALUE)
            std::memcpy(breaking.Source, value, sizeof breaking.Source);
        else
            std::memcpy(value, breaking.Source, sizeof breaking.Source);
        return SANE_STATUS_GOOD;
    },
    [](SANE_Handle, SANE_Parameters* p) {
        *p = {};
        p->format = SANE_FRAME_GRAY;
        p->last_frame = SANE_TRUE;
        p->depth = 8;
        p->pixels_per_line = 4;
        p->bytes_per_line = 4;
        p->lines = 2;
        return SANE_STATUS_GOOD;
    },
    [](SANE_Handle) {
        if (breaking.Started == 5)
            return SANE_STATUS_NO_DOCS;
        ++breaking.Started;
        breaking.ReadBytes = 0;
        return SANE_STATUS_GOOD;
    },
    [](SANE_Handle, SANE_Byte* data, SANE_Int, SANE_Int* length) {
        *length = 0;
        if (breaking.Started == breaking.FailAtPage && breaking.ReadBytes >= 4)
            return SANE_STATUS_IO_ERROR;
        if (breaking.ReadBytes >= 8)
            return SANE_STATUS_EOF;
        std::memset(data, breaking.Started * 10, 4);
        breaking.ReadBytes += 4;
        *length = 4;
        return SANE_STATUS_GOOD;
    },
    [](SANE_Handle) {},
};

void ResetBreakingDevice()
{
    breaking = TBreakingDevice{};
    breaking.SourceOption.name = SANE_NAME_SCAN_SOURCE;
    breaking.SourceOption.type = SANE_TYPE_STRING;
    breaking.SourceOption.size = sizeof breaking.Source;
    breaking.SourceOption.cap = SANE_CAP_SOFT_SELECT | SANE_CAP_SOFT_DETECT;
    breaking.SourceOption.constraint_type = SANE_CONSTRAINT_STRING_LIST;
    breaking.SourceOption.constraint.string_list = kBreakingSources;
}

// The manager with the scanner a case gives it; none gives the system's.
class TScanningManager : public TfrmSFSManager {
public:
    const TSaneApi* Api = nullptr;
    bool OwnApi = false;

protected:
    std::unique_ptr<TCustomScanner> MakeScanner() override
    {
        return OwnApi ? std::make_unique<TCustomScanner>(Api, this) : TfrmSFSManager::MakeScanner();
    }
};

QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

struct TStoredPage {
    QString Name;
    QImage Picture;
    QByteArray Bytes;
};

class SFSManagerScanTest : public ::testing::Test {
protected:
    SFSManagerScanTest()
    {
        EXPECT_TRUE(kTestDevicesOnly);
        ResetBreakingDevice();
        window_.UserId = 1;
        window_.UserName = QStringLiteral("Kovács Éva");
        {
            TllSFS store(StorePath(), SFSNormal, 7, 42, 1, window_.UserName);
        }
        window_.SetStoreFile(StorePath());
        window_.Store()->ShowProgress = false;
    }
    ~SFSManagerScanTest() override
    {
        for (QTimer* waiting : qApp->findChildren<QTimer*>(QStringLiteral("WhenModal"), Qt::FindDirectChildrenOnly)) {
            if (waiting->isActive())
                ADD_FAILURE() << "a dialog answer was not taken";
            delete waiting;
        }
    }
    QString StorePath() const { return QDir(installation_.CompanyDir()).filePath(QStringLiteral("levelek.sfs")); }

    void AddDocument(const QString& folder, const QString& name)
    {
        QByteArray bytes("x");
        QBuffer stream(&bytes);
        stream.open(QIODevice::ReadOnly);
        window_.Store()->AddStream(stream, folder, name, 0, QString());
        window_.RebuildTree();
    }

    // "Digitalizálás..." with these settings, confirmed.
    void SetScanning(int mode, int resolution, int quality, const QString& source = QStringLiteral("test:0"))
    {
        WhenModal<TfrmSFSOptions>([=](TfrmSFSOptions* options) {
            options->sSource->setCurrentIndex(options->sSource->findText(source));
            options->sFormatButtons->button(mode)->click();
            options->sDPI[mode]->setValue(resolution);
            options->sCompress[mode]->setValue(quality);
            options->findChild<QPushButton*>(QStringLiteral("BtnRendben"))->click();
        });
        window_.aOptionsScan->trigger();
    }

    // "Hozzáadás képolvasóból..." with the base name answered (none: the
    // question is cancelled).
    void Scan(const std::optional<QString>& baseName = QStringLiteral("kep"))
    {
        WhenModal<QInputDialog>([baseName](QInputDialog* dialog) {
            EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Digitalizálás"));
            EXPECT_EQ(dialog->labelText(), QStringLiteral("A fájl neve:"));
            if (!baseName) {
                dialog->reject();
                return;
            }
            dialog->setTextValue(*baseName);
            dialog->accept();
        });
        window_.aScan->trigger();
    }

    // The device chooser takes the first device.
    static void ChooseFirstDevice()
    {
        WhenModal<TfrmList>([](TfrmList* chooser) { chooser->BtnRendben1->click(); });
    }

    // The pictures of the folder in the store's order.
    QList<TStoredPage> Pages(const QString& folder = kRoot)
    {
        QList<TllSFSFile> files;
        window_.Store()->ListFiles(files, 2);
        QList<TStoredPage> pages;
        for (const TllSFSFile& file : std::as_const(files)) {
            if (file.Folder != folder || !file.Name.endsWith(QStringLiteral(".jpg")))
                continue;
            TStoredPage page{file.Name, {}, {}};
            QBuffer stream(&page.Bytes);
            stream.open(QIODevice::WriteOnly);
            window_.Store()->ExtractToStream(stream, file.Folder, file.Name, file.Date);
            page.Picture = QImage::fromData(page.Bytes, "JPEG");
            pages.append(page);
        }
        return pages;
    }

    static QStringList Names(const QList<TStoredPage>& pages)
    {
        QStringList names;
        for (const TStoredPage& page : pages)
            names.append(page.Name);
        return names;
    }

    QApplication& application_ = TestApplication();
    TTestInstallation installation_;
    TMessageBoxAnswerer answerer_;
    TScanningManager window_;
};

const QStringList kTenPages = {"kep01.jpg", "kep02.jpg", "kep03.jpg", "kep04.jpg", "kep05.jpg",
                               "kep06.jpg", "kep07.jpg", "kep08.jpg", "kep09.jpg", "kep10.jpg"};

// With a store open the action can be used, as its switch allows.
TEST_F(SFSManagerScanTest, TheActionIsEnabledWithAStoreAndItsSwitch)
{
    EXPECT_TRUE(window_.aScan->isEnabled());
    window_.SetAllowed(TSFSManagerSwitch::AllowScan, false);
    EXPECT_FALSE(window_.aScan->isEnabled());
    window_.SetAllowed(TSFSManagerSwitch::AllowScan, true);
    window_.SetStoreFile(QString());
    EXPECT_FALSE(window_.aScan->isEnabled());
}

// Each colour mode stores the feeder's pages in order as JPEGs of its kind:
// 8-bit grey for black and white, grey in three colour components for
// grey, colour for colour, each at the mode's resolution.
TEST_F(SFSManagerScanTest, TheFeedersPagesAreStoredInOrderAsJpegsOfTheColourMode)
{
    struct Case {
        int mode;
        int resolution;
        int components;
        bool colour;
        QSize size;
    };
    const QList<Case> cases = {
        {smBlackWhite, 100, 1, false, {78, 118}},
        {smGrey, 150, 3, false, {118, 177}},
        {smColour, 75, 3, true, {59, 88}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        window_.SetStoreFile(QString());
        QFile::remove(StorePath());
        window_.SetStoreFile(StorePath());
        window_.Store()->ShowProgress = false;
        SetScanning(c.mode, c.resolution, 80);
        Scan();
        EXPECT_TRUE(answerer_.Boxes().empty()) << answerer_.LastBox().Text.toStdString();
        const QList<TStoredPage> pages = Pages();
        ASSERT_EQ(Names(pages), kTenPages);
        for (const TStoredPage& page : pages) {
            ASSERT_FALSE(page.Picture.isNull()) << page.Name.toStdString();
            EXPECT_EQ(page.Picture.size(), c.size);
            // A JPEG of one component reads as grey, of three as colour.
            EXPECT_EQ(page.Picture.format(), c.components == 1 ? QImage::Format_Grayscale8 : QImage::Format_RGB32);
        }
        const QImage& picture = pages.front().Picture;
        bool coloured = false;
        for (int y = 0; y < picture.height(); y += 3)
            for (int x = 0; x < picture.width(); x += 3) {
                const QRgb pixel = picture.pixel(x, y);
                coloured = coloured || std::abs(qRed(pixel) - qGreen(pixel)) > 8
                           || std::abs(qGreen(pixel) - qBlue(pixel)) > 8;
            }
        EXPECT_EQ(coloured, c.colour);
        EXPECT_EQ(window_.PageCounter, 10);
        EXPECT_EQ(window_.StatusPanels[3]->text(), StorePath());
    }
}

TEST_F(SFSManagerScanTest, TheJpegTakesTheQualityOfItsMode)
{
    qsizetype sizes[2] = {};
    for (int i = 0; i < 2; ++i) {
        window_.SetStoreFile(QString());
        QFile::remove(StorePath());
        window_.SetStoreFile(StorePath());
        window_.Store()->ShowProgress = false;
        SetScanning(smColour, 100, i == 0 ? 5 : 100);
        Scan();
        ASSERT_EQ(Pages().size(), 10);
        sizes[i] = Pages().front().Bytes.size();
    }
    EXPECT_LT(2 * sizes[0], sizes[1]);
}

// The pages follow the highest number of the base name in the focused
// folder; another base name counts on its own; a fixed base name is not
// asked for; a cancelled question scans nothing.
TEST_F(SFSManagerScanTest, PagesFollowTheBaseNamesHighestNumberInTheFocusedFolder)
{
    const QString folder = QStringLiteral("\\posta\\");
    AddDocument(folder, QStringLiteral("kep07.jpg"));
    AddDocument(kRoot, QStringLiteral("kep20.jpg"));
    SetScanning(smGrey, 50, 75);
    window_.FocusNode(folder, QStringLiteral("kep07.jpg"));
    Scan(QStringLiteral("kep"));
    QStringList expected = {"kep07.jpg"};
    for (int page = 8; page <= 17; ++page)
        expected.append(QStringLiteral("kep%1.jpg").arg(page, 2, 10, QLatin1Char('0')));
    EXPECT_EQ(Names(Pages(folder)), expected);
    EXPECT_EQ(Names(Pages(kRoot)), QStringList{"kep20.jpg"});

    window_.FocusNode(folder, QString());
    Scan(std::nullopt);
    EXPECT_EQ(Pages(folder).size(), 11) << "cancelled: nothing scanned";

    window_.FixedScanName = QStringLiteral("szamla");
    window_.aScan->trigger();
    EXPECT_EQ(window_.ScanBaseName, QStringLiteral("szamla"));
    EXPECT_EQ(Names(Pages(folder)).filter(QStringLiteral("szamla")).size(), 10);
    EXPECT_TRUE(Names(Pages(folder)).contains(QStringLiteral("szamla01.jpg")));
}

// No source chosen in the settings: the device chooser comes first.
TEST_F(SFSManagerScanTest, WithoutAChosenSourceTheChooserComesFirst)
{
    SetScanning(smGrey, 50, 75, QString());
    WhenModal<TfrmList>([](TfrmList* chooser) {
        EXPECT_EQ(chooser->List->topLevelItemCount(), 2);
        chooser->List->setCurrentItem(chooser->List->topLevelItem(1));
        chooser->BtnRendben1->click();
    });
    Scan();
    EXPECT_EQ(Names(Pages()), kTenPages);
}

// Without the library, or without any device, the user is told there is no
// driver and nothing is stored.
TEST_F(SFSManagerScanTest, NoLibraryOrNoDeviceIsToldAsNoDriver)
{
    window_.OwnApi = true;
    breaking.Listed = false;
    for (const TSaneApi* api : {static_cast<const TSaneApi*>(nullptr), &kBreakingApi}) {
        SCOPED_TRACE(api != nullptr);
        window_.Api = api;
        const QByteArray before = FileBytes(StorePath());
        answerer_.Answer(mrOk);
        Scan();
        ASSERT_FALSE(answerer_.Boxes().empty());
        EXPECT_EQ(answerer_.LastBox().Text, QStringLiteral("Nincs telepítve Twain meghajtó a rendszerhez!"));
        EXPECT_EQ(FileBytes(StorePath()), before);
    }
}

// A run broken off at page 3 keeps pages 1 and 2 in the store and says so;
// what the store held before stays as it was.
TEST_F(SFSManagerScanTest, ARunBrokenOffAtPageThreeKeepsTheFirstTwoAndSaysSo)
{
    AddDocument(kRoot, QStringLiteral("level.txt"));
    window_.OwnApi = true;
    window_.Api = &kBreakingApi;
    answerer_.Answer(mrOk);
    ChooseFirstDevice();
    Scan();
    ASSERT_EQ(answerer_.Boxes().size(), 1U);
    EXPECT_EQ(answerer_.LastBox().Text,
              QStringLiteral("A digitalizálás a(z) 3. oldalnál megszakadt: hiba az eszközzel való adatcserében. "
                             "Az előző 2 oldal beolvasása sikerült."));
    const QList<TStoredPage> pages = Pages();
    ASSERT_EQ(Names(pages), (QStringList{"kep01.jpg", "kep02.jpg"}));
    EXPECT_NEAR(qGray(pages[0].Picture.pixel(0, 0)), 10, 3);
    EXPECT_NEAR(qGray(pages[1].Picture.pixel(0, 0)), 20, 3);
    // The letter stored before reads as it was, and a store opened afresh
    // holds the letter and the two pages only.
    QList<TllSFSFile> files;
    TllSFS reopened(StorePath(), SFSNormal, 7, 42, 1, window_.UserName);
    reopened.ListFiles(files, 2);
    QStringList names;
    for (const TllSFSFile& file : std::as_const(files)) {
        names.append(file.Name);
        if (file.Name == QStringLiteral("level.txt")) {
            QByteArray letter;
            QBuffer stream(&letter);
            stream.open(QIODevice::WriteOnly);
            reopened.ExtractToStream(stream, file.Folder, file.Name, file.Date);
            EXPECT_EQ(letter, QByteArray("x"));
        }
    }
    names.sort();
    EXPECT_EQ(names, (QStringList{"kep01.jpg", "kep02.jpg", "level.txt"}));
    ASSERT_NE(window_.vstFiles->topLevelItem(0), nullptr);
    EXPECT_EQ(window_.vstFiles->topLevelItem(0)->childCount(), 3) << "the tree shows the pages stored";
}

// A store removed while the pages come stops the run with the store's
// own words rather than dropping the pages.
TEST_F(SFSManagerScanTest, AStoreRemovedMeanwhileStopsTheRun)
{
    window_.OwnApi = true;
    window_.Api = &kBreakingApi;
    breaking.FailAtPage = 0;
    ASSERT_TRUE(QFile::remove(StorePath()));
    answerer_.Answer(mrOk);
    ChooseFirstDevice();
    Scan();
    ASSERT_EQ(answerer_.Boxes().size(), 1U);
    EXPECT_EQ(answerer_.LastBox().Text, SFSMissingText(QString(), StorePath()));
    EXPECT_EQ(breaking.Started, 1) << "no page is drawn in after the first";
}

} // namespace
} // namespace sfsmanagerscantest
