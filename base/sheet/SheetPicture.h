// A picture placed on a sheet: its top-left corner at the top-left corner of
// its anchor cell, its size in twips and its image kept as PNG, whatever
// format it was read from. The sheet's pictures live with its cells in
// TSheetData, are kept in our own workbook file, written into xlsx (an xlsx
// read brings its cells only), and are drawn by the view and the printer
// over the cells.
#pragma once

#include <QByteArray>

#include <vector>

class QDataStream;

struct TSheetPicture {
    int Row = 1;
    int Col = 1;
    int Width = 0;  // twips
    int Height = 0; // twips
    QByteArray Png;

    bool operator==(const TSheetPicture&) const = default;
};

// A sheet's pictures in our own workbook file. Reading a count, an anchor or
// a size no sheet can hold marks the stream corrupt.
void PutSheetPictures(QDataStream& out, const std::vector<TSheetPicture>& pictures);
void GetSheetPictures(QDataStream& in, std::vector<TSheetPicture>& pictures);
