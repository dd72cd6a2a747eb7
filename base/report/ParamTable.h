// The system's parameter files: lines of key "=" value with an optional "|"
// comment, keys compared on their first ten characters without regard to
// letter case; the section "[user." + three-digit user number + "]" applies
// over the common lines. The file of a name is the first that exists of
// name + year + "." + user, name + year + ".INI", name + "." + user, and
// name + ".INI".
#pragma once

#include <QHash>
#include <QString>

class TParamTable {
public:
    // The file chosen for name in folder (the last form whether it exists or not).
    static QString ParamFileName(const QString& folder, const QString& name);

    // Loads the file chosen for name; false (and an empty table) when it does not exist.
    bool Load(const QString& folder, const QString& name);

    bool Contains(const QString& key) const;
    // The value, or def when the key is missing.
    QString Text(const QString& key, const QString& def = QString()) const;
    // Each leaves value unchanged when the key is missing or holds no number.
    void ReadInt(const QString& key, int& value) const;
    void ReadInt32(const QString& key, int32_t& value) const;
    void ReadByte(const QString& key, uint8_t& value) const;
    // Cut to maxLength characters.
    void ReadShortString(const QString& key, QString& value, int maxLength) const;

private:
    static QString KeyOf(const QString& key);
    QHash<QString, QString> values_;
};
