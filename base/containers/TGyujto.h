// Partner collectors: a partner names up to two collector partners (gy1,
// gy2), and a collector may itself belong to collectors. The account-card
// list asks, partner by partner, whether a partner belongs to a collector
// group: Load once, then BelongsTo per partner. A loop in the chain is
// reported ("Rekurzió (...)") and that branch answers false.
#pragma once

#include "base/memory/TMemTable.h"

#include <QByteArray>
#include <QObject>

class TTopFile;

class TGyujto : public QObject {
    Q_OBJECT
public:
    explicit TGyujto(QObject* owner = nullptr);

    // The partner file (UGYFEL) of the year.
    TTopFile* Ugyfel = nullptr;

    // Every collector named by a partner, with its own two collector codes;
    // a named collector that is no partner is left out.
    void Load();
    // Codes are 6 bytes, blank-padded (shorter ones are padded).
    bool BelongsTo(QByteArrayView partnerCode, QByteArrayView groupCode);

private:
    bool ReadPartner(const QByteArray& code, QByteArray& record);
    void CollectCodes(int keyNum, int codeOffset);
    bool Walk(const QByteArray& code, const QByteArray& first, const QByteArray& second);
    QString VisitedCodes();

    TMemTable collectors_;  // code, first and second collector code
    TMemTable visits_;      // code (key 0), visit number (key 1)
    int visitCount_ = 0;
    QByteArray group_;
};
