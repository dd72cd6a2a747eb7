// A worksheet field in the textual object format of the label files:
//
//   object TllWSField
//     Style = wsfsLabel
//     Left = 12.5
//     Text = 'Cikksz'#225'm'
//     InputList.Strings = (
//       'A|first'
//       'B')
//     Picture.Data = {
//       0A54504E67496D616765...}
//   end
//
// Properties are written in one fixed order; one holding an empty string,
// a zero double, an empty list or no picture is left out. The reader takes
// any subset in any order and leaves what is missing as it was.
#include "base/labels/TllWorkSheet.h"

#include <QImage>
#include <QImageReader>
#include <QBuffer>

#include <array>
#include <utility>

namespace {

template <typename E, size_t N>
using Names = std::array<std::pair<E, const char*>, N>;

const Names<TllWSFieldStyle, 11> kStyles{{
    {TllWSFieldStyle::wsfsEllipse, "wsfsEllipse"},
    {TllWSFieldStyle::wsfsRectangle, "wsfsRectangle"},
    {TllWSFieldStyle::wsfsLeftRightLine, "wsfsLeftRightLine"},
    {TllWSFieldStyle::wsfsUpDownLine, "wsfsUpDownLine"},
    {TllWSFieldStyle::wsfsTopLeftBottomRightLine, "wsfsTopLeftBottomRightLine"},
    {TllWSFieldStyle::wsfsTopRightBottomLeftLine, "wsfsTopRightBottomLeftLine"},
    {TllWSFieldStyle::wsfsLabel, "wsfsLabel"},
    {TllWSFieldStyle::wsfsInput, "wsfsInput"},
    {TllWSFieldStyle::wsfsInputCalculated, "wsfsInputCalculated"},
    {TllWSFieldStyle::wsfsPicture, "wsfsPicture"},
    {TllWSFieldStyle::wsfsBarcode, "wsfsBarcode"},
}};
const Names<Qt::BrushStyle, 8> kBrushStyles{{
    {Qt::SolidPattern, "bsSolid"}, {Qt::NoBrush, "bsClear"}, {Qt::HorPattern, "bsHorizontal"},
    {Qt::VerPattern, "bsVertical"}, {Qt::FDiagPattern, "bsFDiagonal"}, {Qt::BDiagPattern, "bsBDiagonal"},
    {Qt::CrossPattern, "bsCross"}, {Qt::DiagCrossPattern, "bsDiagCross"},
}};
const Names<Qt::PenStyle, 7> kPenStyles{{
    {Qt::SolidLine, "psSolid"}, {Qt::DashLine, "psDash"}, {Qt::DotLine, "psDot"},
    {Qt::DashDotLine, "psDashDot"}, {Qt::DashDotDotLine, "psDashDotDot"}, {Qt::NoPen, "psClear"},
    {Qt::SolidLine, "psInsideFrame"},
}};
const Names<TllPenMode, 4> kPenModes{{
    {TllPenMode::pmCopy, "pmCopy"}, {TllPenMode::pmNot, "pmNot"}, {TllPenMode::pmXor, "pmXor"},
    {TllPenMode::pmMergePenNot, "pmMergePenNot"},
}};
const Names<TllWSTextDirection, 2> kDirections{{
    {TllWSTextDirection::wstdHorizontal, "wstdHorizontal"}, {TllWSTextDirection::wstdVertical, "wstdVertical"},
}};
const Names<TllAlignment, 3> kAlignments{{
    {TllAlignment::taLeftJustify, "taLeftJustify"}, {TllAlignment::taRightJustify, "taRightJustify"},
    {TllAlignment::taCenter, "taCenter"},
}};
const Names<TllWSInputType, 9> kInputTypes{{
    {TllWSInputType::wsitUnknown, "wsitUnknown"}, {TllWSInputType::wsitNumber, "wsitNumber"},
    {TllWSInputType::wsitString, "wsitString"}, {TllWSInputType::wsitMask, "wsitMask"},
    {TllWSInputType::wsitDate, "wsitDate"}, {TllWSInputType::wsitNumberList, "wsitNumberList"},
    {TllWSInputType::wsitStringList, "wsitStringList"}, {TllWSInputType::wsitDateList, "wsitDateList"},
    {TllWSInputType::wsitMaskList, "wsitMaskList"},
}};
const Names<TllWSInputAlignment, 3> kInputAlignments{{
    {TllWSInputAlignment::wsiaLeftJustify, "wsiaLeftJustify"},
    {TllWSInputAlignment::wsiaRightJustify, "wsiaRightJustify"},
    {TllWSInputAlignment::wsiaCenter, "wsiaCenter"},
}};
const Names<TBarcodeType, kBarcodeTypeCount> kBarcodeTypes{{
    {TBarcodeType::bcCode_2_5_interleaved, "bcCode_2_5_interleaved"},
    {TBarcodeType::bcCode_2_5_industrial, "bcCode_2_5_industrial"},
    {TBarcodeType::bcCode_2_5_matrix, "bcCode_2_5_matrix"},
    {TBarcodeType::bcCode39, "bcCode39"},
    {TBarcodeType::bcCode39Extended, "bcCode39Extended"},
    {TBarcodeType::bcCode128A, "bcCode128A"},
    {TBarcodeType::bcCode128B, "bcCode128B"},
    {TBarcodeType::bcCode128C, "bcCode128C"},
    {TBarcodeType::bcCode93, "bcCode93"},
    {TBarcodeType::bcCode93Extended, "bcCode93Extended"},
    {TBarcodeType::bcCodeMSI, "bcCodeMSI"},
    {TBarcodeType::bcCodePostNet, "bcCodePostNet"},
    {TBarcodeType::bcCodeCodabar, "bcCodeCodabar"},
    {TBarcodeType::bcCodeEAN8, "bcCodeEAN8"},
    {TBarcodeType::bcCodeEAN13, "bcCodeEAN13"},
    {TBarcodeType::bcCodeUPC_A, "bcCodeUPC_A"},
    {TBarcodeType::bcCodeUPC_E0, "bcCodeUPC_E0"},
    {TBarcodeType::bcCodeUPC_E1, "bcCodeUPC_E1"},
    {TBarcodeType::bcCodeUPC_Supp2, "bcCodeUPC_Supp2"},
    {TBarcodeType::bcCodeUPC_Supp5, "bcCodeUPC_Supp5"},
    {TBarcodeType::bcCodeEAN128A, "bcCodeEAN128A"},
    {TBarcodeType::bcCodeEAN128B, "bcCodeEAN128B"},
    {TBarcodeType::bcCodeEAN128C, "bcCodeEAN128C"},
}};
// Colours by name, as BGR numbers the files also accept.
const std::array<std::pair<uint32_t, const char*>, 20> kColours{{
    {0x000000, "clBlack"}, {0x000080, "clMaroon"}, {0x008000, "clGreen"}, {0x008080, "clOlive"},
    {0x800000, "clNavy"}, {0x800080, "clPurple"}, {0x808000, "clTeal"}, {0x808080, "clGray"},
    {0xC0C0C0, "clSilver"}, {0x0000FF, "clRed"}, {0x00FF00, "clLime"}, {0x00FFFF, "clYellow"},
    {0xFF0000, "clBlue"}, {0xFF00FF, "clFuchsia"}, {0xFFFF00, "clAqua"}, {0xFFFFFF, "clWhite"},
    {0xC0DCC0, "clMoneyGreen"}, {0xF0CAA6, "clSkyBlue"}, {0xF0FBFF, "clCream"}, {0xA4A0A0, "clMedGray"},
}};
const std::array<std::pair<int, const char*>, 4> kFontStyles{{
    {fsBold, "fsBold"}, {fsItalic, "fsItalic"}, {fsUnderline, "fsUnderline"}, {fsStrikeOut, "fsStrikeOut"},
}};

[[noreturn]] void Fail(const QString& name, const QString& value)
{
    throw EllWorkSheetException(QStringLiteral("Hibás tulajdonságérték: %1 = %2").arg(name, value));
}

template <typename E, size_t N>
QString NameOf(const Names<E, N>& names, E value)
{
    for (const auto& [item, name] : names)
        if (item == value)
            return QLatin1String(name);
    return QLatin1String(names[0].second);
}

template <typename E, size_t N>
E ValueOf(const Names<E, N>& names, const QString& property, const QString& text)
{
    for (const auto& [item, name] : names)
        if (text.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return item;
    Fail(property, text);
}

uint32_t Bgr(const QColor& colour) { return uint32_t(colour.red() | colour.green() << 8 | colour.blue() << 16); }

QString ColourText(const QColor& colour)
{
    const uint32_t bgr = Bgr(colour);
    for (const auto& [value, name] : kColours)
        if (value == bgr)
            return QLatin1String(name);
    return u'$' + QString::number(bgr, 16).toUpper().rightJustified(8, u'0');
}

QColor ColourOf(const QString& property, const QString& text)
{
    for (const auto& [value, name] : kColours)
        if (text.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return QColor(int(value & 0xFF), int(value >> 8 & 0xFF), int(value >> 16 & 0xFF));
    bool ok = false;
    const uint32_t bgr = text.startsWith(u'$') ? text.mid(1).toUInt(&ok, 16) : text.toUInt(&ok, 10);
    if (!ok)
        Fail(property, text);
    return QColor(int(bgr & 0xFF), int(bgr >> 8 & 0xFF), int(bgr >> 16 & 0xFF));
}

// 'text' with '' for a quote; control and non-Latin-2 characters as #n.
QString Quoted(const QString& text)
{
    QString out;
    bool open = false;
    for (const QChar c : text) {
        const bool plain = c.unicode() >= 32 && c.unicode() != 127;
        if (plain != open) {
            out += u'\'';
            open = plain;
        }
        if (!plain)
            out += QStringLiteral("#%1").arg(c.unicode());
        else
            out += c == u'\'' ? QStringLiteral("''") : QString(c);
    }
    if (open)
        out += u'\'';
    return out.isEmpty() ? QStringLiteral("''") : out;
}

// Reads quoted pieces, #n characters and "+" joins.
QString Unquoted(const QString& property, const QString& text)
{
    QString out;
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text.at(i);
        if (c.isSpace() || c == u'+') {
            ++i;
        } else if (c == u'\'') {
            for (++i;; ++i) {
                if (i >= text.size())
                    Fail(property, text);
                if (text.at(i) == u'\'') {
                    if (i + 1 < text.size() && text.at(i + 1) == u'\'') {
                        out += u'\'';
                        ++i;
                        continue;
                    }
                    ++i;
                    break;
                }
                out += text.at(i);
            }
        } else if (c == u'#') {
            qsizetype end = i + 1;
            while (end < text.size() && text.at(end).isDigit())
                ++end;
            bool ok = false;
            const int code = text.mid(i + 1, end - i - 1).toInt(&ok);
            if (!ok)
                Fail(property, text);
            out += QChar(code);
            i = end;
        } else {
            Fail(property, text);
        }
    }
    return out;
}

QString DoubleText(double value) { return QString::number(value, 'g', 15); }

double DoubleOf(const QString& property, const QString& text)
{
    bool ok = false;
    const double value = QString(text).replace(u',', u'.').toDouble(&ok);
    if (!ok)
        Fail(property, text);
    return value;
}

int IntOf(const QString& property, const QString& text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok)
        Fail(property, text);
    return value;
}

bool BoolOf(const QString& property, const QString& text)
{
    if (text.compare(u"True", Qt::CaseInsensitive) == 0)
        return true;
    if (text.compare(u"False", Qt::CaseInsensitive) == 0)
        return false;
    Fail(property, text);
}

QString PictureClass(const QByteArray& data)
{
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    const QByteArray format = QImageReader::imageFormat(&buffer);
    if (format == "jpeg")
        return QStringLiteral("TJPEGImage");
    if (format == "bmp")
        return QStringLiteral("TBitmap");
    return QStringLiteral("TPngImage");
}

// The picture's bytes after its length-prefixed class name; a bitmap's data
// may carry its size in four bytes first.
QByteArray PictureBytes(const QString& property, const QByteArray& stored)
{
    if (stored.isEmpty() || stored.size() < 1 + quint8(stored.at(0)))
        Fail(property, QString::fromLatin1(stored.left(16).toHex()));
    const QByteArray data = stored.mid(1 + quint8(stored.at(0)));
    if (QImage::fromData(data).isNull() && data.size() > 4 && !QImage::fromData(data.mid(4)).isNull())
        return data.mid(4);
    return data;
}

}  // namespace

QStringList TllWSField::WriteObjectText() const
{
    QStringList lines{QStringLiteral("object TllWSField")};
    const auto put = [&](const char* name, const QString& value) {
        lines.append(QStringLiteral("  %1 = %2").arg(QLatin1String(name), value));
    };
    const auto putString = [&](const char* name, const QString& value) {
        if (!value.isEmpty())
            put(name, Quoted(value));
    };
    const auto putDouble = [&](const char* name, double value) {
        if (value != 0)
            put(name, DoubleText(value));
    };
    const auto boolText = [](bool value) { return value ? QStringLiteral("True") : QStringLiteral("False"); };
    put("Style", NameOf(kStyles, style_));
    putDouble("Left", left_);
    putDouble("Top", top_);
    putDouble("Width", width_);
    putDouble("Height", height_);
    putString("Id", Id);
    putString("Note", Note);
    put("BrushColor", ColourText(brushColor_));
    put("BrushStyle", NameOf(kBrushStyles, brushStyle_));
    put("PenColor", ColourText(penColor_));
    put("PenStyle", NameOf(kPenStyles, penStyle_));
    put("PenMode", NameOf(kPenModes, penMode_));
    put("PenWidth", QString::number(penWidth_));
    put("Curve", QString::number(curve_));
    putString("Text", text_);
    put("TextWrap", boolText(textWrap_));
    put("TextDirection", NameOf(kDirections, textDirection_));
    put("TextAlignment", NameOf(kAlignments, textAlignment_));
    put("FontColor", ColourText(fontColor_));
    putString("FontName", fontName_);
    put("FontSize", QString::number(fontSize_));
    put("FontSizeAuto", boolText(fontSizeAuto_));
    QStringList styles;
    for (const auto& [bit, name] : kFontStyles)
        if (fontStyles_ & bit)
            styles.append(QLatin1String(name));
    put("FontStyles", u'[' + styles.join(QStringLiteral(", ")) + u']');
    putString("InputValue", inputValue_);
    put("InputType", NameOf(kInputTypes, inputType_));
    put("InputAlignment", NameOf(kInputAlignments, inputAlignment_));
    put("InputBox", boolText(inputBox_));
    putString("InputDisplay", inputDisplay_);
    putString("InputMask", inputMask_);
    put("InputLength", QString::number(inputLength_));
    if (!InputList.isEmpty()) {
        lines.append(QStringLiteral("  InputList.Strings = ("));
        for (int i = 0; i < InputList.size(); ++i)
            lines.append(QStringLiteral("    ") + Quoted(InputList.at(i)) + (i + 1 == InputList.size() ? QStringLiteral(")") : QString()));
    }
    put("BarcodeType", NameOf(kBarcodeTypes, barcodeType_));
    put("BarcodeSize", QString::number(barcodeSize_));
    putDouble("BarcodeRatio", barcodeRatio_);
    if (!pictureData_.isEmpty()) {
        const QByteArray className = PictureClass(pictureData_).toLatin1();
        const QByteArray hex = (char(className.size()) + className + pictureData_).toHex().toUpper();
        lines.append(QStringLiteral("  Picture.Data = {"));
        for (qsizetype at = 0; at < hex.size(); at += 64)
            lines.append(QStringLiteral("    ") + QString::fromLatin1(hex.mid(at, 64)) +
                         (at + 64 >= hex.size() ? QStringLiteral("}") : QString()));
    }
    lines.append(QStringLiteral("end"));
    return lines;
}

void TllWSField::ReadObjectText(const QStringList& source)
{
    // Gather each property's whole value first: lists and pictures span lines.
    QList<std::pair<QString, QString>> properties;
    bool started = false;
    for (int i = 0; i < source.size(); ++i) {
        const QString line = source.at(i).trimmed();
        if (line.isEmpty())
            continue;
        if (!started) {
            if (!line.startsWith(QStringLiteral("object "), Qt::CaseInsensitive))
                throw EllWorkSheetException(QStringLiteral("Hibás mezőleírás: %1").arg(line));
            started = true;
            continue;
        }
        if (line.compare(u"end", Qt::CaseInsensitive) == 0)
            break;
        const qsizetype equals = line.indexOf(u'=');
        if (equals < 0)
            throw EllWorkSheetException(QStringLiteral("Hibás mezőleírás: %1").arg(line));
        const QString name = line.left(equals).trimmed();
        QString value = line.mid(equals + 1).trimmed();
        const QChar open = value.isEmpty() ? QChar() : value.at(0);
        const QChar close = open == u'(' ? u')' : open == u'{' ? u'}' : QChar();
        while (!close.isNull() && !value.endsWith(close) && i + 1 < source.size())
            value += u'\n' + source.at(++i).trimmed();
        while (close.isNull() && value.endsWith(u'+') && i + 1 < source.size())
            value += source.at(++i).trimmed();
        properties.append({name, value});
    }
    if (!started)
        throw EllWorkSheetException(QStringLiteral("Hibás mezőleírás"));
    for (const auto& [name, value] : properties) {
        const QByteArray key = name.toLatin1();
        if (key == "Style") style_ = ValueOf(kStyles, name, value);
        else if (key == "Left") left_ = DoubleOf(name, value);
        else if (key == "Top") top_ = DoubleOf(name, value);
        else if (key == "Width") width_ = DoubleOf(name, value);
        else if (key == "Height") height_ = DoubleOf(name, value);
        else if (key == "Id") Id = Unquoted(name, value);
        else if (key == "Note") Note = Unquoted(name, value);
        else if (key == "BrushColor") brushColor_ = ColourOf(name, value);
        else if (key == "BrushStyle") brushStyle_ = ValueOf(kBrushStyles, name, value);
        else if (key == "PenColor") penColor_ = ColourOf(name, value);
        else if (key == "PenStyle") penStyle_ = ValueOf(kPenStyles, name, value);
        else if (key == "PenMode") penMode_ = ValueOf(kPenModes, name, value);
        else if (key == "PenWidth") penWidth_ = IntOf(name, value);
        else if (key == "Curve") curve_ = IntOf(name, value);
        else if (key == "Text") text_ = Unquoted(name, value);
        else if (key == "TextWrap") textWrap_ = BoolOf(name, value);
        else if (key == "TextDirection") textDirection_ = ValueOf(kDirections, name, value);
        else if (key == "TextAlignment") textAlignment_ = ValueOf(kAlignments, name, value);
        else if (key == "FontColor") fontColor_ = ColourOf(name, value);
        else if (key == "FontName") fontName_ = Unquoted(name, value);
        else if (key == "FontSize") fontSize_ = IntOf(name, value);
        else if (key == "FontSizeAuto") fontSizeAuto_ = BoolOf(name, value);
        else if (key == "FontStyles") {
            if (!value.startsWith(u'[') || !value.endsWith(u']'))
                Fail(name, value);
            fontStyles_ = 0;
            for (const QString& item : value.mid(1, value.size() - 2).split(u',', Qt::SkipEmptyParts)) {
                bool known = false;
                for (const auto& [bit, styleName] : kFontStyles)
                    if (item.trimmed().compare(QLatin1String(styleName), Qt::CaseInsensitive) == 0) {
                        fontStyles_ |= bit;
                        known = true;
                    }
                if (!known)
                    Fail(name, value);
            }
        }
        else if (key == "InputValue") inputValue_ = Unquoted(name, value);
        else if (key == "InputType") inputType_ = ValueOf(kInputTypes, name, value);
        else if (key == "InputAlignment") inputAlignment_ = ValueOf(kInputAlignments, name, value);
        else if (key == "InputBox") inputBox_ = BoolOf(name, value);
        else if (key == "InputDisplay") inputDisplay_ = Unquoted(name, value);
        else if (key == "InputMask") inputMask_ = Unquoted(name, value);
        else if (key == "InputLength") inputLength_ = IntOf(name, value);
        else if (key == "InputList.Strings") {
            if (!value.startsWith(u'(') || !value.endsWith(u')'))
                Fail(name, value);
            InputList.clear();
            for (const QString& item : value.mid(1, value.size() - 2).split(u'\n', Qt::SkipEmptyParts))
                InputList.append(Unquoted(name, item));
        }
        else if (key == "BarcodeType") barcodeType_ = ValueOf(kBarcodeTypes, name, value);
        else if (key == "BarcodeSize") barcodeSize_ = IntOf(name, value);
        else if (key == "BarcodeRatio") barcodeRatio_ = DoubleOf(name, value);
        else if (key == "Picture.Data") {
            if (!value.startsWith(u'{') || !value.endsWith(u'}'))
                Fail(name, value.left(20));
            QString hex = value.mid(1, value.size() - 2);
            hex.remove(u'\n').remove(u' ');
            pictureData_ = PictureBytes(name, QByteArray::fromHex(hex.toLatin1()));
            picture_ = QImage::fromData(pictureData_);
        }
        else
            throw EllWorkSheetException(QStringLiteral("Ismeretlen tulajdonság: %1").arg(name));
    }
}
