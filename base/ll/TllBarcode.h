// The bar-code renderer of the component library: turns a text into the
// element string of one of 23 linear symbologies and paints it, rotated by
// Angle about its top-left corner, with an optional caption.
//
// The element string holds one character per bar or space, from left to
// right: "0" to "3" spaces of widths w0 to w3, "5" to "8" full bars, "A" to
// "D" bars of two fifths of the height. w0 = Modul, w1 = Modul × Ratio
// (rounded, halves to even), w2 = w1 × 3 / 2, w3 = w1 × 2. No quiet zone is
// drawn: the symbol's bounding box starts at (Left, Top).
#pragma once

#include <QColor>
#include <QFont>
#include <QString>

#include <cstdint>

class QPainter;

enum class TBarcodeType : uint8_t {
    bcCode_2_5_interleaved, bcCode_2_5_industrial, bcCode_2_5_matrix, bcCode39, bcCode39Extended,
    bcCode128A, bcCode128B, bcCode128C, bcCode93, bcCode93Extended, bcCodeMSI, bcCodePostNet,
    bcCodeCodabar, bcCodeEAN8, bcCodeEAN13, bcCodeUPC_A, bcCodeUPC_E0, bcCodeUPC_E1, bcCodeUPC_Supp2,
    bcCodeUPC_Supp5, bcCodeEAN128A, bcCodeEAN128B, bcCodeEAN128C
};
constexpr int kBarcodeTypeCount = 23;

enum class TCheckSumMethod : uint8_t { csmNone, csmModulo10 };
// What the caption shows: nothing, the text, the type's name, or both.
enum class TBarcodeOption : uint8_t { bcoNone, bcoCode, bcoTyp, bcoBoth };
enum class TShowTextPosition : uint8_t {
    stpTopLeft, stpTopRight, stpTopCenter, stpBottomLeft, stpBottomRight, stpBottomCenter
};

class TllBarcode {
public:
    int Height = 0;
    // Digits-only types store it trimmed; UPC-A, UPC-E, the add-on of 5 and
    // Code 128 C rewrite it while encoding (padding, check digit).
    QString Text;
    int Top = 0, Left = 0;
    // Clamped while encoding: 2.25 to 3 for matrix 2 of 5, free for Code 128,
    // Code 93, MSI, POSTNET and EAN-128, 2 to 3 for the others.
    double Ratio = 2.0;
    TBarcodeType Typ = TBarcodeType::bcCodeEAN13;
    bool Checksum = false;  // add the type's optional check digit
    TCheckSumMethod CheckSumMethod = TCheckSumMethod::csmModulo10;
    double Angle = 0;  // degrees, counter-clockwise
    TBarcodeOption ShowText = TBarcodeOption::bcoNone;
    QFont ShowTextFont;
    TShowTextPosition ShowTextPosition = TShowTextPosition::stpTopLeft;
    QColor Color = Qt::white;    // spaces (painted, never transparent)
    QColor ColorBar = Qt::black;

    int Modul() const { return modul_; }
    // 1 to 49; other values are ignored.
    void SetModul(int modul);

    // The name the caption shows for a type ("EAN13", "Code39 Extended", ...).
    static QString TypeName(TBarcodeType type);
    // The element string of Text in Typ. EBorvikaException on a text the type
    // cannot hold: "Barcode must be numeric", "Invalid Text len (EAN13)" or
    // (EAN8), "TllBarcode:Code93 bad Data <...>", a Codabar character out of
    // range, a non-digit under a modulo-10 check digit.
    QString EncodeModules();
    // In pixels, after encoding (the unrotated symbol's width).
    int Width();
    // Rescales Modul so the symbol is about `width` pixels wide.
    void SetWidth(int width);
    // Bars, then the caption; the painter's state is restored afterwards,
    // also when encoding fails.
    void PaintTo(QPainter& painter);
    // The GS1 modulo-10 check digit of a digit text.
    static int CheckDigit(const QString& digits);

private:
    void UpdateElementWidths();
    int ElementWidth(QChar element) const;
    // The text with the generic check digit of CheckSumMethod appended.
    QString AddCheckDigit(const QString& text) const;
    QString EncodeCode128(const QString& data);
    void PaintBars(QPainter& painter, const QString& elements, int width) const;
    void PaintCaption(QPainter& painter, int width) const;

    int modul_ = 1;
    int widths_[4] = {1, 2, 3, 4};
    QString caption_;  // the text the caption shows, set by encoding
};
