// The list of users and groups of an open USERSNAM.DAT handle: one line per
// record that the four visibility switches let through, each owning a copy
// of its record. The users editor writes through it; the picker only reads.
#pragma once

#include "schema/records/USERSNAM.h"

#include <QTreeWidget>

#include <cstdint>
#include <optional>

class TTopUsersNam;

class TUsersList : public QTreeWidget {
    Q_OBJECT
public:
    // Icon indexes, in the order of the pictures.
    enum { IconUser = 0, IconUserDisabled = 1, IconGroup = 2, IconGroupDisabled = 3 };

    explicit TUsersList(QWidget* parent = nullptr);
    // Wide enough for every column as made.
    QSize sizeHint() const override;

    // Each switch refills the list when it changes.
    bool VisibleUsers() const { return visibleUsers_; }
    void SetVisibleUsers(bool value) { Switch(visibleUsers_, value); }
    bool VisibleGroups() const { return visibleGroups_; }
    void SetVisibleGroups(bool value) { Switch(visibleGroups_, value); }
    bool VisibleSupervisor() const { return visibleSupervisor_; }
    void SetVisibleSupervisor(bool value) { Switch(visibleSupervisor_, value); }
    bool VisibleDisabled() const { return visibleDisabled_; }
    void SetVisibleDisabled(bool value) { Switch(visibleDisabled_, value); }

    // Attaches the handle (not owned) and refills.
    void SetFile(TTopUsersNam* file);
    void Refresh();

    // -1 when nothing is selected, or past the end.
    int32_t SelectedId() const;
    int32_t IdAt(int index) const;
    std::optional<schema::USERSNAM_Record> SelectedRecord() const;
    std::optional<schema::USERSNAM_Record> RecordAt(int index) const;
    // The line of the id; nullptr when it is not shown.
    QTreeWidgetItem* ItemOf(int32_t id) const;

    // Writes through the attached handle and refills. A duplicate id raises
    // EBorvikaException "Már létezik", any other failure "Adat rögzítési
    // hiba" with the status text.
    void InsertRecord(const schema::USERSNAM_Record& record);
    // Overwrites the stored record of the same id and selects its line; does
    // nothing when the id is no longer stored.
    void UpdateRecord(const schema::USERSNAM_Record& record);
    // Deletes the stored record of the id; nothing when it is not stored.
    void DeleteRecord(int32_t id);

    // The read-only properties of the selected entry.
    void ShowProperties();

    static QString CaptionOf(const schema::USERSNAM_Record& record);
    static int IconOf(const schema::USERSNAM_Record& record);

private:
    void Switch(bool& flag, bool value);
    bool Passes(const schema::USERSNAM_Record& record) const;
    bool ReadStored(int32_t id, schema::USERSNAM_Record& record);
    [[noreturn]] void RaiseSaveError() const;

    TTopUsersNam* file_ = nullptr;
    bool visibleUsers_ = true;
    bool visibleGroups_ = true;
    bool visibleSupervisor_ = true;
    bool visibleDisabled_ = true;
};
