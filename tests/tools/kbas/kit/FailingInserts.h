// A record file whose n-th insert fails, as a full disk or a lost server
// connection would fail it.
#pragma once

#include "base/records/TTopFile.h"
#include "engine/btrcall.h"

class TFailingInserts : public TTopFile {
public:
    TFailingInserts(const QString& folder, const QString& name, int failAt) :
        TTopFile(folder, name, 0, nullptr), failAt_(failAt)
    {}
    bool btrv(uint16_t op, void* data, uint8_t keyNum, void* key) override
    {
        if (op == engine::op::kInsert && ++inserts_ == failAt_) {
            Status = 80;
            return false;
        }
        return TTopFile::btrv(op, data, keyNum, key);
    }

private:
    int failAt_;
    int inserts_ = 0;
};
