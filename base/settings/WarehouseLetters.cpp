/*
 * Translates between warehouse letters and warehouse codes by way of one parameter text.
 * WarehouseLetters picks the parser for the form of the text, and both lookups scan its pairs from
 * the front, so the first match wins. The text is parsed again on each lookup and nothing is
 * cached here.
 */
#include "base/settings/WarehouseLetters.h"

#include "base/core/CodePage.h"
#include "base/core/TSysr.h"
#include "schema/records/CTORZS.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int kCodeWidth = 6;

// Pads and also cuts, so the result has exactly 6 bytes; the memcpy calls below rely on that.
QByteArray Padded(const QByteArray& code) { return code.leftJustified(kCodeWidth, ' ', true); }

QByteArray LetterMap() { return ToCp1250(Sysr().raktstr); }

// "A[KOZP]B[SZEGED]": a letter before each "[", its code up to the "]".
std::vector<TWarehouseLetter> BracketForm(const QByteArray& map)
{
    std::vector<TWarehouseLetter> pairs;
    for (qsizetype open = map.indexOf('['); open >= 0; open = map.indexOf('[', open + 1)) {
        // A bracket without a letter directly before it is passed over: "A[KOZP],[X]" gives only
        // the pair of A.
        if (open == 0 || map.at(open - 1) == ' ' || map.at(open - 1) == ',')
            continue;
        const qsizetype close = map.indexOf(']', open);
        // When the closing bracket is missing, the code is the rest of the text, cut to 6
        // characters.
        const QByteArray code = map.mid(open + 1, close < 0 ? -1 : close - open - 1).left(kCodeWidth);
        pairs.push_back({map.at(open - 1), code});
    }
    return pairs;
}

// "A:123456, B:654321": letter, one separator character, code.
std::vector<TWarehouseLetter> CommaForm(const QByteArray& map)
{
    std::vector<TWarehouseLetter> pairs;
    for (QByteArray entry : map.split(',')) {
        // Blanks go first, so the positions below count the other characters only: " A: 12 34"
        // becomes "A:1234", letter A and code 1234.
        entry.replace(' ', QByteArray());
        if (entry.size() < 4)
            continue;
        pairs.push_back({entry.at(0), entry.mid(2, kCodeWidth)});
    }
    return pairs;
}

} // namespace

std::vector<TWarehouseLetter> WarehouseLetters(const QByteArray& map)
{
    // One "[" anywhere selects the bracket form for the whole text.
    return map.contains('[') ? BracketForm(map) : CommaForm(map);
}

QByteArray WarehouseOfLetterIn(const QByteArray& map, char letter)
{
    if (letter == ' ' || letter == 0)
        return QByteArray(kCodeWidth, ' ');
    for (const TWarehouseLetter& pair : WarehouseLetters(map))
        if (pair.Letter == letter)
            return Padded(pair.Code);
    return QByteArray(kCodeWidth, ' ');
}

char LetterOfWarehouseIn(const QByteArray& map, const QByteArray& warehouse)
{
    // Both sides are trimmed, so a padded record field "KOZP  " finds the code "KOZP".
    const QByteArray wanted = warehouse.trimmed();
    if (wanted.isEmpty())
        return ' ';
    for (const TWarehouseLetter& pair : WarehouseLetters(map))
        if (pair.Code.trimmed() == wanted)
            return pair.Letter;
    return ' ';
}

char GetWarehouseLetter(const QByteArray& warehouse)
{
    return Sysr().defrakt ? LetterOfWarehouseIn(LetterMap(), warehouse) : ' ';
}

void FillWarehouseFromLetter(schema::CTORZS_Record& article, char letter)
{
    // Zero bytes count as blank too, as in a record that was never filled.
    const bool blank = std::all_of(article.rkod, article.rkod + kCodeWidth, [](char c) { return c == ' ' || c == 0; });
    if (!Sysr().defrakt || letter == ' ' || letter == 0 || !blank)
        return;
    // An unmapped letter writes six blanks. The field gets no terminating zero.
    std::memcpy(article.rkod, WarehouseOfLetterIn(LetterMap(), letter).constData(), kCodeWidth);
}

void GetWarehouseOfLetter(char letter, char (&warehouse)[6])
{
    std::memcpy(warehouse, WarehouseOfLetterIn(LetterMap(), letter).constData(), kCodeWidth);
}
