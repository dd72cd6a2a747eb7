/*
 * Turns the stored views value into a TKovaViewsValue and back. Reading goes through TViewsReader,
 * which checks what is left before each step, and ReadRecord takes one record at a time until the
 * end or the first bad one. The reader and the writer must keep the same field order and sizes, as
 * nothing in the value names its fields.
 */
#include "tools/kova/mainwindow/KovaViewsValue.h"

#include "base/core/CodePage.h"
#include "tools/kova/common/KovaCustomView.h"

#include <QtEndian>

namespace kova::mainwindow {

namespace {

// Reads forward over the value and never past its end.
class TViewsReader {
public:
    explicit TViewsReader(const QByteArray& bytes) : bytes_(bytes) {}

    qsizetype Left() const { return bytes_.size() - at_; }
    bool AtEnd() const { return Left() == 0; }

    bool Int32(int32_t& value)
    {
        if (Left() < 4)
            return false;
        value = qFromLittleEndian<qint32>(bytes_.constData() + at_);
        at_ += 4;
        return true;
    }
    bool Byte(uint8_t& value)
    {
        if (Left() < 1)
            return false;
        value = uint8_t(bytes_[at_++]);
        return true;
    }
    bool Bytes(qsizetype count, QByteArray& value)
    {
        // The count can come from a stored signed length; a negative one would pass the second
        // test.
        if (count < 0 || Left() < count)
            return false;
        value = bytes_.mid(at_, count);
        at_ += count;
        return true;
    }

private:
    // A reference, so the bytes must outlive the reader.
    const QByteArray& bytes_;
    qsizetype at_ = 0;
};

void AppendInt32(QByteArray& bytes, int32_t value)
{
    char buffer[4];
    qToLittleEndian<qint32>(value, buffer);
    bytes.append(buffer, 4);
}

bool ReadRecord(TViewsReader& reader, TKovaViewsRecord& record)
{
    if (!reader.Int32(record.Kind))
        return false;
    if (record.Kind == ViewsHighlightedProject) {
        int32_t length = 0;
        QByteArray caption;
        if (!reader.Int32(record.ProjectID) || !reader.Int32(length) || !reader.Bytes(length, caption))
            return false;
        record.Caption = FromCp1250(caption);
        return true;
    }
    if (record.Kind == ViewsCustomView) {
        // Kept byte for byte, but only a record that reads as a definition.
        common::TCustomViewDef def;
        return reader.Bytes(common::TCustomViewDef::RecordSize, record.CustomView) &&
               common::ReadCustomViewDef(record.CustomView, def);
    }
    // The size of an unknown kind is not known either, so there is no way to step over it to the
    // next record.
    return false;
}

} // namespace

TKovaViewsRead ReadViewsValue(const QByteArray& bytes)
{
    TKovaViewsRead read;
    if (bytes.size() < ViewsHeaderSize)
        return read;
    read.HasHeader = true;
    TViewsReader reader(bytes);
    TKovaViewsHeader& header = read.Value.Header;
    uint8_t flag = 0;
    // The results of the header reads can be ignored: the size test above covers all 1 + 4 + 4 + 4
    // bytes.
    reader.Byte(flag);
    header.BoxVisible = flag != 0;
    reader.Int32(header.BoxWidth);
    for (bool& expanded : header.Expanded) {
        reader.Byte(flag);
        expanded = flag != 0;
    }
    reader.Int32(header.SelectedIndex);
    while (!reader.AtEnd()) {
        TKovaViewsRecord record;
        if (!ReadRecord(reader, record)) {
            read.Valid = false;
            break;
        }
        read.Value.Records.push_back(record);
    }
    return read;
}

QByteArray WriteViewsValue(const TKovaViewsValue& value)
{
    QByteArray bytes;
    const TKovaViewsHeader& header = value.Header;
    bytes.append(char(header.BoxVisible ? 1 : 0));
    AppendInt32(bytes, header.BoxWidth);
    for (bool expanded : header.Expanded)
        bytes.append(char(expanded ? 1 : 0));
    AppendInt32(bytes, header.SelectedIndex);
    for (const TKovaViewsRecord& record : value.Records) {
        AppendInt32(bytes, record.Kind);
        if (record.Kind == ViewsHighlightedProject) {
            // Encoded first, because the stored length counts bytes of this form. A caption of 10
            // bytes makes a record of 4 + 4 + 4 + 10 = 22.
            const QByteArray caption = ToCp1250(record.Caption);
            AppendInt32(bytes, record.ProjectID);
            AppendInt32(bytes, int32_t(caption.size()));
            bytes.append(caption);
        } else {
            // Cut first, then padded with zeros, so the count to append is never negative and the
            // record always has the size ReadRecord expects.
            QByteArray custom = record.CustomView.left(common::TCustomViewDef::RecordSize);
            custom.append(common::TCustomViewDef::RecordSize - custom.size(), '\0');
            bytes.append(custom);
        }
    }
    return bytes;
}

}  // namespace kova::mainwindow
