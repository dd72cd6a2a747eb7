/*
 * Keeps registry-like keys and typed values in one JSON file. Nothing is cached: each read parses
 * the whole file, and each change goes through Modify, which locks, reads, applies a callback and
 * replaces the file. The typed readers and writers are thin layers over ReadValue and WriteValue,
 * which carry raw bytes with a type tag. Keys form a flat list searched from the front, with paths
 * brought to one form before they are compared.
 */
#include "platform/RegistryStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <QtEndian>

#include <functional>
#include <vector>

namespace {

struct StoredValue {
    QString Name;
    RegistryStore::Value Value;
};

// A key is known by its full path alone and parents are not implied: creating "A\B" does not make
// KeyExists("A") true.
struct StoredKey {
    QString Path;
    std::vector<StoredValue> Values;
};

using Keys = std::vector<StoredKey>;

// Turns "/Software/App/" into "Software\App". Letter case and doubled separators inside the path
// stay as they are.
QString NormalPath(const QString& keyPath)
{
    QString path = keyPath;
    path.replace(u'/', u'\\');
    while (path.startsWith(u'\\'))
        path.remove(0, 1);
    while (path.endsWith(u'\\'))
        path.chop(1);
    return path;
}

bool SameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// These names go into the file and ReadKeys compares against them, so changing one would make
// stored values read back as binary.
QString TypeName(RegistryStore::ValueType type)
{
    switch (type) {
    case RegistryStore::ValueType::String: return QStringLiteral("string");
    case RegistryStore::ValueType::Integer: return QStringLiteral("integer");
    case RegistryStore::ValueType::Binary: break;
    }
    return QStringLiteral("binary");
}

// A file that cannot be parsed reads as empty; the next write replaces it.
Keys ReadKeys(const QString& fileName)
{
    Keys keys;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return keys;
    // A missing or wrongly typed member yields an empty object or array, so damaged input ends in
    // fewer keys and needs no checks here.
    const QJsonArray array = QJsonDocument::fromJson(file.readAll()).object().value(u"keys").toArray();
    for (const QJsonValue& k : array) {
        const QJsonObject keyObject = k.toObject();
        // Normalized on reading too, since FindKey normalizes just the path it is asked for.
        StoredKey key{NormalPath(keyObject.value(u"path").toString()), {}};
        for (const QJsonValue& v : keyObject.value(u"values").toArray()) {
            const QJsonObject o = v.toObject();
            StoredValue value{o.value(u"name").toString(), {}};
            const QString type = o.value(u"type").toString();
            const QString data = o.value(u"data").toString();
            if (type == u"string") {
                value.Value = {RegistryStore::ValueType::String, data.toUtf8()};
            } else if (type == u"integer") {
                // Integers are decimal text in the file and four bytes in memory: "258" becomes 02
                // 01 00 00. Text that is no number becomes 0.
                QByteArray bytes(4, '\0');
                qToLittleEndian<quint32>(data.toUInt(), bytes.data());
                value.Value = {RegistryStore::ValueType::Integer, bytes};
            } else {
                // Any type name other than the two above is read as base64 data.
                value.Value = {RegistryStore::ValueType::Binary, QByteArray::fromBase64(data.toLatin1())};
            }
            key.Values.push_back(std::move(value));
        }
        keys.push_back(std::move(key));
    }
    return keys;
}

QByteArray KeysToJson(const Keys& keys)
{
    QJsonArray array;
    for (const StoredKey& key : keys) {
        QJsonArray values;
        for (const StoredValue& v : key.Values) {
            QString data;
            switch (v.Value.Type) {
            case RegistryStore::ValueType::String: data = QString::fromUtf8(v.Value.Data); break;
            case RegistryStore::ValueType::Integer:
                // WriteValue accepts any bytes under the Integer tag; data that is not four bytes
                // long is stored as 0.
                data = QString::number(v.Value.Data.size() == 4 ? qFromLittleEndian<quint32>(v.Value.Data.constData()) : 0);
                break;
            case RegistryStore::ValueType::Binary: data = QString::fromLatin1(v.Value.Data.toBase64()); break;
            }
            values.append(QJsonObject{{QStringLiteral("name"), v.Name}, {QStringLiteral("type"), TypeName(v.Value.Type)}, {QStringLiteral("data"), data}});
        }
        array.append(QJsonObject{{QStringLiteral("path"), key.Path}, {QStringLiteral("values"), values}});
    }
    return QJsonDocument(QJsonObject{{QStringLiteral("keys"), array}}).toJson(QJsonDocument::Indented);
}

// The pointer leads into the vector and is good until a key is added to it.
StoredKey* FindKey(Keys& keys, const QString& keyPath)
{
    const QString path = NormalPath(keyPath);
    for (StoredKey& key : keys)
        if (SameName(key.Path, path))
            return &key;
    return nullptr;
}

StoredKey& FindOrAddKey(Keys& keys, const QString& keyPath)
{
    if (StoredKey* key = FindKey(keys, keyPath))
        return *key;
    // A new key keeps the letter case of its first writer; later writers in another case find this
    // same key.
    keys.push_back({NormalPath(keyPath), {}});
    return keys.back();
}

// Runs one change under the file's lock on a fresh read; writes only when the
// change reports that it changed something.
bool Modify(const QString& fileName, const std::function<bool(Keys&)>& change)
{
    // The folder must exist before the lock file can be created in it. An empty name, as
    // MachineStoreFileName gives without a root, is refused here.
    if (fileName.isEmpty() || !QDir().mkpath(QFileInfo(fileName).absolutePath()))
        return false;
    // The lock is a file of its own because the commit below replaces the store file itself.
    QLockFile lock(fileName + QStringLiteral(".lock"));
    // A lock older than 30 seconds counts as abandoned; a writer waits up to 10 seconds for its
    // turn and then reports failure.
    lock.setStaleLockTime(30000);
    if (!lock.tryLock(10000))
        return false;
    // Must stay after the lock: a read made earlier could miss another process's change, and the
    // write would then undo it.
    Keys keys = ReadKeys(fileName);
    // A refused change leaves the file untouched, and its false becomes the result of the delete
    // methods.
    if (!change(keys))
        return false;
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(KeysToJson(keys));
    // The old file stays in place until this succeeds; a failed write makes the commit fail as
    // well.
    return file.commit();
}

} // namespace

RegistryStore::RegistryStore(QString fileName) : fileName_(std::move(fileName)) {}

bool RegistryStore::KeyExists(const QString& keyPath) const
{
    // Readers take no lock, as the file is replaced whole. Two reads in a row may still see
    // different states.
    Keys keys = ReadKeys(fileName_);
    return FindKey(keys, keyPath) != nullptr;
}

std::optional<RegistryStore::Value> RegistryStore::ReadValue(const QString& keyPath, const QString& name) const
{
    Keys keys = ReadKeys(fileName_);
    // Should a name occur twice, the first entry wins.
    if (const StoredKey* key = FindKey(keys, keyPath))
        for (const StoredValue& v : key->Values)
            if (SameName(v.Name, name))
                return v.Value;
    return std::nullopt;
}

std::optional<QString> RegistryStore::ReadString(const QString& keyPath, const QString& name) const
{
    const auto value = ReadValue(keyPath, name);
    // Types are not converted: an integer asked for as a string gives nullopt, the same as a
    // missing value.
    if (!value || value->Type != ValueType::String)
        return std::nullopt;
    return QString::fromUtf8(value->Data);
}

std::optional<quint32> RegistryStore::ReadInteger(const QString& keyPath, const QString& name) const
{
    const auto value = ReadValue(keyPath, name);
    // The size test keeps the four-byte load below within the data.
    if (!value || value->Type != ValueType::Integer || value->Data.size() != 4)
        return std::nullopt;
    return qFromLittleEndian<quint32>(value->Data.constData());
}

bool RegistryStore::CreateKey(const QString& keyPath)
{
    return Modify(fileName_, [&](Keys& keys) {
        FindOrAddKey(keys, keyPath);
        // True even for a key that was there already, so the file is rewritten and the result
        // tells whether that worked.
        return true;
    });
}

bool RegistryStore::WriteValue(const QString& keyPath, const QString& name, const Value& value)
{
    return Modify(fileName_, [&](Keys& keys) {
        StoredKey& key = FindOrAddKey(keys, keyPath);
        for (StoredValue& v : key.Values) {
            if (SameName(v.Name, name)) {
                // Replaces the type along with the data, but keeps the name as it was first
                // spelled.
                v.Value = value;
                return true;
            }
        }
        key.Values.push_back({name, value});
        return true;
    });
}

bool RegistryStore::WriteString(const QString& keyPath, const QString& name, const QString& text)
{
    return WriteValue(keyPath, name, {ValueType::String, text.toUtf8()});
}

bool RegistryStore::WriteInteger(const QString& keyPath, const QString& name, quint32 number)
{
    QByteArray bytes(4, '\0');
    // A fixed byte order, matching what ReadInteger and the JSON conversion expect on any machine.
    qToLittleEndian(number, bytes.data());
    return WriteValue(keyPath, name, {ValueType::Integer, bytes});
}

bool RegistryStore::WriteBinary(const QString& keyPath, const QString& name, const QByteArray& data)
{
    return WriteValue(keyPath, name, {ValueType::Binary, data});
}

bool RegistryStore::DeleteValue(const QString& keyPath, const QString& name)
{
    return Modify(fileName_, [&](Keys& keys) {
        StoredKey* key = FindKey(keys, keyPath);
        if (!key)
            return false;
        // Removes every entry that matches without regard to case; with none removed the file is
        // not written.
        return std::erase_if(key->Values, [&](const StoredValue& v) { return SameName(v.Name, name); }) > 0;
    });
}

bool RegistryStore::DeleteAllValues(const QString& keyPath)
{
    return Modify(fileName_, [&](Keys& keys) {
        StoredKey* key = FindKey(keys, keyPath);
        if (!key)
            return false;
        // The key itself stays, so KeyExists remains true. A key without values also counts as
        // success.
        key->Values.clear();
        return true;
    });
}

QString RegistryStore::UserStoreFileName()
{
    // The generic location has no application name in it, so all programs of a user share this one
    // file.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/ugyvitel/registry.json");
}

QString RegistryStore::MachineStoreFileName(const QString& rootDir)
{
    // A store with no file name reads as empty and refuses writes.
    if (rootDir.isEmpty())
        return QString();
    QString root = rootDir;
    if (!root.endsWith(u'/'))
        root += u'/';
    return root + QStringLiteral("registry.json");
}
