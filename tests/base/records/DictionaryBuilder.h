// Builds data-dictionary entries byte by byte for tests of the record layer.
#pragma once

#include "base/records/DataDictionary.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstring>
#include <vector>

class DictionaryBuilder {
public:
    struct Field {
        const char* name;
        char type;
        uint8_t count;
        const char* caption = "";
    };
    struct Segment {
        uint16_t position;
        uint16_t length;
        char type;
    };

    DictionaryBuilder& Table(const QByteArray& name, std::vector<Field> fields,
                             std::vector<std::vector<Segment>> keys = {})
    {
        QByteArray entry(dict::kEntrySize, '\0');
        entry[0] = static_cast<char>(name.size());
        std::memcpy(entry.data() + 1, name.constData(), static_cast<size_t>(name.size()));
        for (size_t k = 0; k < keys.size(); ++k) {
            char* key = entry.data() + dict::kKeysOffset + k * dict::kKeySize;
            key[8] = static_cast<char>(keys[k].size());
            for (size_t s = 0; s < keys[k].size(); ++s) {
                char* segment = key + 9 + s * dict::kSegmentSize;
                PutWord(segment, keys[k][s].position);
                PutWord(segment + 2, keys[k][s].length);
                segment[16] = keys[k][s].type;
            }
        }
        for (size_t i = 0; i < fields.size(); ++i) {
            char* descriptor = entry.data() + dict::kFieldsOffset + i * dict::kFieldSize;
            Pad(descriptor, fields[i].name, 8);
            descriptor[8] = fields[i].type;
            descriptor[9] = static_cast<char>(fields[i].count);
            Pad(descriptor + 10, fields[i].caption, 15);
        }
        bytes_.append(entry);
        return *this;
    }

    QByteArray Bytes() const { return bytes_; }

    void Write(const QString& path) const
    {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes_);
    }

private:
    static void PutWord(char* at, uint16_t value)
    {
        at[0] = static_cast<char>(value & 0xFF);
        at[1] = static_cast<char>(value >> 8);
    }
    static void Pad(char* at, const char* text, size_t width)
    {
        std::memset(at, ' ', width);
        std::memcpy(at, text, std::min(width, std::strlen(text)));
    }

    QByteArray bytes_;
};
