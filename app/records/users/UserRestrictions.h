// Restrictions and personal entries of users: the records of USERSPER.DAT
// in the program folder. A record takes one thing (a company, a menu item,
// a designed list, a manager page, a warehouse, a parameter key) away from a
// user or from every direct member of a group; what has no record is
// allowed. A restriction applies to a user when its record carries the
// user's id or the id of a group that holds the user directly in view 0.
// The supervisor (id 0) is exempt from the menu and list kinds. The kind 61
// records are the user's own favourite menu items, not restrictions.
//
// Every call opens the file; an unopenable file, or a read that fails for
// any reason but the end of the file, raises the record-file error, so that
// a failed check never reads as "allowed".
#pragma once

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <QString>

#include <cstdint>
#include <functional>

class TTopFile;

enum TRestrictionKind : int16_t {
    rkCompany = 0,            // company folder name, 8 characters
    rkDesignedList = 1,       // 32-bit position of a designed-list header
    rkNoNewDesignedList = 2,  // no payload
    rkPartnerPage = 3,        // page caption, 40 characters
    rkItemPage = 4,           // page caption, 40 characters
    rkWarehouse = 5,          // company folder name (8), warehouse code (6)
    rkErtKey = 6,             // parameter key, 50 characters, of ERT
    rkKeszletKey = 7,         // ... of KESZLET
    rkParamKey = 8,           // ... of PARAM
    rkSystemKey = 9,          // ... of SYSTEM
    rkMenuItem = 57,          // 16-bit menu item id
    rkNoListChange = 60,      // no payload
    rkFavourite = 61,         // 32-bit menu item id
};

// The header before every payload: kind, id and reserved bytes.
constexpr int RestrictionHeaderLength = 26;
// The record length of a kind; 0 for a kind the system does not know.
int RestrictionRecordLength(int kind);
// Whether the supervisor is exempt from the kind.
bool SupervisorExempt(int kind);

// The payloads of the records of the kind that apply to the user; none for
// the supervisor when the kind exempts him.
QList<QByteArray> RestrictionPayloads(int kind, int32_t userId);
// The page captions (40 characters, trimmed) the records of a page kind deny
// the user, as a manager window's page control names its pages.
QStringList DeniedPageCaptions(int kind, int32_t userId);

bool CompanyDenied(const QString& companyFolder, int userId);
// On a server whose users log in with roles of their own: gives each login
// role the records of exactly the folders the rights allow its user (a
// company's folder and those below it go with the company; a disabled user
// gets none, a deleted user's role logs in no more). The owner's session
// (the supervisor's) runs it whenever the users, their groups, their company
// rights or the companies change; elsewhere it does nothing. A failure
// raises EBorvikaException.
void GrantServerCompanyRights();
// The warehouse codes (6 bytes each) closed to the logged-in user in the
// current company (kind 5 records of that company that apply to him; none
// for the supervisor); the voucher header, the warehouse lists and the stock list read them.
using TRaktarJog = QList<QByteArray>;
// The current company's folder name, upper case, as warehouse records name it.
QString CurrentCompanyFolderName();
TRaktarJog LoadUserWarehouseRestrictions();
bool MenuItemDenied(int menuItemId, int userId);

// The kind (6-9) of the restrictions on the keys of a parameter file, by its
// set (ERT, KESZLET, PARAM, SYSTEM; year digits and extension aside); -1
// for any other file.
int ParamKeyRestrictionKind(const QString& fileName);
// The keys of the parameter file denied to the user, trimmed: a line is
// denied when the text of its first 10 characters before the "=" is one.
QStringList DeniedParamKeys(const QString& fileName, int32_t userId);

QList<int> FavouriteMenuItems(int userId);
// Adding an item already there and removing one that is not do nothing.
void AddFavouriteMenuItem(int userId, int menuItemId);
void RemoveFavouriteMenuItem(int userId, int menuItemId);

// The records of the kind that the user or group itself holds (not its
// groups'), their payloads as stored.
QList<QByteArray> OwnRestrictions(int kind, int32_t id);

struct TRestriction {
    int Kind = 0;
    QByteArray Payload;
};
// One page of the rights editor saved for a user or group: its own records
// of the kinds that `replaced` accepts are deleted and one record is
// inserted per entry of `added`, in one transaction. Any failure raises and
// leaves the file as it was.
void ReplaceRestrictions(int32_t id, const QList<int>& kinds,
                         const std::function<bool(int kind, const QByteArray& payload)>& replaced,
                         const QList<TRestriction>& added);

// Deletes every record of the id through an open handle of the file; a
// failed delete raises ETranException with the status text.
void DeleteRestrictionsOf(TTopFile& file, int32_t id);
