// Pictures on the current sheet.
#include "base/sheet/TF1Book6.h"

#include "base/core/Exceptions.h"
#include "base/core/TRst.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>

namespace {

// Screen pixels of a picture count as pixels of a 96 dpi screen.
constexpr int kTwipsPerPixel = 15;

} // namespace

// Anchors the picture at the cell at Row(), Col(). An image of 100 by 40 pixels becomes 1500 by
// 600 twips.
void TF1Book6::InsertPicture(const QImage& image)
{
    TSheetPicture picture;
    picture.Row = Row();
    picture.Col = Col();
    picture.Width = image.width() * kTwipsPerPixel;
    picture.Height = image.height() * kTwipsPerPixel;
    // The buffer writes straight into picture.Png, so the saving must be done before the picture
    // is moved into the list.
    QBuffer buffer(&picture.Png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    Cur().Pictures.push_back(std::move(picture));
    Changed(SheetChangeCells);
}

void TF1Book6::InsertPictureFile(const QString& path)
{
    QImageReader reader(path);
    // Turns the image as its metadata asks; it has to be set before the read.
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    if (image.isNull())
        throw EBorvikaException(
            Tr(QStringLiteral("rsSheetBadPicture=A(z) \"%1\" kép nem olvasható be: %2")).arg(path, reader.errorString()));
    InsertPicture(image);
}
