// The main window's placement record, one raw value "FoForm" of the user's
// registry key (102 bytes, little-endian): top, left, height, width (32-bit
// each), reserved bytes, the year field's text as a short string of at most
// 4 characters at offset 91, and the menu entry ids of the three recent
// functions (16-bit each) at offsets 96, 98 and 100.
#pragma once

#include "app/mainform/FoFormServices.h"

#include <QByteArray>
#include <QString>

#include <optional>

struct TFoFormPlacement {
    static constexpr int Size = 102;

    qint32 Top = 0;
    qint32 Left = 0;
    qint32 Height = 0;
    qint32 Width = 0;
    QString YearText;
    TRecentEntries Recent{};

    QByteArray Encode() const;
    // nullopt unless the value has exactly Size bytes.
    static std::optional<TFoFormPlacement> Decode(const QByteArray& bytes);
};

// Reads and writes the record under its value name.
std::optional<TFoFormPlacement> ReadFoFormPlacement();
bool WriteFoFormPlacement(const TFoFormPlacement& placement);
