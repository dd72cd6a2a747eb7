// The collectors of the item manager without widgets: the collector list of
// a level, the warehouses of the "Raktár:" drop-down and what the articles
// of one collector moved over a period (TCollectorPage lays them out).
//
// A collector is an article record whose code is the group code that other
// articles carry in csop1, csop2 or csop3 (levels 1 to 3, CTORZS keys 3-5).
#pragma once

#include "base/core/TPrfStdDates.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

class TTopFile;
class TTopMan;

namespace costs {
class TKltg;
}

namespace collectors {

constexpr int kLevels = 3;

enum class TCollectorTab { Stock, Sales, Purchases };  // "Készlet", "Értékesítés", "Bevételezés"

// The movement-code lists of PARAM: [VISZARUKONTIR], [ERTEKESKONTIR],
// [BESZEREZKONTIR].
struct TMovementLists {
    QList<std::uint16_t> Returns, Sales, Purchases;
    static TMovementLists FromTert();
};

struct TCollectorRow {
    QByteArray Code;  // 8 bytes as stored
    QString Name;
    bool Computed = false;  // figures shown once the collector was selected
    double Quantity = 0;
    double Value = 0;
};

// The distinct non-blank group codes of the level (1..3) whose own article
// record exists, in key order.
std::vector<TCollectorRow> LoadCollectorList(TTopFile& ctorzs, int level);

// The codes of the partner records that are warehouses, in key order.
QStringList WarehouseCodes(TTopFile& ugyfel);

struct TCollectorQuery {
    QByteArray Collector;  // the group code
    int Level = 1;
    PackedDate From;
    PackedDate To;
    QByteArray Warehouse;  // blank: every row
    TCollectorTab Tab = TCollectorTab::Stock;
};

struct TArticleFigures {
    QByteArray Code;
    QString Name;
    double Quantity = 0;
    double Value = 0;
    double ReturnQuantity = 0;  // "ReMeny"
    double ReturnValue = 0;     // "ReÉrték"
};

struct TCollectorFigures {
    std::vector<TArticleFigures> Articles;  // in code order
    TArticleFigures Total;                  // code and name empty
};

// The figures of every article of the collector. Reads the voucher items
// of the table manager under a filter it takes off again.
TCollectorFigures CollectCollector(TTopMan& tables, costs::TKltg& costs, const TMovementLists& lists,
                                   const TCollectorQuery& query);

// The totals of the ticked collectors for the "SUM" row; a collector never
// selected counts 0.
struct TSum {
    double Quantity = 0;
    double Value = 0;
};
TSum SumOfTicked(const std::vector<TCollectorRow>& rows, const std::vector<bool>& ticked);

// The information lines of the two prints. dateCaption is "Dátum:";
// warehouseName empty when "Raktár:" names no partner record.
QStringList CollectorPrintLines(const QString& dateCaption, const PackedDate& from, const PackedDate& to,
                                const QString& warehouse, const QString& warehouseName);
QStringList ArticlePrintLines(const QString& dateCaption, const PackedDate& from, const PackedDate& to,
                              const QString& warehouse);

} // namespace collectors
