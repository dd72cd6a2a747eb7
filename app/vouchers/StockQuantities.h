// The quantities of an article that windows, listings and the voucher save
// ask about: stock in all, own, one or a group of warehouses, reservations,
// quantities on delivery notes not yet invoiced, and what is left free.
// Every warehouse is a partner record (UGYFEL). The sums read the stock
// balances (AKESZL), the reservations (FOGLAL) and the voucher files; they
// write nothing. Quantities are stored as singles and summed as doubles.
//
// Article codes are the 8 stored bytes, warehouse codes the 6 stored bytes
// (shorter ones are blank-padded). The files are the caller's: their
// position moves, and BIZTET's filter is put back after the walk.
#pragma once

#include "base/core/TPrfStdDates.h"

#include <QByteArrayView>

#include <functional>

class TTopFile;

namespace schema {
struct BIZTET_Record;
}

// The article's stock over every warehouse.
double SumArticleStock(QByteArrayView article, TTopFile& stock);
// The same without the warehouses that hold stock of others ("Idegen
// készlet"). A warehouse without a partner record is counted.
double SumArticleStockEx(QByteArrayView article, TTopFile& stock, TTopFile& partners);
// The same without the warehouses that take no reservations
// ("Foglalásmentes"). A warehouse without a partner record is counted.
double SumArticleStockOwn(QByteArrayView article, TTopFile& stock, TTopFile& partners);
// The article's stock in one warehouse.
double GetWarehouseStock(QByteArrayView article, QByteArrayView warehouse, TTopFile& stock);
// For an active group warehouse the stock of its members (a member linked
// to the group twice counts twice), else the warehouse's own stock.
double GetWarehouseGroupStock(QByteArrayView article, QByteArrayView warehouse, TTopFile& stock,
                              TTopFile& partners);

// The article's reserved quantity in the warehouse; in every warehouse
// when the code is blank.
double SumArticleReservations(QByteArrayView article, TTopFile& reservations, QByteArrayView warehouse);
// The stock (of the warehouses that take reservations only, when asked)
// less every reservation of the article; may be negative.
double GetFreeStock(QByteArrayView article, TTopFile& stock, TTopFile& partners, bool reservingOnly,
                    TTopFile& reservations);
// The warehouse's stock less its reservations.
double GetWarehouseAvailableStock(QByteArrayView article, TTopFile& stock, QByteArrayView warehouse,
                                  TTopFile& reservations);
// The warehouse's reservations and the quantity on its open delivery notes.
double GetWarehouseCommittedQuantity(QByteArrayView article, TTopFile& rows, TTopFile& reservations,
                                     QByteArrayView warehouse, TTopFile& headers);

// The quantity of the article on valid outgoing delivery notes not yet
// invoiced (BIZTET rows), of the warehouse (the header's external
// warehouse; any with a blank code), fulfilled on or before limit (0: no
// limit). An article code holding a quote cannot be put into the filter
// and raises EBorvikaException.
double SumOpenDeliveryNoteQuantity(QByteArrayView article, TTopFile& rows, TTopFile& headers,
                                   TDateTime limit, QByteArrayView warehouse);
// Each row of the article on valid outgoing delivery notes not yet
// invoiced, in key 7 order (raises as SumOpenDeliveryNoteQuantity does).
void ForEachOpenDeliveryNoteRow(QByteArrayView article, TTopFile& rows,
                                const std::function<void(const schema::BIZTET_Record& row)>& visit);
