// The demo's command file: installed with the demo into the program folder,
// listed by "Rendszer paraméterezés", and run as the command line runs it.
#include "tests/app/startup/ScriptedWindowFixture.h"

#include "app/settings/sysedit/TSyseditForm.h"

#include <gtest/gtest.h>

namespace {

class DemoCommandFileTest : public ScriptedWindowTest {};

TEST_F(DemoCommandFileTest, TheDemosCommandFileIsListedAndRunsToItsEnd)
{
    TProgramServices services;
    TFoForm& main = LoggedIn(services, true);
    ASSERT_FALSE(HasFailure()) << Boxes();
    const QString file = PrgIni().ProgramDir + QStringLiteral("BEMUTATO.KXR");
    const QStringList listed = ListedSettingsFiles();
    EXPECT_TRUE(listed.contains(file)) << qPrintable(listed.join(u' '));

    boxes_.Answer(mrYes);
    const size_t before = boxes_.Boxes().size();
    services.Services().RunCommandFile(file, QString(), false);
    ASSERT_EQ(boxes_.Boxes().size(), before + 2) << Boxes();
    EXPECT_TRUE(boxes_.Boxes()[before].Text.endsWith(QStringLiteral("1-től 5-ig a számok összege 15. Folytassuk?")))
        << Boxes();
    EXPECT_EQ(boxes_.LastBox().Text, QStringLiteral("A parancsállomány végigfutott."));
    // Its last line ends the program it runs in.
    EXPECT_FALSE(main.isVisible());
}

} // namespace
