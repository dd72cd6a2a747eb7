// The location object: every piece of code that reads or writes storage
// boxes goes through one TLocation, which a TLokDM owns (one per window,
// save or worker thread). Look-ups raise EBorvikaException with the message
// table's texts; lists and tables are kept until the object goes, or until
// their own clear. No widgets: the pickers fill from here (app/stock/boxes).
#pragma once

#include "app/records/units/TMennyCalc.h"
#include "schema/records/CTORZS.h"
#include "schema/records/LOKBOX.h"
#include "schema/records/LOKCLS.h"
#include "schema/records/MOZGAS.h"
#include "schema/records/UGYFEL.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

class TTopFile;
class TTopMan;

namespace stock {

struct TBoxPickerFill;
struct TArticleBoxesFill;

// A named warehouse of a list: text = trimmed name, code = the 6 bytes.
struct TWarehouseEntry {
    QString text;
    QByteArray code;
};

// One article in a box, as the arrangement window lists it.
struct TRaktarCikkItem {
    QString article;    // trimmed code
    QString name;       // trimmed article name, the list's text
    double quantity = 0;  // in the box
    int32_t box = 0;
    QString boxCode;
    double stock = 0;   // in the warehouse
    double date = 0;    // placement date
};

// A voucher line's chosen box.
struct TLineBox {
    int32_t box = 0;
    QByteArray article = QByteArray(8, ' ');
    double quantity = 0;
};

// The room left in a box per capacity unit, and which units are unlimited.
struct TBoxRoom {
    std::array<double, 4> free{};
    std::array<bool, 4> unlimited{};
};

// (article 8, warehouse 6, box id): the key of the box-stock and pending rows.
using TBoxStockKey = std::tuple<QByteArray, QByteArray, int32_t>;

struct TBoxStockRow {
    QByteArray boxCode;  // 12
    QByteArray boxName;  // 40
    double quantity = 0;
    double taken = 0;
};

// Where a quantity's room is counted: SYSTEM helyfelt and helyfeltme.
struct TRoomUnits {
    int count = 0;                  // 0 to 4
    std::array<QByteArray, 4> unit; // 2-character unit codes
    // From helyfelt and the ";"-separated helyfeltme.
    static TRoomUnits FromSettings(int count, const QString& units);
};

class TLocation {
public:
    // decimals: the quantity decimals (SYSTEM kpmenytiz).
    TLocation(TTopMan& man, int decimals, TRoomUnits room = {});

    // Lets a box quantity go below zero (the day-closing re-booking).
    bool AllowNegative = false;

    // Look-ups; codes are padded to their width (partner 6, article 8,
    // box code 12). Each raises its "not found" text.
    void FindArticle(const QByteArray& article, schema::CTORZS_Record& record);
    void FindPartner(const QByteArray& partner, schema::UGYFEL_Record& record);
    void FindBox(int32_t box, schema::LOKBOX_Record& record);
    void FindMovement(uint16_t code, schema::MOZGAS_Record& record);
    double GetBoxArticleDate(int32_t box, const QByteArray& article);
    // The box of that code in that warehouse (the last of several), 0 for none.
    int32_t FindBoxByCode(const QByteArray& warehouse, const QByteArray& boxCode);
    bool IsLocationWarehouseCode(const QByteArray& warehouse);
    bool WarehouseHasBoxes(const QByteArray& warehouse);
    // "db-darab" for a known unit, else the code itself.
    QString UnitText(const QByteArray& unit);

    // Warehouse lists, built on the first call and kept.
    const std::vector<TWarehouseEntry>& GetLocationWarehouses();
    const std::vector<TWarehouseEntry>& GetWarehouseRoots();
    // The logical warehouse's members: its physical warehouse, or the
    // members of the group it names. Raises for a missing partner.
    QStringList GetWarehouseMembers(const QByteArray& warehouse);
    // The physical warehouses whose boxes serve the logical warehouse.
    const QStringList& GetPhysicalWarehouses(const QByteArray& warehouse);

    // A new box: the highest id + 1, inserted in one transaction (the next
    // id when another workstation took it). The code must be filled in and
    // free in the warehouse. Raises; the record written is returned.
    schema::LOKBOX_Record AddBox(const QByteArray& code, const QByteArray& name, const QByteArray& warehouse,
                                 const std::array<double, 4>& limits);
    // Code, name and limits of an existing box; warehouse and group stay.
    void UpdateBox(int32_t box, const QByteArray& code, const QByteArray& name, const std::array<double, 4>& limits);
    // The same four limits on every box, in one transaction: a failed update
    // leaves every box as it was and names the box.
    void SetBoxLimits(const std::vector<int32_t>& boxes, const std::array<double, 4>& limits);
    // Moves an empty box to another warehouse; the box's contents are read
    // again in the transaction, so a booking another workstation made
    // meanwhile refuses the move ("A box nem üres, nem helyezhető át").
    void MoveEmptyBox(int32_t box, const QByteArray& warehouse);
    bool BoxIsEmpty(int32_t box);

    // Box groups: a group holds either sub-groups or boxes, never both; the
    // check runs in the transaction that writes. A new group takes the
    // highest id + 1 (the next when another workstation took it); parent -1
    // is the top level. Raises; the record written is returned.
    schema::LOKCLS_Record AddGroup(int32_t parent, const QByteArray& name);
    // The box into the group (a group with sub-groups refuses it).
    void AssignBoxToGroup(int32_t box, int32_t group);
    // A missing group changes nothing.
    void RenameGroup(int32_t group, const QByteArray& name);
    // A group with boxes is not deleted.
    void DeleteGroup(int32_t group);
    // Raises when the code is blank or another box of the warehouse has it.
    void CheckBoxCode(const QByteArray& warehouse, const QByteArray& code, int32_t ownBox);

    // Books change on the article's record of the box, opening it (with the
    // placement date) unless mustExist. Raises when the quantity would go
    // below zero, when a record that must exist is missing, or when the
    // engine fails; nothing is written then.
    void AddArticleToBox(int32_t box, const char (&article)[8], double change, double date, bool mustExist);
    // Every article of the warehouse's boxes with stock in the warehouse.
    std::vector<TRaktarCikkItem> FillArrangeList(const QByteArray& warehouse);

    // The box picker's rows: the boxes of the warehouse's physical warehouse
    // (or of its group's members) but leaveOut, with their room when a
    // quantity is given; boxes lacking room are left out, or marked stopped
    // with SYSTEM helyfoglal. Without an article the article steps are
    // skipped. Raises for a missing warehouse or article.
    TBoxPickerFill FillBoxPicker(const QByteArray& warehouse, const QByteArray& article, int32_t leaveOut,
                                 double quantity, bool markLackingRoom);
    // The boxes of the warehouse holding at least minimum of the article
    // (within the tolerance).
    TArticleBoxesFill FillArticleBoxes(const QByteArray& article, const QByteArray& warehouse, double minimum,
                                       double tolerance);

    // Room bookkeeping for the moves of the put-away and arrangement.
    TBoxRoom GetFreeRoom(int32_t box);
    bool FitsInRoom(const QByteArray& article, const TBoxRoom& room, double quantity);
    bool QuantityFits(int32_t box, const QByteArray& article, double quantity);
    std::array<double, 4> ToRoomUnits(const QByteArray& article, double quantity);
    bool ReserveBoxRoom(int32_t box, const QByteArray& article, double quantity);
    bool ReleaseBoxRoom(int32_t box, const QByteArray& article, double quantity);
    bool MoveBoxRoom(int32_t from, int32_t to, double quantity, const QByteArray& article);
    void ClearBoxRoom();
    const std::map<int32_t, TBoxRoom>& RoomTable() const { return room_; }

    // The boxes the voucher item window chose per line.
    TLineBox GetLineBox(const QString& key) const;
    void SetLineBox(const QString& key, const TLineBox& entry) { lineBoxes_[key] = entry; }
    void ClearLineBoxes() { lineBoxes_.clear(); }

    // Box stock for stock-taking and costing: the boxes' contents, then the
    // quantities of the voucher items not yet booked on boxes.
    void BuildBoxStock();
    void AddPendingItems();
    void AddToBoxStock(const QByteArray& warehouse, const QByteArray& article, int32_t box, double quantity);
    double TakeFromBoxStock(int32_t box, const QByteArray& article, double wanted);
    double TakeRestFromBoxStock(int32_t box, const QByteArray& article);
    double PendingQuantity(const QByteArray& article, const QByteArray& warehouse) const;
    const std::map<TBoxStockKey, TBoxStockRow>& BoxStock() const { return boxStock_; }

    TTopMan& Man() { return man_; }
    const TRoomUnits& Room() const { return units_; }

private:
    bool ChangeBoxRoom(int32_t box, const QByteArray& article, int sign, double quantity);
    TBoxStockRow* BoxStockRow(int32_t box, const QByteArray& article);
    TTopFile* Partners();
    TTopFile* Boxes();

    TTopMan& man_;
    int decimals_;
    TRoomUnits units_;
    TMennyCalc calc_;
    bool warehousesBuilt_ = false, rootsBuilt_ = false;
    std::vector<TWarehouseEntry> warehouses_, roots_;
    QByteArray physicalFor_;
    bool physicalBuilt_ = false;
    QStringList physical_;
    std::map<int32_t, TBoxRoom> room_;
    std::map<QString, TLineBox> lineBoxes_;
    std::map<TBoxStockKey, TBoxStockRow> boxStock_;
    std::map<TBoxStockKey, double> pending_;
};

} // namespace stock
