// The warehouse letters of the SYSTEM parameter raktstr: sites and
// stock-taking name a warehouse (a partner code) by one letter. The text is
// read in either of its two forms, "A[KOZP]B[123456]" and
// "A:123456, B:654321" (one separator character between letter and code,
// entries apart by commas, blanks ignored, entries under 4 characters
// skipped); this is the one reader of it.
#pragma once

#include <QByteArray>

#include <vector>

namespace schema {
struct CTORZS_Record;
}

struct TWarehouseLetter {
    char Letter = ' ';
    QByteArray Code;  // the partner code as written, at most 6 characters
};

// The pairs of the text in their order.
std::vector<TWarehouseLetter> WarehouseLetters(const QByteArray& map);

// The warehouse of the letter in the map, six blanks when unmapped.
QByteArray WarehouseOfLetterIn(const QByteArray& map, char letter);
// The letter of the warehouse in the map, a blank when unmapped.
char LetterOfWarehouseIn(const QByteArray& map, const QByteArray& warehouse);

// These read the running program's SYSTEM parameters.
// The letter of a warehouse; a blank when the letters (defrakt) are off or
// the warehouse has none.
char GetWarehouseLetter(const QByteArray& warehouse);
// With the letters on, a blank warehouse of the article takes the warehouse
// of a (non-blank) letter; otherwise the record stays as it is.
void FillWarehouseFromLetter(schema::CTORZS_Record& article, char letter);
// The warehouse of a letter whether the letters are on or not.
void GetWarehouseOfLetter(char letter, char (&warehouse)[6]);
