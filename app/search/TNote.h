// The lines of one partner note page (UGYFEX of the year): the page number
// at offset 0 (key 0), then from offset 8 the lines as length-prefixed
// strings, at most 2008 bytes in all.
#pragma once

#include <QStringList>

#include <cstdint>

class TTopMan;

class TNote {
public:
    static constexpr int PageSize = 2008;
    static constexpr int TextOffset = 8;

    QStringList Lines;
    // The manager that opens the year's UGYFEX (not owned).
    TTopMan* TableManager = nullptr;

    // The lines of the page (none for a number of 0); target, when given,
    // gets a copy. True when there is at least one line.
    bool LoadNote(uint16_t noteNumber, QStringList* target = nullptr);
};
