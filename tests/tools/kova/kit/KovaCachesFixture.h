// KOVA's store connected with its lookups beside it, and the few rows and
// icons the lookup tests start from.
#pragma once

#include "tests/tools/kova/kit/KovaFixture.h"
#include "tools/kova/data/KovaCaches.h"
#include "tools/kova/data/KovaViews.h"

#include <QByteArray>
#include <QColor>
#include <QIcon>
#include <QString>

#include <memory>

namespace kovatest {

// A 16 by 16 icon file of one colour, as IMAGES stores icons.
QByteArray IconFile(const QColor& colour);
// The colour in the middle of the icon; invalid for an empty icon.
QColor MiddleColour(const QIcon& icon);
// Runs a statement that yields no rows.
void Exec(kova::data::TKovaDM& dm, const QString& sql);
// An area of project 1 with that type.
int InsertArea(kova::data::TKovaDM& dm, const QString& name, int areaTypeId);

}  // namespace kovatest

class KovaCachesTest : public KovaTest {
protected:
    explicit KovaCachesTest(const QStringList& recordFiles = {}) : KovaTest(recordFiles) {}
    void SetUp() override;

    std::unique_ptr<kova::data::TKovaCaches> caches_;
};

// The same with the program's users, groups, partners and tasks as record
// files and KOVA's typed views over them.
class KovaViewsTest : public KovaCachesTest {
protected:
    KovaViewsTest();
    void SetUp() override;
    void TearDown() override;

    std::unique_ptr<kova::data::TKovaViews> views_;
};
