// The labels of a storage box's articles: one label for each chosen article,
// numbered in list order, filled from the article's last incoming item row in
// the box. The fields are the voucher labels' (BIZAZON ... LOK_NEV); a label
// whose article never came into the box is blank, and a field of no data
// keeps its designed text.
#pragma once

#include "base/labels/TllLabeler.h"
#include "base/memory/TMemTable.h"
#include "schema/records/BIZTET.h"
#include "schema/records/LOKCIK.h"

#include <QString>

#include <cstdint>
#include <vector>

class TTopMan;

namespace labels {

#pragma pack(push, 1)
// A row of the label table, 162 bytes, key 0 the label number.
struct TBoxLabelRow {
    int32_t number;
    uint8_t btip;
    char bszam[8];
    uint8_t bdatum[3];
    uint8_t sor;
    char ckod[8];
    char cnev[40];
    double menny;
    char me[2];
    char unitName[20];
    char serial[15];
    char boxId[12];
    char boxName[40];
};
#pragma pack(pop)
static_assert(sizeof(TBoxLabelRow) == 162);

// The box's article records in key order whose quantity is above 0.
std::vector<schema::LOKCIK_Record> BoxArticles(TTopMan& tables, int32_t box);

// The article's incoming item row in the box with the latest fulfilment date
// (the first of that date): a row of an article that keeps stock whose
// movement's stock sign times its quantity is positive. False when none. A missing article or movement code raises the
// lookup's error.
bool LastIncomingItem(TTopMan& tables, int32_t box, const char (&article)[8], schema::BIZTET_Record& item);

class TBoxLabels {
public:
    explicit TBoxLabels(TTopMan& tables);
    TBoxLabels(const TBoxLabels&) = delete;
    TBoxLabels& operator=(const TBoxLabels&) = delete;

    // Refills the table: label n for the n-th of the chosen articles, a row
    // only for one that came into the box. A missing article or box raises
    // the lookup's error.
    void Fill(const std::vector<schema::LOKCIK_Record>& chosen);
    TllLabeler& Labeler() { return labeler_; }
    TMemTable& Table() { return table_; }

private:
    void LabelValue(TLabelerIEvents events, const QString& field, QString& value);
    void AddRow(int number, const schema::LOKCIK_Record& stock, const schema::BIZTET_Record& item);

    TTopMan& tables_;
    TllLabeler labeler_;
    TMemTable table_;
    int count_ = 0;
    int counter_ = 0;
    bool rowFound_ = false;
    TBoxLabelRow row_{};
};

} // namespace labels
