// What the list of related items shows: the references around an item, the
// memo of a row's item, the status images of its rows and how its
// attachment opens.
#pragma once

#include "app/processes/rules/ItemStatuses.h"

#include <QString>

#include <cstdint>
#include <vector>

class TTopFile;

namespace processes {

// The closure of references around the item: its chain's root first, then
// every item a PROHIV record links with a listed one, from either end, each
// once; an item of the mail book (mailBook, when positive) is listed but
// its own references are not followed, unless it is the first. The rows
// carry "Azonosító", "Doboz", "Iktatószám" and "Csatoltállomány".
std::vector<TStatusDetailRow> ReferenceRows(TTopFile* protet, TTopFile* prohiv, TTopFile* profej, int32_t itemId,
                                            int32_t mailBook, bool fullPath);

// The text of the item's memo record, whole (at most 16 384 characters);
// empty when the item or its memo record is missing.
QString ItemMemoText(TTopFile* protet, int32_t itemId);

// The image of a status text: 0 "Olvasatlan" .. 4 "Téves"; -1 for any other.
int StatusImageIndex(const QString& statusText);

// How an attachment name opens: an empty name not at all, a store (".ddm",
// any case, as the stores are named) in the store window, anything else by
// the shell.
enum class TAttachmentOpening { Nothing, Shell, Store };
TAttachmentOpening AttachmentOpening(const QString& name);

} // namespace processes
