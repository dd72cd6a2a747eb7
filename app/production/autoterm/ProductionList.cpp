/*
 * Builds the lines of a production run and keeps them in a sorted memory table, where the article
 * code is the key and may occur several times.
 */
#include "app/production/autoterm/ProductionList.h"

#include <cstring>

TAutoTermLine MakeLine(const QByteArray& article, double quantity)
{
    TAutoTermLine line{};
    std::memcpy(line.article, article.leftJustified(8, ' ', true).constData(), 8);
    std::memset(line.identifier, ' ', sizeof line.identifier);
    line.quantity = quantity;
    return line;
}

void PutIdentifier(TAutoTermLine& line, const QByteArray& identifier)
{
    std::memcpy(line.identifier, identifier.leftJustified(15, ' ', true).constData(), sizeof line.identifier);
}

// Key positions count from 1, so 19 is the article at offset 18.
TProductionList::TProductionList() : table_(int(sizeof(TAutoTermLine)), 19, 8) { table_.Sorted = true; }

void TProductionList::Add(const TAutoTermLine& line)
{
    // Execute takes a buffer it can write to, so the caller's line is not handed over.
    TAutoTermLine copy = line;
    table_.Execute(mtInsert, &copy);
}

bool TProductionList::HasArticle(const QByteArray& article)
{
    TAutoTermLine probe = MakeLine(article, 0);
    return table_.Execute(mtEqual, &probe);
}

int32_t TProductionList::RemoveBoxLines(const QByteArray& article)
{
    const QByteArray key = article.leftJustified(8, ' ', true);
    int32_t box = 0;
    TAutoTermLine line = MakeLine(key, 0);
    bool found = table_.Execute(mtEqual, &line);
    // The walk can land on the next article, which ends it. After a delete it searches the key
    // again, and lines without a box stay.
    while (found && QByteArray(line.article, 8) == key) {
        if (line.box > 0) {
            if (box == 0)
                box = line.box;
            table_.Execute(mtDelete, &line);
            found = table_.Execute(mtGreaterOrEqual, &line);
        } else {
            found = table_.Execute(mtNext, &line);
        }
    }
    return box;
}
