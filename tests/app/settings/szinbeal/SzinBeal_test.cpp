#include "app/settings/szinbeal/TSzinBealForm.h"

#include "app/frames/functions/Openers.h"
#include "app/startup/ProgramServices.h"
#include "base/core/CodePage.h"
#include "base/core/TPrgIni.h"
#include "base/report/ListPalette.h"
#include "base/sheet/TF1Book6.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestInstallation.h"

#include <QComboBox>
#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>

#include <gtest/gtest.h>

namespace {

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(ListElementTest, EachRowAndColumnOfTheSampleNamesItsPart)
{
    using E = TListElement;
    const struct {
        int Row, Col;
        E Element;
    } cases[] = {
        {1, 1, E::Head},    {3, 4, E::Head},       {2, 2, E::Title},        {4, 1, E::None},
        {5, 1, E::Info},    {6, 2, E::Info},       {7, 1, E::None},         {8, 3, E::ColumnHeader},
        {9, 1, E::Data},    {11, 4, E::Data},      {12, 1, E::Total},       {13, 3, E::Highlight},
        {13, 1, E::Data},   {14, 3, E::Highlight}, {14, 4, E::Data},        {15, 2, E::GrandTotal},
        {16, 1, E::None},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ListElementAt(c.Row, c.Col), c.Element) << c.Row << "," << c.Col;
}

// "Színek beállítása" of the menu code SZINBEAL; the palette file is in the
// program folder, and user 1 has a file of his own.
class SzinBealTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestApplication();
        RegisterProgramFunctions();
        saved_ = ListPalette();
        ListPalette() = TListPalette();
    }
    void TearDown() override { ListPalette() = saved_; }

    TSzinBealForm* Open()
    {
        const TFunctionFactory factory = FunctionFactory(QStringLiteral("SZINBEAL"));
        EXPECT_TRUE(bool(factory));
        auto* form = qobject_cast<TSzinBealForm*>(factory(nullptr));
        form->show();
        return form;
    }

    static double FontSizeAt(TSzinBealForm* form, int row, int col)
    {
        form->SelectCell(row, col);
        return form->TesztBook().FontSize();
    }

    TTestInstallation installation_;
    TMessageBoxAnswerer boxes_;
    TListPalette saved_;
};

TEST_F(SzinBealTest, AChangedHeaderSizeShowsInBothHeaderRowsAndOnlyTheHighlightHasColoursInItsRow)
{
    QPointer<TSzinBealForm> form = Open();
    EXPECT_DOUBLE_EQ(FontSizeAt(form, 3, 1), 8);
    form->SelectCell(3, 1);
    EXPECT_EQ(form->Element(), TListElement::Head);
    form->FontSize->setValue(11);
    EXPECT_EQ(ListPalette().HeadFontSize, 11);
    EXPECT_DOUBLE_EQ(FontSizeAt(form, 1, 1), 11);
    EXPECT_DOUBLE_EQ(FontSizeAt(form, 3, 4), 11);
    EXPECT_DOUBLE_EQ(FontSizeAt(form, 5, 1), 8);

    form->SelectCell(13, 3);
    EXPECT_TRUE(form->BtnBetu->isEnabled());
    EXPECT_TRUE(form->BtnHatter->isEnabled());
    form->SetBackColor(0x0000FF);
    EXPECT_EQ(ListPalette().Highlight.BackColor, 0x0000FF);
    form->SelectCell(13, 1);
    EXPECT_TRUE(form->AGroupTools->isEnabled());
    EXPECT_FALSE(form->BtnBetu->isEnabled());
    EXPECT_FALSE(form->BtnHatter->isEnabled());
    // Filling the tool bar from the data rows changed nothing.
    EXPECT_EQ(ListPalette().DefaultFontSize, 8);
    form->SelectCell(7, 1);
    EXPECT_FALSE(form->AGroupTools->isEnabled());

    boxes_.Answer(mrNo);
    form->close();
}

TEST_F(SzinBealTest, MentesWritesTheUsersOwnFileWithTheTwentyEightKeysAndKeepsTheUserStyles)
{
    const QString own = installation_.WriteFile(installation_.ProgramDir() + QStringLiteral("PALWIN.001"),
                                                "StyFSize0=20\r\nIFontSize=9\r\n");
    QPointer<TSzinBealForm> form = Open();
    form->SelectCell(5, 1);
    form->FontSize->setValue(10);
    ASSERT_TRUE(form->Save());
    EXPECT_FALSE(QFile::exists(installation_.ProgramDir() + QStringLiteral("PALWIN.INI")));
    const QList<QByteArray> lines = ReadAll(own).split('\n');
    ASSERT_EQ(lines.size(), 30);
    EXPECT_EQ(lines[0], QByteArray("DFontName =Times New Roman") + QByteArray(21, ' ') + "|Default Font Name\r");
    EXPECT_EQ(lines[9], QByteArray("IFontSize =10") + QByteArray(34, ' ') + "|Infosor Font Size\r");
    EXPECT_EQ(lines[27], QByteArray("KBackColor=8454143") + QByteArray(29, ' ') + "|Kiemelt adat Font hatter szine\r");
    EXPECT_EQ(lines[28], QByteArray("StyFSize0=20\r"));
    EXPECT_EQ(ListPalette().Info.FontSize, 10);
    EXPECT_EQ(ListPalette().UserStyles[0].FontSize, 20);

    // Closing with Yes saves again; the file stays as it was written.
    boxes_.Answer(mrYes);
    const QByteArray written = ReadAll(own);
    form->close();
    EXPECT_EQ(ReadAll(own), written);
}

TEST_F(SzinBealTest, ClosingWithNoTakesTheUnsavedChangesBackAndCancelKeepsTheWindow)
{
    installation_.WriteFile(installation_.ProgramDir() + QStringLiteral("PALWIN.INI"), "OBackColor=255\r\n");
    LoadListPalette();
    QPointer<TSzinBealForm> form = Open();
    form->SelectCell(12, 1);
    form->SetBackColor(0x00FF00);
    form->FontSize->setValue(14);
    ASSERT_EQ(ListPalette().Total.BackColor, 0x00FF00);

    boxes_.Answer(mrCancel);
    form->close();
    ASSERT_FALSE(form.isNull());
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(ListPalette().Total.FontSize, 14);

    boxes_.Answer(mrNo);
    form->close();
    EXPECT_EQ(boxes_.LastBox().Text, QStringLiteral("Elmenti a változtatásokat?"));
    EXPECT_EQ(boxes_.LastBox().ButtonCaptions.size(), 3);
    EXPECT_EQ(ListPalette().Total.BackColor, 255);
    EXPECT_EQ(ListPalette().Total.FontSize, 8) << "a key the file lacks is taken back too";
    EXPECT_EQ(ReadAll(installation_.ProgramDir() + QStringLiteral("PALWIN.INI")), QByteArray("OBackColor=255\r\n"));
}

} // namespace
