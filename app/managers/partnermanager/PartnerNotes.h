// The personal page's notes: the lines of the partner's notes record
// (UGYFEX), and what a selection in them opens.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

class TTopFile;

namespace partnermanager {

// The notes record holds at most this much: the id, the partner code and the lines.
constexpr int NotesRecordLimit = 2008;

// The lines of the notes record of the id; none for id 0 or a record that
// cannot be read. A record longer than the limit gives the lines within it;
// a line whose length runs past the end is cut there.
QStringList ReadPartnerNotes(TTopFile& notesFile, uint16_t notesId);

// What a selection in the notes opens.
struct TNotesTarget {
    enum TKind { None, Mail, Web, Dial, Document };
    TKind Kind = None;
    // The address, the number or the file name.
    QString Text;
    bool operator==(const TNotesTarget&) const = default;
};

// "Telefon:" dials the text after the first ":" up to the first ";"; an
// "@" an e-mail address (the word that holds it); an http(s) address opens
// as one; anything else is a file name, which the window opens only when it
// exists and is not a program.
TNotesTarget NotesSelectionTarget(const QString& selection);

} // namespace partnermanager
