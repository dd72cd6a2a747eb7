/*
 * Keeps, shows, edits, prints and stores a sheet of paper whose fields are placed in millimetres.
 * TllUnits converts between millimetres and pixels, by zoom for the screen and by density and
 * margin for the printer, and drawing, hit tests and scrolling share the page's one instance.
 * TllWSFields owns the fields in drawing order, with the selection and the drag state; key and
 * mouse events of the page act through it, and the view style decides what they may change. Print
 * turns the same units and fields to the printer for one page and then back. SaveToIni and
 * LoadFromIni carry the page through INI sections.
 */
#include "base/labels/TllWorkSheet.h"

#include "base/ll/TllIni.h"
#include "base/sheet/SheetNumberFormat.h"

#include <QBuffer>
#include <QCursor>
#include <QDate>
#include <QKeyEvent>
#include <QPageLayout>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPrinter>
#include <QScrollBar>
#include <QTextOption>
#include <QToolTip>

#include <climits>
#include <cmath>

namespace {

// A fixed nominal density of about 3.80 and 3.79 pixels per mm, whatever the real monitor has. At
// zoom 1 a paper 209 mm wide becomes 794 pixels.
constexpr double kScreenPxPerMmX = 1280.0 / 337.0;
constexpr double kScreenPxPerMmY = 1024.0 / 270.0;
const QColor kMarginColor(0xC0, 0xDC, 0xC0);

int RoundToPixel(double value)
{
    const double rounded = std::round(value);
    // Written as a negated range test so that not-a-number, which fails both comparisons, throws
    // as well. Casting such a value, or one too large, to int would be undefined.
    if (!(rounded >= double(INT_MIN) && rounded <= double(INT_MAX)))
        throw EllWorkSheetException(QStringLiteral("Range check error"));
    return int(rounded);
}

// Tries the formats in turn and returns an invalid date when none fits, so callers must test
// isValid().
QDate ParseDate(const QString& value)
{
    const QString text = value.trimmed();
    for (const char* format : {"yyyy.MM.dd.", "yyyy.MM.dd", "yyyy-MM-dd", "yyyyMMdd"}) {
        const QDate date = QDate::fromString(text, QLatin1String(format));
        if (date.isValid())
            return date;
    }
    return {};
}

// An edit mask's text over a value: placeholders take the value's characters
// in turn, literals are inserted (or taken over when the value holds them).
QString FormatMaskText(const QString& editMask, const QString& value)
{
    // The mask has up to three parts split by semicolons: the pattern, "0" when the value is
    // stored without the literals, and the character for missing input. "00-00;0;_" over "123"
    // gives "12-3_"; plain "00-00" over "12-34" finds the dash in the value and takes it over
    // once. The kind of a placeholder is not checked against the character it receives.
    const QStringList parts = editMask.split(u';');
    const QString mask = parts.value(0);
    const bool valueHasLiterals = parts.value(1, QStringLiteral("1")).trimmed() != u"0";
    const QChar blank = parts.value(2).isEmpty() ? QChar(u' ') : parts.value(2).at(0);
    static const QString kPlaceholders = QStringLiteral("09#LlAaCc");
    QString out;
    qsizetype at = 0;
    for (qsizetype i = 0; i < mask.size(); ++i) {
        const QChar c = mask.at(i);
        if (c == u'!' || c == u'>' || c == u'<')
            continue;
        // A backslash makes the next character a literal even if it is a placeholder. One at the
        // very end of the mask has nothing to escape and is shown itself.
        if (c == u'\\' && i + 1 < mask.size()) {
            const QChar literal = mask.at(++i);
            out += literal;
            if (valueHasLiterals && at < value.size() && value.at(at) == literal)
                ++at;
        } else if (kPlaceholders.contains(c)) {
            out += at < value.size() ? value.at(at++) : blank;
        } else {
            out += c;
            if (valueHasLiterals && at < value.size() && value.at(at) == c)
                ++at;
        }
    }
    return out;
}

Qt::Alignment HorizontalAlignment(TllAlignment alignment)
{
    switch (alignment) {
    case TllAlignment::taRightJustify: return Qt::AlignRight;
    case TllAlignment::taCenter: return Qt::AlignHCenter;
    default: return Qt::AlignLeft;
    }
}

TllAlignment FromInputAlignment(TllWSInputAlignment alignment)
{
    switch (alignment) {
    case TllWSInputAlignment::wsiaRightJustify: return TllAlignment::taRightJustify;
    case TllWSInputAlignment::wsiaCenter: return TllAlignment::taCenter;
    default: return TllAlignment::taLeftJustify;
    }
}

QPainter::CompositionMode CompositionOf(TllPenMode mode)
{
    switch (mode) {
    case TllPenMode::pmNot: return QPainter::RasterOp_NotDestination;
    case TllPenMode::pmXor: return QPainter::RasterOp_SourceXorDestination;
    case TllPenMode::pmMergePenNot: return QPainter::RasterOp_SourceOrNotDestination;
    default: return QPainter::CompositionMode_SourceOver;
    }
}

}  // namespace

// One printer for the whole program, built at the first call, so an application object must exist
// by then. The unit conversion and Print both read it, and a setting changed on it holds for later
// pages too.
QPrinter& CurrentPrinter()
{
    static QPrinter printer(QPrinter::HighResolution);
    return printer;
}

// ---------------------------------------------------------------- TllUnits

TllUnits::TllUnits()
{
    const QPrinter& printer = CurrentPrinter();
    // The top-left corner of the printable area in printer pixels: the strip the printer cannot
    // reach, which Recompute turns into the millimetre offset.
    physicalOffset_ = printer.pageLayout().paintRectPixels(printer.resolution()).topLeft();
    Recompute();
}

std::pair<double, double> TllUnits::PrinterPixelsPerMm() const
{
    // The density is measured from the printable area, separately for each direction. Where a size
    // in millimetres is reported as 0, the resolution serves instead: 600 dpi is 600 / 25.4 =
    // 23.62 pixels per mm.
    const QPrinter& printer = CurrentPrinter();
    const double x = printer.widthMM() > 0 ? double(printer.width()) / printer.widthMM() : 0;
    const double y = printer.heightMM() > 0 ? double(printer.height()) / printer.heightMM() : 0;
    return {x > 0 ? x : printer.resolution() / 25.4, y > 0 ? y : printer.resolution() / 25.4};
}

void TllUnits::SetMode(TMode mode)
{
    mode_ = mode;
    Recompute();
}

void TllUnits::SetZoom(double zoom)
{
    zoom_ = zoom;
    Recompute();
}

void TllUnits::SetShift(double xMm, double yMm)
{
    // Needs no Recompute, which would in fact set the shift back to 0. For the same reason
    // SetShift has to come after SetMode and SetZoom, as in Print.
    shiftX_ = xMm;
    shiftY_ = yMm;
}

void TllUnits::Recompute()
{
    // Sets every derived number anew for the mode. The zoom counts on the screen only; on the
    // printer the density is the device's own, and the offset makes pixel 0 the first printable
    // one.
    shiftX_ = shiftY_ = 0;
    if (mode_ == umScreen) {
        pxPerMmX_ = kScreenPxPerMmX * zoom_;
        pxPerMmY_ = kScreenPxPerMmY * zoom_;
        offsetPx_ = {};
        offsetMmX_ = offsetMmY_ = 0;
        return;
    }
    std::tie(pxPerMmX_, pxPerMmY_) = PrinterPixelsPerMm();
    offsetPx_ = physicalOffset_;
    offsetMmX_ = offsetPx_.x() / pxPerMmX_;
    offsetMmY_ = offsetPx_.y() / pxPerMmY_;
}

// With an offset of 4 mm and 23.62 pixels per mm, 10 mm on the paper is (10 - 4) * 23.62, pixel
// 142; a shift of 1 mm moves it to 165. Positions go through here, while sizes use the length
// methods, which know no offset or shift.
int TllUnits::MmToPixelX(double mm) const { return RoundToPixel((mm - offsetMmX_ + shiftX_) * pxPerMmX_); }
int TllUnits::MmToPixelY(double mm) const { return RoundToPixel((mm - offsetMmY_ + shiftY_) * pxPerMmY_); }

QRect TllUnits::MmToPixels(const TllDoubleRect& rect) const
{
    // Right and bottom are the first pixels outside, as the size says.
    const int left = MmToPixelX(rect.Left), top = MmToPixelY(rect.Top);
    // Both edges are rounded on their own and the size is their difference, so two fields that
    // meet in millimetres meet in pixels too. From 10 to 30 mm at zoom 1 runs from 38 to 114, a
    // width of 76.
    return QRect(left, top, MmToPixelX(rect.Right) - left, MmToPixelY(rect.Bottom) - top);
}

double TllUnits::PixelToMmX(int pixels) const { return pixels / pxPerMmX_ + offsetMmX_ - shiftX_; }
double TllUnits::PixelToMmY(int pixels) const { return pixels / pxPerMmY_ + offsetMmY_ - shiftY_; }
int TllUnits::MmLengthToPixelsX(double mm) const { return RoundToPixel(mm * pxPerMmX_); }
int TllUnits::MmLengthToPixelsY(double mm) const { return RoundToPixel(mm * pxPerMmY_); }

// ---------------------------------------------------------------- TllWSField

TllWSField::TllWSField(TllWSCustomPage* page, TllWSFieldStyle style) : page_(page), style_(style)
{
    ApplyStyleDefaults();
}

void TllWSField::Changed(bool modifies)
{
    // A field may exist without a page; its setters then just store the value.
    if (!page_)
        return;
    page_->Invalidate();
    if (modifies)
        page_->MarkModified();
}

// Each setter acts only on a change; the geometry, the style and the input
// alignment repaint without marking the page modified.
#define LLWS_SETTER(Name, member, Type, modifies) \
    void TllWSField::Set##Name(Type value)        \
    {                                             \
        if (member == value)                      \
            return;                               \
        member = value;                           \
        Changed(modifies);                        \
    }
// Changing the style here leaves the other properties alone: ApplyStyleDefaults runs in the
// constructor and while a page is loaded. The geometry setters rely on their callers, such as
// MoveXBy, to mark the page modified.
LLWS_SETTER(Style, style_, TllWSFieldStyle, false)
LLWS_SETTER(Left, left_, double, false)
LLWS_SETTER(Top, top_, double, false)
LLWS_SETTER(Width, width_, double, false)
LLWS_SETTER(Height, height_, double, false)
LLWS_SETTER(BrushColor, brushColor_, const QColor&, true)
LLWS_SETTER(BrushStyle, brushStyle_, Qt::BrushStyle, true)
LLWS_SETTER(PenColor, penColor_, const QColor&, true)
LLWS_SETTER(PenStyle, penStyle_, Qt::PenStyle, true)
LLWS_SETTER(PenMode, penMode_, TllPenMode, true)
LLWS_SETTER(PenWidth, penWidth_, int, true)
LLWS_SETTER(Curve, curve_, int, true)
LLWS_SETTER(Text, text_, const QString&, true)
LLWS_SETTER(TextWrap, textWrap_, bool, true)
LLWS_SETTER(TextAlignment, textAlignment_, TllAlignment, true)
LLWS_SETTER(FontColor, fontColor_, const QColor&, true)
LLWS_SETTER(FontName, fontName_, const QString&, true)
LLWS_SETTER(FontSize, fontSize_, int, true)
LLWS_SETTER(FontSizeAuto, fontSizeAuto_, bool, true)
LLWS_SETTER(FontStyles, fontStyles_, int, true)
LLWS_SETTER(InputValue, inputValue_, const QString&, true)
LLWS_SETTER(InputType, inputType_, TllWSInputType, true)
LLWS_SETTER(InputAlignment, inputAlignment_, TllWSInputAlignment, false)
LLWS_SETTER(InputBox, inputBox_, bool, true)
LLWS_SETTER(InputDisplay, inputDisplay_, const QString&, true)
LLWS_SETTER(InputMask, inputMask_, const QString&, true)
LLWS_SETTER(InputLength, inputLength_, int, true)
LLWS_SETTER(BarcodeType, barcodeType_, TBarcodeType, true)
LLWS_SETTER(BarcodeSize, barcodeSize_, int, true)
LLWS_SETTER(BarcodeRatio, barcodeRatio_, double, true)
#undef LLWS_SETTER

void TllWSField::SetTextDirection(TllWSTextDirection value)
{
    if (textDirection_ == value)
        return;
    textDirection_ = value;
    const bool vertical = value == TllWSTextDirection::wstdVertical;
    // The box is turned only when its shape does not suit the direction. A field 40 wide and 5
    // high at top 60 becomes 5 wide and 40 high at top 60 + 5 - 40 = 25, so its bottom stays at
    // 65. The left edge stays as well.
    if ((vertical && height_ < width_) || (!vertical && width_ < height_)) {
        std::swap(width_, height_);
        top_ = top_ + width_ - height_;  // the bottom edge stays
    }
    Changed();
}

void TllWSField::LoadPicture(const QByteArray& data)
{
    // The bytes are kept beside the decoded image. Without a page there is no paper to measure
    // against, so the field then keeps its size.
    pictureData_ = data;
    picture_ = QImage::fromData(data);
    if (!page_)
        return;
    TllUnits& units = page_->Units();
    const double zoom = units.Zoom();
    // Measured at zoom 1 so that the size in millimetres does not depend on how large the page is
    // shown: 380 pixels are 100 mm wide at 50 % as at 200 %. Width and height are each cut to the
    // paper, so a large picture may change its proportions.
    units.SetZoom(1);
    width_ = std::min(units.PixelLengthToMmX(picture_.width()), page_->PaperWidth());
    height_ = std::min(units.PixelLengthToMmY(picture_.height()), page_->PaperHeight());
    units.SetZoom(zoom);
    Changed();
}

void TllWSField::ApplyStyleDefaults()
{
    // Overwrites properties that saved text may also set, which is why LoadFromIni reads a field
    // again afterwards. The input styles also depend on inputType_, so the type must be known
    // before this runs.
    switch (style_) {
    case TllWSFieldStyle::wsfsLabel:
        brushStyle_ = Qt::NoBrush;
        height_ = 5;
        fontSize_ = 9;
        break;
    case TllWSFieldStyle::wsfsInput:
    case TllWSFieldStyle::wsfsInputCalculated:
        brushColor_ = Qt::white;
        textWrap_ = false;
        fontName_ = QStringLiteral("Courier New");
        height_ = 5;
        fontSize_ = 9;
        inputDisplay_.clear();
        inputMask_.clear();
        if (inputType_ == TllWSInputType::wsitNumber) {
            inputDisplay_ = QStringLiteral("#,##");
            inputAlignment_ = TllWSInputAlignment::wsiaRightJustify;
        } else if (inputType_ == TllWSInputType::wsitDate) {
            inputDisplay_ = QStringLiteral("yyyy.mm.dd.");
            inputAlignment_ = TllWSInputAlignment::wsiaRightJustify;
        } else {
            inputAlignment_ = TllWSInputAlignment::wsiaLeftJustify;
        }
        break;
    case TllWSFieldStyle::wsfsBarcode:
        inputAlignment_ = TllWSInputAlignment::wsiaCenter;
        brushColor_ = Qt::white;
        height_ = 15;
        fontSize_ = 9;
        break;
    default:
        break;
    }
}

QString TllWSField::FormattedValue() const
{
    QString shown;
    switch (inputType_) {
    case TllWSInputType::wsitNumber: {
        double number = 0;
        // The value is read with the C locale first, so "1234.5" has a decimal point whatever the
        // user's settings are; the second try uses the function's default locale.
        if (!SheetParseNumber(inputValue_.trimmed(), number, QLocale::c()))
            SheetParseNumber(inputValue_.trimmed(), number);
        shown = inputDisplay_.isEmpty() ? SheetGeneralNumber(number) : SheetFormatNumber(number, inputDisplay_);
        break;
    }
    case TllWSInputType::wsitString: shown = inputValue_; break;
    case TllWSInputType::wsitMask: shown = FormatMaskText(inputMask_, inputValue_); break;
    case TllWSInputType::wsitDate: {
        const QDate date = ParseDate(inputValue_);
        // Shown through the sheet's formats, which read the system's date
        // letters: the day number counts from 30 December 1899.
        const QString display = inputDisplay_.isEmpty() ? QStringLiteral("yyyy.mm.dd.") : inputDisplay_;
        // 1 January 1900 is day 2 in this count. A value that is no date gives an empty text and
        // so falls back to text_ below.
        shown = date.isValid() ? SheetFormatNumber(double(QDate(1899, 12, 30).daysTo(date)), display) : QString();
        break;
    }
    case TllWSInputType::wsitNumberList:
    case TllWSInputType::wsitStringList:
    case TllWSInputType::wsitDateList:
    case TllWSInputType::wsitMaskList:
        // A list line may carry more after a bar; only the part before it is compared and shown. A
        // value that is not in the list shows nothing of its own.
        for (const QString& line : InputList) {
            const QString value = line.section(u'|', 0, 0).trimmed();
            if (value == inputValue_.trimmed()) {
                shown = value;
                break;
            }
        }
        break;
    default: break;
    }
    // text_ stands in for an empty result, for example in a string field not filled in yet. A mask
    // such as "00-00" over an empty value still yields blanks and a dash, so there text_ does not
    // appear.
    return shown.isEmpty() ? text_ : shown;
}

void TllWSField::CopyFrom(const TllWSField& other)
{
    // The assignment copies everything, the page pointer too. It is put back, or the copy would
    // measure and repaint through the page of the other field.
    TllWSCustomPage* page = page_;
    *this = other;
    page_ = page;
}

void TllWSField::DrawText(QPainter& painter, const QRect& rect, const QString& source, bool staticText,
                          const QColor& brush)
{
    const TllUnits& units = page_->Units();
    const bool clear = brushStyle_ == Qt::NoBrush;
    // "/e" in a text stands for a line break.
    const QString text = QString(source).replace(QStringLiteral("/e"), QStringLiteral("\n"));
    const bool multiLine = text.contains(u'\n');
    QFont font(fontName_);
    font.setBold(fontStyles_ & fsBold);
    font.setItalic(fontStyles_ & fsItalic);
    font.setUnderline(fontStyles_ & fsUnderline);
    font.setStrikeOut(fontStyles_ & fsStrikeOut);
    // An automatic font takes the height of the box: 5 mm at zoom 1 is a font of 19 pixels. Texts
    // of several lines and bar code captions use the point size times the zoom, so 9 points at 50
    // % round to 5. The floor of 1 is there because Qt refuses font sizes of 0 or less.
    if (fontSizeAuto_ && !multiLine && style_ != TllWSFieldStyle::wsfsBarcode)
        font.setPixelSize(std::max(1, units.MmLengthToPixelsY(height_)));
    else
        font.setPointSize(std::max(1, int(std::lround(fontSize_ * units.Zoom()))));
    painter.save();
    painter.setFont(font);
    painter.setPen(fontColor_);
    // The caption of a bar code shares its rectangle with the bars. The whole box is therefore not
    // filled; further down only the bounds of the text get a background, so the bars above stay
    // visible.
    const bool caption = style_ == TllWSFieldStyle::wsfsBarcode;
    if (!clear && !caption)
        painter.fillRect(rect, QBrush(brush, brushStyle_));
    const TllAlignment alignment = staticText ? textAlignment_ : FromInputAlignment(inputAlignment_);
    // Horizontal alignment comes from the text or the input property, depending on who calls.
    // Vertically a caption sits at the bottom, a wrapped label and several lines start at the top,
    // and a single line is centred.
    int flags = int(HorizontalAlignment(alignment)) | Qt::TextDontClip;
    if (caption)
        flags |= Qt::AlignBottom;
    else if (staticText && textWrap_ && !caption)
        flags |= Qt::TextWordWrap | Qt::AlignTop;
    else if (!multiLine)
        flags |= Qt::AlignVCenter;
    else
        flags |= Qt::AlignTop;
    if (textDirection_ == TllWSTextDirection::wstdVertical && !caption) {
        // Turned to read upwards: the text's baseline runs along the
        // rectangle's left edge from the bottom.
        painter.translate(rect.bottomLeft());
        painter.rotate(-90);
        // After the turn the x axis runs up the paper, so width and height change places. The top
        // of the turned rectangle is the field's left edge, which is why the vertical flags are
        // replaced by AlignTop.
        const QRect turned(0, 0, rect.height(), rect.width());
        if (!clear) {
            painter.setBackgroundMode(Qt::OpaqueMode);
            painter.setBackground(QBrush(brush));
        }
        painter.drawText(turned, (flags & ~Qt::AlignVertical_Mask) | Qt::AlignTop, text);
    } else {
        if (caption && !clear) {
            const QRect bounds = painter.boundingRect(rect, flags, text);
            painter.fillRect(bounds, QBrush(brush));
        }
        painter.drawText(rect, flags, text);
    }
    painter.restore();
}

void TllWSField::PaintBarcode(QPainter& painter, const QRect& rect)
{
    TllBarcode barcode;
    barcode.SetTyp(barcodeType_);
    barcode.SetHeight(rect.height());
    barcode.SetText(inputValue_);
    barcode.SetColor(brushColor_);
    barcode.SetColorBar(penColor_);
    barcode.SetModul(barcodeSize_);
    barcode.SetRatio(barcodeRatio_);
    // The bar code gives its own width in modules of barcodeSize_, which seldom equals the
    // field's, so the bars are stretched sideways to the rectangle. A field of 50 mm on a 600 dpi
    // printer is 1181 pixels; a code 190 wide is scaled by about 6.2. The height is already in
    // device pixels and keeps the factor 1.
    const int width = barcode.Width();
    if (width > 0) {
        painter.save();
        painter.translate(rect.topLeft());
        painter.scale(double(rect.width()) / width, 1.0);
        barcode.PaintTo(painter);
        painter.restore();
    }
    // The field takes the bar code's width as drawn on the screen; printing
    // at the printer's resolution leaves it, so further copies print alike.
    const TllUnits& units = page_->Units();
    if (units.Mode() == TllUnits::umScreen) {
        const double widthMm = units.PixelLengthToMmX(width);
        if (widthMm != width_)
            width_ = widthMm;  // no repaint from the paint
    }
    // Drawn after the bars, because the caption lies over their lower end.
    DrawText(painter, rect, inputValue_, false, brushColor_);
}

void TllWSField::Paint(QPainter& painter, const QRect& rect, bool selected)
{
    painter.save();
    QPen pen(penColor_, penWidth_, penStyle_);
    painter.setPen(pen);
    painter.setBrush(QBrush(brushColor_, brushStyle_));
    // Raster operations exist only on some paint engines. Where they are missing the field is
    // painted normally over what is there, whatever its pen mode.
    if (painter.paintEngine() && painter.paintEngine()->hasFeature(QPaintEngine::RasterOpModes))
        painter.setCompositionMode(CompositionOf(penMode_));
    const TllUnits& units = page_->Units();
    const TllWSCustomPage::TViewStyle view = page_->ViewStyle();
    switch (style_) {
    case TllWSFieldStyle::wsfsEllipse: painter.drawEllipse(rect); break;
    case TllWSFieldStyle::wsfsRectangle:
        // The curve is a radius in millimetres, converted for each direction, so that corners look
        // alike on the screen and on paper.
        if (curve_ != 0) {
            const int rx = units.MmLengthToPixelsX(curve_), ry = units.MmLengthToPixelsY(curve_);
            painter.drawRoundedRect(rect, rx, ry, Qt::AbsoluteSize);
        } else {
            painter.drawRect(rect);
        }
        break;
    case TllWSFieldStyle::wsfsLeftRightLine:
        painter.drawLine(rect.left(), rect.center().y(), rect.right(), rect.center().y());
        break;
    case TllWSFieldStyle::wsfsUpDownLine:
        painter.drawLine(rect.center().x(), rect.top(), rect.center().x(), rect.bottom());
        break;
    case TllWSFieldStyle::wsfsTopLeftBottomRightLine: painter.drawLine(rect.topLeft(), rect.bottomRight()); break;
    case TllWSFieldStyle::wsfsTopRightBottomLeftLine: painter.drawLine(rect.topRight(), rect.bottomLeft()); break;
    case TllWSFieldStyle::wsfsLabel: DrawText(painter, rect, text_, true, brushColor_); break;
    case TllWSFieldStyle::wsfsInput:
    case TllWSFieldStyle::wsfsInputCalculated: {
        // Calculated inputs get the tooltip colour while the page is edited or filled in, to set
        // them apart. Print switches to the preview view, so the colour does not reach the paper.
        const bool hint = style_ == TllWSFieldStyle::wsfsInputCalculated &&
                          (view == TllWSCustomPage::wsvsEdit || view == TllWSCustomPage::wsvsInput);
        DrawText(painter, rect, FormattedValue(), false,
                 hint ? QToolTip::palette().color(QPalette::ToolTipBase) : brushColor_);
        // The brush is removed first, or the frame would be filled and cover the text just drawn.
        if (inputBox_) {
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(rect);
        }
        break;
    }
    case TllWSFieldStyle::wsfsPicture:
        if (!picture_.isNull())
            painter.drawImage(rect, picture_);
        break;
    case TllWSFieldStyle::wsfsBarcode: PaintBarcode(painter, rect); break;
    }
    painter.restore();
    if (!selected)
        return;
    // The selection marks are drawn outside the field's own painter state, so its pen, brush and
    // pen mode do not affect them.
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // While editing, the frame is dotted, with hollow squares at the corners and filled ones at
    // the middle of the sides, black when the page has the focus and white otherwise. In the other
    // views a selected field gets a red frame without handles.
    if (view == TllWSCustomPage::wsvsEdit) {
        const QColor handle = page_->hasFocus() ? Qt::black : Qt::white;
        painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect);
        painter.setPen(Qt::black);
        const auto square = [&](QPoint centre, bool filled) {
            const QRect box(centre - QPoint(3, 3), QSize(6, 6));
            if (filled)
                painter.fillRect(box, handle);
            else
                painter.drawRect(box);
        };
        for (const QPoint corner : {rect.topLeft(), rect.topRight(), rect.bottomLeft(), rect.bottomRight()})
            square(corner, false);
        for (const QPoint middle : {QPoint(rect.center().x(), rect.top()), QPoint(rect.center().x(), rect.bottom()),
                                    QPoint(rect.left(), rect.center().y()), QPoint(rect.right(), rect.center().y())})
            square(middle, true);
    } else {
        painter.setPen(Qt::red);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect);
    }
    painter.restore();
}

// ---------------------------------------------------------------- TllWSFields

TllWSField* TllWSFields::Items(int index) const
{
    // An index out of range gives null, and callers use that as the test for "no such field".
    return index >= 0 && index < Count() ? fields_[size_t(index)].get() : nullptr;
}

TllWSField* TllWSFields::Add(TllWSFieldStyle style)
{
    // The list owns the field and the caller gets a plain pointer. It survives further additions,
    // since only the owning pointers move when the vector grows, but not Delete or Clear. Adding
    // does not mark the page modified.
    fields_.push_back(std::make_unique<TllWSField>(page_, style));
    page_->Invalidate();
    return fields_.back().get();
}

void TllWSFields::Clear()
{
    fields_.clear();
    // The selection is an index, so it has to go together with the fields it pointed into, and
    // with it a drag in progress.
    selected_ = -1;
    dragPosition_ = {};
    dragZone_ = 0;
    page_->Invalidate();
}

void TllWSFields::DrawAll(QPainter& painter, bool printing)
{
    // On the screen the paper's place in the window is added. On the printer the units already
    // start at the first printable pixel. Later fields are painted over earlier ones.
    const QPoint shift = printing ? QPoint() : page_->Origin();
    for (int i = 0; i < Count(); ++i)
        fields_[size_t(i)]->Paint(painter, page_->Units().MmToPixels(fields_[size_t(i)]->Rect()).translated(shift),
                                  i == selected_);
}

bool TllWSFields::Editing() const { return page_->ViewStyle() == TllWSCustomPage::wsvsEdit; }

TllWSField* TllWSFields::Select(int index)
{
    // The result is the field selected afterwards, which need not be the one asked for. Selecting
    // the same index again neither repaints nor calls OnFieldSelect.
    if (index == selected_)
        return Selected();
    const TllWSCustomPage::TViewStyle view = page_->ViewStyle();
    // Preview and run views know no selection: a request clears it, without calling OnFieldSelect.
    if (view == TllWSCustomPage::wsvsPreview || view == TllWSCustomPage::wsvsRun) {
        selected_ = -1;
        page_->Invalidate();
        return nullptr;
    }
    if (index == -1) {
        selected_ = -1;
    } else {
        const TllWSField* field = Items(index);
        // In the input view only plain inputs can be chosen. Asking for another field keeps the
        // present selection, and SelectStep counts on that.
        if (!field || (view == TllWSCustomPage::wsvsInput && field->Style() != TllWSFieldStyle::wsfsInput))
            return Selected();
        selected_ = index;
        page_->ScrollIntoView(*field);
    }
    page_->Invalidate();
    if (page_->OnFieldSelect)
        page_->OnFieldSelect(page_, Selected());
    return Selected();
}

void TllWSFields::SelectStep(int step)
{
    const int count = Count();
    if (count < 2)
        return;
    const int start = selected_;
    int index = start;
    // Goes round the list until the selection really changes, so fields that the view refuses are
    // skipped; the turn count ends the search when nothing else can be chosen. With 3 fields and
    // none selected, a step forward gives (-1 + 1 + 3) % 3 = 0 and a step back (0 - 1 + 3) % 3 =
    // 2.
    for (int turn = 0; turn < count; ++turn) {
        index = ((index < 0 ? (step > 0 ? -1 : 0) : index) + step + count) % count;
        Select(index);
        if (selected_ != start)
            return;
    }
}

void TllWSFields::SelectNext() { SelectStep(1); }
void TllWSFields::SelectPrevious() { SelectStep(-1); }

void TllWSFields::Delete(int index)
{
    // -1 stands for the selected field, as the Delete key sends it.
    if (index == -1)
        index = selected_;
    TllWSField* field = Items(index);
    if (!Editing() || !field)
        return;
    // Called before the field is erased, so the handler can still read it; the pointer must not be
    // kept after that.
    if (page_->OnFieldDelete)
        page_->OnFieldDelete(page_, field);
    fields_.erase(fields_.begin() + index);
    page_->MarkModified();
    page_->Invalidate();
    SelectNext();
}

bool TllWSFields::MoveXBy(TllWSField* field, int mm)
{
    if (!field || !Editing())
        return false;
    // The field is held on the paper: on a width of 100 a field 30 wide at 65, moved by 10, stops
    // at 70. The result false means that it did not move; DragField then leaves the width and the
    // fields riding along as they are.
    const double left = std::min(std::max(mm + field->Left(), 0.0), page_->PaperWidth() - field->Width());
    if (left == field->Left())
        return false;
    field->SetLeft(left);
    // SetLeft itself only repaints, so the change is recorded here.
    page_->MarkModified();
    if (page_->OnFieldMove)
        page_->OnFieldMove(page_, field);
    return true;
}

bool TllWSFields::MoveYBy(TllWSField* field, int mm)
{
    if (!field || !Editing())
        return false;
    const double top = std::min(std::max(mm + field->Top(), 0.0), page_->PaperHeight() - field->Height());
    if (top == field->Top())
        return false;
    field->SetTop(top);
    page_->MarkModified();
    if (page_->OnFieldMove)
        page_->OnFieldMove(page_, field);
    return true;
}

void TllWSFields::ResizeWidthBy(TllWSField* field, int mm)
{
    if (!field || !Editing())
        return;
    // At least 1 mm stays, and the right edge ends at the paper: a field 15 wide at 80 on a paper
    // of 100 grows by 10 only to 20.
    field->SetWidth(std::min(std::max(mm + field->Width(), 1.0), page_->PaperWidth() - field->Left()));
    page_->MarkModified();
    if (page_->OnFieldResize)
        page_->OnFieldResize(page_, field);
}

void TllWSFields::ResizeHeightBy(TllWSField* field, int mm)
{
    if (!field || !Editing())
        return;
    field->SetHeight(std::min(std::max(mm + field->Height(), 1.0), page_->PaperHeight() - field->Top()));
    page_->MarkModified();
    if (page_->OnFieldResize)
        page_->OnFieldResize(page_, field);
}

int TllWSFields::HitTest(int x, int y) const
{
    // Searched from the end, because the last field drawn lies on top. Right and bottom edges
    // belong to the outside, as in MmToPixels.
    for (int i = Count() - 1; i >= 0; --i) {
        const QRect rect = page_->Units().MmToPixels(fields_[size_t(i)]->Rect()).translated(page_->Origin());
        if (x >= rect.left() && x < rect.left() + rect.width() && y >= rect.top() && y < rect.top() + rect.height())
            return i;
    }
    return -1;
}

int TllWSFields::HitZone(int x, int y) const
{
    const TllWSField* field = Selected();
    if (!Editing() || !field)
        return 0;
    // The numbers mean the left side 1, the right 2, the top 3, the bottom 4 and the inside 5;
    // SetCursorForZone and DragField read them so. Top and bottom are tested first and therefore
    // get the corners. A label of 5 mm is 19 pixels high at zoom 1: 0 to 5 is its top, 14 to 19
    // its bottom, and the rows between are left for the sides and for moving.
    const QRect device = page_->Units().MmToPixels(field->Rect()).translated(page_->Origin());
    const int left = device.left(), top = device.top();
    const int right = left + device.width(), bottom = top + device.height();
    if (y >= top && y <= top + 5)
        return 3;
    if (y >= bottom - 5 && y <= bottom)
        return 4;
    if (x >= left && x <= left + 5)
        return 1;
    if (x >= right - 5 && x <= right)
        return 2;
    if (x > left + 4 && x < right - 4 && y > top + 4 && y < bottom - 4)
        return 5;
    return 0;
}

// ---------------------------------------------------------------- the page

TllWSCustomPage::TllWSCustomPage(QWidget* parent) : TllCustomControl(parent), fields_(this)
{
    resize(300, 400);
    SetScrollBars(ssBoth);
    LayoutPaper();
}

TllWSCustomPage::~TllWSCustomPage() = default;

void TllWSCustomPage::SetStyle(TStyle value)
{
    style_ = value;
    LayoutPaper();
}

void TllWSCustomPage::SetOrientation(TOrientation value)
{
    orientation_ = value;
    LayoutPaper();
}

int TllWSCustomPage::PaperCustomWidth() const
{
    // The fixed styles hide the custom size without losing it: a value set meanwhile shows once
    // the style is custom again.
    return style_ == wspsA4 ? 210 : style_ == wspsA5 ? 148 : customWidth_;
}

int TllWSCustomPage::PaperCustomHeight() const
{
    return style_ == wspsA4 ? 297 : style_ == wspsA5 ? 210 : customHeight_;
}

void TllWSCustomPage::SetPaperCustomWidth(int value)
{
    customWidth_ = value;
    LayoutPaper();
}

void TllWSCustomPage::SetPaperCustomHeight(int value)
{
    customHeight_ = value;
    LayoutPaper();
}

double TllWSCustomPage::PaperWidth() const
{
    // A4 and A5 count one millimetre less than their nominal size, a custom page its full size.
    // Landscape swaps the sides, so A4 is then 296 by 209.
    const int less = style_ == wspsCustom ? 0 : 1;
    return (orientation_ == wspoPortrait ? PaperCustomWidth() : PaperCustomHeight()) - less;
}

double TllWSCustomPage::PaperHeight() const
{
    const int less = style_ == wspsCustom ? 0 : 1;
    return (orientation_ == wspoPortrait ? PaperCustomHeight() : PaperCustomWidth()) - less;
}

void TllWSCustomPage::SetBackground(const QByteArray& data)
{
    // The original bytes are kept because SaveToIni writes them, not the decoded image.
    backgroundData_ = data;
    background_ = QImage::fromData(data);
    MarkModified();
    Repaint();
}

void TllWSCustomPage::SetZoom(int value)
{
    // A zoom outside 10 to 200 percent is ignored, not brought to the nearest limit. zoom_ holds
    // percent while the units take a factor, 50 against 0.5.
    if (value < 10 || value > 200 || value == zoom_)
        return;
    zoom_ = value;
    units_.SetZoom(value / 100.0);
    LayoutPaper();
}

void TllWSCustomPage::SetGrid(bool value)
{
    grid_ = value;
    Repaint();
}

void TllWSCustomPage::SetGridSize(int value)
{
    gridSize_ = value;
    Repaint();
}

void TllWSCustomPage::SetViewStyle(TViewStyle value)
{
    viewStyle_ = value;
    // The index is cleared directly, so OnFieldSelect is not called when the view changes.
    if (value == wsvsPreview || value == wsvsRun)
        fields_.selected_ = -1;
    Repaint();
}

void TllWSCustomPage::MarkModified()
{
    // OnModified is called only at the step from unmodified to modified, however many changes
    // follow.
    if (modified_)
        return;
    modified_ = true;
    if (OnModified)
        OnModified(this);
}

void TllWSCustomPage::LayoutPaper()
{
    const QSize paper(units_.MmLengthToPixelsX(PaperWidth()), units_.MmLengthToPixelsY(PaperHeight()));
    const QSize client = viewport()->size();
    // A paper smaller than the window is centred; otherwise it starts 5 pixels in and is scrolled.
    // This has to run again when the paper, the zoom or the window changes, since drawing and hit
    // tests go by paperRect_.
    const int x = paper.width() < client.width() ? (client.width() - paper.width()) / 2 : 5;
    const int y = paper.height() < client.height() ? (client.height() - paper.height()) / 2 : 5;
    paperRect_ = QRect(QPoint(x, y), paper);
    UpdateScrollBars();
    // A smaller paper or a larger window can leave the old position past the new end, so it is
    // pulled back.
    SetScrollPosition(std::min(ScrollPosition().x(), GetHorzScrollMax()),
                      std::min(ScrollPosition().y(), GetVertScrollMax()));
    Repaint();
}

int TllWSCustomPage::GetHorzScrollMax() const
{
    // The 10 pixels are the border of 5 on both sides: a paper of 794 pixels in a window of 300
    // scrolls up to 504.
    return std::max(0, paperRect_.width() - viewport()->width() + 10);
}

int TllWSCustomPage::GetVertScrollMax() const
{
    return std::max(0, paperRect_.height() - viewport()->height() + 10);
}

// The base control's one-pixel step, then a millimetre for an arrow and a
// grid step for a page click.
void TllWSCustomPage::ScrollStep(TScrollBarKind bar, TScrollCode code, int& position)
{
    TllCustomControl::ScrollStep(bar, code, position);
    const bool horizontal = bar == sbHorizontal;
    const double mm = (code == scLineUp || code == scLineDown) ? 1.0 : gridSize_;
    const int step = horizontal ? units_.MmLengthToPixelsX(mm) : units_.MmLengthToPixelsY(mm);
    if (code == scLineUp || code == scPageUp)
        position -= step;
    else if (code == scLineDown || code == scPageDown)
        position += step;
    position = std::clamp(position, 0, horizontal ? GetHorzScrollMax() : GetVertScrollMax());
}

// The paper's corner in window coordinates. Drawing, HitTest, HitZone and ClientToMm share it, so
// a click finds the field where it was painted.
QPoint TllWSCustomPage::Origin() const { return paperRect_.topLeft() - ScrollPosition(); }

TllDoublePoint TllWSCustomPage::ClientToMm(QPoint point) const
{
    const QPoint paper = point - Origin();
    return {units_.PixelToMmX(paper.x()), units_.PixelToMmY(paper.y())};
}

TllDoublePoint TllWSCustomPage::ScrollMm() const
{
    return {units_.PixelLengthToMmX(ScrollPosition().x()), units_.PixelLengthToMmY(ScrollPosition().y())};
}

void TllWSCustomPage::RaiseScroll(TllDoublePoint mouse)
{
    // The scroll position is sent while the hand scrolls or a mouse position is given; otherwise
    // both points are zero. The release of a button clears handScrolling_ first and so reports the
    // end this way.
    if (OnMouseScrollPaper)
        OnMouseScrollPaper(this, mouse, handScrolling_ || mouse.X || mouse.Y ? ScrollMm() : TllDoublePoint{});
}

void TllWSCustomPage::ScrollIntoView(const TllWSField& field)
{
    const QRect visible(ScrollPosition(), viewport()->size());
    const double visibleRight = units_.PixelLengthToMmX(visible.right() - paperRect_.left());
    const double visibleTop = units_.PixelLengthToMmY(visible.top() - paperRect_.top());
    const double visibleBottom = units_.PixelLengthToMmY(visible.bottom() - paperRect_.top());
    int x = ScrollPosition().x(), y = ScrollPosition().y();
    // Each direction moves only if the field starts outside the view there, so selecting a visible
    // field does not make the page jump. The new position is limited to the scroll range.
    if (visibleRight <= field.Left())
        x = std::min(units_.MmLengthToPixelsX(field.Left()), GetHorzScrollMax());
    if (visibleBottom <= field.Top() || field.Top() < visibleTop)
        y = std::min(units_.MmLengthToPixelsY(field.Top()), GetVertScrollMax());
    SetScrollPosition(x, y);
}

void TllWSCustomPage::WheelStep(bool forward)
{
    // The wheel moves a landscape page sideways and a portrait page up and down, one grid step at
    // a time.
    const bool horizontal = orientation_ == wspoLandscape;
    const int step = horizontal ? units_.MmLengthToPixelsX(gridSize_) : units_.MmLengthToPixelsY(gridSize_);
    const int delta = forward ? -step : step;
    if (horizontal)
        SetScrollX(std::clamp(ScrollPosition().x() + delta, 0, GetHorzScrollMax()));
    else
        SetScrollY(std::clamp(ScrollPosition().y() + delta, 0, GetVertScrollMax()));
    RaiseScroll(ClientToMm(viewport()->mapFromGlobal(QCursor::pos())));
}

void TllWSCustomPage::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), palette().color(QPalette::Button));
    const QRect paper = paperRect_.translated(-ScrollPosition());
    // The layers are drawn from the bottom up: shadow, paper, margins, background picture, grid,
    // fields.
    painter.fillRect(paper.adjusted(-1, -1, 1, 1).translated(5, 5), ShadowColor);
    painter.setPen(BorderColor);
    painter.setBrush(PaperColor);
    // The pen of drawRect reaches one pixel beyond the rectangle at the right and bottom. Enlarged
    // by one only at the top left, the border lies just outside the paper on each side.
    painter.drawRect(paper.adjusted(-1, -1, 0, 0));
    if (viewStyle_ == wsvsPreview) {
        // The preview tints the strips the printer cannot reach. The 1 added at the right and
        // bottom is needed because right() and bottom() of a QRect are its last pixels inside.
        const int marginX = units_.MmLengthToPixelsX(units_.PrinterMarginX());
        const int marginY = units_.MmLengthToPixelsY(units_.PrinterMarginY());
        painter.fillRect(QRect(paper.left(), paper.top(), marginX, paper.height()), kMarginColor);
        painter.fillRect(QRect(paper.right() - marginX + 1, paper.top(), marginX, paper.height()), kMarginColor);
        painter.fillRect(QRect(paper.left(), paper.top(), paper.width(), marginY), kMarginColor);
        painter.fillRect(QRect(paper.left(), paper.bottom() - marginY + 1, paper.width(), marginY), kMarginColor);
    }
    if (!background_.isNull())
        painter.drawImage(paper, background_);
    // A grid size of 0 would keep the loops from ending. Each line is converted from its own
    // millimetre value, so rounding does not add up over the page.
    if (grid_ && gridSize_ > 0) {
        painter.save();
        painter.setPen(QPen(GridColor, 1, Qt::DotLine));
        for (double mm = gridSize_; mm < PaperWidth(); mm += gridSize_) {
            const int x = paper.left() + units_.MmLengthToPixelsX(mm);
            painter.drawLine(x, paper.top(), x, paper.bottom());
        }
        for (double mm = gridSize_; mm < PaperHeight(); mm += gridSize_) {
            const int y = paper.top() + units_.MmLengthToPixelsY(mm);
            painter.drawLine(paper.left(), y, paper.right(), y);
        }
        painter.restore();
    }
    fields_.DrawAll(painter, false);
}

void TllWSCustomPage::resizeEvent(QResizeEvent* event)
{
    TllCustomControl::resizeEvent(event);
    LayoutPaper();
}

void TllWSCustomPage::keyPressEvent(QKeyEvent* event)
{
    // Only these three modifiers are compared, so another flag on the event, such as the keypad's,
    // does not disturb the test. Shift alone moves the field by 1 mm and Ctrl alone resizes it; an
    // arrow without them or with a combination such as Ctrl+Shift steps through the fields.
    const Qt::KeyboardModifiers shift = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const int key = event->key();
    if (key == Qt::Key_Delete) {
        fields_.Delete(-1);
        return;
    }
    if (key != Qt::Key_Left && key != Qt::Key_Right && key != Qt::Key_Up && key != Qt::Key_Down) {
        TllCustomControl::keyPressEvent(event);
        return;
    }
    const int step = key == Qt::Key_Left || key == Qt::Key_Up ? -1 : 1;
    const bool horizontal = key == Qt::Key_Left || key == Qt::Key_Right;
    TllWSField* field = fields_.Selected();
    if (shift == Qt::ShiftModifier) {
        horizontal ? fields_.MoveXBy(field, step) : fields_.MoveYBy(field, step);
    } else if (shift == Qt::ControlModifier) {
        horizontal ? fields_.ResizeWidthBy(field, step) : fields_.ResizeHeightBy(field, step);
    } else if (step < 0) {
        fields_.SelectPrevious();
    } else {
        fields_.SelectNext();
    }
}

void TllWSCustomPage::SetCursorForZone(int zone)
{
    switch (zone) {
    case 1:
    case 2: viewport()->setCursor(Qt::SizeHorCursor); break;
    case 3:
    case 4: viewport()->setCursor(Qt::SizeVerCursor); break;
    case 5: viewport()->setCursor(Qt::SizeAllCursor); break;
    default: viewport()->unsetCursor(); break;
    }
}

void TllWSCustomPage::mousePressEvent(QMouseEvent* event)
{
    TllCustomControl::mousePressEvent(event);
    event->accept();
    setFocus();
    const QPoint position = event->position().toPoint();
    if (event->button() == Qt::LeftButton) {
        // Selection comes first, because HitZone looks only at the selected field. The zone found
        // here stays fixed for the whole drag, even if the pointer leaves it.
        fields_.Select(fields_.HitTest(position.x(), position.y()));
        if (fields_.Selected()) {
            fields_.dragZone_ = fields_.HitZone(position.x(), position.y());
            SetCursorForZone(fields_.dragZone_);
        }
        Repaint();
        fields_.dragPosition_ = position;
    }
    // The middle button drags the paper in each view; the left one does so outside the edit view
    // or beside the fields.
    if (event->button() == Qt::MiddleButton ||
        (event->button() == Qt::LeftButton && (!fields_.Selected() || viewStyle_ != wsvsEdit))) {
        handAnchor_ = position;
        handScrolling_ = true;
        viewport()->setCursor(Qt::OpenHandCursor);
        RaiseScroll({});
    }
}

void TllWSCustomPage::DragField(QPoint position, Qt::KeyboardModifiers modifiers)
{
    // The caller has checked that a field is selected. The zone from the button press decides
    // whether the drag moves the field, one side of it, or nothing.
    TllWSField* field = fields_.Selected();
    const int zone = fields_.dragZone_;
    bool anything = false;
    const auto followers = [&](const TllDoubleRect& area) {
        std::vector<TllWSField*> riding;
        // With Shift and Ctrl both held, a moved field takes others along: those later in the list
        // whose top-left corner lies within its area, widened by 1 mm.
        if (!(modifiers & Qt::ShiftModifier) || !(modifiers & Qt::ControlModifier))
            return riding;
        for (int i = fields_.SelectedIndex() + 1; i < fields_.Count(); ++i) {
            TllWSField* other = fields_.Items(i);
            if (other->Left() >= area.Left - 1 && other->Left() < area.Right + 1 && other->Top() >= area.Top - 1 &&
                other->Top() < area.Bottom + 1)
                riding.push_back(other);
        }
        return riding;
    };
    // Only whole millimetres count. 10 pixels at zoom 1 are 2.63 mm, so the step is 2; the
    // remembered position then advances by 8 pixels, and the other 2 wait for the next move.
    const int stepX = int(std::trunc((position.x() - fields_.dragPosition_.x()) / units_.PixelsPerMmX()));
    if (stepX != 0) {
        const double before = field->Left();
        if (zone == 1) {
            // Moving the left side is a move plus a change of width. The distance really covered
            // is used, since the paper's edge may cut the step short: from 20 to 18 the width
            // grows from 30 to 32 and the right edge stays.
            if (fields_.MoveXBy(field, stepX))
                field->SetWidth(std::max(1.0, field->Width() - (field->Left() - before)));
        } else if (zone == 2) {
            fields_.ResizeWidthBy(field, stepX);
        } else if (zone == 5) {
            // Collected before the move, while the area still lies where the others are. If the
            // field itself cannot move, they stay too.
            const auto riding = followers(field->Rect());
            if (fields_.MoveXBy(field, stepX))
                for (TllWSField* other : riding)
                    fields_.MoveXBy(other, stepX);
        }
        fields_.dragPosition_.rx() += units_.MmLengthToPixelsX(stepX);
        anything = true;
    }
    const int stepY = int(std::trunc((position.y() - fields_.dragPosition_.y()) / units_.PixelsPerMmY()));
    if (stepY != 0) {
        const double before = field->Top();
        if (zone == 3) {
            if (fields_.MoveYBy(field, stepY))
                field->SetHeight(std::max(1.0, field->Height() - (field->Top() - before)));
        } else if (zone == 4) {
            fields_.ResizeHeightBy(field, stepY);
        } else if (zone == 5) {
            const auto riding = followers(field->Rect());
            if (fields_.MoveYBy(field, stepY))
                for (TllWSField* other : riding)
                    fields_.MoveYBy(other, stepY);
        }
        fields_.dragPosition_.ry() += units_.MmLengthToPixelsY(stepY);
        anything = true;
    }
    if (anything) {
        // The pointer snaps to the millimetre steps; where the display does
        // not move it, the remembered position alone keeps the steps.
        QCursor::setPos(viewport()->mapToGlobal(fields_.dragPosition_));
        Repaint();
    }
}

void TllWSCustomPage::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
    const QPoint position = event->position().toPoint();
    if (handScrolling_) {
        const QPoint moved = position - handAnchor_;
        // The paper follows the hand: moving the pointer right lowers the scroll position. The
        // anchor is then renewed, so each event adds only its own distance.
        SetScrollPosition(std::clamp(ScrollPosition().x() - moved.x(), 0, GetHorzScrollMax()),
                          std::clamp(ScrollPosition().y() - moved.y(), 0, GetVertScrollMax()));
        handAnchor_ = position;
        Repaint();
        RaiseScroll(ClientToMm(position));
        return;
    }
    // A zero drag position means that no button press is being followed; the release sets it back
    // to that.
    if ((event->buttons() & Qt::LeftButton) && fields_.dragPosition_ != QPoint() && fields_.Selected()) {
        DragField(position, event->modifiers());
    } else if (viewStyle_ == wsvsEdit) {
        SetCursorForZone(fields_.HitZone(position.x(), position.y()));
    }
    if (OnMouseMoveInPaper) {
        const TllDoublePoint mm = ClientToMm(position);
        // Outside the paper the handler gets 0, 0, the same as when the pointer leaves the window.
        const bool inside = mm.X >= 0 && mm.Y >= 0 && mm.X <= PaperWidth() && mm.Y <= PaperHeight();
        OnMouseMoveInPaper(this, inside ? mm : TllDoublePoint{});
    }
}

void TllWSCustomPage::mouseReleaseEvent(QMouseEvent* event)
{
    TllCustomControl::mouseReleaseEvent(event);
    event->accept();
    viewport()->unsetCursor();
    handScrolling_ = false;
    fields_.dragPosition_ = {};
    fields_.dragZone_ = 0;
    RaiseScroll({});
}

void TllWSCustomPage::wheelEvent(QWheelEvent* event)
{
    // One step per notch of 120 units, however a device splits them.
    wheelPending_ += event->angleDelta().y() != 0 ? event->angleDelta().y() : event->angleDelta().x();
    // Two events of 60 make one step; one of 300 makes two and leaves 60 for the next event. The
    // rest keeps its sign, so -130 leaves -10.
    while (std::abs(wheelPending_) >= 120) {
        WheelStep(wheelPending_ > 0);
        wheelPending_ -= wheelPending_ > 0 ? 120 : -120;
    }
    event->accept();
}

void TllWSCustomPage::leaveEvent(QEvent* event)
{
    TllCustomControl::leaveEvent(event);
    if (OnMouseMoveInPaper)
        OnMouseMoveInPaper(this, {});
}

void TllWSCustomPage::Print(double offsetX, double offsetY)
{
    QPrinter& printer = CurrentPrinter();
    const int zoom = zoom_;
    const TViewStyle view = viewStyle_;
    const int selected = fields_.selected_;
    // Its destructor puts the page back to the screen whichever way Print is left, by an exception
    // too. Setting the mode and the zoom also drops the print shift, as Recompute clears it.
    struct Restore {
        TllWSCustomPage* page;
        int zoom, selected;
        TViewStyle view;
        ~Restore()
        {
            page->printing_ = false;
            page->viewStyle_ = view;
            page->fields_.selected_ = selected;
            page->units_.SetMode(TllUnits::umScreen);
            page->units_.SetZoom(zoom / 100.0);
            page->Repaint();
        }
    } restore{this, zoom, selected, view};
    printing_ = true;
    // Zoom 1 matters on the printer as well: font sizes in points are multiplied by it. The shift
    // comes last, because the two calls before it reset it.
    units_.SetZoom(1);
    units_.SetMode(TllUnits::umPrinter);
    units_.SetShift(offsetX, offsetY);
    // Set directly, not through SetViewStyle, so that the window is not repainted in the middle of
    // the print. No selection means no frame or handles on the paper.
    viewStyle_ = wsvsPreview;
    fields_.selected_ = -1;
    // Must be set before the painter starts, since a change made later would count only from a
    // following page.
    printer.setPageOrientation(PaperWidth() > PaperHeight() ? QPageLayout::Landscape : QPageLayout::Portrait);
    QPainter painter;
    // PDF output without a file name has nowhere to go, so it is reported before a job is started.
    const bool nowhere = printer.outputFormat() == QPrinter::PdfFormat && printer.outputFileName().isEmpty();
    if (nowhere || !painter.begin(&printer)) {
        if (!nowhere)
            printer.abort();  // a failed start leaves the printer busy otherwise
        throw EllWorkSheetException(nowhere ? QStringLiteral("A nyomtatás nem indítható: nincs nyomtató.")
                                            : QStringLiteral("A nyomtatás nem indítható: %1")
                                                  .arg(printer.printerName().isEmpty() ? printer.outputFileName()
                                                                                       : printer.printerName()));
    }
    try {
        // The painter starts at the printable corner, so the picture begins one margin to the left
        // and above it and covers the whole sheet.
        if (!background_.isNull())
            painter.drawImage(QRect(-units_.MmLengthToPixelsX(units_.PrinterMarginX()),
                                    -units_.MmLengthToPixelsY(units_.PrinterMarginY()),
                                    printer.pageLayout().fullRectPixels(printer.resolution()).width(),
                                    printer.pageLayout().fullRectPixels(printer.resolution()).height()),
                              background_);
        fields_.DrawAll(painter, true);
    } catch (...) {
        painter.end();
        throw;
    }
    painter.end();
}

// ---------------------------------------------------------------- INI

namespace {

// An empty prefix gives "PAGE", the prefix "A" gives "PAGE_A", so one INI file can hold several
// pages. The first field of the latter is in "PAGE_A_FIELD_0".
QString PageSection(const QString& prefix)
{
    const QString trimmed = prefix.trimmed();
    return trimmed.isEmpty() ? QStringLiteral("PAGE") : QStringLiteral("PAGE_") + trimmed;
}

QString BackgroundSection(const QString& prefix)
{
    const QString trimmed = prefix.trimmed();
    return trimmed.isEmpty() ? QStringLiteral("BACKGROUND") : QStringLiteral("BACKGROUND_") + trimmed;
}

QString FieldSection(const QString& page, int n) { return page + QStringLiteral("_FIELD_") + QString::number(n); }

QStringList BlockLines(const TllIni& ini, const QString& section)
{
    // A block may come back as one entry with line breaks inside or as separate lines. Both end up
    // as single lines without carriage returns.
    QStringList stored, lines;
    ini.ReadSection(section, stored);
    for (const QString& line : stored)
        for (const QString& piece : line.split(u'\n'))
            lines.append(QString(piece).remove(u'\r'));
    return lines;
}

}  // namespace

void TllWSCustomPage::SaveToIni(TllIni& ini, const QString& prefix) const
{
    // The custom paper size is not written here; TCustomLabeler keeps it among its LABEL values.
    // Fields are numbered from 0 without gaps, because loading stops at the first missing number.
    const QString page = PageSection(prefix);
    ini.WriteInteger(page, QStringLiteral("Style"), int(style_));
    ini.WriteInteger(page, QStringLiteral("Orientation"), int(orientation_));
    ini.WriteString(page, QStringLiteral("Id"), Id);
    ini.WriteString(page, QStringLiteral("Caption"), Caption);
    ini.WriteInteger(page, QStringLiteral("PageMin"), PageMin);
    ini.WriteInteger(page, QStringLiteral("PageMax"), PageMax);
    for (int n = 0; n < fields_.Count(); ++n)
        ini.WriteValue(FieldSection(page, n), QString(), fields_.Items(n)->WriteObjectText().join(QStringLiteral("\r\n")));
    if (!backgroundData_.isEmpty()) {
        QBuffer source, target;
        source.setData(backgroundData_);
        source.open(QIODevice::ReadOnly);
        target.open(QIODevice::WriteOnly);
        StreamToHexLines(source, target);
        ini.WriteValue(BackgroundSection(prefix), QString(), QString::fromLatin1(target.data()));
    }
}

bool TllWSCustomPage::LoadFromIni(const TllIni& ini, const QString& prefix)
{
    const QString page = PageSection(prefix);
    // The result says whether the page section was there. Without it the style, the texts and the
    // fields stay as they were, while the background is still looked for.
    const bool found = ini.IndexOfSection(page) >= 0;
    if (found) {
        // A number outside the enumeration is brought to its nearest end, so the switch to TStyle
        // or TOrientation cannot give an unknown value.
        style_ = TStyle(std::clamp(ini.ReadInteger(page, QStringLiteral("Style"), 1), 0, 2));
        orientation_ = TOrientation(std::clamp(ini.ReadInteger(page, QStringLiteral("Orientation"), 0), 0, 1));
        Id = ini.ReadString(page, QStringLiteral("Id"), QString());
        Caption = ini.ReadString(page, QStringLiteral("Caption"), QString());
        PageMin = ini.ReadInteger(page, QStringLiteral("PageMin"), 1);
        PageMax = ini.ReadInteger(page, QStringLiteral("PageMax"), 1);
        fields_.Clear();
        for (int n = 0; ini.IndexOfSection(FieldSection(page, n)) >= 0; ++n) {
            const QStringList block = BlockLines(ini, FieldSection(page, n));
            auto field = std::make_unique<TllWSField>(this);
            // The first reading is there to learn the style and input type, which choose the
            // defaults applied next.
            field->ReadObjectText(block);
            field->ApplyStyleDefaults();
            field->ReadObjectText(block);  // saved values win over the defaults
            fields_.fields_.push_back(std::move(field));
        }
        // What this selects depends on the view: the first field while editing, in the input view
        // only if it is a plain input, and none in preview or run.
        fields_.Select(0);
        LayoutPaper();
    }
    const QStringList hex = BlockLines(ini, BackgroundSection(prefix));
    if (!hex.isEmpty()) {
        QBuffer source, target;
        // The lines are joined again and turned from hex back into the bytes that SetBackground
        // was given. They are stored directly, without marking the page modified.
        source.setData(hex.join(QStringLiteral("\r\n")).toLatin1());
        source.open(QIODevice::ReadOnly);
        target.open(QIODevice::WriteOnly);
        HexLinesToStream(source, target);
        // Read by its own format, whatever it was saved in.
        backgroundData_ = target.data();
        background_ = QImage::fromData(backgroundData_);
        Repaint();
    }
    return found;
}
