#include "base/ll/TllBarcode.h"

#include "base/core/Exceptions.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

// With Modul 1 and Ratio 2 every element is as wide as its modules.
int Modules(TBarcodeType type, const QString& text, bool checksum = false)
{
    TllBarcode code;
    code.Typ = type;
    code.Text = text;
    code.Checksum = checksum;
    return code.Width();
}

TEST(TllBarcode, WidthsOfTheSymbologies)
{
    EXPECT_EQ(Modules(TBarcodeType::bcCodeEAN13, u"5901234123457"_qs), 95);
    EXPECT_EQ(Modules(TBarcodeType::bcCodeEAN8, u"96385074"_qs), 67);
    // Code 128: start, a symbol per character (per digit pair in C), check, stop of 13.
    EXPECT_EQ(Modules(TBarcodeType::bcCode128B, u"SZ0001"_qs), 11 * 8 + 13);
    EXPECT_EQ(Modules(TBarcodeType::bcCode128C, u"123456"_qs), 11 * 5 + 13);
    EXPECT_EQ(Modules(TBarcodeType::bcCode128C, u"12345"_qs), 11 * 5 + 13);  // a leading 0 makes the pairs
    // Code 39: each character 3 wide and 6 narrow elements and a narrow gap;
    // lower-case letters vanish.
    EXPECT_EQ(Modules(TBarcodeType::bcCode39, u"AB"_qs), 4 * (3 * 2 + 6) + 3);
    EXPECT_EQ(Modules(TBarcodeType::bcCode39, u"AbB"_qs), Modules(TBarcodeType::bcCode39, u"AB"_qs));
    EXPECT_EQ(Modules(TBarcodeType::bcCode39, u"AB"_qs, true), 5 * (3 * 2 + 6) + 4);
    // Interleaved 2 of 5 drops an odd last digit.
    EXPECT_EQ(Modules(TBarcodeType::bcCode_2_5_interleaved, u"12345"_qs),
              Modules(TBarcodeType::bcCode_2_5_interleaved, u"1234"_qs));
}

TEST(TllBarcode, Ean13ElementsAndCheckDigit)
{
    EXPECT_EQ(TllBarcode::CheckDigit(u"590123412345"_qs), 7);
    EXPECT_EQ(TllBarcode::CheckDigit(u"000000000000"_qs), 0);
    TllBarcode code;
    code.Text = u"590123412345"_qs;
    code.Checksum = true;
    TllBarcode plain;
    plain.Text = u"5901234123457"_qs;
    EXPECT_EQ(code.EncodeModules(), plain.EncodeModules());
    // The guard, then digit 2 ("9") in set A (the first digit 5 gives A B B A A B).
    const QString elements = plain.EncodeModules();
    EXPECT_TRUE(elements.startsWith(u"505"_qs + u"2506"_qs)) << elements.toStdString();  // 0001011
    EXPECT_TRUE(elements.endsWith(u"505"_qs));
    EXPECT_EQ(elements.mid(3 + 6 * 4, 5), u"05050"_qs);

    TllBarcode empty;  // an empty text is thirteen zeros
    EXPECT_EQ(empty.EncodeModules(), [] {
        TllBarcode zeros;
        zeros.Text = u"0000000000000"_qs;
        return zeros.EncodeModules();
    }());
}

TEST(TllBarcode, BadTextsRaise)
{
    TllBarcode letters;
    letters.Text = u"12A4"_qs;
    EXPECT_THROW(letters.EncodeModules(), EBorvikaException);
    TllBarcode tooLong;
    tooLong.Text = u"12345678901234"_qs;
    try {
        tooLong.EncodeModules();
        ADD_FAILURE();
    } catch (const EBorvikaException& error) {
        EXPECT_EQ(error.Message(), u"Invalid Text len (EAN13)"_qs);
    }
    TllBarcode other;
    other.Typ = TBarcodeType::bcCodePostNet;
    EXPECT_FALSE(TllBarcode::Supported(other.Typ));
    EXPECT_THROW(other.EncodeModules(), EBorvikaException);
}

TEST(TllBarcode, PaintsBarsAndSpacesFromLeft)
{
    QImage image(120, 30, QImage::Format_RGB32);
    image.fill(Qt::green);
    TllBarcode code;
    code.Text = u"5901234123457"_qs;
    code.Left = 10;
    code.Top = 5;
    code.Height = 20;
    QPainter painter(&image);
    code.PaintTo(painter);
    painter.end();
    EXPECT_EQ(image.pixelColor(9, 10), QColor(Qt::green));   // no quiet zone
    EXPECT_EQ(image.pixelColor(10, 10), QColor(Qt::black));  // the guard's first bar
    EXPECT_EQ(image.pixelColor(11, 10), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(10 + 94, 10), QColor(Qt::black));  // the last bar
    EXPECT_EQ(image.pixelColor(10 + 95, 10), QColor(Qt::green));
    EXPECT_EQ(image.pixelColor(10, 4), QColor(Qt::green));
}

} // namespace
