// The article record's own rules, shared by every window that creates or
// shows articles: the values a reader takes from old or blank-filled bytes,
// the defaults of a new article and of its supplier and customer lines, and
// the next code of an article code group.
#pragma once

#include "schema/records/CTORZS.h"
#include "schema/records/SZALIT.h"
#include "schema/records/VEVOKX.h"

#include <QString>
#include <QStringList>

class TTopFile;

// Record types (CTORZS.isz) of the auxiliary records.
namespace article_type {
inline constexpr uint8_t kProductNumber = 0;  // statistical number "TJ"
inline constexpr uint8_t kServiceNumber = 1;  // statistical number "SZJ"
inline constexpr uint8_t kGroup = 9;
} // namespace article_type

// The lines of "Típus:" and the record types they stand for (0, 1, 2, 5,
// 6, 7, 9); a type not in the list has line -1, a line out of range type 0.
QStringList ArticleTypeLines();
uint8_t ArticleTypeOfLine(int line);
int ArticleTypeLine(uint8_t type);

// The article as every reader shows it: out-of-range bytes read as their
// defaults (charge, pictures, price kind, weight, reservation, tax return,
// price decimals, location, substitute).
schema::CTORZS_Record ArticleAsRead(const schema::CTORZS_Record& article);
// The name of a registered price kind (arind as read).
QString ArticlePriceKindText(uint8_t arind);

// A new article with the defaults of "[Tétel törzs]" in PARAM.
void InitArticleRecord(schema::CTORZS_Record& article);
// A new supplier line of the article: blanks, zero numbers and a zero bar
// code, fo 1; with SYSTEM "szallitnev" the article's name.
void InitSupplierLine(schema::SZALIT_Record& line, const schema::CTORZS_Record& article);
// A new customer line of the article: zero bytes, the code and fo 1; with
// SYSTEM "vevonev" the article's name.
void InitCustomerLine(schema::VEVOKX_Record& line, const schema::CTORZS_Record& article);

// The next code of the code group typed (its first SYSTEM "prekod"
// characters): false, the code left as typed, when the group prefix is not
// of that length. Raises EBorvikaException when the group has no number left.
bool NextArticleCode(char (&code)[8], TTopFile& articles);
