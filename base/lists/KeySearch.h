// Searching a record file by the values of one of its keys: the captions of
// the key's segments from "mezo.fil" of the program folder, the small window
// "KeresWin" with one input per segment, and the key image built from what
// the user typed. Used by the record lists and by the record search dialog.
#pragma once

#include "base/records/DataDictionary.h"

#include <QDialog>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

class TCustomSuperIO;

// The process-wide name of the caption file ("mezo.fil").
QString& MezoFileName();

// The name under which a record file's captions stand: upper case, the two
// year digits before the "." removed ("BIZFEJ07.BDT" gives "BIZFEJ.BDT").
QString SectionName(const QString& fileName);

// Reads the captions of a key's segments. On failure shows the system's
// alert ("Hiányoznak a mezőnevek" or "A kulcs nem paraméterezhető", with the
// section as detail) and returns false.
bool ReadKeyCaptions(const QString& fileName, int keyNumber, int segments, QStringList& captions);

class TKeresWin : public QDialog {
    Q_OBJECT
public:
    // One input per caption; the first starts with firstText. With
    // filterButton the window offers "S&zűrők megadása >>" (result Yes, F8).
    TKeresWin(const QStringList& captions, bool filterButton, const QString& firstText,
              QWidget* parent);
    QStringList Values() const;
    TCustomSuperIO* Input(int segment) const;  // 1-based

private:
    std::vector<TCustomSuperIO*> inputs_;
};

// The key image of the typed values, segment by segment, converted into each
// segment's type; returns its length in bytes.
int BuildKeyImage(const TKeyLayout& layout, const QStringList& values, uint8_t* keyBuffer);

// Whether a record's key matches the typed values: a text segment when its
// trimmed bytes begin with the typed text, a number segment when its bytes
// equal the converted value.
bool KeyMatchesValues(const TKeyLayout& layout, const uint8_t* record, const QStringList& values);
