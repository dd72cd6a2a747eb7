// Which partners the partner manager lists: never one out of the lists (list
// flag 0) or one whose code begins with byte 254; under "Jövedéki lista"
// with the ERT field `jovedeki` named, only those whose field holds a text;
// with notes words chosen, only those whose notes carry one of them in their
// word records (UGYFIN).
#pragma once

#include "schema/records/UGYFEL.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

class TTopFile;

namespace partnermanager {

struct TPartnerListFilter {
    // "Jövedéki lista" is ticked.
    bool ExciseOnly = false;
    // The code of the user field that holds the excise licence; blank: no check.
    QByteArray ExciseField;
    // The text of the partner's user field of that code.
    std::function<QString(const schema::UGYFEL_Record& partner, const QByteArray& field)> UserFieldText;
    // The notes words, in the order the word file keys them; none: no check.
    QStringList NoteWords;
    // The notes word file (UGYFIN), read when there are words.
    TTopFile* NoteWordFile = nullptr;

    bool Listed(const schema::UGYFEL_Record& partner) const;
};

// Whether some word occurs in a word record of the notes page: per word,
// from the first record at or after the word to the end of the file.
bool NotesHoldWord(TTopFile& wordFile, const QStringList& words, uint16_t notesId);

} // namespace partnermanager
