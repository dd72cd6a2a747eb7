#include "base/ll/TllColorEdit.h"
#include "base/ll/TllFontEdit.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestInstallation.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

class PickersTest : public ::testing::Test {
protected:
    QApplication& application_ = TestApplication();
    TTestInstallation installation_;
    QWidget owner_;
};

QStringList Items(const TllFontEdit& edit)
{
    QStringList items;
    for (int i = 0; i < edit.count(); ++i)
        items.append(edit.itemText(i));
    return items;
}

TEST_F(PickersTest, ChosenFontsStayAtTheTopUpToTheirNumber)
{
    TllFontEdit edit(&owner_);
    edit.FillWith({QStringLiteral("Delta=TA"), QStringLiteral("Alfa=TA"), QStringLiteral("Cezar=TA"),
                   QStringLiteral("Bravo=TA"), QStringLiteral("Jelek=TS")});
    EXPECT_EQ(Items(edit).first(), QStringLiteral("Alfa=TA")) << "sorted";
    edit.MaxUsed = 2;
    int clicks = 0;
    edit.OnClick = [&](TllFontEdit*) { ++clicks; };

    edit.setCurrentIndex(0);
    edit.AcceptSelection();
    EXPECT_EQ(edit.UsedCount(), 0) << "the first item changes no block";
    for (const char* face : {"Bravo", "Cezar", "Delta"})
        edit.SetFontName(QString::fromLatin1(face));
    EXPECT_EQ(edit.FontName(), QStringLiteral("Delta"));
    EXPECT_EQ(edit.UsedCount(), 2);
    EXPECT_EQ(Items(edit), QStringList({QStringLiteral("Delta=TA"), QStringLiteral("Cezar=TA"),
                                        QStringLiteral("Alfa=TA"), QStringLiteral("Bravo=TA"),
                                        QStringLiteral("Cezar=TA"), QStringLiteral("Delta=TA"),
                                        QStringLiteral("Jelek=TS")}))
        << "Bravo is back in the sorted part only";
    edit.setCurrentIndex(1);
    edit.AcceptSelection();
    EXPECT_EQ(Items(edit).mid(0, 2), QStringList({QStringLiteral("Cezar=TA"), QStringLiteral("Delta=TA")}))
        << "a font of the block moves to its top";
    EXPECT_EQ(edit.UsedCount(), 2);
    EXPECT_EQ(clicks, 5);

    edit.SetFontName(QStringLiteral("Nincs ilyen"));
    EXPECT_EQ(edit.FontName(), QStringLiteral("Cezar")) << "an unknown face changes nothing";
    EXPECT_EQ(clicks, 5);
}

TEST_F(PickersTest, TheFontListHoldsTheKindsAsked)
{
    TllFontEdit edit(&owner_);
    edit.Fill();
    for (const QString& item : Items(edit)) {
        EXPECT_FALSE(item.startsWith(u'@'));
        EXPECT_TRUE(TllFontEdit::TypeOf(item) == QLatin1String("TA") || TllFontEdit::TypeOf(item) == QLatin1String("TS"))
            << item.toStdString();
    }
    EXPECT_EQ(edit.UsedCount(), 0);
}

TEST_F(PickersTest, ThePaletteOpensWithTheBoxsColourPressed)
{
    TllColorEdit box(&owner_);
    EXPECT_EQ(box.size(), QSize(41, 22)) << "the width follows the height";
    EXPECT_EQ(TfrmllColor::PaletteColor(0, 0), QColor(0, 0, 0));
    EXPECT_EQ(TfrmllColor::PaletteColor(6, 1), QColor(255, 255, 255));
    EXPECT_EQ(TfrmllColor::PaletteColor(3, 2), QColor(255, 0, 0));
    EXPECT_EQ(TfrmllColor::PaletteColor(1, 3), QColor(0x80, 0x80, 0));
    EXPECT_EQ(TfrmllColor::PaletteColor(4, 7), QColor(255, 0x40, 255));
    TfrmllColor& window = TfrmllColor::Instance();
    EXPECT_EQ(window.PaletteButtons().size(), 56u);
    EXPECT_EQ(window.SystemButtons().size(), 27u);

    int changes = 0;
    box.OnChanged = [&](TllColorEdit*) { ++changes; };
    box.SetActiveColor(QColor(0, 0x80, 0x80));
    box.showPopup();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.PressedButton()->SqareColor(), QColor(0, 0x80, 0x80));
    EXPECT_NE(window.PressedButton(), window.CustomButton());
    EXPECT_EQ(window.OtherButton()->text(), QStringLiteral("&Other colors..."));
    window.PaletteButtons().at(10)->click();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(box.ActiveColor(), TfrmllColor::PaletteColor(1, 2));
    EXPECT_EQ(changes, 2);

    box.SetActiveColor(QColor(1, 2, 3));
    box.showPopup();
    EXPECT_EQ(window.PressedButton(), window.CustomButton());
    EXPECT_EQ(window.CustomButton()->SqareColor(), QColor(1, 2, 3));
    window.AskColor = [](QColor& color) {
        color = QColor(10, 20, 30);
        return true;
    };
    window.OtherButton()->click();
    window.AskColor = nullptr;
    EXPECT_EQ(box.ActiveColor(), QColor(10, 20, 30));
    EXPECT_FALSE(window.isVisible());
}

TEST_F(PickersTest, CustomColoursAreThereAgainAfterARestart)
{
    TfrmllColor::Release();
    TfrmllColor::Instance().CustomColors[3] = QColor(0x12, 0x34, 0x56);
    TfrmllColor::Release();
    EXPECT_EQ(TfrmllColor::Instance().CustomColors.value(3), QColor(0x12, 0x34, 0x56));
    EXPECT_EQ(TfrmllColor::Instance().CustomColors.size(), 16);
    TfrmllColor::Release();
}

} // namespace
