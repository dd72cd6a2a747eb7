// An installation of business year 07 with KOVA's store connected, and the
// few reads the tests compare its tables by.
#pragma once

#include "tests/kit/TestInstallation.h"
#include "tools/kova/data/TKovaDM.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <vector>

namespace kovatest {

// The single integer a statement yields (a count, a maximum), its
// parameters bound in order.
int Scalar(kova::data::TKovaDM& dm, const QString& sql, const std::vector<int>& values = {});
// The first column of every row, in the statement's order.
std::vector<int> Column(kova::data::TKovaDM& dm, const QString& sql, const std::vector<int>& values = {});
// The first column of the bound statement's rows, opened and closed here,
// in ascending order.
std::vector<int> SortedFirstColumn(const kova::data::KovaQueryPtr& query);
// An event of project 1, area 1 with a new ID, outside or inside the
// module's transaction as the caller holds it.
int InsertReport(kova::data::TKovaDM& dm, const QString& subject);
// A version row of an event with the next version number.
int AddReportVersion(kova::data::TKovaDM& dm, int reportId, int minutes = 0, int userId = 1);

}  // namespace kovatest

class KovaTest : public ::testing::Test {
protected:
    // Record files the test writes besides KOVA's tables ("PPNODE.BDT").
    explicit KovaTest(const QStringList& recordFiles = {}) : recordFiles_(recordFiles) {}
    void SetUp() override;

    TTestInstallation installation_;
    QStringList recordFiles_;
    kova::data::TKovaDM dm_;
};
