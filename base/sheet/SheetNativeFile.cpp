// Our own workbook format. A file is a fixed header (signature, version,
// payload length, SHA-1 of the payload) and a zlib-compressed payload that a
// QDataStream wrote. Reading checks the header and every count before the
// workbook is touched, so a truncated or damaged file is refused whole.
#include "base/sheet/SheetFiles.h"

#include "base/core/Exceptions.h"
#include "base/core/TRst.h"
#include "base/sheet/TF1Book6.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QIODevice>

namespace {

// The length is spelled out because the header counts on exactly eight bytes here: Load takes the
// version from offset 8.
const QByteArray kSignature("UGYVSHT\x1a", 8);
constexpr quint32 kVersion = 2; // 2: the sheets' pictures after the sheets
// Signature at 0, version at 8, payload length at 12, SHA-1 at 16, packed payload from 36. Load
// cuts the header at these offsets written as plain numbers, so a change here has to be made there
// too.
constexpr int kHeaderSize = 8 + 4 + 4 + 20;

[[noreturn]] void Corrupt()
{
    throw EBorvikaException(Tr(QStringLiteral("rsSheetCorrupt=A munkafüzet sérült vagy csonka.")));
}

// The order and width of these values are the file format, and Get must read the same list. A
// field added, dropped or moved makes existing files unreadable unless kVersion goes up and Load
// reads both layouts.
void Put(QDataStream& out, const TSheetStyle& s)
{
    out << s.FontName << s.FontSize << s.Bold << s.Italic << s.Underline << s.Strikeout << qint32(s.FontColor)
        << quint8(s.LeftStyle) << quint8(s.RightStyle) << quint8(s.TopStyle) << quint8(s.BottomStyle)
        << s.BorderShade << qint32(s.LeftColor) << qint32(s.RightColor) << qint32(s.TopColor)
        << qint32(s.BottomColor) << quint8(s.Pattern) << qint32(s.PatternFG) << qint32(s.PatternBG)
        << quint8(s.HAlign) << quint8(s.VAlign) << s.WordWrap << quint8(s.Orientation) << s.NumberFormat
        << s.Locked << s.Hidden;
}

// Colours go through 32-bit locals, but the line styles, Pattern, the alignments and Orientation
// are read straight into their fields. Put writes one byte for each of those, so a wider field
// type would put the stream out of step.
void Get(QDataStream& in, TSheetStyle& s)
{
    qint32 fontColor, left, right, top, bottom, fg, bg;
    in >> s.FontName >> s.FontSize >> s.Bold >> s.Italic >> s.Underline >> s.Strikeout >> fontColor
        >> s.LeftStyle >> s.RightStyle >> s.TopStyle >> s.BottomStyle >> s.BorderShade >> left >> right >> top
        >> bottom >> s.Pattern >> fg >> bg >> s.HAlign >> s.VAlign >> s.WordWrap >> s.Orientation
        >> s.NumberFormat >> s.Locked >> s.Hidden;
    s.FontColor = fontColor;
    s.LeftColor = left;
    s.RightColor = right;
    s.TopColor = top;
    s.BottomColor = bottom;
    s.PatternFG = fg;
    s.PatternBG = bg;
}

void Put(QDataStream& out, const TSheetPageSetup& p)
{
    out << p.PrintLeftMargin << p.PrintRightMargin << p.PrintTopMargin << p.PrintBottomMargin
        << p.PrintHeaderMargin << p.PrintFooterMargin << p.PrintHeader << p.PrintFooter << p.PrintGridLines
        << p.PrintHCenter << p.PrintVCenter << p.PrintLandscape << p.PrintArea;
}

void Get(QDataStream& in, TSheetPageSetup& p)
{
    in >> p.PrintLeftMargin >> p.PrintRightMargin >> p.PrintTopMargin >> p.PrintBottomMargin
        >> p.PrintHeaderMargin >> p.PrintFooterMargin >> p.PrintHeader >> p.PrintFooter >> p.PrintGridLines
        >> p.PrintHCenter >> p.PrintVCenter >> p.PrintLandscape >> p.PrintArea;
}

void PutRange(QDataStream& out, const TSheetRange& r)
{
    out << qint32(r.Row1) << qint32(r.Col1) << qint32(r.Row2) << qint32(r.Col2);
}

// Rows and columns count from 1 and the second corner may not lie before the first. A read past
// the end gives zeros, which fail the first test, so a stream that has run out is refused here as
// well.
TSheetRange GetRange(QDataStream& in)
{
    qint32 r1, c1, r2, c2;
    in >> r1 >> c1 >> r2 >> c2;
    const TSheetRange r{r1, c1, r2, c2};
    if (r1 < 1 || c1 < 1 || r2 < r1 || c2 < c1 || r2 > TF1Book6::kMaxRow || c2 > TF1Book6::kMaxCol)
        Corrupt();
    return r;
}

} // namespace

bool TSheetNativeFile::IsNative(const QByteArray& head)
{
    return head.startsWith(kSignature);
}

QByteArray TSheetNativeFile::Save(const TF1Book6& book)
{
    QByteArray payload;
    {
        QDataStream out(&payload, QIODevice::WriteOnly);
        // Qt encodes some types differently by stream version. Pinning it keeps files readable
        // when the program is built with a later Qt; Load sets the same one.
        out.setVersion(QDataStream::Qt_6_4);
        out << book.defaultFontName_ << book.defaultFontSize_ << qint32(book.colWidthUnits_) << qint64(book.tag_);
        const auto& v = book.view_;
        out << v.EnableProtection << v.AllowDelete << v.AllowMoveRange << v.AllowFillRange << v.ShowLockedCellsError
            << v.ShowSelections << v.ShowEditBar << v.ShowEditBarCellRef << qint32(v.ShowTabs) << v.ShowHScrollBar
            << v.ShowVScrollBar << v.ScrollToLastRC << qint32(v.BorderStyle) << qint32(v.ExtraColor)
            << qint32(v.ViewScale) << v.Repaint;
        out << quint32(book.styles_.Count());
        for (quint32 i = 0; i < book.styles_.Count(); ++i)
            Put(out, book.styles_.At(i));
        out << qint32(book.sheets_.size()) << qint32(book.sheet_);
        for (const auto& sheet : book.sheets_) {
            const TSheetData& d = *sheet;
            out << d.Name << qint32(d.DefaultColWidth) << qint32(d.ColWidths.size());
            for (int w : d.ColWidths)
                out << qint32(w);
            out << qint32(d.RowPageBreaks.size());
            for (int b : d.RowPageBreaks)
                out << qint32(b);
            out << qint32(d.ActiveRow) << qint32(d.ActiveCol) << qint32(d.Selection.size());
            for (const auto& r : d.Selection)
                PutRange(out, r);
            out << qint32(d.TopRow) << qint32(d.LeftCol) << qint32(d.FixedRows) << qint32(d.FixedCols);
            Put(out, d.PageSetup);
            out << d.ShowGridLines << d.ShowColHeading << d.ShowRowHeading << qint32(d.BackColor)
                << qint32(d.HdrWidth);
            out << qint32(d.Rows.size());
            for (const TSheetRow& row : d.Rows) {
                out << qint32(row.Height) << quint32(row.Cells.size());
                // What follows the style depends on the kind: a number for Number, nothing for
                // Empty, a string for the rest. Load has to branch the same way to find the next
                // cell.
                for (const TSheetCell& c : row.Cells) {
                    out << quint16(c.Col) << quint8(c.Kind) << quint32(c.Style);
                    if (c.Kind == TSheetCellKind::Number)
                        out << c.Number;
                    else if (c.Kind != TSheetCellKind::Empty)
                        out << c.Text();
                }
            }
        }
        // Pictures follow all the sheets instead of sitting inside each one, so everything before
        // them has one layout in both versions and Load needs a single loop for it.
        for (const auto& sheet : book.sheets_)
            PutSheetPictures(out, sheet->Pictures);
    }
    const QByteArray packed = qCompress(payload);
    QByteArray image = kSignature;
    {
        QDataStream head(&image, QIODevice::Append);
        head << kVersion << quint32(packed.size());
    }
    // The digest covers the compressed bytes, so Load can check it before it decompresses
    // anything.
    image += QCryptographicHash::hash(packed, QCryptographicHash::Sha1);
    image += packed;
    return image;
}

void TSheetNativeFile::Load(const QByteArray& image, TF1Book6& book)
{
    // The size is tested first because the fixed slices of the header below need all 36 bytes.
    if (image.size() < kHeaderSize || !IsNative(image))
        Corrupt();
    quint32 version = 0, length = 0;
    {
        QDataStream head(image.mid(8, 8));
        head >> version >> length;
    }
    // Tested before the digest, so a file of a later version gets its own message and not the one
    // for damage.
    if (version < 1 || version > kVersion)
        throw EBorvikaException(Tr(QStringLiteral("rsSheetNewerVersion=A munkafüzetet a program egy újabb változata írta, nem olvasható be.")));
    const QByteArray packed = image.mid(kHeaderSize);
    // The length catches missing and surplus bytes without hashing; the digest then catches
    // changed ones.
    if (packed.size() != qsizetype(length)
        || QCryptographicHash::hash(packed, QCryptographicHash::Sha1) != image.mid(16, 20))
        Corrupt();
    // qUncompress answers damaged data with an empty array, and a saved payload is never empty.
    const QByteArray payload = qUncompress(packed);
    if (payload.isEmpty())
        Corrupt();
    QDataStream in(payload);
    in.setVersion(QDataStream::Qt_6_4);
    qint32 units;
    qint64 tag;
    in >> book.defaultFontName_ >> book.defaultFontSize_ >> units >> tag;
    book.colWidthUnits_ = units;
    book.tag_ = tag;
    auto& v = book.view_;
    qint32 tabs, borderStyle, extraColor, viewScale;
    in >> v.EnableProtection >> v.AllowDelete >> v.AllowMoveRange >> v.AllowFillRange >> v.ShowLockedCellsError
        >> v.ShowSelections >> v.ShowEditBar >> v.ShowEditBarCellRef >> tabs >> v.ShowHScrollBar >> v.ShowVScrollBar
        >> v.ScrollToLastRC >> borderStyle >> extraColor >> viewScale >> v.Repaint;
    v.ShowTabs = tabs;
    v.BorderStyle = borderStyle;
    v.ExtraColor = extraColor;
    v.ViewScale = viewScale;
    quint32 styleCount;
    in >> styleCount;
    // A style takes more than one byte in the stream, so a count above the payload's size cannot
    // be true. The bound keeps a damaged count from sizing styleIds out of proportion.
    if (styleCount < 1 || styleCount > quint32(payload.size()))
        Corrupt();
    book.styles_.Clear();
    std::vector<uint32_t> styleIds(styleCount);
    for (quint32 i = 0; i < styleCount; ++i) {
        TSheetStyle style;
        Get(in, style);
        // Save numbers a cell's style by its place in this list, but the book's table gives
        // numbers of its own: a cell written with style 3 gets styleIds[3].
        styleIds[i] = book.styles_.Intern(style);
    }
    qint32 sheetCount, current;
    in >> sheetCount >> current;
    if (sheetCount < 1 || sheetCount > TF1Book6::kMaxSheets || current < 0 || current >= sheetCount)
        Corrupt();
    book.sheets_.clear();
    for (int s = 0; s < sheetCount; ++s) {
        auto sheet = std::make_unique<TSheetData>();
        TSheetData& d = *sheet;
        qint32 defaultWidth, widthCount;
        in >> d.Name >> defaultWidth >> widthCount;
        // As with the other counts, the limit is tested before the resize, so a damaged value
        // cannot ask for a huge allocation.
        if (widthCount < 0 || widthCount > TF1Book6::kMaxCol)
            Corrupt();
        d.DefaultColWidth = defaultWidth;
        d.ColWidths.resize(widthCount);
        for (int& w : d.ColWidths) {
            qint32 width;
            in >> width;
            w = width;
        }
        qint32 breakCount;
        in >> breakCount;
        if (breakCount < 0 || breakCount > TF1Book6::kMaxRow)
            Corrupt();
        for (int i = 0; i < breakCount; ++i) {
            qint32 b;
            in >> b;
            d.RowPageBreaks.insert(b);
        }
        qint32 activeRow, activeCol, selectionCount;
        in >> activeRow >> activeCol >> selectionCount;
        if (selectionCount < 1 || selectionCount > 4096)
            Corrupt();
        d.ActiveRow = activeRow;
        d.ActiveCol = activeCol;
        d.Selection.clear();
        for (int i = 0; i < selectionCount; ++i)
            d.Selection.push_back(GetRange(in));
        qint32 topRow, leftCol, fixedRows, fixedCols, backColor, hdrWidth, rowCount;
        in >> topRow >> leftCol >> fixedRows >> fixedCols;
        d.TopRow = topRow;
        d.LeftCol = leftCol;
        d.FixedRows = fixedRows;
        d.FixedCols = fixedCols;
        Get(in, d.PageSetup);
        in >> d.ShowGridLines >> d.ShowColHeading >> d.ShowRowHeading >> backColor >> hdrWidth >> rowCount;
        d.BackColor = backColor;
        d.HdrWidth = hdrWidth;
        // After a failed read rowCount is zero and would pass the range test, so the stream's
        // status is asked as well.
        if (in.status() != QDataStream::Ok || rowCount < 0 || rowCount > TF1Book6::kMaxRow)
            Corrupt();
        d.Rows.resize(rowCount);
        for (TSheetRow& row : d.Rows) {
            qint32 height;
            quint32 cellCount;
            in >> height >> cellCount;
            // Asked for every row, so a stream that ends early stops the load at once and does not
            // fill the remaining rows with zeros.
            if (in.status() != QDataStream::Ok || cellCount > quint32(TF1Book6::kMaxCol))
                Corrupt();
            row.Height = height;
            row.Cells.resize(cellCount);
            int previousCol = 0;
            for (TSheetCell& c : row.Cells) {
                quint8 kind;
                quint32 style;
                in >> c.Col >> kind >> style;
                // Columns must rise strictly from 1, which rules out duplicates: 2, 5, 5 is
                // refused at the third cell. Col is read straight into its field, which must stay
                // 16 bits wide as Save writes it. The style is checked because it indexes styleIds
                // next.
                if (c.Col <= previousCol || c.Col > TF1Book6::kMaxCol || kind > quint8(TSheetCellKind::Formula)
                    || style >= styleCount)
                    Corrupt();
                previousCol = c.Col;
                c.Kind = TSheetCellKind(kind);
                c.Style = styleIds[style];
                if (c.Kind == TSheetCellKind::Number)
                    in >> c.Number;
                else if (c.Kind != TSheetCellKind::Empty) {
                    QString text;
                    in >> text;
                    c.SetText(text);
                }
            }
        }
        // Catches a failed read in the cells of the last row, which no further row check follows,
        // before the sheet joins the book.
        if (in.status() != QDataStream::Ok)
            Corrupt();
        // The file holds no bounds, so they are counted once the rows are in place.
        d.RecountBounds();
        book.sheets_.push_back(std::move(sheet));
    }
    // Version 1 ends with the sheets. GetSheetPictures does not throw on bad data but marks the
    // stream corrupt, and the status test at the end turns that into the exception.
    if (version >= 2)
        for (auto& sheet : book.sheets_)
            GetSheetPictures(in, sheet->Pictures);
    book.sheet_ = current;
    // Bytes left over mean the layout was read out of step even if every value passed, so they
    // count as damage.
    if (in.status() != QDataStream::Ok || !in.atEnd())
        Corrupt();
}
