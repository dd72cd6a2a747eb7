// Voucher header and item files that carry the amount of a second currency.
// When the manager window shows another currency than the home one, every
// read fills the record's currency amount from the mirror file kept beside
// the voucher file (ALTFEJyy / ALTTETyy), which holds one amount for each
// further currency of the system parameters under the same key.
#pragma once

#include "base/records/TTopFile.h"

#include <functional>
#include <memory>
#include <vector>

// Called before a substitution with the operation number (its low byte).
using TAltEvent = std::function<void(uint8_t btrvFun)>;

class TTopMirrored : public TTopFile {
public:
    ~TTopMirrored() override;

    bool Open(const QString& path, const QString& fileName, const QString& ownerName,
              int openMode) override;
    bool btrv(uint16_t op, void* dataBuf, uint8_t keyNum, void* keyBuf) override;

    // List headings mark currency columns "(DEV)": they become the chosen
    // currency in parentheses with the mirror on, and vanish without it.
    void HeadStr(QString& text, int maxLen) const;

    bool Mirrored() const { return mirror_ != nullptr; }
    TTopFile* MirrorFile() const { return mirror_.get(); }

    TAltEvent OnAltEvent;

    struct Layout {
        const char* mirrorTable;  // name without year digits and extension
        int keyLength;            // bytes of the voucher key the mirror shares
        int amountOffset;         // where the amount lands in the voucher record
    };

protected:
    TTopMirrored(QObject* owner, const Layout& layout);

private:
    void FillAmount(uint8_t* record);

    Layout layout_;
    std::unique_ptr<TTopFile> mirror_;
    std::vector<uint8_t> mirrorRecord_;
};

class TTopBizfej : public TTopMirrored {
public:
    explicit TTopBizfej(QObject* owner = nullptr);
    TTopBizfej(const QString& path, const QString& fileName, int openMode, QObject* owner);
    TTopFile* BAltFej() const { return MirrorFile(); }
};

class TTopBiztet : public TTopMirrored {
public:
    explicit TTopBiztet(QObject* owner = nullptr);
    TTopBiztet(const QString& path, const QString& fileName, int openMode, QObject* owner);
    TTopFile* BAltTet() const { return MirrorFile(); }
};
