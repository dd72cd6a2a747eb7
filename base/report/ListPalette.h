// The list palette: fonts and colours of the page head and of the row bands
// (information rows, column headers, totals, grand totals, highlights) and the
// four user styles, shared by every report-sheet writer and by the HTML writer
// of report sheets. LoadListPalette reads them from the parameter file PALWIN
// of the program folder; a key the file lacks keeps its current value.
// Colours hold red in the lowest byte.
#pragma once

#include <QString>

#include <array>
#include <cstdint>

struct TListBandStyle {
    QString FontName;
    int FontSize = 8;
    int32_t FontColor = 0;
    int32_t BackColor = 0;
};

struct TListUserStyle {
    QString FontName;
    int FontSize = 8;
    int32_t FontColor = 0;
    uint8_t FontStyle = 1; // 1 bold, 2 italic, 4 underline
    int32_t BackColor = 0xFFFFFF;
    int32_t BorderStyle = 0;
    int32_t BorderShade = 0;
    int32_t BorderColor = 0;
};

struct TListPalette {
    QString DefaultFontName = QStringLiteral("Times New Roman");
    int DefaultFontSize = 8;
    QString HeadFontName = QStringLiteral("USABlack");
    int HeadFontSize = 8;
    QString TitleFontName = QStringLiteral("USABlack");
    int TitleFontSize = 12;
    int32_t HeadFontColor = 0xFFFFFF;
    int32_t HeadBackColor = 0x808000; // teal (0, 128, 128)
    TListBandStyle Info{QStringLiteral("Times New Roman"), 8, 0, 0xE3E3E3};
    TListBandStyle ColumnHeader{QStringLiteral("Times New Roman"), 8, 0, 0xCDB83F};
    TListBandStyle Total{QStringLiteral("Times New Roman"), 8, 0, 0xE0E0A0};
    TListBandStyle GrandTotal{QStringLiteral("Times New Roman"), 8, 0, 0xE0E0A0};
    TListBandStyle Highlight{QStringLiteral("Times New Roman"), 8, 0, 0x80FFFF};
    std::array<TListUserStyle, 4> UserStyles{{
        {QStringLiteral("Times New Roman"), 14},
        {QStringLiteral("Times New Roman"), 12},
        {QStringLiteral("Times New Roman"), 10},
        {QStringLiteral("Times New Roman"), 8},
    }};
};

// The palette of the process. Written only by LoadListPalette on the window
// thread; writers read it.
TListPalette& ListPalette();

// Loads PALWIN from the program folder over the current settings.
void LoadListPalette();
