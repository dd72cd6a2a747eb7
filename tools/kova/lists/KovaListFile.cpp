/*
 * Turns a list definition into bytes and back, and moves those bytes to and from disk. The encoder
 * and the decoder walk the fields in the same order, so a change to one needs the same change to
 * the other. Decoding goes through a bounds-checked reader that only moves forward, and a failed
 * check throws, so a caller gets a complete definition or an exception. The choice tables set
 * which grouping and ordering numbers the decoder accepts.
 */
#include "tools/kova/lists/KovaListFile.h"

#include "base/core/CodePage.h"
#include "tools/kova/data/EKovaException.h"
#include "tools/kova/data/KovaConstants.h"

#include <QFile>
#include <QSaveFile>
#include <QtEndian>

namespace kova::lists {

namespace {

constexpr int32_t FileVersion = 1;
// One length byte and up to 255 bytes of name. The field is written in full whatever the name, so
// the grouping that follows it starts at offset 4 + 1 + 256 = 261.
constexpr int NameBytes = 256;

const QString BadStructure = QStringLiteral("Hibás a feldolgozandó állomány szerkezete");

[[noreturn]] void Refuse()
{
    throw data::EKovaException(BadStructure);
}

void PutInt(QByteArray& out, int32_t value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

void PutText(QByteArray& out, const QString& text)
{
    const QByteArray bytes = ToCp1250(text);
    PutInt(out, int32_t(bytes.size()));
    out.append(bytes);
}

// Keeps a reference to the byte array, and the views it hands out point into that array, so the
// array must outlive the reader and the views.
class TReader {
public:
    explicit TReader(const QByteArray& bytes) : bytes_(bytes) {}

    // Compares with what is left instead of adding count to the position, so a huge count cannot
    // overflow the sum. A count equal to the rest passes.
    void Need(qint64 count) const
    {
        if (count < 0 || count > bytes_.size() - pos_)
            Refuse();
    }
    int32_t Int()
    {
        Need(4);
        const int32_t value = qFromLittleEndian<int32_t>(bytes_.constData() + pos_);
        pos_ += 4;
        return value;
    }
    uint8_t Byte()
    {
        Need(1);
        return uint8_t(bytes_[pos_++]);
    }
    QByteArrayView Bytes(qint64 count)
    {
        Need(count);
        QByteArrayView view(bytes_.constData() + pos_, count);
        pos_ += count;
        return view;
    }
    // A count of elements of at least size bytes each that the rest holds.
    int32_t Count(int size)
    {
        const int32_t count = Int();
        if (count < 0)
            Refuse();
        // Widened before multiplying: a claimed 2,000,000,000 elements of 4 bytes make
        // 8,000,000,000, which no longer fits 32 bits. The claim is refused before a caller starts
        // looping or allocating.
        Need(qint64(count) * size);
        return count;
    }
    QStringList Texts()
    {
        // A text takes at least its own 4-byte length, even when empty, which makes 4 the smallest
        // element size.
        const int32_t count = Count(4);
        QStringList texts;
        for (int32_t i = 0; i < count; ++i)
            texts << FromCp1250(Bytes(Count(1)));
        return texts;
    }
    bool AtEnd() const { return pos_ == bytes_.size(); }

private:
    const QByteArray& bytes_;
    qint64 pos_ = 0;
};

int FilterCount(int kind)
{
    switch (kind) {
    case ProjectList: return 9;
    case AreaList: return 12;
    default: return 0;
    }
}

std::vector<int> Range(int first, int last)
{
    std::vector<int> values;
    for (int i = first; i <= last; ++i)
        values.push_back(i);
    return values;
}

}  // namespace

// Grouping 0 means none, so choice n stands at position n - 1 and the decoder's upper limit
// includes the size. For an event list (kind 2) choice 3 stands at position 2 and is column 4. An
// unknown kind gets the empty list.
const std::vector<int>& GroupChoices(int kind)
{
    static const std::vector<int> choices[] = {{1, 2}, Range(1, 6), Range(2, 13), {1, 2}, {}, {}};
    static const std::vector<int> none;
    return kind >= 0 && kind <= UserList ? choices[kind] : none;
}

// Ordering 0 is a real choice, so the stored number is the position itself and the size is already
// out of range: an event-type list (kind 3) accepts 0 to 3.
const std::vector<int>& SortChoices(int kind)
{
    static const std::vector<int> choices[] = {Range(0, 5), Range(0, 7), Range(0, 14), Range(0, 3), {0, 1}, {}};
    static const std::vector<int> none;
    return kind >= 0 && kind <= UserList ? choices[kind] : none;
}

QStringList KindColumns(int kind)
{
    switch (kind) {
    case ProjectList: return data::ProjectListColumns();
    case AreaList: return data::AreaListColumns();
    case ReportList: return data::ReportListColumns();
    case ReportTypeList: return data::ReportTypeListColumns();
    case AreaTypeList: return data::AreaTypeListColumns();
    default: return {};
    }
}

TListNodeData NewListDefinition(int kind, const QString& name)
{
    static const std::vector<int32_t> widths[] = {
        {120, 80, 80, 80, 100, 80, 120, 120, 120},
        {120, 80, 100, 80, 100, 80, 80, 90, 120, 120, 120},
        {60, 120, 100, 100, 80, 70, 80, 80, 70, 70, 70, 70, 70, 80, 80},
        {80, 80, 90, 60, 90, 90, 90},
        {80, 80, 90, 90, 90},
        {}};
    TListNodeData list;
    list.Kind = uint8_t(kind);
    list.Name = name;
    list.Captions = KindColumns(kind);
    list.Visible.assign(size_t(list.Captions.size()), true);
    list.Widths = kind >= 0 && kind <= UserList ? widths[kind] : std::vector<int32_t>{};
    // The captions decide the number of columns. Missing widths become 80 and surplus ones are
    // dropped, since the decoder refuses a file whose widths and captions differ in number.
    list.Widths.resize(size_t(list.Captions.size()), 80);
    list.FieldIDs.assign(size_t(list.Captions.size()), -1);
    for (int i = 0; i < FilterCount(kind); ++i)
        list.Filters << QString();
    return list;
}

QByteArray EncodeListFile(const TListNodeData& list)
{
    QByteArray out;
    PutInt(out, FileVersion);
    out.append(char(list.Kind));
    // Cut to 255 bytes so that the length fits its single byte; a longer name is shortened without
    // an error.
    const QByteArray name = ToCp1250(list.Name).left(NameBytes - 1);
    out.append(char(name.size()));
    out.append(name);
    out.append(QByteArray(NameBytes - 1 - name.size(), '\0'));
    PutInt(out, list.GroupIndex);
    PutInt(out, list.SortIndex);
    PutInt(out, int32_t(list.Captions.size()));
    for (const QString& caption : list.Captions)
        PutText(out, caption);
    PutInt(out, int32_t(list.Visible.size()));
    for (bool visible : list.Visible)
        out.append(visible ? '\1' : '\0');
    PutInt(out, int32_t(list.Widths.size()));
    for (int32_t width : list.Widths)
        PutInt(out, width);
    PutInt(out, int32_t(list.Filters.size()));
    for (const QString& filter : list.Filters)
        PutText(out, filter);
    return out;
}

TListNodeData DecodeListFile(const QByteArray& bytes)
{
    TReader in(bytes);
    const int32_t version = in.Int();
    if (version != FileVersion)
        throw data::EKovaException(QStringLiteral("Érvénytelen listaállomány-verzió (%1)").arg(version));
    TListNodeData list;
    list.Kind = in.Byte();
    if (list.Kind > UserList)
        Refuse();
    const QByteArrayView name = in.Bytes(NameBytes);
    // The first byte is the length. It is at most 255, so the slice stays within the 256 bytes
    // already read, and the padding behind it is ignored.
    list.Name = FromCp1250(name.sliced(1, uint8_t(name[0])));
    list.GroupIndex = in.Int();
    list.SortIndex = in.Int();
    const int groups = int(GroupChoices(list.Kind).size());
    const int sorts = int(SortChoices(list.Kind).size());
    if (list.GroupIndex < 0 || list.GroupIndex > groups)
        Refuse();
    // A kind without ordering choices keeps an unset one.
    if (sorts == 0 ? (list.SortIndex != 0 && list.SortIndex != -1) : (list.SortIndex < 0 || list.SortIndex >= sorts))
        Refuse();
    list.Captions = in.Texts();
    const int32_t visibleCount = in.Count(1);
    for (int32_t i = 0; i < visibleCount; ++i)
        list.Visible.push_back(in.Byte() != 0);
    const int32_t widthCount = in.Count(4);
    for (int32_t i = 0; i < widthCount; ++i)
        list.Widths.push_back(in.Int());
    if (visibleCount != list.Captions.size() || widthCount != list.Captions.size())
        Refuse();
    list.Filters = in.Texts();
    if (!in.AtEnd())
        Refuse();
    list.FieldIDs.assign(size_t(list.Captions.size()), -1);
    list.Modified = false;
    return list;
}

void SaveListFile(const TListNodeData& list, const QString& path)
{
    // QSaveFile writes to a temporary file and replaces the target on commit, so a failure in any
    // of the three steps leaves an existing file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(EncodeListFile(list)) < 0 || !file.commit())
        throw data::EKovaException(QStringLiteral("Hiba a(z) \"%1\" állomány mentése közben").arg(path));
}

TListNodeData ReadListFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw data::EKovaException(QStringLiteral("%1 file not found").arg(path));
    TListNodeData list = DecodeListFile(file.readAll());
    list.FileName = path;
    return list;
}

}  // namespace kova::lists
