// The master files the pick lists of the automatic filing conditions read:
// articles, job numbers, partners, movements and accounts of the company's
// data folder, read-only. The conditions window owns it.
#pragma once

#include <memory>

class TTopFile;
class TTopCtorzs;
class TTopMozgas;
class TTopMuszam;

namespace processes {

class TPrm1iDM {
public:
    TPrm1iDM();
    ~TPrm1iDM();
    TPrm1iDM(const TPrm1iDM&) = delete;
    TPrm1iDM& operator=(const TPrm1iDM&) = delete;

    TTopCtorzs& Ctorzs() { return *ctorzs_; }
    TTopMuszam& Muszam() { return *muszam_; }
    TTopFile& Ugyfel() { return *ugyfel_; }
    TTopMozgas& Mozgas() { return *mozgas_; }
    TTopFile& Szamla() { return *szamla_; }

private:
    std::unique_ptr<TTopCtorzs> ctorzs_;
    std::unique_ptr<TTopMuszam> muszam_;
    std::unique_ptr<TTopFile> ugyfel_;
    std::unique_ptr<TTopMozgas> mozgas_;
    std::unique_ptr<TTopFile> szamla_;
};

} // namespace processes
