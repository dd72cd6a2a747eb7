#include "base/sheet/SheetPicture.h"

#include "base/sheet/TF1Book6.h"

#include <QDataStream>

namespace {

// No sheet holds more pictures than it has cells in a row of columns a
// thousand times over; a larger count is a damaged file.
constexpr quint32 kMaxPictures = 1000 * TF1Book6::kMaxCol;
// Twips of a picture side: far beyond any page, within an int after scaling.
constexpr qint32 kMaxSide = 20'000'000;

} // namespace

void PutSheetPictures(QDataStream& out, const std::vector<TSheetPicture>& pictures)
{
    out << quint32(pictures.size());
    for (const TSheetPicture& p : pictures)
        out << qint32(p.Row) << qint32(p.Col) << qint32(p.Width) << qint32(p.Height) << p.Png;
}

void GetSheetPictures(QDataStream& in, std::vector<TSheetPicture>& pictures)
{
    quint32 count = 0;
    in >> count;
    if (in.status() != QDataStream::Ok || count > kMaxPictures) {
        in.setStatus(QDataStream::ReadCorruptData);
        return;
    }
    pictures.clear();
    for (quint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
        qint32 row, col, width, height;
        TSheetPicture p;
        in >> row >> col >> width >> height >> p.Png;
        if (row < 1 || row > TF1Book6::kMaxRow || col < 1 || col > TF1Book6::kMaxCol || width < 0
            || width > kMaxSide || height < 0 || height > kMaxSide) {
            in.setStatus(QDataStream::ReadCorruptData);
            return;
        }
        p.Row = row;
        p.Col = col;
        p.Width = width;
        p.Height = height;
        pictures.push_back(std::move(p));
    }
}
