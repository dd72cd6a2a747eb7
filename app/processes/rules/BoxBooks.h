// The boxes the process manager makes and removes: a new box (a project, a
// document folder, a voucher collector or a main project), the year's
// registry books with their year-bound ids and their sub-books, the copy of
// a box structure and the delete of an empty box. Each box is written in its
// own transaction; a refused write raises ETranException and leaves PROFEJ
// as it was.
#pragma once

#include "schema/records/PROFEJ.h"

#include <QByteArrayView>
#include <QString>

#include <cstdint>

class TTopFile;

namespace processes {

// The SYSTEM keys of the registry books: automatic filing ("autoiktat")
// and manual filing ("iktatov").
struct TBookSwitches {
    bool automatic = false;
    bool manual = false;
};

// How the window makes boxes: over the registry books (year-bound ids for
// the books of the business year, four digits) or over the processes.
struct TBoxMaking {
    bool registryBooks = false;
    TBookSwitches switches;
    int year = 0;
};

// One box to make. kind 0, 1, 2, or kMainProjectKind (255) for a main
// project; parent is the box it goes under (ignored for a main project);
// templateBox lends its rights, notification, mailbox, version control,
// numbering, target folder and filing switch. numbering, subBook and
// voucherType make the registry book's id and numbering.
struct TNewBox {
    uint8_t kind = 0;
    QString name;
    const schema::PROFEJ_Record* parent = nullptr;
    const schema::PROFEJ_Record* templateBox = nullptr;
    uint8_t numbering = 1;
    int subBook = 0;
    int voucherType = 0;
};

// The id of the year's registry book of the voucher type: year × 1 000 000 +
// type, with manual filing plus 100 × the sub-book's number.
int32_t YearBookId(int year, int voucherType, int subBook, const TBookSwitches& switches);

// Why the year's books cannot be made by the automatic (manual false) or
// the manual command; empty when they can.
QString YearBooksRefusal(const TBookSwitches& switches, bool manual);

// "Iktatás " and the four-digit year: the main project of the year's books.
QString YearProjectName(int year);

// Makes the box and returns it as stored. A registry book whose year-bound
// id is already in PROFEJ is not made again and raises EBorvikaException
// "Az iktatókönyv már létezik (%d)": the stored book and its items stay.
// The items still recorded under a new book's id go with its insert.
schema::PROFEJ_Record AddBox(TTopFile* profej, TTopFile* protet, const TNewBox& box, const TBoxMaking& making);

// A main project of the box's name, and under it every box below the box,
// depth first, with its kind and name and its record as template: new ids,
// no filing conditions, forwarding lists, validity, prefix or source folder.
// Returns the new main project.
schema::PROFEJ_Record CopyStructure(TTopFile* profej, TTopFile* protet, const schema::PROFEJ_Record& top,
                                    const TBoxMaking& making);

// A box's folder (its target or source folder field) as a path ending in
// "/", a backslash read as "/"; a relative folder lies in the data folder.
// Empty for a blank field.
QString BoxFolderPath(QByteArrayView field, const QString& dataFolder);

// Deletes the box unless an item is filed in it or a box lies under it;
// both are looked up in the transaction of the delete, so that another
// workstation cannot file into it between the check and the delete.
enum class TBoxDelete { Deleted, Refused, Missing };
TBoxDelete DeleteBox(TTopFile* profej, TTopFile* protet, int32_t box);

} // namespace processes
