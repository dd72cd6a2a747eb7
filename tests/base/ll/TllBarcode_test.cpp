#include "base/ll/TllBarcode.h"

#include "base/core/Exceptions.h"
#include "tests/kit/TestApplication.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <functional>

namespace {

// With Modul 1 and Ratio 2 every element is as wide as its modules.
int Modules(TBarcodeType type, const QString& text, bool checksum = false)
{
    TllBarcode code;
    code.SetTyp(type);
    code.SetText(text);
    code.SetChecksum(checksum);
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
    // Code 39: each character 3 wide and 6 narrow elements and a narrow gap.
    EXPECT_EQ(Modules(TBarcodeType::bcCode39, u"AB"_qs), 4 * (3 * 2 + 6) + 3);
    EXPECT_EQ(Modules(TBarcodeType::bcCode39, u"AB"_qs, true), 5 * (3 * 2 + 6) + 4);
    // Interleaved 2 of 5 takes an odd count of digits with a leading zero.
    EXPECT_EQ(Modules(TBarcodeType::bcCode_2_5_interleaved, u"12345"_qs),
              Modules(TBarcodeType::bcCode_2_5_interleaved, u"012345"_qs));
    TllBarcode odd;
    odd.SetTyp(TBarcodeType::bcCode_2_5_interleaved);
    odd.SetText(u"12345"_qs);
    odd.SetShowText(TBarcodeOption::bcoCode);
    odd.EncodeModules();
    EXPECT_EQ(odd.Text(), u"012345"_qs) << "the caption shows what the bars carry";
}

// What the bars carry is what the caption says: a character the symbology
// has no code for fails the text rather than vanishing or turning blank.
TEST(TllBarcode, ATextTheSymbologyCannotCarryRaisesNamingIt)
{
    const struct {
        TBarcodeType type;
        QString text;
        QString message;
    } cases[] = {
        {TBarcodeType::bcCode39, u"AbB"_qs, u"Code 39 cannot carry the text 'AbB'"_qs},
        {TBarcodeType::bcCode39, u"A*B"_qs, u"Code 39 cannot carry the text 'A*B'"_qs},
        {TBarcodeType::bcCode39Extended, u"Árvíz"_qs, u"Code 39 cannot carry the text 'Árvíz'"_qs},
        {TBarcodeType::bcCode128A, u"Ab"_qs, u"Code 128 cannot carry the text 'Ab'"_qs},
        {TBarcodeType::bcCode128B, u"SZ\u00c1"_qs, u"Code 128 cannot carry the text 'SZ\u00c1'"_qs},
        {TBarcodeType::bcCode128B, QString(QChar(9)), u"Code 128 cannot carry the text '\t'"_qs},
    };
    for (const auto& c : cases) {
        TllBarcode code;
        code.SetTyp(c.type);
        code.SetText(c.text);
        try {
            code.EncodeModules();
            ADD_FAILURE() << c.text.toStdString();
        } catch (const EBorvikaException& error) {
            EXPECT_EQ(error.Message(), c.message);
        }
    }
    TllBarcode extended;
    extended.SetTyp(TBarcodeType::bcCode39Extended);
    extended.SetText(u"Ab*"_qs);
    EXPECT_NO_THROW(extended.EncodeModules()) << "the full-ASCII form carries them";
}

// EAN, UPC, Code 128 and Code 93 are drawn in whole modules whatever the
// ratio; large modules are no error.
TEST(TllBarcode, ModuleSymbologiesIgnoreTheRatio)
{
    for (const TBarcodeType type : {TBarcodeType::bcCodeEAN13, TBarcodeType::bcCode128B, TBarcodeType::bcCode93,
                                    TBarcodeType::bcCodeEAN128C}) {
        TllBarcode two;
        two.SetTyp(type);
        two.SetText(type == TBarcodeType::bcCodeEAN13 ? u"5901234123457"_qs : u"12"_qs);
        TllBarcode three;
        three.SetTyp(type);
        three.SetText(two.Text());
        three.SetRatio(3);
        EXPECT_EQ(two.Width(), three.Width()) << TllBarcode::TypeName(type).toStdString();
    }
    TllBarcode wide;
    wide.SetTyp(TBarcodeType::bcCode39);
    wide.SetModul(49);
    wide.SetRatio(3);
    wide.SetText(u"A"_qs);
    EXPECT_NO_THROW(wide.EncodeModules());
    EXPECT_EQ(wide.Width(), 49 * (3 * (3 * 3 + 6) + 2)) << "elements wider than a byte: start, A, stop and two gaps";
}

TEST(TllBarcode, Ean13ElementsAndCheckDigit)
{
    EXPECT_EQ(TllBarcode::CheckDigit(u"590123412345"_qs), 7);
    EXPECT_EQ(TllBarcode::CheckDigit(u"000000000000"_qs), 0);
    TllBarcode code;
    code.SetText(u"590123412345"_qs);
    code.SetChecksum(true);
    TllBarcode plain;
    plain.SetText(u"5901234123457"_qs);
    EXPECT_EQ(code.EncodeModules(), plain.EncodeModules());
    // The guard, then digit 2 ("9") in set A (the first digit 5 gives A B B A A B).
    const QString elements = plain.EncodeModules();
    EXPECT_TRUE(elements.startsWith(u"505"_qs + u"2506"_qs)) << elements.toStdString();  // 0001011
    EXPECT_TRUE(elements.endsWith(u"505"_qs));
    EXPECT_EQ(elements.mid(3 + 6 * 4, 5), u"05050"_qs);

    TllBarcode empty;  // an empty text is thirteen zeros
    EXPECT_EQ(empty.EncodeModules(), [] {
        TllBarcode zeros;
        zeros.SetText(u"0000000000000"_qs);
        return zeros.EncodeModules();
    }());
}

TEST(TllBarcode, BadTextsRaise)
{
    TllBarcode letters;
    letters.SetText(u"12A4"_qs);
    EXPECT_THROW(letters.EncodeModules(), EBorvikaException);
    TllBarcode tooLong;
    tooLong.SetText(u"12345678901234"_qs);
    try {
        tooLong.EncodeModules();
        ADD_FAILURE();
    } catch (const EBorvikaException& error) {
        EXPECT_EQ(error.Message(), u"Invalid Text len (EAN13)"_qs);
    }
    // Each symbology's own refusals, with the message the caller shows.
    const struct {
        TBarcodeType type;
        QString text;
        QString message;
    } refusals[] = {
        {TBarcodeType::bcCode93, u"ab"_qs, u"TllBarcode:Code93 bad Data <ab>"_qs},
        {TBarcodeType::bcCodeEAN8, u"123456789"_qs, u"Invalid Text len (EAN8)"_qs},
        {TBarcodeType::bcCodeMSI, u"12 3"_qs, u"Barcode must be numeric"_qs},
        {TBarcodeType::bcCodeCodabar, u"12x"_qs, QString()},
        {TBarcodeType(kBarcodeTypeCount), u"1"_qs, u"TllBarcode: wrong BarcodeType"_qs},
    };
    for (const auto& refusal : refusals) {
        TllBarcode code;
        code.SetTyp(refusal.type);
        code.SetText(refusal.text);
        try {
            code.EncodeModules();
            ADD_FAILURE() << refusal.text.toStdString();
        } catch (const EBorvikaException& error) {
            if (!refusal.message.isEmpty()) {
                EXPECT_EQ(error.Message(), refusal.message);
            }
        }
    }
}

// The element string as modules with Modul 1 and Ratio 2: "1" a bar
// module, "0" a space module.
QString ModuleString(TBarcodeType type, const QString& text, bool checksum = false)
{
    TllBarcode code;
    code.SetTyp(type);
    code.SetText(text);
    code.SetChecksum(checksum);
    QString out;
    for (const QChar e : code.EncodeModules()) {
        const char c = char(e.unicode());
        const int width = (c >= '5' && c <= '8') ? c - '4' : (c >= 'A' ? c - '@' : c - '/');
        out += QString(width, (c >= '5') ? u'1' : u'0');
    }
    return out;
}

// Reference module patterns of the standards' tables for known values:
// the EAN sets L (A), G (B) and R (C), the 2 of 5 start and stop codes,
// the Codabar characters with their gaps, the GS1-128 FNC1.
TEST(TllBarcode, ModulePatternsOfTheStandards)
{
    const struct {
        TBarcodeType type;
        QString text;
        bool checksum;
        QString modules;
    } cases[] = {
        // UPC-A 036000291452: L-codes left of the centre guard, R-codes right.
        {TBarcodeType::bcCodeUPC_A, u"036000291459"_qs, true,
         u"101" "0001101" "0111101" "0101111" "0001101" "0001101" "0001101" "01010"
         "1101100" "1110100" "1100110" "1011100" "1001110" "1101100" "101"_qs},
        // UPC-E 1234565: check digit 5 of "123456" gives E O O E E O.
        {TBarcodeType::bcCodeUPC_E0, u"1234560"_qs, true,
         u"101" "0110011" "0010011" "0111101" "0011101" "0111001" "0101111" "010101"_qs},
        // The add-on 52495 has check digit 1: G L G L L.
        {TBarcodeType::bcCodeUPC_Supp5, u"52495"_qs, false,
         u"1011" "0111001" "01" "0010011" "01" "0011101" "01" "0001011" "01" "0110001"_qs},
        // The add-on 12: 12 mod 4 = 0, L L.
        {TBarcodeType::bcCodeUPC_Supp2, u"12"_qs, false, u"1011" "0011001" "01" "0010011"_qs},
        // Codabar A1B: start A and digit 1 with their gaps, stop B.
        {TBarcodeType::bcCodeCodabar, u"1"_qs, false, u"10110010010" "1010110010" "1001001011"_qs},
        // Industrial 2 of 5 of "1": start 110110 10, digit 1 wide-narrow-narrow-narrow-wide, stop.
        {TBarcodeType::bcCode_2_5_industrial, u"1"_qs, false,
         u"11011010" "110" "10" "10" "10" "110" "11010110"_qs},
        // GS1-128 C of "10": start C, FNC1, 10, check (105 + 102 + 2 × 10) mod 103 = 21, stop.
        {TBarcodeType::bcCodeEAN128C, u"10"_qs, false,
         u"11010011100" "11110101110" "11001000100" "11011100100" "1100011101011"_qs},
        // MSI 1234567 with its check digit 4: start, 4 bits per digit, stop.
        {TBarcodeType::bcCodeMSI, u"1234567"_qs, false,
         u"110" "100100100110" "100100110100" "100100110110" "100110100100" "100110100110" "100110110100"
         "100110110110" "100110100100" "1001"_qs},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ModuleString(c.type, c.text, c.checksum), c.modules) << TllBarcode::TypeName(c.type).toStdString();
}

TEST(TllBarcode, ChecksAndEquivalentForms)
{
    // UPC-A is EAN-13 with a leading 0.
    EXPECT_EQ(ModuleString(TBarcodeType::bcCodeUPC_A, u"036000291452"_qs),
              ModuleString(TBarcodeType::bcCodeEAN13, u"0036000291452"_qs));
    // Code 93 TEST93 ends in its check characters "+" (113121) and "6" (121311), then the stop
    const QString code93 = ModuleString(TBarcodeType::bcCode93, u"TEST93"_qs);
    EXPECT_EQ(code93.size(), 9 * 9 + 10);
    EXPECT_TRUE(code93.endsWith(u"101110110" "100100010" "1010111101"_qs)) << code93.toStdString();
    // The full-ASCII forms spell a character with the shifts: "a" is "+A"
    // in Code 39 and (+)A in Code 93; "$" stays "$" in Code 93 only.
    EXPECT_EQ(ModuleString(TBarcodeType::bcCode39Extended, u"a$"_qs), ModuleString(TBarcodeType::bcCode39, u"+A/D"_qs));
    EXPECT_EQ(ModuleString(TBarcodeType::bcCode93Extended, u"a$"_qs), ModuleString(TBarcodeType::bcCode93, u"}A$"_qs));
    // POSTNET 1: a full bar, the digit's five bars (two full), a full bar; a space after each bar.
    TllBarcode postnet;
    postnet.SetTyp(TBarcodeType::bcCodePostNet);
    postnet.SetText(u"1"_qs);
    EXPECT_EQ(postnet.EncodeModules(), u"51" "A1A1A15151" "5"_qs);
    // Matrix 2 of 5: start, digit 0 (narrow narrow wide wide narrow) and a gap, stop.
    TllBarcode matrix;
    matrix.SetTyp(TBarcodeType::bcCode_2_5_matrix);
    matrix.SetText(u"0"_qs);
    EXPECT_EQ(matrix.EncodeModules(), u"705050" "50615" "0" "70505"_qs);
    EXPECT_EQ(matrix.Ratio(), 2.25);
}

// What encoding writes back into the text, and the caption's check digits.
TEST(TllBarcode, TextRewrites)
{
    const struct {
        TBarcodeType type;
        QString text;
        bool checksum;
        QString stored;
    } cases[] = {
        {TBarcodeType::bcCodeUPC_A, u"12345678901234"_qs, true, u"123456789012"_qs},  // cut to 11 and the check
        {TBarcodeType::bcCodeUPC_A, u"123"_qs, false, u"000000000123"_qs},
        {TBarcodeType::bcCodeUPC_A, u"036000291459"_qs, true, u"036000291452"_qs},
        {TBarcodeType::bcCodeUPC_E0, u"1234560"_qs, true, u"1234565"_qs},  // the check digit replaced
        {TBarcodeType::bcCodeUPC_E0, u"123456"_qs, false, u"0123456"_qs},
        {TBarcodeType::bcCodeUPC_Supp5, u"52495"_qs, true, u"524951"_qs},
        {TBarcodeType::bcCode128C, u"123"_qs, false, u"0123"_qs},
        {TBarcodeType::bcCodeEAN128C, u"123"_qs, true, u"123"_qs},
        {TBarcodeType::bcCodeEAN13, u"590123412345"_qs, true, u"590123412345"_qs},
    };
    for (const auto& c : cases) {
        TllBarcode code;
        code.SetTyp(c.type);
        code.SetText(c.text);
        code.SetChecksum(c.checksum);
        code.EncodeModules();
        EXPECT_EQ(code.Text(), c.stored) << TllBarcode::TypeName(c.type).toStdString();
    }
    // The EAN-128 check digit is made afresh each time: the width stays.
    TllBarcode ean128;
    ean128.SetTyp(TBarcodeType::bcCodeEAN128B);
    ean128.SetText(u"12345"_qs);
    ean128.SetChecksum(true);
    const int first = ean128.Width();
    EXPECT_EQ(ean128.Width(), first);
    EXPECT_EQ(first, 11 * (1 + 1 + 6 + 1) + 13);
    TllBarcode letters = ean128;
    letters.SetText(u"AB"_qs);
    EXPECT_THROW(letters.EncodeModules(), EBorvikaException);  // a modulo-10 digit needs digits
    letters.SetCheckSumMethod(TCheckSumMethod::csmNone);
    EXPECT_NO_THROW(letters.EncodeModules());
}

TEST(TllBarcode, RatioClampAndWidthSetter)
{
    TllBarcode code;
    code.SetTyp(TBarcodeType::bcCode39);
    code.SetRatio(5);
    code.SetText(u"A"_qs);
    code.EncodeModules();
    EXPECT_EQ(code.Ratio(), 3.0);
    TllBarcode free128;
    free128.SetTyp(TBarcodeType::bcCode128B);
    free128.SetRatio(5);
    free128.EncodeModules();
    EXPECT_EQ(free128.Ratio(), 5.0);
    TllBarcode ean;
    ean.SetText(u"5901234123457"_qs);
    ean.SetWidth(300);
    EXPECT_EQ(ean.Modul(), 3);
    EXPECT_EQ(ean.Width(), 285);
}

TEST(TllBarcode, EverySetterThatChangesAValueRaisesOnChange)
{
    TllBarcode code;
    int changes = 0;
    code.OnChange = [&](TllBarcode* sender) {
        EXPECT_EQ(sender, &code);
        ++changes;
    };
    const std::function<void(TllBarcode&)> setters[] = {
        [](TllBarcode& c) { c.SetHeight(40); },
        [](TllBarcode& c) { c.SetText(u"12"_qs); },
        [](TllBarcode& c) { c.SetTop(3); },
        [](TllBarcode& c) { c.SetLeft(4); },
        [](TllBarcode& c) { c.SetModul(2); },
        [](TllBarcode& c) { c.SetRatio(2.5); },
        [](TllBarcode& c) { c.SetTyp(TBarcodeType::bcCode39); },
        [](TllBarcode& c) { c.SetChecksum(true); },
        [](TllBarcode& c) { c.SetCheckSumMethod(TCheckSumMethod::csmNone); },
        [](TllBarcode& c) { c.SetAngle(90); },
        [](TllBarcode& c) { c.SetShowText(TBarcodeOption::bcoBoth); },
        [](TllBarcode& c) { c.SetShowTextPosition(TShowTextPosition::stpBottomCenter); },
        [](TllBarcode& c) { c.SetColor(Qt::yellow); },
        [](TllBarcode& c) { c.SetColorBar(Qt::blue); },
    };
    for (size_t i = 0; i < std::size(setters); ++i) {
        changes = 0;
        setters[i](code);
        EXPECT_EQ(changes, 1) << "setter " << i;
        setters[i](code);
        EXPECT_EQ(changes, 1) << "setter " << i << ": the same value again changes nothing";
    }
    changes = 0;
    code.SetModul(50);
    EXPECT_EQ(changes, 0) << "an ignored module width";
    code.SetShowTextFont(code.ShowTextFont());
    EXPECT_EQ(changes, 1) << "the font always";
    // The clamp goes through the setter.
    code.SetRatio(5);
    changes = 0;
    code.EncodeModules();
    EXPECT_EQ(code.Ratio(), 3.0);
    EXPECT_EQ(changes, 1);
}

TEST(TllBarcode, AssignCopiesEveryPropertyButTheFont)
{
    TllBarcode from;
    from.SetHeight(40);
    from.SetText(u"ABC"_qs);
    from.SetTop(3);
    from.SetLeft(4);
    from.SetModul(2);
    from.SetRatio(2.5);
    from.SetTyp(TBarcodeType::bcCode39);
    from.SetChecksum(true);
    from.SetCheckSumMethod(TCheckSumMethod::csmNone);
    from.SetAngle(90);
    from.SetShowText(TBarcodeOption::bcoBoth);
    from.SetShowTextPosition(TShowTextPosition::stpBottomCenter);
    from.SetColor(Qt::yellow);
    from.SetColorBar(Qt::blue);
    QFont font(u"Serif"_qs, 31);
    from.SetShowTextFont(font);
    TllBarcode to;
    int changes = 0;
    to.OnChange = [&](TllBarcode*) { ++changes; };
    const QFont own = to.ShowTextFont();
    to.Assign(from);
    EXPECT_GT(changes, 0);
    EXPECT_EQ(to.Height(), 40);
    EXPECT_EQ(to.Text(), u"ABC"_qs);
    EXPECT_EQ(to.Top(), 3);
    EXPECT_EQ(to.Left(), 4);
    EXPECT_EQ(to.Modul(), 2);
    EXPECT_EQ(to.Ratio(), 2.5);
    EXPECT_EQ(to.Typ(), TBarcodeType::bcCode39);
    EXPECT_TRUE(to.Checksum());
    EXPECT_EQ(to.CheckSumMethod(), TCheckSumMethod::csmNone);
    EXPECT_EQ(to.Angle(), 90);
    EXPECT_EQ(to.ShowText(), TBarcodeOption::bcoBoth);
    EXPECT_EQ(to.ShowTextPosition(), TShowTextPosition::stpBottomCenter);
    EXPECT_EQ(to.Color(), QColor(Qt::yellow));
    EXPECT_EQ(to.ColorBar(), QColor(Qt::blue));
    EXPECT_EQ(to.ShowTextFont(), own);
    EXPECT_EQ(to.EncodeModules(), from.EncodeModules());
    EXPECT_FALSE(from.OnChange) << "each keeps its own handler";
}

TEST(TllBarcode, PaintsBarsAndSpacesFromLeft)
{
    QImage image(120, 30, QImage::Format_RGB32);
    image.fill(Qt::green);
    TllBarcode code;
    code.SetText(u"5901234123457"_qs);
    code.SetLeft(10);
    code.SetTop(5);
    code.SetHeight(20);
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

// A 90° symbol stands upright: its bounding box is Height wide and Width
// high, from (Left, Top).
TEST(TllBarcode, RotatedBoundingBox)
{
    for (const double angle : {90.0, 180.0, 270.0}) {
        QImage image(200, 200, QImage::Format_RGB32);
        image.fill(Qt::green);
        TllBarcode code;
        code.SetText(u"5901234123457"_qs);
        code.SetLeft(10);
        code.SetTop(10);
        code.SetHeight(40);
        code.SetAngle(angle);
        QPainter painter(&image);
        code.PaintTo(painter);
        painter.end();
        QRect painted;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y) != QColor(Qt::green))
                    painted |= QRect(x, y, 1, 1);
        const QRect expected = angle == 180.0 ? QRect(10, 10, 95, 40) : QRect(10, 10, 40, 95);
        EXPECT_EQ(painted, expected) << angle;
    }
}

TEST(TllBarcode, CaptionOverTheBars)
{
    // The caption's font needs the application's font database.
    TestApplication();
    const auto paint = [](TBarcodeOption option, TShowTextPosition position) {
        QImage image(160, 120, QImage::Format_RGB32);
        image.fill(Qt::green);
        TllBarcode code;
        code.SetText(u"5901234123457"_qs);
        code.SetLeft(20);
        code.SetTop(50);
        code.SetHeight(60);
        code.SetShowText(option);
        code.SetShowTextPosition(position);
        QPainter painter(&image);
        painter.setPen(Qt::red);
        code.PaintTo(painter);
        EXPECT_EQ(painter.pen().color(), QColor(Qt::red));  // the painter's tools come back
        painter.end();
        return image;
    };
    const QImage bare = paint(TBarcodeOption::bcoNone, TShowTextPosition::stpBottomCenter);
    const QImage captioned = paint(TBarcodeOption::bcoCode, TShowTextPosition::stpBottomCenter);
    const QImage named = paint(TBarcodeOption::bcoTyp, TShowTextPosition::stpBottomCenter);
    // The caption is opaque on white at the bars' lower edge; the top stays as it was.
    int whiteInBars = 0;
    for (int x = 20; x < 20 + 95; ++x) {
        EXPECT_EQ(captioned.pixelColor(x, 52), bare.pixelColor(x, 52));
        whiteInBars += captioned.pixelColor(x, 107) == QColor(Qt::white) && bare.pixelColor(x, 107) != QColor(Qt::white);
    }
    EXPECT_GT(whiteInBars, 0);
    // The type name goes above the symbol.
    bool above = false;
    for (int y = 0; y < 50; ++y)
        for (int x = 20; x < 120; ++x)
            above = above || named.pixelColor(x, y) != QColor(Qt::green);
    EXPECT_TRUE(above);
    EXPECT_EQ(TllBarcode::TypeName(TBarcodeType::bcCodeCodabar), u"Codebar"_qs);
}

} // namespace
