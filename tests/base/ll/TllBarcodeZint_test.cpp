// The bars our renderer draws beside the bars of an independent encoder
// (zint), module by module, for the symbologies both know.
#include "base/ll/TllBarcode.h"
#include "tests/kit/TestApplication.h"

#include <QImage>
#include <QPainter>

#include <zint.h>

#include <memory>

#include <gtest/gtest.h>

namespace {

// A space after the last bar is quiet zone, not symbol.
QString WithoutTrailingSpace(QString modules)
{
    // Leading spaces stay, so a symbol that starts too far right still fails the comparison;
    // "1101000" becomes "1101", and a string of spaces alone becomes empty.
    while (modules.endsWith(u'0'))
        modules.chop(1);
    return modules;
}

// "1" for a bar module, "0" for a space, as drawn with one pixel a module.
QString DrawnModules(TBarcodeType type, const QString& text, bool checksum, double ratio)
{
    TllBarcode code;
    code.SetTyp(type);
    code.SetText(text);
    code.SetChecksum(checksum);
    code.SetRatio(ratio);
    // One pixel a module makes an x coordinate a module index, which holds only while the ratio
    // gives whole widths, as the 2 and 3 of the cases do.
    code.SetModul(1);
    code.SetHeight(10);
    QImage image(code.Width(), 10, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    code.PaintTo(painter);
    painter.end();
    QString modules;
    // One scan line at half the height is enough, as the bars run the full height; any colour but
    // pure black counts as a space.
    for (int x = 0; x < image.width(); ++x)
        modules += image.pixelColor(x, 5) == QColor(Qt::black) ? u'1' : u'0';
    return WithoutTrailingSpace(modules);
}

// Encodes the data with zint and unpacks its bitmap into the same "1" and "0" form as
// DrawnModules, without rendering an image. The meaning of option2 depends on the symbology: 1
// asks for the check character in the Code 39 and MSI cases.
QString ZintModules(int symbology, const QByteArray& data, int option2 = 0)
{
    // The deleter frees the symbol on every way out of the function.
    const std::unique_ptr<zint_symbol, decltype(&ZBarcode_Delete)> symbol(ZBarcode_Create(), &ZBarcode_Delete);
    symbol->symbology = symbology;
    symbol->option_2 = option2;
    // In this mode zint takes the square brackets as marks around an application identifier and
    // does not encode them.
    if (symbology == BARCODE_GS1_128)
        symbol->input_mode = GS1_MODE;
    const int error = ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char*>(data.constData()),
                                      int(data.size()));
    // Codes below ZINT_ERROR are success or warnings, so a warning does not fail the case.
    EXPECT_LT(error, ZINT_ERROR) << symbol->errtxt;
    QString modules;
    // The last row carries the whole symbol (EAN's guard rows are taller, not wider).
    const int row = symbol->rows - 1;
    // Modules are packed eight to a byte, lowest bit first: column 10 is bit 2 of byte 1.
    for (int col = 0; col < symbol->width; ++col)
        modules += (symbol->encoded_data[row][col >> 3] >> (col & 7)) & 1 ? u'1' : u'0';
    return WithoutTrailingSpace(modules);
}

TEST(TllBarcodeOracle, TheBarsAreThoseOfAnIndependentEncoder)
{
    TestApplication();
    // text goes to our renderer and data to zint; they differ where one side adds what the other
    // must be given. UPC-A passes its check digit in text while zint works it out from eleven
    // digits, and Codabar's A and B are spelled out only for zint. The ratio matches zint's wide
    // elements: 3 for the 2 of 5 family, 2 elsewhere.
    const struct {
        const char* name;
        TBarcodeType type;
        QString text;
        bool checksum;
        double ratio;
        int symbology;
        QByteArray data;
        int option2;
    } cases[] = {
        {"EAN-13", TBarcodeType::bcCodeEAN13, u"590123412345"_qs, true, 2, BARCODE_EANX, "590123412345", 0},
        {"EAN-13 zeros", TBarcodeType::bcCodeEAN13, u"000000000000"_qs, true, 2, BARCODE_EANX, "000000000000", 0},
        {"EAN-8", TBarcodeType::bcCodeEAN8, u"9638507"_qs, true, 2, BARCODE_EANX, "9638507", 0},
        {"UPC-A", TBarcodeType::bcCodeUPC_A, u"036000291452"_qs, false, 2, BARCODE_UPCA, "03600029145", 0},
        {"Code 128 B", TBarcodeType::bcCode128B, u"SZ000111"_qs, false, 2, BARCODE_CODE128B, "SZ000111", 0},
        {"Code 128 B text", TBarcodeType::bcCode128B, u"Vevo szamla/1"_qs, false, 2, BARCODE_CODE128B,
         "Vevo szamla/1", 0},
        {"Code 128 C", TBarcodeType::bcCode128C, u"123456"_qs, false, 2, BARCODE_CODE128, "123456", 0},
        {"GS1-128", TBarcodeType::bcCodeEAN128C, u"0112345678901231"_qs, false, 2, BARCODE_GS1_128,
         "[01]12345678901231", 0},
        {"Code 93", TBarcodeType::bcCode93, u"TEST93"_qs, false, 2, BARCODE_CODE93, "TEST93", 0},
        {"Code 39", TBarcodeType::bcCode39, u"CODE39"_qs, false, 2, BARCODE_CODE39, "CODE39", 0},
        {"Code 39 check", TBarcodeType::bcCode39, u"P0001"_qs, true, 2, BARCODE_CODE39, "P0001", 1},
        {"Interleaved 2 of 5", TBarcodeType::bcCode_2_5_interleaved, u"123456"_qs, false, 3, BARCODE_C25INTER,
         "123456", 0},
        {"Interleaved 2 of 5 odd", TBarcodeType::bcCode_2_5_interleaved, u"12345"_qs, false, 3, BARCODE_C25INTER,
         "12345", 0},
        {"Matrix 2 of 5", TBarcodeType::bcCode_2_5_matrix, u"1234"_qs, false, 3, BARCODE_C25STANDARD, "1234", 0},
        {"Code 39 extended", TBarcodeType::bcCode39Extended, u"Ab*"_qs, false, 2, BARCODE_EXCODE39, "Ab*", 0},
        {"Codabar", TBarcodeType::bcCodeCodabar, u"12345"_qs, false, 2, BARCODE_CODABAR, "A12345B", 0},
        {"MSI", TBarcodeType::bcCodeMSI, u"1234567"_qs, false, 2, BARCODE_MSI_PLESSEY, "1234567", 1},
        {"Industrial 2 of 5", TBarcodeType::bcCode_2_5_industrial, u"1234"_qs, false, 3, BARCODE_C25IND, "1234", 0},
    };
    // EXPECT_EQ lets the remaining cases run after a mismatch, and the std::string form prints
    // both module rows readably.
    for (const auto& c : cases)
        EXPECT_EQ(DrawnModules(c.type, c.text, c.checksum, c.ratio).toStdString(),
                  ZintModules(c.symbology, c.data, c.option2).toStdString())
            << c.name;
}

} // namespace
