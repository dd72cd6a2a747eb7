// Filing a printed letter (a reminder, a balance letter, an interest note)
// into a filing book of the process manager: the book's next filing number
// goes into the letter, its pages are saved as one JPEG in the book's
// folder and a document entry of the book names the file.
#pragma once

#include <QString>

#include <cstdint>

class TBiz;
class TGSzamlaForm;
class TTopMan;

namespace reminders {

struct TLetterFiling {
    bool filed = false;
    QString file;   // the pages saved (also when a later step failed)
    QString detail; // what failed names: the folder, the prefix and the number
};

// Files the form's current letter into the book, inside the caller's
// transaction, which the caller aborts when filed is false (the book's
// number may already be taken then) and then removes the file. The file is
// prefix + N + ".jpg" in the book's folder, every page one below the other (a relative folder lies under
// the data folder, an empty one is the data folder; it is made when
// missing). A book that is missing or gives no numbers files nothing.
TLetterFiling FileLetterPage(TTopMan& man, TGSzamlaForm& form, TBiz& letter, int32_t book, const QString& prefix);

// The message of a failed filing, "A levél iktatása sikertelen".
QString LetterFilingFailedText();

} // namespace reminders
