// Moving one typed field of a fixed-length record to and from the text of a
// grid cell, for the grids that edit a block of records in place. Every read
// and write stays inside the field's bytes and the record: the conversion
// works on a scratch copy of the field, so a short string's length byte or a
// number wider than its field never reaches past them.
#pragma once

#include <QString>

#include <cstdint>

struct TFieldPlace {
    int Position = 0;  // 1-based byte position in the record; 0 = no field
    int Bytes = 0;     // bytes the field takes in the record
    int Length = 0;    // the length the field conversion is given
    char Type = 's';   // field-conversion type letter
    int Decimals = 0;
};

// True when the field lies wholly inside a record of recordLength bytes.
bool FieldFits(const TFieldPlace& field, int recordLength);
// The field's text: converted by its type, from the database code page, trimmed.
QString ReadFieldText(const uint8_t* record, const TFieldPlace& field);
// Writes the text into the field by its type (to the database code page);
// bytes of the record outside the field are untouched.
void WriteFieldText(uint8_t* record, const TFieldPlace& field, const QString& text);

// A cell shown with thousand separators: the number the text holds, read as
// a double (so amounts keep every digit), in the locale format; empty stays empty.
QString ThousandsText(const QString& cellText, int decimals);
