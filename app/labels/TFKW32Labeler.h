// The labels of a voucher's item rows: one label a row in item-number order,
// its fields filled from the row, its article, unit, serial number and
// storage box. A layout's data field named BIZAZON, BIZAZONHOSSZU, CIKK_KOD,
// CIKK_NEV, CIKK_MENNYISEG, CIKK_EGYSEG, CIKK_EGYSEGHOSSZU, GYARISZAM, LOK_ID
// or LOK_NEV gets that value (trimmed; empty when it cannot be found); any
// other field keeps its designed text.
#pragma once

#include "base/labels/TllLabeler.h"
#include "schema/records/BIZFEJ.h"
#include "schema/records/BIZTET.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>

class TTopMan;

class TFKW32Labeler {
public:
    // Reads through tables, or through a table manager of its own.
    explicit TFKW32Labeler(TTopMan* tables = nullptr);
    ~TFKW32Labeler();
    TFKW32Labeler(const TFKW32Labeler&) = delete;
    TFKW32Labeler& operator=(const TFKW32Labeler&) = delete;

    // Keeps the header as stored: a voucher that is not stored raises
    // EBorvikaException with the file's status text.
    void LoadHeader(const schema::BIZFEJ_Record& header);
    TllLabeler& Labeler() { return labeler_; }

private:
    // One label for each item row of a numbered voucher, none without a number.
    int LabelCount() const;
    // The text of the field on the current label; false for a field of no data.
    bool FieldValue(const QString& field, QString& value);
    void LabelValue(TLabelerIEvents events, const QString& field, QString& value);
    // The item row of the label and, when their keys changed, what it names.
    void ReadRow(int line);
    void ReadArticle();
    void ReadSerial();
    void ReadUnit();
    void ReadBox();
    QString VoucherIdText() const;

    std::unique_ptr<TTopMan> ownTables_;
    TTopMan& tables_;
    TllLabeler labeler_;
    schema::BIZFEJ_Record header_{};
    int counter_ = 0;
    bool rowFound_ = false;
    schema::BIZTET_Record row_{};
    // What was read for a key, kept until the key changes.
    QByteArray articleCode_, itemKey_, unitCode_;
    int32_t boxCode_ = 0;
    QString articleName_, serial_, unitName_, boxId_, boxName_;
};
