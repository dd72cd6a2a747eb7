// The event file "EVENTS.SFE" of a folder of document stores: the versions
// that wait for approval (kind 1) or are out for editing (kind 4), across
// all stores of the folder. Every change takes the folder's event lock,
// re-reads the file when another workstation changed it, writes a new file
// beside it and renames it over the old one, so a reader always meets a
// whole file and no workstation's record is lost.
#pragma once

#include "base/core/TPrfStdDates.h"

#include <QList>
#include <QString>

#include <cstdint>

struct TllSFEPageStr {
    uint8_t Kind = 0;
    TDateTime Date = 0;
    int32_t UserId = 0;
    int32_t OwnerId = 0;
    QString StoreName;
    QString Folder;
    QString Name;
    QString UserName;
    QString Comment;
    bool operator==(const TllSFEPageStr&) const = default;
};

struct TllSFEEvent {
    QString StoreName;
    QString Folder;
    QString Name;
    TDateTime Date = 0;
    uint8_t Kind = 0;
    int32_t OwnerId = 0;
    int32_t UserId = 0;
    QString UserName;
    QString Comment;
};

class TllSFE {
public:
    static constexpr const char* FileBaseName = "EVENTS.SFE";
    static constexpr qint64 RecordsOffset = 71;

    // The event file of the folder of storeFileName (a folder with a
    // trailing "/" works too), created when missing.
    explicit TllSFE(const QString& storeFileName);

    QString FileName() const { return fileName_; }
    TDateTime Created() const { return created_; }
    TDateTime Modified() const { return modified_; }

    // An empty user name is written as the user's number: a record without
    // one could not be read back.
    void Add(const QString& storeFileName, const QString& folder, const QString& name, TDateTime date,
             uint8_t kind, int32_t userId, int32_t ownerId, const QString& userName, const QString& comment);
    int Count() const { return int(records_.size()); }
    TllSFEPageStr Get(int index) const { return records_.at(index); }
    // Exact comparison of folder and name (no normalisation); the date is
    // not compared. -1 when none.
    int Find(const QString& storeFileName, const QString& folder, const QString& name,
             TDateTime date = 0) const;
    int FindByStore(const QString& storeFileName) const;
    // -1 removes nothing.
    void Delete(int index);
    // Filter 0 every record, 1 those of kind 1, any other none.
    void List(QList<TllSFEEvent>& list, int filter);
    // Re-reads the file when forced or when its stamp changed.
    void Reload(bool force);

private:
    void Open();
    void CreateFile();
    bool Changed() const;
    void Load();
    void Save();

    QString fileName_;
    QList<TllSFEPageStr> records_;
    TDateTime created_ = 0;
    TDateTime modified_ = 0;
};
