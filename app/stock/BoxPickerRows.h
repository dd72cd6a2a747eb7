// What the two box pickers show, as data: TLocation fills them, the
// windows of app/stock/boxes only display them and give back the choice.
#pragma once

#include "app/stock/TLocation.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace stock {

// The header fields both pickers show.
struct TPickerHeading {
    QString logical, logicalName;    // the logical warehouse
    QString physical, physicalName;  // blank when its record is missing
    QString article, articleName;    // blank without an article
};

struct TBoxPickRow {
    int32_t box = 0;
    QString code, name;
    TBoxRoom room;
    QStringList roomTexts;  // one per capacity unit in quantity mode
    bool stopped = false;   // lacks room for the quantity: not selectable
};

// "Boxok": the boxes that can take a quantity of an article.
struct TBoxPickerFill {
    TPickerHeading heading;
    bool quantityShown = false;  // a quantity is given and room is counted
    QString quantityText, quantityUnit;
    QStringList roomColumns;     // "Mennyiség (db-darab)" per capacity unit
    std::vector<TBoxPickRow> rows;
};

struct TArticleBoxRow {
    int32_t box = 0;
    QString code, name;
    double quantity = 0;
    QString quantityText;
};

// "Cikkhez tartozó boxok": the boxes that hold an article.
struct TArticleBoxesFill {
    TPickerHeading heading;
    std::vector<TArticleBoxRow> rows;
};

} // namespace stock
