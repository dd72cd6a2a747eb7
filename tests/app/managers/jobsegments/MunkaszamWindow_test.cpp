// The picker "Munkaszám" over a company's definition and job numbers: the
// inputs the entry mode opens one by one, what it confirms, the edit mode's
// codes and the definitions it refuses.
#include "app/managers/jobsegments/TfrmMunkaszam.h"

#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/tables/TTopMan.h"
#include "schema/records/MUSZAM.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/TestRecords.h"
#include "tests/kit/WhenModal.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace {

// Each test gets an installation of its own with the job numbers ABC12 and XYZ13 but no definition
// file. A test that does not call Define therefore sees a company without segments.
class MunkaszamWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The application object must exist before any window is created.
        TestApplication();
        InstallDictionary(installation_);
        CreateCompanyTables(installation_, QStringLiteral("07"), {QStringLiteral("MUSZAM.BDT")});
        for (const char* code : {"ABC12", "XYZ13"}) {
            auto job = Zero<schema::MUSZAM_Record>();
            // The record fields are blank-filled to a fixed width without a terminator. Padding to
            // the full 12 bytes first keeps memcpy from reading past the end of the short code.
            std::memcpy(job.kod, QByteArray(code).leftJustified(12, ' ').constData(), 12);
            std::memcpy(job.nev, QByteArray("Munka").leftJustified(40, ' ').constData(), 40);
            job.stat = 1;
            InsertRecord(man_.Muszam(), job);
        }
    }
    // Has to run before the picker is first opened in a test, since the definition is read from
    // the company's folder at that point.
    void Define(const QStringList& lines)
    {
        installation_.WriteFile(PrgIni().DataDir + QStringLiteral("muszam.par"), ToCp1250(lines.join(u'\n')));
    }
    // A free part at 1, a list at 4 and a free part with values nobody's job
    // number has at 6.
    void DefineThree()
    {
        // The header numbers are type, position and width, so "Év, 1, 4, 2" is a type 1 segment
        // over characters 4 and 5.
        Define({"[BEGIN]", "Ágazat, 0, 1, 3", "[END]", "[BEGIN]", "Év, 1, 4, 2", "12 | Tizenkettő |",
                "13 | Tizenhárom |", "[END]", "[BEGIN]", "Egyéb, 0, 6, 2", "ZZ | Sehol |", "[END]"});
    }
    // Runs the picker with act on its window; the result and the code.
    bool Pick(bool forEdit, QString& code, std::function<void(TfrmMunkaszam*)> act)
    {
        // The act is registered first, as the select call blocks until the window closes. The code
        // goes in as the starting value and comes back changed only when the choice is confirmed.
        WhenModal<TfrmMunkaszam>(act);
        return forEdit ? SelectMuszamForEdit(man_.Muszam(), code) : SelectMuszam(man_.Muszam(), code);
    }

    // Declared before man_, so it is destroyed after it and the installation outlasts the tables
    // opened in it.
    TTestInstallation installation_;
    TTopMan man_;
};

TEST_F(MunkaszamWindowTest, EntryOpensTheInputsOneByOneAndConfirmsOnlyAJobNumberOnFile)
{
    DefineThree();
    QString code;
    const bool chosen = Pick(false, code, [](TfrmMunkaszam* window) {
        ASSERT_EQ(window->Inputs().size(), 3U);
        TSuperIO* first = window->Inputs()[0];
        TSuperIO* second = window->Inputs()[1];
        TSuperIO* third = window->Inputs()[2];
        EXPECT_EQ(window->windowTitle(), QStringLiteral("Munkaszám"));
        for (TSuperIO* input : window->Inputs())
            EXPECT_GE(input->height(), 20) << "an input the layout squeezed away";
        EXPECT_TRUE(first->isEnabled());
        EXPECT_FALSE(second->isEnabled()) << "the second waits for the first";
        EXPECT_TRUE(second->Text().isEmpty());
        EXPECT_FALSE(window->BtnRendben->isEnabled());
        // The next control skips inputs that are still closed, so from the first one the way leads
        // straight to the button.
        EXPECT_EQ(first->NextControl, window->BtnRendben);

        // Real key presses go through the edit line as a user's would, so the second input has to
        // open from typing alone. The year 13 is missing from its list because only XYZ has it.
        first->Edit()->setFocus();
        QTest::keyClicks(first->Edit(), QStringLiteral("ABC"));
        EXPECT_EQ(first->Text(), QStringLiteral("ABC"));
        EXPECT_TRUE(second->isEnabled());
        EXPECT_EQ(second->Items(), (QStringList{QString(), QStringLiteral("12 - Tizenkettő")}))
            << "only the year a job number of ABC has";
        EXPECT_FALSE(window->BtnRendben->isEnabled()) << "ABC alone is no job number";

        second->SetText(QStringLiteral("12 - Tizenkettő"));
        EXPECT_FALSE(third->isEnabled()) << "none of its values is on file";
        EXPECT_EQ(second->NextControl, window->BtnRendben);
        // The empty third part adds no blanks in the entry mode: ABC and 12 give the five
        // characters that are on file, which is what enables the button.
        EXPECT_EQ(window->GetCode(), QStringLiteral("ABC12"));
        EXPECT_TRUE(window->BtnRendben->isEnabled());
        window->BtnRendben->click();
    });
    EXPECT_TRUE(chosen);
    EXPECT_EQ(code, QStringLiteral("ABC12"));
}

TEST_F(MunkaszamWindowTest, EditComposesBlanksForEmptyPartsAndPardonKeepsTheCode)
{
    // The widths 2, 4 and 6 start at 1, 3 and 7 and fill the 12 characters of a job number
    // exactly.
    Define({"[BEGIN]", "A, 0, 1, 2", "[END]", "[BEGIN]", "B, 0, 3, 4", "[END]", "[BEGIN]", "C, 0, 7, 6", "[END]"});
    QString code = QStringLiteral("11ABCD");
    EXPECT_TRUE(Pick(true, code, [](TfrmMunkaszam* window) {
        ASSERT_EQ(window->Inputs().size(), 3U);
        EXPECT_EQ(window->Inputs()[0]->Text(), QStringLiteral("11")) << "the code split by the widths";
        EXPECT_EQ(window->Inputs()[1]->Text(), QStringLiteral("ABCD"));
        // Emptying the part does not shift the ones after it: two blanks take its place, ABCD
        // stays at position 3 and six blanks fill the last part. The result is not on file, yet
        // the edit mode confirms it.
        window->Inputs()[0]->SetText(QString());
        EXPECT_TRUE(window->Inputs()[2]->isEnabled()) << "every input is open in the edit mode";
        window->BtnRendben->click();
    }));
    EXPECT_EQ(code, QStringLiteral("  ABCD      "));

    QString kept = QStringLiteral("11ABCD");
    EXPECT_FALSE(Pick(true, kept, [](TfrmMunkaszam* window) {
        // The changed input shows that closing with BtnPardon discards the edit instead of writing
        // it back through the reference.
        window->Inputs()[1]->SetText(QStringLiteral("WXYZ"));
        window->BtnPardon->click();
    }));
    EXPECT_EQ(kept, QStringLiteral("11ABCD"));
}

TEST_F(MunkaszamWindowTest, WithoutADefinitionOnlyPardonIsLeft)
{
    QString code = QStringLiteral("ABC12");
    // A missing definition is no error: the window still opens, with no inputs and with the focus
    // on the one button that can be used.
    EXPECT_FALSE(Pick(false, code, [](TfrmMunkaszam* window) {
        EXPECT_TRUE(window->Inputs().empty());
        EXPECT_FALSE(window->BtnRendben->isEnabled());
        EXPECT_EQ(window->focusWidget(), window->BtnPardon);
        window->BtnPardon->click();
    }));
    EXPECT_EQ(code, QStringLiteral("ABC12"));
}

TEST_F(MunkaszamWindowTest, ADefinitionThePickerCannotSplitIsRefusedByName)
{
    // In the first case the segment before covers 1 to 3, so the next one must start at 4 and a
    // start at 5 leaves a gap. In the second the layout is right, 4 following 3, and the type
    // alone is refused.
    const struct {
        QStringList lines;
        const char* message;
    } cases[] = {
        {{"[BEGIN]", "Ágazat, 1, 1, 3", "[END]", "[BEGIN]", "Év, 1, 5, 2", "[END]"},
         "A(z) \"Év\" munkaszám szelet (kezdet: 5, hossz: 2) nem az előző szelet után kezdődik, vagy túlnyúlik a "
         "munkaszám 12 karakterén; a muszam.par javítandó!"},
        {{"[BEGIN]", "Ágazat, 1, 1, 3", "[END]", "[BEGIN]", "Gyűjtött, 3, 4, 2", "[END]"},
         "Ismeretlen munkaszám szelet típus: 3"},
    };
    for (const auto& c : cases) {
        TTestInstallation own;  // a company folder of its own: its definition is read anew
        InstallDictionary(own);
        CreateCompanyTables(own, QStringLiteral("07"), {QStringLiteral("MUSZAM.BDT")});
        own.WriteFile(PrgIni().DataDir + QStringLiteral("muszam.par"), ToCp1250(c.lines.join(u'\n')));
        TTopMan man;
        QString code = QStringLiteral("ABC12");
        // No modal handler is registered here, because the exception has to come before any window
        // is shown.
        try {
            SelectMuszam(man.Muszam(), code);
            ADD_FAILURE() << "opened";
        } catch (const EBorvikaException& error) {
            EXPECT_EQ(QString::fromUtf8(error.what()), QString::fromUtf8(c.message));
        }
        // The refusal leaves the caller's code as it was, and the next check makes sure no
        // half-built window stays behind.
        EXPECT_EQ(code, QStringLiteral("ABC12"));
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        // The refusal belongs to the picker: loading and describing go through without an
        // exception. The text is empty because there are no value lines and this table holds no
        // job numbers.
        EXPECT_TRUE(GetMunkaszam(man.Muszam()).Describe(QStringLiteral("ABC12")).isEmpty())
            << "descriptions still work";
        man.CloseAll();
    }
}

} // namespace
