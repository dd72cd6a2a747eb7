// The company the year-end benchmarks run in: the dictionary, the business
// years 2024 and 2025 with their tables, a calendar year, the given PARAM
// lines and a table manager of each year. The caller's system settings are
// made before the managers open.
#pragma once

#include "base/core/TPrgIni.h"
#include "base/core/TSysr.h"
#include "base/tables/OwnCompany.h"
#include "base/tables/TTopMan.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/TestRecords.h"

#include <QStringList>

#include <memory>

struct TYearPairCompany {
    template <typename SystemSettings>
    void SetUpYears(const QStringList& parameterLines, SystemSettings settings)
    {
        InstallDictionary(installation_);
        PrgIni().YearText = QStringLiteral("24");
        PrgIni().DataDir = installation_.CompanyDir();
        CreateCompanyTables(installation_, QStringLiteral("24"));
        CreateCompanyTables(installation_, QStringLiteral("25"));
        installation_.WriteParameterFile(installation_.CompanyDir(), QStringLiteral("PARAM.INI"), parameterLines);
        TOwnCompanyRecord& company = OwnCompanyRecord();
        company.kezdho = company.kezdnap = 1;
        company.vegho = 12;
        company.vegnap = 31;
        settings(Sysr());
        man_ = std::make_unique<TTopMan>();
        next_ = std::make_unique<TTopMan>();
        next_->Year = 25;
    }

    TTestInstallation installation_;
    std::unique_ptr<TTopMan> man_;
    std::unique_ptr<TTopMan> next_;
};
