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
#include <functional>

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
    // Raised after a setter changed a value (the font's setter always).
    std::function<void(TllBarcode*)> OnChange;

    int Height() const { return height_; }
    void SetHeight(int height);
    // Digits-only types store it trimmed; UPC-A, UPC-E, the add-on of 5 and
    // Code 128 C rewrite it while encoding (padding, check digit).
    const QString& Text() const { return text_; }
    void SetText(const QString& text);
    int Top() const { return top_; }
    void SetTop(int top);
    int Left() const { return left_; }
    void SetLeft(int left);
    // Clamped while encoding, through the setter: 2.25 to 3 for matrix 2 of
    // 5, free for Code 128, Code 93, MSI, POSTNET and EAN-128, 2 to 3 for
    // the others.
    double Ratio() const { return ratio_; }
    void SetRatio(double ratio);
    TBarcodeType Typ() const { return typ_; }
    void SetTyp(TBarcodeType typ);
    bool Checksum() const { return checksum_; }  // add the type's optional check digit
    void SetChecksum(bool checksum);
    TCheckSumMethod CheckSumMethod() const { return checkSumMethod_; }
    void SetCheckSumMethod(TCheckSumMethod method);
    double Angle() const { return angle_; }  // degrees, counter-clockwise
    void SetAngle(double angle);
    TBarcodeOption ShowText() const { return showText_; }
    void SetShowText(TBarcodeOption option);
    const QFont& ShowTextFont() const { return showTextFont_; }
    void SetShowTextFont(const QFont& font);
    TShowTextPosition ShowTextPosition() const { return showTextPosition_; }
    void SetShowTextPosition(TShowTextPosition position);
    QColor Color() const { return color_; }  // spaces (painted, never transparent)
    void SetColor(const QColor& color);
    QColor ColorBar() const { return colorBar_; }
    void SetColorBar(const QColor& color);

    // Every property of the other renderer but its font, each through its
    // setter; OnChange stays this one's.
    void Assign(const TllBarcode& other);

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
    // Sets the field and raises OnChange when the value differs.
    template <typename T>
    void Change(T& field, const T& value)
    {
        if (field == value)
            return;
        field = value;
        Changed();
    }
    void Changed();
    void UpdateElementWidths();
    int ElementWidth(QChar element) const;
    // The text with the generic check digit of CheckSumMethod appended.
    QString AddCheckDigit(const QString& text) const;
    QString EncodeCode128(const QString& data);
    void PaintBars(QPainter& painter, const QString& elements, int width) const;
    void PaintCaption(QPainter& painter, int width) const;

    int height_ = 0;
    QString text_;
    int top_ = 0, left_ = 0;
    double ratio_ = 2.0;
    TBarcodeType typ_ = TBarcodeType::bcCodeEAN13;
    bool checksum_ = false;
    TCheckSumMethod checkSumMethod_ = TCheckSumMethod::csmModulo10;
    double angle_ = 0;
    TBarcodeOption showText_ = TBarcodeOption::bcoNone;
    QFont showTextFont_;
    TShowTextPosition showTextPosition_ = TShowTextPosition::stpTopLeft;
    QColor color_ = Qt::white;
    QColor colorBar_ = Qt::black;
    int modul_ = 1;
    int widths_[4] = {1, 2, 3, 4};
    QString caption_;  // the text the caption shows, set by encoding
};
