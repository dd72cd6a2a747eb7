// Letters to partners: one template filled once per partner, each letter
// saved under its own file name and/or printed without asking. Field names
// are the keys themselves.
#pragma once

#include "base/report/TWordReport.h"
#include "schema/records/UGYFEL.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class TTopMan;

struct TPartnerLetter {
    QString File;  // empty: not saved
    schema::UGYFEL_Record Partner{};
};

class TWRUgyfel : public TWordReport {
public:
    enum TOption { opSave = 1, opPrint = 2 };

    explicit TWRUgyfel(TTopMan& tables);

    int Options = opSave | opPrint;
    // Called before each letter is saved or printed, with the partner's code.
    std::function<void(const QString& partnerCode)> OnBeforeSave, OnBeforePrint;

    // True when every letter was made; an error ends the run with false and
    // leaves the remaining partners without their letters.
    bool FillForPartners(const QString& templateFile, const std::vector<TPartnerLetter>& partners);

    QString PartnerField(const QString& key, const schema::UGYFEL_Record& partner);

private:
    void FillAllFields(const schema::UGYFEL_Record& partner);

    TTopMan& tables_;
};
