/*
 * Stores the values of user fields as bytes keyed by field code and reads them back into an area
 * whose layout may have changed since. A list of specs becomes a layout of slots, TArea writes
 * typed values into those slots, KeyedValues packs the area, and ReadKeyedValues unpacks the
 * result into a second area. Most tests start from the same four stored values, so a change to
 * those moves the expected sizes and bytes further down.
 */
#include "base/userfields/UserValueArea.h"

#include "base/userfields/FieldDefinitions.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

struct TSlotSpec {
    const char* Code;
    char Type;
    int Max;
};

// A layout as the definitions give it: values one after the other.
std::vector<TUserFieldSlot> Layout(const std::vector<TSlotSpec>& specs)
{
    std::vector<TUserFieldSlot> layout;
    // Running sum of the sizes so far: a slot starts where the one before it ends, with no padding
    // between them.
    int offset = 0;
    for (const TSlotSpec& spec : specs) {
        TUserFieldSlot slot;
        slot.Index = static_cast<uint8_t>(layout.size());
        // Padded to three characters because lookups by code compare whole byte strings;
        // TArea::Slot pads its argument the same way.
        slot.Code = QByteArray(spec.Code).leftJustified(3, ' ');
        slot.Type = spec.Type;
        slot.Max = spec.Max;
        slot.Offset = offset;
        slot.Size = UserValueSize(spec.Type, spec.Max);
        offset += slot.Size;
        layout.push_back(slot);
    }
    return layout;
}

// Keeps its own copy of the layout, so a temporary one may be passed. The buffer starts as zeros,
// which count as empty values: a length byte of 0 is an empty text.
class TArea {
public:
    explicit TArea(const std::vector<TUserFieldSlot>& layout) : slots_(layout), bytes_(16384, 0) {}

    void SetText(const char* code, const QByteArray& text)
    {
        uint8_t* at = Slot(code);
        // One length byte goes ahead of the text and there is no terminator, so 255 bytes is the
        // upper limit. The slot's Max is not checked here. "Kovács" takes 7 bytes, since á is two
        // in UTF-8.
        at[0] = static_cast<uint8_t>(text.size());
        std::memcpy(at + 1, text.constData(), static_cast<size_t>(text.size()));
    }
    // Copied bytewise because a slot can start at an offset that is not aligned for a double.
    void SetNumber(const char* code, double value) { std::memcpy(Slot(code), &value, sizeof value); }
    void SetDate(const char* code, uint8_t century, uint8_t year, uint8_t month, uint8_t day)
    {
        // 20, 7, 3, 15 is 15 March 2007 and gives the bytes 14 07 03 0f that the tests expect.
        const uint8_t date[4] = {century, year, month, day};
        std::memcpy(Slot(code), date, 4);
    }
    QByteArray Text(const char* code)
    {
        const uint8_t* at = Slot(code);
        return QByteArray(reinterpret_cast<const char*>(at + 1), at[0]);
    }
    double Number(const char* code)
    {
        double value = 0;
        std::memcpy(&value, Slot(code), sizeof value);
        return value;
    }
    QByteArray Date(const char* code) { return QByteArray(reinterpret_cast<const char*>(Slot(code)), 4); }
    uint8_t* Data() { return bytes_.data(); }

private:
    uint8_t* Slot(const char* code)
    {
        const QByteArray wanted = QByteArray(code).leftJustified(3, ' ');
        for (const TUserFieldSlot& slot : slots_)
            if (slot.Code == wanted)
                return bytes_.data() + slot.Offset;
        // The failure does not stop the test, so the start of the area is handed back to give the
        // caller a valid address.
        ADD_FAILURE() << "no slot " << code;
        return bytes_.data();
    }

    std::vector<TUserFieldSlot> slots_;
    std::vector<uint8_t> bytes_;
};

const std::vector<TSlotSpec> OldLayout = {{"NEV", 's', 20}, {"SUL", 'd', 0}, {"DAT", 'y', 10}, {"MEG", 's', 30}};

// Each entry is the code, the type letter and the value: 12 bytes for NEV (4 + 1 + 7), 12 for SUL,
// 8 for DAT and 16 for MEG, in layout order.
QByteArray StoredOldValues()
{
    const auto layout = Layout(OldLayout);
    TArea area(layout);
    area.SetText("NEV", "Kovács");
    area.SetNumber("SUL", 12.5);
    area.SetDate("DAT", 20, 7, 3, 15);
    area.SetText("MEG", "megjegyzés");
    return KeyedValues(area.Data(), layout);
}

TEST(UserValueAreaTest, ValuesComeBackUnderTheLayoutTheyWereStoredWith)
{
    const auto layout = Layout(OldLayout);
    TArea read(layout);
    ReadKeyedValues(StoredOldValues(), layout, read.Data());
    EXPECT_EQ(read.Text("NEV"), "Kovács");
    EXPECT_EQ(read.Number("SUL"), 12.5);
    EXPECT_EQ(read.Date("DAT"), QByteArray("\x14\x07\x03\x0f", 4));
    EXPECT_EQ(read.Text("MEG"), "megjegyzés");
}

// Every change the form editor can make to a table's definitions.
TEST(UserValueAreaTest, ValuesSurviveChangesOfTheDefinitions)
{
    const struct {
        const char* Id;
        std::vector<TSlotSpec> Layout;
    } cases[] = {
        {"field added in front", {{"UJ1", 's', 5}, {"NEV", 's', 20}, {"SUL", 'd', 0}, {"DAT", 'y', 10}, {"MEG", 's', 30}}},
        {"field removed", {{"NEV", 's', 20}, {"DAT", 'y', 10}, {"MEG", 's', 30}}},
        {"text widened", {{"NEV", 's', 60}, {"SUL", 'd', 0}, {"DAT", 'y', 10}, {"MEG", 's', 30}}},
        {"fields reordered", {{"MEG", 's', 30}, {"DAT", 'y', 10}, {"SUL", 'd', 0}, {"NEV", 's', 20}}},
        {"text kind changed", {{"NEV", 'f', 20}, {"SUL", 'd', 0}, {"DAT", 'y', 10}, {"MEG", 'e', 30}}},
    };
    for (const auto& c : cases) {
        const auto layout = Layout(c.Layout);
        TArea read(layout);
        ReadKeyedValues(StoredOldValues(), layout, read.Data());
        EXPECT_EQ(read.Text("NEV"), "Kovács") << c.Id;
        EXPECT_EQ(read.Text("MEG"), "megjegyzés") << c.Id;
        EXPECT_EQ(read.Date("DAT"), QByteArray("\x14\x07\x03\x0f", 4)) << c.Id;
        // Three fields marks the case that drops SUL; asking for its slot there would itself
        // record a failure.
        if (c.Layout.size() != 3) {
            EXPECT_EQ(read.Number("SUL"), 12.5) << c.Id;
        }
    }
}

// NEV shrinks to 3 bytes and keeps "Kov". A new type letter with another storage form leaves the
// slot empty, unlike the change from s to f or e above, where the text is still taken.
TEST(UserValueAreaTest, ANarrowedTextIsCutAndAChangedStorageIsNotMisread)
{
    const auto layout = Layout({{"NEV", 's', 3}, {"SUL", 's', 8}, {"DAT", 'd', 0}});
    TArea read(layout);
    ReadKeyedValues(StoredOldValues(), layout, read.Data());
    EXPECT_EQ(read.Text("NEV"), "Kov");
    EXPECT_EQ(read.Text("SUL"), "") << "a number is no text";
    EXPECT_EQ(read.Number("DAT"), 0.0) << "a date is no number";
}

TEST(UserValueAreaTest, OnlyNonEmptyValuesAreStored)
{
    const auto layout = Layout(OldLayout);
    TArea area(layout);
    EXPECT_FALSE(HasUserValues(area.Data(), layout));
    EXPECT_TRUE(KeyedValues(area.Data(), layout).isEmpty());
    area.SetText("MEG", "x");
    EXPECT_TRUE(HasUserValues(area.Data(), layout));
    // The size is given because the entry holds a binary length byte. The escape ends before x,
    // which is no hex digit; a text starting with a to f would be swallowed by it.
    EXPECT_EQ(KeyedValues(area.Data(), layout), QByteArray("MEGs\x01x", 6));
}

TEST(UserValueAreaTest, EntriesOfUnknownCodesAreHandedBackWhole)
{
    const auto layout = Layout({{"NEV", 's', 20}, {"MEG", 's', 30}});
    const std::vector<QByteArray> others = EntriesOfOtherCodes(StoredOldValues(), layout);
    ASSERT_EQ(others.size(), 2u);
    EXPECT_TRUE(others[0].startsWith("SULd"));
    // Three bytes of code, one of type and eight of the double.
    EXPECT_EQ(others[0].size(), 12);
    EXPECT_EQ(others[1], QByteArray("DATy\x14\x07\x03\x0f", 8));
}

TEST(UserValueAreaTest, ADamagedTailEndsTheRead)
{
    const auto layout = Layout(OldLayout);
    QByteArray stored = StoredOldValues();
    // The length byte of MEG still says 11 while 8 bytes remain, so the entry is dropped whole
    // instead of being read short.
    stored.chop(3);  // the last text loses its end
    TArea read(layout);
    ReadKeyedValues(stored, layout, read.Data());
    EXPECT_EQ(read.Text("NEV"), "Kovács");
    EXPECT_EQ(read.Text("MEG"), "");
    // Read into the same area: the refused entry must leave the NEV of the first read in place.
    ReadKeyedValues(QByteArray("NEVq\x05hello", 10), layout, read.Data());
    EXPECT_EQ(read.Text("NEV"), "Kovács") << "an unknown storage class is not taken";
}

}  // namespace
