// Cell formats of the sheet model. A cell carries only the id of its format in
// the workbook's style pool, so a million cells written in a few formats cost
// a few formats. Colours are 32-bit values with red in the lowest byte; line
// style, pattern and alignment numbers are the sheet's own constants below.
#pragma once

#include <QHash>
#include <QString>

#include <cstdint>
#include <vector>

// Line styles of cell borders.
enum TSheetLineStyle : int {
    F1BorderNone = 0,
    F1BorderThin = 1,
    F1BorderMedium = 2,
    F1BorderDashed = 3,
    F1BorderDotted = 4,
    F1BorderThick = 5,
    F1BorderDouble = 6,
    F1BorderHair = 7,
};

// Fill patterns: 0 none, 1 solid, 2 to 18 hatchings and shades.
enum TSheetPattern : int { F1PatternNone = 0, F1PatternSolid = 1, F1PatternLast = 18 };

enum TSheetHAlign : int {
    F1HAlignGeneral = 1,
    F1HAlignLeft = 2,
    F1HAlignCenter = 3,
    F1HAlignRight = 4,
    F1HAlignFill = 5,
    F1HAlignJustify = 6,
    F1HAlignCenterAcrossCells = 7,
};

enum TSheetVAlign : int { F1VAlignTop = 1, F1VAlignCenter = 2, F1VAlignBottom = 3 };

// Text orientation: horizontal, letters stacked, turned up, turned down.
enum TSheetOrientation : int {
    F1OrientationNone = 0,
    F1OrientationTopToBottom = 1,
    F1OrientationCounterClockwise = 2,
    F1OrientationClockwise = 3,
};

inline constexpr int F1ColorBlack = 0x000000;
inline constexpr int F1ColorWhite = 0xFFFFFF;

struct TSheetStyle {
    // Font: an empty name and size 0 mean the workbook's default font.
    QString FontName;
    double FontSize = 0;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool Strikeout = false;
    int FontColor = F1ColorBlack;

    // Borders of the four edges of the cell.
    uint8_t LeftStyle = F1BorderNone;
    uint8_t RightStyle = F1BorderNone;
    uint8_t TopStyle = F1BorderNone;
    uint8_t BottomStyle = F1BorderNone;
    bool BorderShade = false;
    int LeftColor = F1ColorBlack;
    int RightColor = F1ColorBlack;
    int TopColor = F1ColorBlack;
    int BottomColor = F1ColorBlack;

    uint8_t Pattern = F1PatternNone;
    int PatternFG = F1ColorBlack;
    int PatternBG = F1ColorWhite;

    uint8_t HAlign = F1HAlignGeneral;
    uint8_t VAlign = F1VAlignBottom;
    bool WordWrap = false;
    uint8_t Orientation = F1OrientationNone;

    // Number format in its neutral form ("." decimal, "," group); empty is General.
    QString NumberFormat;

    bool Locked = true;
    bool Hidden = false;

    bool operator==(const TSheetStyle&) const = default;
};

size_t qHash(const TSheetStyle& style, size_t seed = 0);

// The workbook's formats; id 0 is the default format and always present.
class TSheetStylePool {
public:
    TSheetStylePool();

    uint32_t Intern(const TSheetStyle& style);
    const TSheetStyle& At(uint32_t id) const { return styles_[id]; }
    uint32_t Count() const { return uint32_t(styles_.size()); }
    void Clear();

private:
    std::vector<TSheetStyle> styles_;
    QHash<TSheetStyle, uint32_t> ids_;
};
