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
    SheetBorderNone = 0,
    SheetBorderThin = 1,
    SheetBorderMedium = 2,
    SheetBorderDashed = 3,
    SheetBorderDotted = 4,
    SheetBorderThick = 5,
    SheetBorderDouble = 6,
    SheetBorderHair = 7,
};

// Fill patterns: 0 none, 1 solid, 2 to 18 hatchings and shades.
enum TSheetPattern : int { SheetPatternNone = 0, SheetPatternSolid = 1, SheetPatternLast = 18 };

enum TSheetHAlign : int {
    SheetHAlignGeneral = 1,
    SheetHAlignLeft = 2,
    SheetHAlignCenter = 3,
    SheetHAlignRight = 4,
    SheetHAlignFill = 5,
    SheetHAlignJustify = 6,
    SheetHAlignCenterAcrossCells = 7,
};

enum TSheetVAlign : int { SheetVAlignTop = 1, SheetVAlignCenter = 2, SheetVAlignBottom = 3 };

// Text orientation: horizontal, letters stacked, turned up, turned down.
enum TSheetOrientation : int {
    SheetOrientationNone = 0,
    SheetOrientationTopToBottom = 1,
    SheetOrientationCounterClockwise = 2,
    SheetOrientationClockwise = 3,
};

inline constexpr int SheetColorBlack = 0x000000;
inline constexpr int SheetColorWhite = 0xFFFFFF;

struct TSheetStyle {
    // Font: an empty name and size 0 mean the workbook's default font.
    QString FontName;
    double FontSize = 0;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool Strikeout = false;
    int FontColor = SheetColorBlack;

    // Borders of the four edges of the cell.
    uint8_t LeftStyle = SheetBorderNone;
    uint8_t RightStyle = SheetBorderNone;
    uint8_t TopStyle = SheetBorderNone;
    uint8_t BottomStyle = SheetBorderNone;
    bool BorderShade = false;
    int LeftColor = SheetColorBlack;
    int RightColor = SheetColorBlack;
    int TopColor = SheetColorBlack;
    int BottomColor = SheetColorBlack;

    uint8_t Pattern = SheetPatternNone;
    int PatternFG = SheetColorBlack;
    int PatternBG = SheetColorWhite;

    uint8_t HAlign = SheetHAlignGeneral;
    uint8_t VAlign = SheetVAlignBottom;
    bool WordWrap = false;
    uint8_t Orientation = SheetOrientationNone;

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
    // Changes whenever the pool starts afresh, and no two starts of any pool
    // share it: an id kept from a pool of the same generation still means
    // the same format.
    uint64_t Generation() const { return generation_; }
    void Clear();
    // The format of id with its number format replaced. A listing sets a few
    // number formats on many cells one by one: the answers are kept by
    // format, so a repeated change neither copies nor hashes a whole format.
    uint32_t WithNumberFormat(uint32_t id, const QString& numberFormat);

private:
    struct TNumberFormatIds {
        QString numberFormat;
        QHash<uint32_t, uint32_t> ids; // format id -> the same with numberFormat
    };
    static constexpr size_t kKeptNumberFormats = 32;

    std::vector<TSheetStyle> styles_;
    QHash<TSheetStyle, uint32_t> ids_;
    std::vector<TNumberFormatIds> numberFormatIds_;
    uint64_t generation_ = 0;
};
