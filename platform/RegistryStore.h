// The registry of the original platform, kept in one file per root: machine
// values under the installation's root folder, user values under the user's
// configuration folder. Key paths and value names are those of the original
// registry and compare without regard to case; a key path may use "\" or "/".
//
// Every write locks the file, reads it afresh, changes it and replaces it in
// one rename, so two processes writing at once never lose each other's values
// and a reader never sees a half-written file.
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

class RegistryStore {
public:
    enum class ValueType { String, Integer, Binary };

    struct Value {
        ValueType Type = ValueType::Binary;
        QByteArray Data;  // string: UTF-8 text; integer: 4 bytes little-endian
    };

    explicit RegistryStore(QString fileName);

    const QString& FileName() const { return fileName_; }

    bool KeyExists(const QString& keyPath) const;
    std::optional<Value> ReadValue(const QString& keyPath, const QString& name) const;
    std::optional<QString> ReadString(const QString& keyPath, const QString& name) const;
    std::optional<quint32> ReadInteger(const QString& keyPath, const QString& name) const;

    // Writes create the key when it is missing; false when the file cannot be written.
    bool CreateKey(const QString& keyPath);
    bool WriteValue(const QString& keyPath, const QString& name, const Value& value);
    bool WriteString(const QString& keyPath, const QString& name, const QString& text);
    bool WriteInteger(const QString& keyPath, const QString& name, quint32 number);
    bool WriteBinary(const QString& keyPath, const QString& name, const QByteArray& data);

    // False when the value (or the key) does not exist or the file cannot be written.
    bool DeleteValue(const QString& keyPath, const QString& name);
    // Deletes every value of the key, not its subkeys; false when the key does not exist.
    bool DeleteAllValues(const QString& keyPath);

    // The store of the user's values: "ugyvitel/registry.json" in the user's
    // configuration folder ($XDG_CONFIG_HOME or its default).
    static QString UserStoreFileName();
    // The store of the machine's values under an installation root folder.
    static QString MachineStoreFileName(const QString& rootDir);

private:
    QString fileName_;
};
