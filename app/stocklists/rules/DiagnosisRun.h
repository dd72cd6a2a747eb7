// The run of the stock diagnosis: the articles chosen (every stocked one,
// one article, or an article group with its sub-groups), their free stock,
// and day by day the requirement of the open customer orders of the years
// from "A múlt:" to the current one, exploded through the bills of
// materials.
#pragma once

#include "app/stocklists/rules/StockDiagnosis.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

class TCtkiegx;
class TTopMan;

namespace stocklists {

// Order: the components of the chosen order's products that are stocked.
enum class TDiagnosisSelection { AllStocked, Article, Group, Order };

struct TDiagnosisParams {
    TDiagnosisSelection Selection = TDiagnosisSelection::AllStocked;
    QString Code;                 // the article or the group
    QString Order;                // the order list's entry
    int GroupLevel = 1;           // which of csop1..csop3 links groups and articles
    QDate Past, Today, Until;     // "A múlt:", today, "Dátum:"
    int TourKind = 0;             // the tours whose orders count
    std::array<uint8_t, 20> RequirementTypes{};  // count, then the article types
    bool AllLevels = true;        // sub-assemblies exploded through every level
    // Where expected receipts come from ("rendeltdat"): 0 the delivery
    // schedule, 1 to 3 the supplier order's date 1 to 3; and the line's
    // event ("rendelvisz") whose state 2 confirms it.
    int ReceiptSource = 0;
    int ConfirmedEvent = 0;
};

struct TDiagnosisArticle {
    QByteArray Code;  // 8 characters
    QString Name;
    double FreeStock = 0;
    float Threshold = 0;  // an opening at or below it is shaded (CTKIEG minimum)
    std::vector<TDayFigures> Days;  // from Today to Until
};


// Whether the article type is in a list read from an ERT key (count first).
bool ArticleTypeInList(const std::array<uint8_t, 20>& list, int type);

// What of a supplier-order line is still to come: nothing once it is
// closed, else its live scheduled quantity less what its linked rows
// received, never below 0.
double OpenQuantity(TTopMan& man, const QByteArray& order, uint8_t line);

// The chosen articles in code order, their figures filled; a fault of the
// explosion is told once in messages. A group code that cannot stand in a
// filter raises "rsSzuroAposztrof".
std::vector<TDiagnosisArticle> RunDiagnosis(TTopMan& man, const TDiagnosisParams& params, QStringList& messages);

} // namespace stocklists
