// The records of the container store KONTENER: a one-byte id, a 50-byte
// name, the kind and the icon file after the fixed part. The window and its
// tests write through this unit; readers elsewhere go through TTerm.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>
#include <set>

class TTopFile;

namespace crm {

constexpr int kContainerIconOffset = 151;
// An icon file of this size or more does not fit a record.
constexpr int kContainerIconLimit = 55000;
constexpr int kContainerKinds = 5;

// The id a new container gets: the highest id plus 1 (1 when there is
// none); once 255 is taken, the lowest free one; none when all 255 are used.
std::optional<std::uint8_t> NextContainerId(const std::set<std::uint8_t>& used);

// The fixed part of a record: the id, the name cut to 50 characters and
// blank-filled, the kind and zeros; the icon file follows it.
QByteArray ContainerRecord(std::uint8_t id, const QString& name, std::uint8_t kind, const QByteArray& icon);

struct TContainer {
    std::uint8_t Id = 0;
    QString Name;  // trimmed
    std::uint8_t Kind = 0;
    QByteArray Icon;
};

// What a new container that finds every id taken is told.
QString ContainerStoreFullText();

struct TInsertResult {
    std::uint8_t Id = 0;  // 0: nothing inserted
    bool Full = false;    // every id was taken; else the file's Status says why
};

// One window's view of the store over its own record file. A failed
// operation answers false (no id, none read) with the engine's status left
// in the file; nothing is shown here.
class TContainerStore {
public:
    explicit TContainerStore(TTopFile& file) : file_(file) {}

    // Takes the next id and inserts the record in one transaction, so that
    // two workstations adding at once get two ids.
    TInsertResult Insert(const QString& name, std::uint8_t kind, const QByteArray& icon);
    std::optional<TContainer> Read(std::uint8_t id);
    bool Delete(std::uint8_t id);
    // The record as read, with the new name.
    bool Rename(std::uint8_t id, const QString& name);
    bool Update(std::uint8_t id, const QString& name, std::uint8_t kind, const QByteArray& icon);
    TTopFile& File() const { return file_; }

private:
    bool UsedIds(std::set<std::uint8_t>& used);
    bool ReadRecord(std::uint8_t id, QByteArray& record);
    bool Rewrite(std::uint8_t id, const QByteArray& record);

    TTopFile& file_;
};

} // namespace crm
