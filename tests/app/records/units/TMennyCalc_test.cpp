/*
 * Checks how ConvertQuantity and TTermekCalc::Evaluate turn a formula into a number, and what the
 * user is told when a formula cannot be computed. The fixture lays down empty MENNYI and FIELDEF
 * files, and the tests fill them through AddConversion and AddField before they call
 * ConvertQuantity. Results come back as return values, while failures show up as message boxes,
 * which boxes_ collects and Told searches. Sysr().cikkfield is global state, so the fixture
 * switches it on for each test and off again afterwards.
 */
#include "app/records/units/TMennyCalc.h"

#include "base/core/CodePage.h"
#include "base/core/TSysr.h"
#include "base/records/TTopFile.h"
#include "schema/records/FIELDEF.h"
#include "schema/records/MENNYI.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/TestRecords.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

class UnitsTest : public ::testing::Test {
protected:
    UnitsTest()
    {
        InstallDictionary(installation_);
        CreateRecordFile(installation_.CompanyDir(), QStringLiteral("MENNYI.BDT"));
        CreateRecordFile(installation_.CompanyDir(), QStringLiteral("FIELDEF.BDT"));
        fields_ = std::make_unique<TTopFile>(installation_.CompanyDir(), QStringLiteral("FIELDEF.BDT"), 0, nullptr);
        Sysr().cikkfield = true;
    }
    ~UnitsTest() override
    {
        Sysr().cikkfield = false;
        fields_.reset();
    }
    void AddConversion(const char* from, const char* to, const char* article, const char* formula)
    {
        TTopFile units(installation_.CompanyDir(), QStringLiteral("MENNYI.BDT"), 0, nullptr);
        auto record = Zero<schema::MENNYI_Record>();
        // Codes are fixed in width and padded with blanks: "g" is stored as "g " and an empty
        // article as eight blanks, which marks the general conversion.
        std::memcpy(record.kod1, QByteArray(from).leftJustified(2).constData(), 2);
        std::memcpy(record.kod2, QByteArray(to).leftJustified(2).constData(), 2);
        std::memcpy(record.cikk, QByteArray(article).leftJustified(8).constData(), 8);
        std::memset(record.nev, ' ', sizeof record.nev);
        // The first byte holds the length and the text follows it, so "XXX*100" is stored as 7 and
        // seven characters. The formula must fit into algoritm behind that byte.
        record.algoritm[0] = uint8_t(std::strlen(formula));
        std::memcpy(record.algoritm + 1, formula, std::strlen(formula));
        InsertRecord(&units, record);
    }
    void AddField(uint8_t index, const char* code, char type = 'd')
    {
        auto field = Zero<schema::FIELDEF_Record>();
        std::memcpy(field.Filename, "CTORZS  ", 8);
        field.Index = index;
        // Three bytes are copied whatever the length, so a code needs at least three characters.
        std::memcpy(field.Azon, code, 3);
        field.Tip = type;
        InsertRecord(fields_.get(), field);
    }
    bool Told(const QString& text) const
    {
        for (const auto& box : boxes_.Boxes())
            if (box.Text.contains(text))
                return true;
        return false;
    }

    // Members are destroyed in reverse order, so the installation outlives the message catcher and
    // the FIELDEF file opened in it.
    TTestInstallation installation_;
    TMessageBoxAnswerer boxes_;
    std::unique_ptr<TTopFile> fields_;
};

TEST_F(UnitsTest, AConversionTakesTheFormulaOfExactlyItsUnitsAndArticle)
{
    AddConversion("ds", "db", "P0001", "XXX*2,5");
    AddConversion("kg", "g", "P0001", "xxx*1000");
    AddConversion("kg", "g", "", "XXX*1000");
    TMennyCalc calc;
    const struct {
        const char* from;
        const char* to;
        const char* article;
        double quantity, result;
    } cases[] = {
        {"ds", "db", "P0001", 4, 10},         // a comma as decimal point
        {"kg", "g", "P0001", 2, 2000},         // small letters
        {"db", "ds", "P0001", 10, 10},         // no record for the reverse direction
        {"kg", "g", "P0002", 3, 3},            // only the general conversion: not taken
        {"kg", "g", "        ", 3, 3000},      // unless asked for by blanks
    };
    // Where no record fits exactly, the quantity comes back unchanged and no message appears: 10
    // db stay 10 although ds to db is defined.
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(calc.ConvertQuantity(c.from, c.to, c.article, c.quantity), c.result)
            << c.from << "->" << c.to << " " << c.article;
    EXPECT_TRUE(boxes_.Boxes().empty());
}

TEST_F(UnitsTest, FieldCodesAreOperandsAskedOnceButNotInsideANumber)
{
    AddField(1, "SUL");
    AddField(2, "100");
    AddField(3, "TXT", 'c');
    AddConversion("ds", "kg", "P0001", "XXX*SUL+SUL");
    AddConversion("ds", "g", "P0001", "XXX*100");
    AddConversion("ds", "t", "P0001", "XXX*TXT");
    TMennyCalc calc;
    int asked = 0;
    calc.OnFieldValue = [&](const QByteArray& article, bool computeFormulas, const QByteArray& code) {
        // The handler gets the article padded to eight characters, though the caller passes five.
        EXPECT_EQ(article, QByteArray("P0001   "));
        EXPECT_TRUE(computeFormulas);
        ++asked;
        return code == "SUL" ? 2.0 : 7.0;
    };
    // With SUL answered as 2 this is 3*2+2 = 8. The code stands twice in the formula, but its
    // value is fetched once.
    EXPECT_DOUBLE_EQ(calc.ConvertQuantity("ds", "kg", "P0001", 3), 8);
    EXPECT_EQ(asked, 1);
    // Taking "100" for the field of that name would give 3*7 = 21 and raise the count.
    EXPECT_DOUBLE_EQ(calc.ConvertQuantity("ds", "g", "P0001", 3), 300) << "100 stays a number";
    EXPECT_EQ(asked, 1);
    // A text field is no operand: its code reaches the calculator as written.
    calc.ConvertQuantity("ds", "t", "P0001", 3);
    EXPECT_TRUE(Told(QStringLiteral("P0001    (#1*TXT)"))) << (boxes_.Boxes().empty() ? "" : qPrintable(boxes_.LastBox().Text));
}

TEST_F(UnitsTest, AFailingFormulaTellsTheCalculatorsTextTheArticleAndThePreparedFormula)
{
    AddConversion("ds", "db", "P0001", "XXX*(2");
    TMennyCalc calc;
    calc.ConvertQuantity("ds", "db", "P0001", 4);
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    // The message joins the calculator's text, the padded article and the prepared formula in
    // parentheses. XXX appears as #1, and the last parenthesis belongs to the message, not to the
    // formula.
    EXPECT_EQ(boxes_.LastBox().Text, QStringLiteral("Záró zárójel hiányzik P0001    (#1*(2)"));
}

TEST_F(UnitsTest, AProductFormulaKeepsItsCommaAndAFormulaGrownBeyondItsLimitIsTold)
{
    TTermekCalc product(fields_.get());
    EXPECT_NE(product.Evaluate(QStringLiteral("XXX*2,5"), "P0001", 4, false), 10)
        << "the comma reaches the calculator, which takes no decimal comma";
    // Small letters work here too, and a decimal point is understood: (4+1)*2.5 = 12.5.
    EXPECT_DOUBLE_EQ(product.Evaluate(QStringLiteral("(xxx+1)*2.5"), "P0001", 4, false), 12.5);

    // The hundredth field's operand "#101" is longer than its code.
    for (int n = 0; n < 100; ++n)
        AddField(uint8_t(10 + n), QByteArray::number(n).rightJustified(2, '0').prepend('F').constData());
    QString formula = QStringLiteral("F99");
    // The loop ends at 99 characters, which hold 25 codes. Each code grows from three characters
    // to four when it becomes "#101", so the prepared formula would need 124.
    while (formula.size() + 4 <= 100)
        formula += QStringLiteral("+F99");
    AddConversion("ds", "db", "P0001", formula.toLatin1().constData());
    TMennyCalc calc;
    EXPECT_DOUBLE_EQ(calc.ConvertQuantity("ds", "db", "P0001", 4), 0);
    EXPECT_TRUE(Told(QStringLiteral("A képlet túl hosszú P0001    (#101+#101"))) << qPrintable(boxes_.LastBox().Text);
}

} // namespace
