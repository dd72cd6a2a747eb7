// The event fixture with the event windows installed on its service object,
// the boxes answered, and the KOVA tables read whole for comparisons.
#pragma once

#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/tools/kova/common/KovaEventFixture.h"

#include <QStringList>

class KovaEventWindowsTest : public KovaEventTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Every row of the tables, in a fixed order.
    QStringList Dump(const QStringList& tables);
    // An area type allowing the event types, and an area of it in the project.
    int NewAreaType(const QString& name, const std::vector<int>& reportTypes);
    int NewReportType(const QString& name, int formId = -1);
    int NewArea(const QString& name, int areaTypeId);

    TMessageBoxAnswerer boxes_;
};
