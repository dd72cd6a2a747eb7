// The demo's task form and contract: the seed loads and the form, its
// values and the frozen versions read back as the program wrote them; the
// next contract of the project follows the seeded one.
#include "app/startup/DemoSeed.h"
#include "app/startup/NewCompany.h"
#include "app/tasks/data/PPForms.h"
#include "app/tasks/data/TPPCom.h"
#include "base/controls/TSuperIO.h"
#include "base/core/CodePage.h"
#include "base/helpers/DateHelpers.h"
#include "base/tables/TTopMan.h"
#include "schema/records/UGYFEL.h"
#include "tests/app/tasks/data/TaskDataFixture.h"
#include "tests/kit/TestRecords.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QScrollArea>

#include <cstring>

using namespace tasks;

namespace {

// Loads two of the demo's seed files into the fixture's company and adds the one partner they
// refer to, so the tests read records that came from the seed and not from the program's own
// saving.
class TaskFormsDemo : public TaskDataTest {
protected:
    void SetUp() override
    {
        TaskDataTest::SetUp();
        // A folder of its own, since LoadSeedFolder is given a folder and not files: the rest of
        // the demo stays out.
        const QString folder = installation_.RootDir() + QStringLiteral("seed");
        QDir().mkpath(folder);
        for (const char* file : {"/99g-tasks.seed", "/99h-task-forms.seed"})
            ASSERT_TRUE(QFile::copy(QStringLiteral(UGYV_DEMO_SEED) + QLatin1String(file), folder + QLatin1String(file)));
        TNewCompany request;
        request.RootDir = installation_.RootDir();
        request.CompanyFolder = QString::fromLatin1(TTestInstallation::CompanyName);
        request.YearText = QStringLiteral("07");
        LoadSeedFolder(folder, request);
        // The demo's first partner, whose name the form looks up.
        auto partner = Zero<schema::UGYFEL_Record>();
        std::memcpy(partner.kod, "V00001", 6);
        // Converted before it is padded: in code page 1250 an accented letter is one byte, so the
        // padded name is exactly the 40 bytes copied below.
        const QByteArray name = ToCp1250(QStringLiteral("Alföldi Kereskedelmi Kft.")).leftJustified(40, ' ');
        std::memcpy(partner.nev, name.constData(), 40);
        InsertRecord(Com().Tables().Ugyfel(), partner);
    }
};

TEST_F(TaskFormsDemo, TheHandoversFormShowsItsFourKindsOfValues)
{
    ASSERT_EQ(Unpacked(Stored(16).FormID), 1);
    QScrollArea box;
    TPPForms& forms = Com().Forms();
    EXPECT_EQ(forms.FormName(1), QStringLiteral("Átadás-átvétel"));
    // The controls have to exist before the values, which are put into them by field id.
    forms.LoadFormControls(1, box);
    forms.LoadFieldValues(16, *box.widget());
    struct TExpected {
        int32_t kind;
        const char16_t* text;
    };
    // In the order of the field ids, so field 1 is at index 0.
    const TExpected expected[] = {{fkText, u"Kiss Anna"}, {fkInteger, u"24"}, {fkDate, u"2027.01.15"}, {fkPartner, u"V00001"}};
    for (int32_t field = 1; field <= 4; ++field) {
        TSuperIO* edit = TPPForms::FindFieldControl(*box.widget(), field);
        ASSERT_NE(edit, nullptr) << field;
        EXPECT_EQ(FieldTagOf(edit)->Kind, expected[field - 1].kind);
        EXPECT_EQ(edit->Text(), QString::fromUtf16(expected[field - 1].text)) << field;
    }
    EXPECT_EQ(TPPForms::FindFieldControl(*box.widget(), 4)->PostScript(), QStringLiteral("Alföldi Kereskedelmi Kft."));
}

TEST_F(TaskFormsDemo, TheSeededContractIsTheFirstOfTheProject)
{
    const QString today = DateToText(double(QDate(1899, 12, 30).daysTo(QDate::currentDate())));
    QStringList lines;
    Com().ListTaskVersions(16, lines);
    EXPECT_EQ(lines, (QStringList{today + QStringLiteral(" - Költöztetési szerződés"),
                                  QStringLiteral("A régi iroda kulcsainak átadása a tulajdonosnak."), QString()}));
    // Task 14 was frozen without a description, so its middle entry is empty; task 13 is in no
    // contract and gives no lines.
    Com().ListTaskVersions(14, lines);
    EXPECT_EQ(lines, (QStringList{today + QStringLiteral(" - Költöztetési szerződés"), QString(), QString()}));
    Com().ListTaskVersions(13, lines);
    EXPECT_TRUE(lines.isEmpty());

    ASSERT_TRUE(Com().CloseContract(2, QStringLiteral("Pótszerződés"), {16}, QString()));
    Com().ListTaskVersions(16, lines);
    // The seeded version takes entries 0 to 2 and the rule is 3, so the new contract's heading is
    // at 4.
    ASSERT_EQ(lines.size(), 7);
    EXPECT_EQ(lines[4], today + QStringLiteral(" - Pótszerződés"));
    EXPECT_EQ(Com().MemoText(Stored(16).FrozenMemo), QStringLiteral("A régi iroda kulcsainak átadása a tulajdonosnak."));
    EXPECT_GT(Unpacked(Stored(16).FrozenMemo), 9) << "the new memo follows the seeded ones";
}

} // namespace
