// The label worksheet: a page of paper laid out in millimetres carrying
// fields (texts, input values, lines, boxes, ellipses, pictures and bar
// codes), drawn at any zoom, edited by mouse and keyboard in whole
// millimetres, kept in INI files and printed on the current printer.
//
// TllUnits converts millimetres to device pixels: on the screen as if it
// were 1280 × 1024 pixels on 337 × 270 mm (times the zoom), on the printer
// by its resolution, less its physical offsets.
#pragma once

#include "base/core/Exceptions.h"
#include "base/ll/TllBarcode.h"
#include "base/ll/TllCustomControl.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class QPrinter;
class TllIni;
class TllWSCustomPage;

// A field block that cannot be read, or a position outside the pixel range.
class EllWorkSheetException : public Exception {
public:
    using Exception::Exception;
};

struct TllDoublePoint {
    double X = 0, Y = 0;
};

struct TllDoubleRect {
    double Left = 0, Top = 0, Right = 0, Bottom = 0;
};

class TllUnits {
public:
    enum TMode { umScreen, umPrinter };

    // Takes the current printer's physical offsets once.
    TllUnits();

    TMode Mode() const { return mode_; }
    // Printer mode reads the current printer's resolution now; both modes
    // clear the extra shifts.
    void SetMode(TMode mode);
    double Zoom() const { return zoom_; }
    void SetZoom(double zoom);
    // Added to every position in printer mode (the print's own offsets).
    void SetShift(double xMm, double yMm);

    double PixelsPerMmX() const { return pxPerMmX_; }
    double PixelsPerMmY() const { return pxPerMmY_; }

    // Positions from the paper's edge; EllWorkSheetException outside the
    // integer range.
    int MmToPixelX(double mm) const;
    int MmToPixelY(double mm) const;
    QRect MmToPixels(const TllDoubleRect& rect) const;
    double PixelToMmX(int pixels) const;
    double PixelToMmY(int pixels) const;
    // Lengths: no offsets.
    int MmLengthToPixelsX(double mm) const;
    int MmLengthToPixelsY(double mm) const;
    double PixelLengthToMmX(int pixels) const { return pixels / pxPerMmX_; }
    double PixelLengthToMmY(int pixels) const { return pixels / pxPerMmY_; }
    // The printer's unprintable margin in mm.
    double PrinterMarginX() const { return physicalOffset_.x() / PrinterPixelsPerMm().first; }
    double PrinterMarginY() const { return physicalOffset_.y() / PrinterPixelsPerMm().second; }

private:
    std::pair<double, double> PrinterPixelsPerMm() const;
    void Recompute();

    TMode mode_ = umScreen;
    double zoom_ = 1.0;
    QPoint physicalOffset_;
    double pxPerMmX_ = 0, pxPerMmY_ = 0;
    QPoint offsetPx_;
    double offsetMmX_ = 0, offsetMmY_ = 0;
    double shiftX_ = 0, shiftY_ = 0;
};

enum class TllWSFieldStyle : uint8_t {
    wsfsEllipse, wsfsRectangle, wsfsLeftRightLine, wsfsUpDownLine, wsfsTopLeftBottomRightLine,
    wsfsTopRightBottomLeftLine, wsfsLabel, wsfsInput, wsfsInputCalculated, wsfsPicture, wsfsBarcode
};
enum class TllWSInputType : uint8_t {
    wsitUnknown, wsitNumber, wsitString, wsitMask, wsitDate, wsitNumberList, wsitStringList,
    wsitDateList, wsitMaskList
};
enum class TllWSInputAlignment : uint8_t { wsiaLeftJustify, wsiaRightJustify, wsiaCenter };
enum class TllWSTextDirection : uint8_t { wstdHorizontal, wstdVertical };
enum class TllAlignment : uint8_t { taLeftJustify, taRightJustify, taCenter };
// The raster operations a field's pen can draw with.
enum class TllPenMode : uint8_t { pmCopy, pmNot, pmXor, pmMergePenNot };
enum TllFontStyle : uint8_t { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };

class TllWSField {
public:
    explicit TllWSField(TllWSCustomPage* page, TllWSFieldStyle style = TllWSFieldStyle::wsfsEllipse);

    TllWSCustomPage* Page() const { return page_; }

    TllWSFieldStyle Style() const { return style_; }
    void SetStyle(TllWSFieldStyle value);
    double Left() const { return left_; }
    void SetLeft(double value);
    double Top() const { return top_; }
    void SetTop(double value);
    double Width() const { return width_; }
    void SetWidth(double value);
    double Height() const { return height_; }
    void SetHeight(double value);
    TllDoubleRect Rect() const { return {left_, top_, left_ + width_, top_ + height_}; }

    QString Id;
    QString Note;

    QColor BrushColor() const { return brushColor_; }
    void SetBrushColor(const QColor& value);
    Qt::BrushStyle BrushStyle() const { return brushStyle_; }
    void SetBrushStyle(Qt::BrushStyle value);
    QColor PenColor() const { return penColor_; }
    void SetPenColor(const QColor& value);
    Qt::PenStyle PenStyle() const { return penStyle_; }
    void SetPenStyle(Qt::PenStyle value);
    TllPenMode PenMode() const { return penMode_; }
    void SetPenMode(TllPenMode value);
    int PenWidth() const { return penWidth_; }
    void SetPenWidth(int value);
    int Curve() const { return curve_; }
    void SetCurve(int value);
    // "/e" stands for a line break.
    QString Text() const { return text_; }
    void SetText(const QString& value);
    bool TextWrap() const { return textWrap_; }
    void SetTextWrap(bool value);
    TllWSTextDirection TextDirection() const { return textDirection_; }
    // Turns the field about its bottom-left corner when its shape does not fit.
    void SetTextDirection(TllWSTextDirection value);
    TllAlignment TextAlignment() const { return textAlignment_; }
    void SetTextAlignment(TllAlignment value);
    QColor FontColor() const { return fontColor_; }
    void SetFontColor(const QColor& value);
    QString FontName() const { return fontName_; }
    void SetFontName(const QString& value);
    int FontSize() const { return fontSize_; }
    void SetFontSize(int value);
    bool FontSizeAuto() const { return fontSizeAuto_; }
    void SetFontSizeAuto(bool value);
    int FontStyles() const { return fontStyles_; }
    void SetFontStyles(int value);
    QString InputValue() const { return inputValue_; }
    void SetInputValue(const QString& value);
    TllWSInputType InputType() const { return inputType_; }
    void SetInputType(TllWSInputType value);
    TllWSInputAlignment InputAlignment() const { return inputAlignment_; }
    void SetInputAlignment(TllWSInputAlignment value);
    bool InputBox() const { return inputBox_; }
    void SetInputBox(bool value);
    QString InputDisplay() const { return inputDisplay_; }
    void SetInputDisplay(const QString& value);
    QString InputMask() const { return inputMask_; }
    void SetInputMask(const QString& value);
    int InputLength() const { return inputLength_; }
    void SetInputLength(int value);
    // Allowed values of the list types: value, optionally "|" and a remark.
    QStringList InputList;
    TBarcodeType BarcodeType() const { return barcodeType_; }
    void SetBarcodeType(TBarcodeType value);
    int BarcodeSize() const { return barcodeSize_; }
    void SetBarcodeSize(int value);
    double BarcodeRatio() const { return barcodeRatio_; }
    void SetBarcodeRatio(double value);
    // The picture's own bytes (any format Qt reads), kept as stored.
    QByteArray PictureData() const { return pictureData_; }
    // Sizes the field to the picture at zoom 1, at most the paper.
    void LoadPicture(const QByteArray& data);

    void ApplyStyleDefaults();
    // InputValue as the input type shows it; Text when that is empty.
    QString FormattedValue() const;
    void CopyFrom(const TllWSField& other);

    // The field in the textual object format, and back: a property left out
    // keeps its value. EllWorkSheetException on a block that cannot be read.
    QStringList WriteObjectText() const;
    void ReadObjectText(const QStringList& lines);

    void Paint(QPainter& painter, const QRect& rect, bool selected);

private:
    void Changed(bool modifies = true);
    void DrawText(QPainter& painter, const QRect& rect, const QString& text, bool staticText,
                  const QColor& brush);
    void PaintBarcode(QPainter& painter, const QRect& rect);

    TllWSCustomPage* page_;
    TllWSFieldStyle style_;
    double left_ = 0, top_ = 0, width_ = 25, height_ = 25;
    QColor brushColor_ = QColor(0xC0, 0xC0, 0xC0);
    Qt::BrushStyle brushStyle_ = Qt::SolidPattern;
    QColor penColor_ = Qt::black;
    Qt::PenStyle penStyle_ = Qt::SolidLine;
    TllPenMode penMode_ = TllPenMode::pmCopy;
    int penWidth_ = 1;
    int curve_ = 0;
    QString text_;
    bool textWrap_ = true;
    TllWSTextDirection textDirection_ = TllWSTextDirection::wstdHorizontal;
    TllAlignment textAlignment_ = TllAlignment::taLeftJustify;
    QColor fontColor_ = Qt::black;
    QString fontName_ = QStringLiteral("Arial");
    int fontSize_ = 8;
    bool fontSizeAuto_ = false;
    int fontStyles_ = 0;
    QString inputValue_;
    TllWSInputType inputType_ = TllWSInputType::wsitString;
    TllWSInputAlignment inputAlignment_ = TllWSInputAlignment::wsiaRightJustify;
    bool inputBox_ = false;
    QString inputDisplay_, inputMask_;
    int inputLength_ = 0;
    TBarcodeType barcodeType_ = TBarcodeType::bcCodeEAN128A;
    int barcodeSize_ = 1;
    double barcodeRatio_ = 2.0;
    QByteArray pictureData_;
    QImage picture_;
};

class TllWSFields {
public:
    explicit TllWSFields(TllWSCustomPage* page) : page_(page) {}

    int Count() const { return int(fields_.size()); }
    TllWSField* Items(int index) const;
    int SelectedIndex() const { return selected_; }
    TllWSField* Selected() const { return Items(selected_); }
    // A new field of the style (with its defaults), appended.
    TllWSField* Add(TllWSFieldStyle style);
    void Clear();
    void DrawAll(QPainter& painter, bool printing);

    // The selected field afterwards; an index already selected does nothing.
    TllWSField* Select(int index);
    void SelectNext();
    void SelectPrevious();
    // -1: the selected field. Only in edit view.
    void Delete(int index = -1);
    bool MoveXBy(TllWSField* field, int mm);
    bool MoveYBy(TllWSField* field, int mm);
    void ResizeWidthBy(TllWSField* field, int mm);
    void ResizeHeightBy(TllWSField* field, int mm);
    // In client pixels: the last field under the point, or -1.
    int HitTest(int x, int y) const;
    // The drag zone of the selected field at the point: 0 none, 1 left,
    // 2 right, 3 top, 4 bottom edge, 5 the whole field.
    int HitZone(int x, int y) const;

private:
    friend class TllWSCustomPage;
    bool Editing() const;
    void SelectStep(int step);

    TllWSCustomPage* page_;
    std::vector<std::unique_ptr<TllWSField>> fields_;
    int selected_ = -1;
    QPoint dragPosition_;
    int dragZone_ = 0;
};


class TllWSCustomPage : public TllCustomControl {
    Q_OBJECT
public:
    enum TStyle { wspsCustom, wspsA4, wspsA5 };
    enum TOrientation { wspoPortrait, wspoLandscape };
    enum TViewStyle { wsvsEdit, wsvsInput, wsvsPreview, wsvsRun };

    explicit TllWSCustomPage(QWidget* parent = nullptr);
    ~TllWSCustomPage() override;

    TllUnits& Units() { return units_; }
    const TllUnits& Units() const { return units_; }
    TllWSFields& Fields() { return fields_; }
    const TllWSFields& Fields() const { return fields_; }

    TStyle Style() const { return style_; }
    void SetStyle(TStyle value);
    TOrientation Orientation() const { return orientation_; }
    void SetOrientation(TOrientation value);
    // The set size for custom pages, the style's otherwise.
    int PaperCustomWidth() const;
    void SetPaperCustomWidth(int value);
    int PaperCustomHeight() const;
    void SetPaperCustomHeight(int value);
    // The paper in mm as laid out: A4 and A5 one millimetre less each way.
    double PaperWidth() const;
    double PaperHeight() const;
    QString Id, Caption;
    int PageMin = 1, PageMax = 1;
    QByteArray BackgroundData() const { return backgroundData_; }
    void SetBackground(const QByteArray& data);
    int Zoom() const { return zoom_; }
    // 10 to 200; other values are ignored.
    void SetZoom(int value);
    bool Grid() const { return grid_; }
    void SetGrid(bool value);
    int GridSize() const { return gridSize_; }
    void SetGridSize(int value);
    QColor GridColor = QColor(0xC0, 0xC0, 0xC0);
    QColor PaperColor = Qt::white;
    QColor BorderColor = Qt::black;
    QColor ShadowColor = QColor(0x80, 0x80, 0x80);
    TViewStyle ViewStyle() const { return viewStyle_; }
    void SetViewStyle(TViewStyle value);

    // The paper in client pixels, without the scroll position.
    QRect PaperRect() const { return paperRect_; }
    bool Modified() const { return modified_; }
    void MarkModified();
    void Invalidate() { Repaint(); }

    // One print job on the current printer; offsets in mm move the print
    // right and down.
    void Print(double offsetX, double offsetY);
    void SaveToIni(TllIni& ini, const QString& prefix) const;
    // True when the page section was found.
    bool LoadFromIni(const TllIni& ini, const QString& prefix);

    std::function<void(TllWSCustomPage*, TllDoublePoint)> OnMouseMoveInPaper;
    std::function<void(TllWSCustomPage*, TllDoublePoint mouse, TllDoublePoint scroll)> OnMouseScrollPaper;
    std::function<void(TllWSCustomPage*, TllWSField*)> OnFieldSelect;
    std::function<void(TllWSCustomPage*, TllWSField*)> OnFieldMove;
    std::function<void(TllWSCustomPage*, TllWSField*)> OnFieldResize;
    std::function<void(TllWSCustomPage*, TllWSField*)> OnFieldDelete;
    std::function<void(TllWSCustomPage*)> OnModified;

    // Scrolls so that the field's left and top edges are in view.
    void ScrollIntoView(const TllWSField& field);
    void WheelStep(bool forward);

protected:
    int GetHorzScrollMax() const override;
    int GetVertScrollMax() const override;
    void ScrollStep(TScrollBarKind bar, TScrollCode code, int& position) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    friend class TllWSFields;
    void LayoutPaper();
    QPoint Origin() const;  // where paper (0, 0) mm lies in client pixels
    TllDoublePoint ClientToMm(QPoint point) const;
    TllDoublePoint ScrollMm() const;
    void RaiseScroll(TllDoublePoint mouse);
    void DragField(QPoint position, Qt::KeyboardModifiers modifiers);
    void SetCursorForZone(int zone);

    TllUnits units_;
    TllWSFields fields_;
    TStyle style_ = wspsA4;
    TOrientation orientation_ = wspoPortrait;
    int customWidth_ = 210, customHeight_ = 297;
    QByteArray backgroundData_;
    QImage background_;
    int zoom_ = 100;
    bool grid_ = true;
    int gridSize_ = 5;
    TViewStyle viewStyle_ = wsvsEdit;
    QRect paperRect_;
    bool modified_ = false;
    bool printing_ = false;
    QPoint handAnchor_;
    bool handScrolling_ = false;
    int wheelPending_ = 0;  // angle units short of a notch
};

class TllWSPage : public TllWSCustomPage {
    Q_OBJECT
public:
    using TllWSCustomPage::TllWSCustomPage;
};

// The printer every page and label print goes to (Qt's default printer,
// high resolution), kept for the process.
QPrinter& CurrentPrinter();
