// Narrowing a list of texts by a search pattern, as the search dialog does
// while the user types. The pattern is case-insensitive and gets a leading
// "*": with that the only "*", a text must contain the rest as written ("?"
// and "[" are then plain characters); otherwise the pattern is a file-name
// mask ("*" any run, "?" any one character, "[abc]", "[a-c]", "[!abc]" a
// set) that the whole text must match. An empty pattern or "*" keeps all.
#pragma once

#include "base/helpers/ListHelpers.h"

#include <QStringList>

// Deletes every text that does not match.
void FilterByMask(QStringList& texts, const QString& pattern);
void FilterByMask(TStringObjects& texts, const QString& pattern);

// The file-name mask match of one text (both compared as given).
bool MatchesFileMask(QStringView text, QStringView mask);
