// The values of the user-defined fields of one master table, in its
// extension record file: CTKIEG for articles (table CTORZS), UTKIEG for
// partners (UGYFEL), BFKIEG for voucher headers (BIZFEJ), one record per
// master record, keyed by the master key. The component reads the table's
// field definitions from FIELDEF.BDT once, at creation, lays the values out
// by them in its buffer, and reads and writes records, single values and
// whole user-field pages (TUserForm). Windows, pick lists, search indexes,
// list columns, the cost engine and the command interpreter each make their
// own; one thread uses it at a time.
//
// Field numbers are the definitions' Index values (the field controls' Tag).
// How the values are stored, so that they survive changes of the
// definitions, is told in UserValueArea.h.
#pragma once

#include "base/userfields/UserValueArea.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QObject>
#include <QString>

#include <array>
#include <cstdint>
#include <vector>

class TTopFile;
class TUserForm;

class TCtkiegx : public QObject {
public:
    enum TKind { NoKind = 0, ArticleKind = 1, PartnerKind = 2, VoucherKind = 3 };
    static constexpr int MaxDefinitions = 200;
    static constexpr int NoField = 255;
    // The largest fixed part (CTKIEG) and the largest value area.
    static constexpr int BufferSize = 258 + 16384;

    // The kind comes from the file's name ("CTKIEG", "UTKIEG", "BFKIEG" at its
    // start, any case); any other name gives no definitions and Post writes
    // nothing. Opens FIELDEF.BDT of the company data folder (raises when it
    // cannot); the extension file is not owned.
    TCtkiegx(TTopFile* extensionFile, QObject* owner);
    ~TCtkiegx() override;

    TKind Kind() const { return kind_; }
    // FIELDEF.BDT, owned by the component; windows that reorder the fields
    // use this one.
    TTopFile* FieldDefFile() const { return fieldDefs_; }
    int KeyLength() const;
    int FixedPartSize() const;
    int ValueAreaSize() const { return valueAreaSize_; }
    // The record read last (zeros after a read that found nothing), fixed
    // part and then the values in definition order. The article window puts
    // its own data into the fixed part here before Post.
    uint8_t* Buffer() { return buffer_.data(); }

    int GetFieldCount() const { return static_cast<int>(slots_.size()); }
    // The index-th definition's code into 3 bytes and caption into 40 bytes,
    // blank-padded; blanks for an index outside.
    void GetFieldCode(int index, char* field) const;
    void GetFieldCaption(int index, char* field) const;
    // The definitions read at creation answer these; codes are 3 bytes,
    // a shorter one padded with blanks.
    int FieldIndexOfCode(QByteArrayView code) const;  // NoField when none
    char GetFieldType(int fieldNumber) const;         // blank when none
    QString GetFieldCaptionByCode(QByteArrayView code) const;
    int GetFieldDisplayWidth(QByteArrayView code) const;
    int GetFieldLength(QByteArrayView code) const;

    // Clears the buffer, then reads the record of the key; false when none.
    bool ReadRecord(const void* key);
    bool KeyChanged(const void* key) const;
    // Puts a value in its stored form into the buffer: a length-prefixed text
    // (cut to the field's Max), 8 bytes of a number, 4 of a packed date.
    void SetFieldValue(QByteArrayView value, int fieldNumber);
    // Writes the buffer; false when the record file refused (it showed why).
    // A value area above 16384 bytes raises EBorvikaException.
    bool Post();

    // A value of the key's record (read first when the key is not the
    // buffer's); empty or 0 without the definition or the record.
    QString GetFieldText(const void* key, int fieldNumber);
    QString GetFieldTextByCode(const void* key, QByteArrayView code);
    double GetFieldNumber(const void* key, int fieldNumber);
    double GetFieldNumberByCode(const void* key, QByteArrayView code);

    // Values of the key's record into the form's fields, matched by code;
    // every field is emptied when there is no record.
    void LoadUserForm(const void* key, TUserForm* form);
    // The form's values into the key's record: callers read the same key
    // first (the fixed part is written as the buffer holds it). A record is
    // not made for a form without any value; a stored one is written even
    // when the user emptied every field. False when the write failed.
    bool SaveUserForm(const void* key, TUserForm* form);

private:
    const TUserFieldSlot* SlotOfNumber(int fieldNumber) const;
    const TUserFieldSlot* SlotOfCode(QByteArrayView code) const;
    int StorageMarkerOffset() const;
    bool HasFixedPartData() const;
    // Reads the stored record of the key into record; the status.
    int ReadStored(const void* key, std::vector<uint8_t>& record);
    void PutValue(const TUserFieldSlot& slot, QByteArrayView value);
    QByteArray StoredText(const TUserFieldSlot& slot) const;
    [[noreturn]] void RaiseTooLarge(int size) const;

    TTopFile* file_;
    TTopFile* fieldDefs_ = nullptr;
    TKind kind_ = NoKind;
    QByteArray tableName_;
    std::vector<TUserFieldSlot> slots_;
    int valueAreaSize_ = 0;
    std::array<uint8_t, BufferSize> buffer_{};
};
