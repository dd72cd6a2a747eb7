// The bar-code renderer of the component library: turns a text into the
// element string of a linear symbology and paints it. Built so far: the
// interleaved 2 of 5, Code 39, Code 128 A, B and C, EAN-8 and EAN-13 (the
// symbologies vouchers print); Supported() tells the others, which their
// callers print as text. No rotation and no caption yet.
//
// The element string holds one character per bar or space, from left to
// right: "0" to "3" spaces of widths w0 to w3, "5" to "8" full bars, "A" to
// "D" bars of two fifths of the height. w0 = Modul, w1 = Modul × Ratio
// (rounded, halves to even), w2 = w1 × 3 / 2, w3 = w1 × 2. No quiet zone is
// drawn: the symbol starts at Left.
#pragma once

#include <QColor>
#include <QString>

#include <cstdint>

class QPainter;

enum class TBarcodeType : uint8_t {
    bcCode_2_5_interleaved, bcCode_2_5_industrial, bcCode_2_5_matrix, bcCode39, bcCode39Extended,
    bcCode128A, bcCode128B, bcCode128C, bcCode93, bcCode93Extended, bcCodeMSI, bcCodePostNet,
    bcCodeCodabar, bcCodeEAN8, bcCodeEAN13, bcCodeUPC_A, bcCodeUPC_E0, bcCodeUPC_E1, bcCodeUPC_Supp2,
    bcCodeUPC_Supp5, bcCodeEAN128A, bcCodeEAN128B, bcCodeEAN128C
};

class TllBarcode {
public:
    int Height = 0;
    QString Text;
    int Top = 0, Left = 0;
    double Ratio = 2.0;
    TBarcodeType Typ = TBarcodeType::bcCodeEAN13;
    bool Checksum = false;  // the optional check digit (Code 39 mod 43, EAN from the first digits)
    QColor Color = Qt::white;
    QColor ColorBar = Qt::black;

    int Modul() const { return modul_; }
    // 1 to 49; other values are ignored.
    void SetModul(int modul);

    static bool Supported(TBarcodeType type);
    // The element string of Text in Typ; EBorvikaException "Barcode must be
    // numeric" for a non-digit in a digits-only type, "Invalid Text len
    // (EAN13)" (EAN8) for a text of the wrong length.
    QString EncodeModules();
    // In pixels, after encoding.
    int Width();
    void PaintTo(QPainter& painter);
    // The GS1 modulo-10 check digit of a digit text.
    static int CheckDigit(const QString& digits);

private:
    void UpdateElementWidths();
    int ElementWidth(QChar element) const;

    int modul_ = 1;
    int widths_[4] = {1, 2, 3, 4};
};
