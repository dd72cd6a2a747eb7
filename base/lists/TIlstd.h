// The paged list over an in-memory sorted table (TImemFile) instead of a
// record file: the statement list of the bank window and the pick lists that
// keep their rows in memory. Positions are the table's record indexes; the
// search dialog positions on the last record whose key is not above the
// typed text.
//
// Window thread only.
#pragma once

#include "base/lists/TLstd.h"

class TImemFile;

class TIlstd : public TLstd {
    Q_OBJECT
public:
    explicit TIlstd(QWidget* parent = nullptr);

    // The bound table (not owned); the list's buffer holds one of its records.
    TImemFile* ImemFile = nullptr;
    // The type letter of the key field, which starts the record and ends with
    // the table's key, for the conversion of the searched text
    // (TPrfStdFields::ConvertField).
    char KeyType = 's';
    // The position chosen by the last OK, -1 before one.
    int32_t ChosenPos = -1;

    int GetMaxRecords() override;
    uint8_t GetRecDat(int mode, int32_t pos) override;
    int32_t GetPos() override;
    bool GetDirect(int32_t& pos) override;
    void Rendben(QObject* sender) override;
    void Keres(QWidget* form, QChar ch) override;
    int RecordLength() const override;

    // Positions on the last record whose key is not above the text (the first
    // when every key is above it), shows the page from it and highlights it;
    // false on an empty table.
    bool SearchText(const QString& text);
};
