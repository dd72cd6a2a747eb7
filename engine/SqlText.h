// What both backends' SQL statements share: the text form of time stamps,
// the record texts' code page, the search key of a text, and the statements
// the entry refuses. Internal to engine/.
#pragma once

#include "engine/SqlAccess.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine::sql {

// "YYYY-MM-DD HH:MM:SS", ".mmm" after it when the milliseconds are not 0:
// the SQLite store keeps time stamps so (their text order is their order,
// a second without fraction coming first), and the server reads them so.
std::string TimeStampText(const SqlTimeStamp& value);
// The same or the server's "YYYY-MM-DD HH:MM:SS[.ffffff]" (a date alone too);
// false for anything else.
bool ParseTimeStamp(std::string_view text, SqlTimeStamp& value);
// A day count of the records (days since 30 December 1899, the fraction the
// time of day) as a time stamp.
SqlTimeStamp TimeStampOfDay(double days);

// A record's text field: up to its first zero byte, without trailing
// blanks, from Windows-1250 to UTF-8 (a byte without a character gives
// U+FFFD).
std::string RecordText(const uint8_t* bytes, size_t length);
// A little-endian integer field: 1 and 2 bytes unsigned (bytes, words),
// 4 and 8 signed; 0 for another length.
int64_t RecordInt(const uint8_t* bytes, size_t length);

void AppendUtf8(std::string& out, char32_t c);

// The search key of a text: ASCII letters and the Hungarian accented vowels
// as their plain capitals, everything else as it is.
std::string FoldKey(std::string_view utf8);

// Statements that would take the connection from the engine (transactions,
// attached stores, session settings), and texts of more than one
// statement, are refused: the entry runs one statement of data.
bool Refused(std::string_view sql, std::string& error);
// The first word of a statement, upper-cased.
std::string FirstWord(std::string_view sql);

} // namespace engine::sql
