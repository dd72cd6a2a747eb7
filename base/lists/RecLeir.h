// The column descriptions of the record lists: one record per column in the
// description file (normally "RECLEIRO.DAT" of the program folder), keyed by
// the list's name and the column number. A list lays out its grid from them
// and formats each field of the current record into its column.
#pragma once

#include <QLocale>
#include <QString>

#include <array>
#include <cstdint>

struct TRecLeirColumn {
    QString Caption;
    uint16_t Position = 0;   // 1-based in the record; 0 leaves the column empty
    uint8_t Length = 0;      // units of the type letter
    uint8_t Decimals = 0;
    char Type = ' ';
    uint8_t Alignment = 0;   // 2 right, 6 centred, else left
    bool Thousands = false;
    uint16_t Width = 0;      // pixels
    uint8_t ConvertMode = 0; // 1 stored to display text, 2 the opposite, 0 none
};

class TRecLeirObj {
public:
    static constexpr int MaxColumns = 50;

    QString Name;      // at most 20 characters
    QString FileName;  // "RECLEIRO.DAT" when empty
    QString Folder;    // set when the list is loaded

    int ColumnCount = 0;
    std::array<TRecLeirColumn, MaxColumns> Columns;
    // Bytes of the described fields together.
    uint16_t DescribedLength = 0;
};

// Reads the list's columns from its description file; a missing file or list
// leaves it without columns. Columns are read from 1 on until the first
// number without a record.
void LoadRecLeir(TRecLeirObj& description);

// The desktop's notation of numbers for the thousands columns of a list,
// taken when the list is made (the display locale, base/core/DisplayLocale.h,
// unless given). A locale writes a number through a general conversion; this
// one writes the digits by arithmetic with the separators taken once, where a
// set of probe numbers shows that to be exactly what the locale writes (else
// it leaves every number to the locale). A system locale is replaced by the
// named locale of its name when that writes the probes alike, since the
// system locale asks for its separators at every number.
class TListNumberFormat {
public:
    explicit TListNumberFormat(const QLocale& locale = QLocale());
    // value in fixed notation with its decimals (0 to 15) and thousands separators.
    QString Fixed(double value, int decimals) const;
    // The same into text, reusing its storage.
    void Fixed(double value, int decimals, QString& text) const;
    const QLocale& Locale() const { return locale_; }

private:
    void Written(double value, int decimals, QString& text) const;

    QLocale locale_;
    bool byDigits_ = false;
    QString group_;
    QString point_;
    QString minus_;
};

// How the cells of one column are written: what its description asks of a
// record (the field's place and size, the conversion its type needs), worked
// out once for the column rather than at every cell of every page.
class TColumnFormat {
public:
    // numbers must outlive the format.
    TColumnFormat(const TRecLeirColumn& column, const TListNumberFormat& numbers);
    // The display text of the column's field in a record of recordLength
    // bytes into cell, in the storage cell holds when no other string shares
    // it; empty for a column without a field or a field past the record's end.
    // Numbers with thousands separators are read in their stored type and
    // written in the notation of numbers.
    void Write(const uint8_t* record, int recordLength, QString& cell) const;

private:
    enum class TKind : uint8_t { NoField, Thousands, PlainText, Converted };

    TKind kind_ = TKind::NoField;
    int offset_ = 0;
    int size_ = 0;
    uint8_t length_ = 0;
    uint8_t decimals_ = 0;
    uint8_t convertMode_ = 0;
    char type_ = ' ';
    const TListNumberFormat* numbers_;
};

// The display text of a column's field (TColumnFormat::Write), in the
// notation of numbers (the desktop's by default).
QString FormatColumn(const TRecLeirColumn& column, const uint8_t* record, int recordLength,
                     const TListNumberFormat& numbers = TListNumberFormat());
