// The print-mask editor run as a user runs it: on the demo its "--make-demo"
// completed, with a command file that places a field and saves.
#include "base/core/CodePage.h"
#include "base/core/TPrgIni.h"
#include "base/masks/TMaskFile.h"
#include "tests/programs/ProgramRuns.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace programtest;

// program: the build's executable, or the link the demo made.
int RunNymsze(const QStringList& arguments, QByteArray* output = nullptr, int waitMs = 120000,
              const QString& executable = QStringLiteral(NYMSZE_PROGRAM))
{
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    program.setProcessEnvironment(environment);
    program.start(executable, arguments);
    const bool ended = program.waitForFinished(waitMs);
    if (!ended) {
        program.kill();
        program.waitForFinished();
    }
    if (output)
        *output = program.readAllStandardOutput() + program.readAllStandardError();
    return ended ? program.exitCode() : -1;
}

class NymszeProgram : public ::testing::Test {
protected:
    void SetUp() override
    {
        root_ = dir_.path() + QStringLiteral("/demo/");
        MakeDemo(root_, "jelszo123", dir_.path() + QStringLiteral("/key"));
        QByteArray output;
        ASSERT_EQ(RunNymsze({QStringLiteral("--make-demo"), root_, QStringLiteral(UGYV_DEMO_SEED)}, &output), 0)
            << output.constData();
        mask_ = root_ + QStringLiteral("DEMO/szamla.wms");
        // The test reads the mask by the demo's data dictionary.
        PrgIni().ProgramDir = root_ + QStringLiteral("Program/");
    }

    QTemporaryDir dir_;
    QString root_;
    QString mask_;
};

TEST_F(NymszeProgram, TheDemoHasTheFieldNamesAPictureUnderPageOneAndTheProgram)
{
    EXPECT_EQ(ReadMaskIniFields(root_ + QStringLiteral("DEMO")),
              (QStringList{QStringLiteral("+Gyártási szám[GYS]"), QStringLiteral("+Szavatosság[SZV]")}));
    TMaskFile mask(mask_);
    TMaskPage page;
    ASSERT_TRUE(mask.ReadPage(mask.Forms().constFirst(), 0, page));
    EXPECT_FALSE(QImage(root_ + QStringLiteral("DEMO/") + page.background).isNull());
    EXPECT_TRUE(QFileInfo(root_ + QStringLiteral("Program/NYMSZE")).isExecutable());
}

TEST_F(NymszeProgram, ACommandFilePlacesAFieldAndSaves)
{
    const QString script = root_ + QStringLiteral("DEMO/mezo.kxr");
    QFile file(script);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Command files are in the Windows code page.
    file.write(ToCp1250(QStringLiteral("actMezoLetrehozas.click\r\n"
                                       "UjMezoForm.EdMezo.text 'Fizetendő összeg'\r\n"
                                       "UjMezoForm.BtnRendben.click\r\n"
                                       "MaskPanel.text 'Fizetendő összesen'\r\n"
                                       "actMentes.click\r\n"
                                       "close\r\n")));
    file.close();
    QByteArray output;
    EXPECT_EQ(RunNymsze({mask_, script}, &output, 120000, root_ + QStringLiteral("Program/NYMSZE")), 0)
        << output.constData();
    TMaskFile mask(mask_);
    TMaskPage page;
    ASSERT_TRUE(mask.ReadPage(mask.Forms().constFirst(), 0, page));
    const TMaskField& placed = page.fields.back();
    EXPECT_EQ(placed.name, QStringLiteral("Fizetendő összeg"));
    EXPECT_EQ(placed.kind, 1);
    EXPECT_EQ(placed.text, QStringLiteral("Fizetendő összesen"));
    EXPECT_EQ(QRect(placed.left, placed.top, placed.width, placed.height), QRect(20, 20, 200, 20));
    EXPECT_FALSE(page.background.isEmpty());  // the page's settings stay
}

// Without a mask the open dialog waits for the user; the program does not end by itself.
TEST_F(NymszeProgram, WithoutAMaskTheOpenDialogWaits)
{
    EXPECT_EQ(RunNymsze({}, nullptr, 3000, root_ + QStringLiteral("Program/NYMSZE")), -1);
}

} // namespace
