// The sheet viewer's saved placement: a raw value of 1146 bytes under the
// user's key, named by the viewer's registry name. Bytes 0-15 left, top,
// width, height (32-bit signed), 16-17 zoom percent, 18 window state
// (0 normal, 1 minimised, 2 maximised), from 23 the widths of columns 1 to
// 255 (32-bit signed, the workbook's width units). A value of any other
// length counts as missing.
#pragma once

#include <QRect>
#include <QString>

#include <array>
#include <optional>

struct TF1FormPlacement {
    static constexpr int kSize = 1146;

    QRect Bounds;
    int Zoom = 100;
    int WindowState = 0;
    std::array<int, 255> ColumnWidths{};

    static std::optional<TF1FormPlacement> Read(const QString& valueName);
    bool Write(const QString& valueName) const;
};
