/*
 * Stores each distinct cell format once and hands out its index as the id. Intern looks a format
 * up by hash and appends it only when it is new, so ids stay valid until Clear. WithNumberFormat
 * derives one id from another through Intern and remembers the answer. Clear empties the formats,
 * the hash and the remembered answers together, because all three speak of the same ids.
 */
#include "base/sheet/SheetStyle.h"

#include <algorithm>
#include <atomic>

size_t qHash(const TSheetStyle& s, size_t seed)
{
    QtPrivate::QHashCombine combine;
    seed = combine(seed, s.FontName);
    seed = combine(seed, s.FontSize);
    seed = combine(seed, (s.Bold << 0) | (s.Italic << 1) | (s.Underline << 2) | (s.Strikeout << 3)
                             | (s.BorderShade << 4) | (s.WordWrap << 5) | (s.Locked << 6)
                             | (s.Hidden << 7));
    seed = combine(seed, s.FontColor);
    seed = combine(seed, (s.LeftStyle << 24) | (s.RightStyle << 16) | (s.TopStyle << 8) | s.BottomStyle);
    // Without the shifts, four edges of one colour would cancel each other out to 0, whatever the
    // colour.
    seed = combine(seed, s.LeftColor ^ (s.RightColor << 1) ^ (s.TopColor << 2) ^ (s.BottomColor << 3));
    seed = combine(seed, (s.Pattern << 24) | (s.HAlign << 16) | (s.VAlign << 8) | s.Orientation);
    seed = combine(seed, s.PatternFG ^ (s.PatternBG << 1));
    seed = combine(seed, s.NumberFormat);
    return seed;
}

TSheetStylePool::TSheetStylePool()
{
    Clear();
}

uint32_t TSheetStylePool::Intern(const TSheetStyle& style)
{
    auto it = ids_.constFind(style);
    if (it != ids_.constEnd())
        return it.value();
    const uint32_t id = uint32_t(styles_.size());
    styles_.push_back(style);
    ids_.insert(style, id);
    return id;
}

void TSheetStylePool::Clear()
{
    static std::atomic<uint64_t> lastGeneration{0};
    generation_ = ++lastGeneration;
    styles_.clear();
    ids_.clear();
    numberFormatIds_.clear();
    // The first format interned gets id 0, so the default must go in before any other.
    Intern(TSheetStyle{});
}

uint32_t TSheetStylePool::WithNumberFormat(uint32_t id, const QString& numberFormat)
{
    auto kept = std::find_if(numberFormatIds_.begin(), numberFormatIds_.end(),
                             [&](const TNumberFormatIds& k) { return k.numberFormat == numberFormat; });
    if (kept == numberFormatIds_.end()) {
        // Ids only grow until Clear, so what is kept stays true; a workbook
        // of many formats merely starts the table again.
        if (numberFormatIds_.size() >= kKeptNumberFormats)
            numberFormatIds_.clear();
        numberFormatIds_.push_back({numberFormat, {}});
        kept = numberFormatIds_.end() - 1;
    }
    const auto found = kept->ids.constFind(id);
    if (found != kept->ids.constEnd())
        return found.value();
    // This has to be a copy: At returns a reference into styles_, and Intern may move that vector
    // when it appends.
    TSheetStyle style = At(id);
    style.NumberFormat = numberFormat;
    const uint32_t derived = Intern(style);
    kept->ids.insert(id, derived);
    return derived;
}
