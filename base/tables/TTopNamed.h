// Master-data files whose names read in the chosen second language: when the
// other-language names file is open, every read replaces the record's name
// by the name of its code in the language of the manager window.
#pragma once

#include "base/tables/TTopMirrored.h"

class TTopNamed : public TTopFile {
public:
    struct Layout {
        uint8_t kind;       // kind byte of the names-file key
        int codeOffset;     // code bytes taken from the record
        int codeLength;
        int nameOffset;     // where the name lands in the record
        int nameLength;
        bool blankPadName;  // the name is cut to nameLength and blank-padded
    };

    bool Open(const QString& path, const QString& fileName, const QString& ownerName,
              int openMode) override;
    bool btrv(uint16_t op, void* dataBuf, uint8_t keyNum, void* keyBuf) override;

    TAltEvent OnAltEvent;

protected:
    TTopNamed(QObject* owner, const Layout& layout, const char* fileName, bool date);

private:
    Layout layout_;
};

#define UGYV_NAMED_FILE(Class)                                                                   \
    class Class : public TTopNamed {                                                             \
    public:                                                                                      \
        explicit Class(QObject* owner = nullptr);                                                \
        Class(const QString& path, const QString& fileName, int openMode, QObject* owner);       \
    };

UGYV_NAMED_FILE(TTopSzamla)
UGYV_NAMED_FILE(TTopCtorzs)
UGYV_NAMED_FILE(TTopMozgas)
UGYV_NAMED_FILE(TTopStrFej)
UGYV_NAMED_FILE(TTopMuszam)
UGYV_NAMED_FILE(TTopMennyi)

#undef UGYV_NAMED_FILE
