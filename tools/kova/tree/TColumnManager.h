// The column layout of one KOVA tree view: which columns it shows, in which
// order, how wide, kept per user as one binary registry value per list. The
// view's model has one column per column ID (logical section = ID), so the
// layout only moves, hides and sizes the header's sections; any QTreeView
// over such a model can use it.
//
// The stored value is outside input: a damaged one (a length not a multiple
// of a record, a caption length over 40, an ID twice, no ID 0) gives the
// host's defaults; an ID the host no longer defines is dropped, and a column
// the host defines but the value lacks comes last, hidden.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class QMenu;
class QTreeView;
class QWidget;

namespace kova::tree {

struct TColumnRecord {
    int32_t ColumnID = 0;
    QString Caption;
    int32_t Width = 0;
    bool Visible = true;
    int32_t DefaultPosition = 0;
    int32_t Position = 0;
    bool operator==(const TColumnRecord&) const = default;
};

// The stored form: little-endian, packed; the caption a length byte and 40
// bytes in the Windows code page, cut to 40 characters.
constexpr int ColumnRecordSize = 58;
constexpr int ColumnCaptionLength = 40;
QByteArray EncodeColumnRecord(const TColumnRecord& record);
// Exactly ColumnRecordSize bytes; none when the caption's length byte is
// over 40.
std::optional<TColumnRecord> DecodeColumnRecord(QByteArrayView bytes);

class TColumnManager : public QObject {
    Q_OBJECT
public:
    explicit TColumnManager(QObject* owner = nullptr);

    // The view whose header the layout drives; its header menu is built on
    // the header's context menu.
    void SetTree(QTreeView* tree);
    // Defines the host's columns by AddColumn, after the list was cleared.
    std::function<void()> OnDefaults;
    // Whether the header menu offers the work-time column (ID 13); unset,
    // it does.
    std::function<bool()> AllowWorkTime;

    // Position -1: after the last column.
    void AddColumn(int id, const QString& caption, int position, bool visible, int width);
    void ClearColumns();

    // The stored layout of the key, checked against the host's defaults.
    void LoadLayout(const QString& key);
    const QString& LayoutKey() const { return key_; }
    // The records onto the header, then the header menu.
    void Apply();
    void ResetToDefaults();
    // The settings dialog; on OK the new layout applied. True on OK.
    bool Customize();
    // Widths read from the header, then the records as the key's value; a
    // failed write raises "Hiba a felhasználói adatbázisba való írás során".
    void SaveLayout();
    // After the user dragged a header section.
    void ColumnsMoved();
    // -2 resets to the defaults, -1 customizes.
    void SetColumnVisible(int id, bool visible);
    // Column 13; a layout without it is left as it is.
    void ShowWorkTimeColumn(bool visible);
    void UpdateHeaderMenu(bool allowWorkTime);

    int Count() const { return int(records_.size()); }
    // "Érvénytelen index" out of range.
    const TColumnRecord& Items(int index) const;
    // "Nem található mező" for an ID the layout lacks.
    TColumnRecord& FindColumn(int id);
    // The header's section of the ID; -1 when the view has none.
    int FindTreeColumn(int id) const;
    // The shown columns' IDs as the header shows them, left to right.
    std::vector<int> ShownColumns() const;
    QMenu* HeaderMenu() const { return menu_; }
    const std::vector<TColumnRecord>& Records() const { return records_; }
    // The records as the settings dialog's OK rebuilds them.
    void SetRecords(std::vector<TColumnRecord> records);

private:
    void SortByPosition();
    void ReadWidths();
    void ReadPositions();
    void BuildHeaderMenu();
    std::vector<TColumnRecord> Defaults();
    // The stored layout merged with the defaults; none when damaged.
    std::optional<std::vector<TColumnRecord>> ReadStored(const std::vector<TColumnRecord>& defaults) const;

    QPointer<QTreeView> tree_;
    QMenu* menu_ = nullptr;
    QString key_;
    std::vector<TColumnRecord> records_;
    bool applying_ = false;
};

}  // namespace kova::tree
