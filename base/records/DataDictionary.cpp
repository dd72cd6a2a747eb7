#include "base/records/DataDictionary.h"

#include "base/core/CodePage.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrgIni.h"

#include <QFile>

#include <atomic>
#include <cstring>
#include <mutex>

namespace dict {
namespace {

using EntryBytes = std::array<uint8_t, kEntrySize>;

// Filled once, under the lock, at the first open of any record file (worker
// threads open files too); only read afterwards.
struct Cache {
    std::mutex lock;
    std::atomic<bool> loaded = false;
    std::vector<EntryBytes> entries = std::vector<EntryBytes>(1, EntryBytes{});
};

Cache& TheCache()
{
    static Cache cache;
    return cache;
}

uint16_t WordAt(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

// The table name of an entry: a short string of up to 28 characters.
QString EntryTableName(const uint8_t* entry)
{
    const int length = std::min<int>(entry[0], 28);
    return FromCp1250(QByteArrayView(reinterpret_cast<const char*>(entry + 1), length));
}

// An unused descriptor may hold blanks or zero bytes: both end the list.
QString FieldNameAt(const uint8_t* descriptor)
{
    return FromCp1250(QByteArrayView(reinterpret_cast<const char*>(descriptor), 8))
        .replace(QChar(u'\0'), QChar(u' '));
}

// Engine type of a dictionary type letter, as filter terms compare it.
uint8_t EngineTypeOf(char type)
{
    switch (type) {
    case 'b': case 'c': return 0;
    case 'd': case 'e': case 'n': return 2;
    case 'i': case 'l': case 'o': return 1;
    case 's': return 10;
    case 'w': return 14;
    default: return 99;
    }
}

} // namespace

QString& MainFileName()
{
    static QString name = QStringLiteral("UGYV.BFL");
    return name;
}

void LoadDictionaryFile(const QString& fileName)
{
    const QString path = PrgIni().ProgramDir + fileName;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        PrfStd().ReportIOError(file.exists() ? 5 : 2, path);
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError || bytes.size() % kEntrySize != 0)
        PrfStd().ReportIOError(100, path);
    auto& entries = TheCache().entries;
    for (qsizetype at = 0; at < bytes.size(); at += kEntrySize) {
        EntryBytes entry;
        std::memcpy(entry.data(), bytes.constData() + at, kEntrySize);
        entries.push_back(entry);
    }
}

void EnsureLoaded()
{
    Cache& cache = TheCache();
    if (cache.loaded)
        return;
    std::lock_guard guard(cache.lock);
    if (cache.loaded)
        return;
    try {
        LoadDictionaryFile(MainFileName());
        if (QFile::exists(PrgIni().ProgramDir + QStringLiteral("SPEC.BFL")))
            LoadDictionaryFile(QStringLiteral("SPEC.BFL"));
    } catch (...) {
        cache.entries.resize(1);
        throw;
    }
    cache.loaded = true;
}

int FindEntry(const QString& tableName)
{
    const QString wanted = PrfStd().UpperHu(tableName);
    const auto& entries = TheCache().entries;
    for (size_t i = 1; i < entries.size(); ++i) {
        if (EntryTableName(entries[i].data()) == wanted)
            return static_cast<int>(i);
    }
    return 0;
}

const std::array<uint8_t, kEntrySize>& Entry(int index)
{
    const auto& entries = TheCache().entries;
    if (index < 0 || static_cast<size_t>(index) >= entries.size())
        return entries[0];
    return entries[static_cast<size_t>(index)];
}

void ClearCache()
{
    Cache& cache = TheCache();
    std::lock_guard guard(cache.lock);
    cache.entries.resize(1);
    cache.loaded = false;
}

int GetFieldPosition(const QString& tableName, const QString& fieldName)
{
    QFile file(PrgIni().ProgramDir + MainFileName());
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QString wanted = tableName.toUpper();
    EntryBytes entry;
    while (file.read(reinterpret_cast<char*>(entry.data()), kEntrySize) == kEntrySize) {
        if (EntryTableName(entry.data()).toUpper() != wanted)
            continue;
        int position = 1;
        for (int i = 0; i < kFieldCount; ++i) {
            const uint8_t* descriptor = entry.data() + kFieldsOffset + i * kFieldSize;
            if (FieldNameAt(descriptor).trimmed() == fieldName)
                return position;
            position += PrfStd().FieldSize(static_cast<char>(descriptor[8]), descriptor[9]);
        }
        return 0;
    }
    return 0;
}

QStringList ListDictionaryTables()
{
    QStringList names;
    QFile file(PrgIni().ProgramDir + MainFileName());
    if (!file.open(QIODevice::ReadOnly))
        return names;
    EntryBytes entry;
    while (file.read(reinterpret_cast<char*>(entry.data()), kEntrySize) == kEntrySize)
        names << EntryTableName(entry.data());
    return names;
}

} // namespace dict

void FillFieldList(const std::array<uint8_t, dict::kEntrySize>& entry, TVarSet& fields)
{
    fields = TVarSet{};
    int position = 1;
    for (int i = 0; i < dict::kFieldCount; ++i) {
        const uint8_t* descriptor = entry.data() + dict::kFieldsOffset + i * dict::kFieldSize;
        const QString name = dict::FieldNameAt(descriptor);
        if (name.trimmed().isEmpty())
            break;
        TColumnRecord& field = fields.Items[static_cast<size_t>(i)];
        field.Position = static_cast<uint16_t>(position);
        field.Type = static_cast<char>(descriptor[8]);
        field.Size = PrfStd().FieldSize(field.Type, descriptor[9]);
        field.EngineType = dict::EngineTypeOf(field.Type);
        field.Name = PrfStd().SafeFieldName(name);
        position += field.Size;
        fields.Count = static_cast<uint8_t>(i + 1);
    }
}

void FillKeyLayout(const std::array<uint8_t, dict::kEntrySize>& entry, const TVarSet& fields,
                   uint8_t keyNum, TKeyLayout& layout)
{
    if (layout.KeyNumber == keyNum || keyNum >= dict::kKeyCount)
        return;
    const uint8_t* key = entry.data() + dict::kKeysOffset + keyNum * dict::kKeySize;
    layout.KeyNumber = keyNum;
    layout.SegmentCount = std::min<uint8_t>(key[8], dict::kSegmentCount);
    layout.KeyFields.clear();
    for (int s = 0; s < layout.SegmentCount; ++s) {
        const uint8_t* segment = key + 9 + s * dict::kSegmentSize;
        auto& out = layout.Segments[static_cast<size_t>(s)];
        out.Position = dict::WordAt(segment);
        out.Length = static_cast<uint8_t>(dict::WordAt(segment + 2));
        out.Type = static_cast<char>(segment[16]);
        // A segment that starts inside a field names no field.
        for (int f = 0; f < fields.Count; ++f) {
            const uint16_t fieldPosition = fields.Items[static_cast<size_t>(f)].Position;
            if (fieldPosition < out.Position)
                continue;
            if (fieldPosition == out.Position && layout.KeyFields.size() < 25)
                layout.KeyFields.push_back({f + 1, fieldPosition});
            break;
        }
    }
}
