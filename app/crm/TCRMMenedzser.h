// The CRM records of a business year: types (what a value is, its limits,
// icon and command), fields (named attributes of a type, gathered in groups)
// and the partners' values, all in UGYKAP told apart by the first four bytes.
// The manager is the one class that reads and writes them. It owns a table
// manager of its own and reads the CRM icons (container kind 3) from
// KONTENER. No windows; main thread only.
//
// Writes report failure: the record engine has shown why, and a caller shows
// a value only after its write succeeded. A new record takes the highest id
// of its kind + 1, read and inserted in one write transaction, so that two
// workstations adding at once never take the same id; a delete and the test
// that refuses it run in one transaction as well.
#pragma once

#include "base/helpers/ListHelpers.h"

#include <QByteArray>
#include <QList>
#include <QPixmap>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>

class TllContactViewItem;
class TllCustomContactView;
class TllIcon;
class TTopFile;
class TTopMan;

// Kind 1. fajta: 0 group, 1 text, 2 number, 3 date; hossz 0 or less: no
// limit; ikon: a KONTENER id, -1 none; vegrehajt: the command run on a value,
// "<ertek>" standing for the value.
struct TCRMTipusStr {
    int32_t kind = 1;
    int32_t azon = 0;
    int32_t fajta = 0;
    int32_t hossz = 0;
    int32_t min = 0;
    int32_t max = 0;
    int32_t decimalis = 0;
    int32_t ikon = -1;
    QString nev;
    QString vegrehajt;
};

// Kind 2. owner: the group field this field belongs to, 0 at the top level;
// fejlec: the header text of a group's cards.
struct TCRMMezoStr {
    int32_t kind = 2;
    int32_t azon = 0;
    int32_t owner = 0;
    int32_t tipus = 0;
    uint8_t duplikalhato = 0;
    QString nev;
    QString fejlec;
};

// Kind 3. tulaj: 0 a stand-alone value, n > 0 the partner's n-th group
// instance; ugyf: the partner code (6 characters).
struct TCRMAdatStr {
    int32_t kind = 3;
    int32_t azon = 0;
    int32_t tulaj = 0;
    QByteArray ugyf;
    int32_t mezo = 0;
    QString ertek;
};

class TCRMMenedzser {
public:
    enum Kind : int32_t { KindTipus = 1, KindMezo = 2, KindAdat = 3 };
    // The group filter of FillContactView that shows every value.
    static constexpr int AllGroups = -2;
    // Longest stored text of a record (name, header, command, value).
    static constexpr int TextWidth = 256;

    // withIcons false leaves the icon lists empty: the partner index needs
    // only the values.
    explicit TCRMMenedzser(bool withIcons = true);
    virtual ~TCRMMenedzser();
    TCRMMenedzser(const TCRMMenedzser&) = delete;
    TCRMMenedzser& operator=(const TCRMMenedzser&) = delete;

    // Read: the record of that id into rec (zeroed first; false and the error
    // box when it is missing). Write: rec under that id, an update when the
    // record exists, else an insert; false when the write failed.
    bool AccessTipus(bool read, int32_t id, TCRMTipusStr& rec);
    bool AccessMezo(bool read, int32_t id, TCRMMezoStr& rec);
    bool AccessAdat(bool read, int32_t id, TCRMAdatStr& rec);
    // Inserts rec under LastId + 1 of its kind, read and written in one
    // transaction; rec.azon and the result are the new id, 0 when the write
    // failed (nothing written).
    int32_t AddTipus(TCRMTipusStr& rec);
    int32_t AddMezo(TCRMMezoStr& rec);
    int32_t AddAdat(TCRMAdatStr& rec);
    // The same as the first value of a new group instance of its partner:
    // rec.tulaj becomes LastInstance + 1, taken in the same transaction, so
    // that two workstations starting an instance at once start two.
    int32_t AddInstanceAdat(TCRMAdatStr& rec);
    // The value's text replaced, read and written in one transaction (a value
    // another workstation deleted meanwhile is not written again).
    bool SetAdatText(int32_t id, const QString& text);
    bool DeleteAdat(int32_t id);

    // Highest id of the kind, 0 when it has none.
    int32_t LastId(int32_t kind);
    // Highest group instance among the partner's values, 0 when none.
    int32_t LastInstance(const QByteArray& partner);
    // Whether the partner's instance (below 0 counts as 0) has a value of the field.
    bool InstanceHasMezo(const QByteArray& partner, int32_t mezo, int32_t instance);
    bool IsDuplicable(int32_t mezo);
    // False for -1 and for a field or type that is missing (after the error box).
    bool IsGroupMezo(int32_t mezo);
    // True when the field is no group, or no field names it as its owner.
    bool GroupIsEmpty(int32_t mezo);
    bool MezoInUse(int32_t mezo);
    // The icon of the field's type; -1 when the field or the type is missing.
    int32_t MezoIconId(int32_t mezo);
    bool IsGroupTipus(int32_t tipus);
    bool TipusInUse(int32_t tipus);

    // Every type's name with its id as the object, in id order; the count.
    int ListTipusok(TStringObjects& strings);
    // The fields of the owner in their order (groups with withGroups, value
    // fields with withValues): name, id as the object; the count.
    int ListMezok(TStringObjects& strings, bool withGroups, bool withValues, int32_t owner);

    // Refused with EBorvikaException "A tipus nem törölhető!" while a field
    // uses the type; false when the delete itself failed.
    bool DeleteTipus(int32_t tipus);
    // Refused with "A csoport nem törölhető!" while a group has members and
    // "A mező nem törölhető!" while values use the field.
    bool DeleteMezo(int32_t mezo);

    // The view's cards rebuilt from the partner's values: stand-alone values
    // as single cards (only with AllGroups), each group instance as a group
    // card holding its values; groupFilter a group field's id shows only
    // that group's instances. An empty partner code leaves the view empty.
    void FillContactView(const QByteArray& partner, int32_t groupFilter, TllCustomContactView& view);
    // "name #n:" with n one above the highest number among parent's children
    // captioned with the name (the name without its "&" and blanks).
    static QString NumberedCaption(const TllContactViewItem& parent, const QString& name);

    // A card's link to its record: "mezo=", "azon=" (0 for a group card) and
    // "tulaj=" lines of its detail lines; -1 when missing or not a number.
    static void SetItemKeys(QStringList& lines, int32_t mezo, int32_t azon, int32_t tulaj);
    static int32_t ItemMezo(const QStringList& lines);
    static int32_t ItemAzon(const QStringList& lines);
    static int32_t ItemTulaj(const QStringList& lines);

    // Smallest image of each CRM icon, tagged with its id (UserValue).
    TllIcon& Icons() const { return *icons_; }
    // Second-smallest image of each icon (the only one of a one-image icon).
    TllIcon& LargeIcons() const { return *largeIcons_; }
    // The small images as 16 x 16 pictures (a larger one scaled) in the
    // order of Icons.
    const QList<QPixmap>& Images() const { return images_; }
    // Index in Icons of the first image of the icon, -1 when none.
    int IconIndex(int32_t iconId) const;
    void ReloadIcons();

    // The trimmed values of the partner; true when there is one.
    bool CollectValues(const QByteArray& partner, QStringList& texts);

    // The CRM file of the year, opened at the first call (raises when the
    // year has none).
    TTopFile* Ugykap();

private:
    void LoadIcons();

    std::unique_ptr<TTopMan> tables_;
    std::unique_ptr<TllIcon> icons_;
    std::unique_ptr<TllIcon> largeIcons_;
    QList<QPixmap> images_;
};
