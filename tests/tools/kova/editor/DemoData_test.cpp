// The editor's demo rows: the form of every field type on the service event
// type, laid out without overlaps, the event with its side rows, and the
// templates that fill that form.
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestInstallation.h"
#include "tests/tools/kova/kit/KovaFixture.h"
#include "tools/kova/common/KovaFormControls.h"
#include "tools/kova/common/KovaIniFile.h"
#include "tools/kova/data/KovaCaches.h"
#include "tools/kova/data/KovaForms.h"
#include "tools/kova/data/KovaSeed.h"
#include "tools/kova/data/KovaTextBlob.h"
#include "tools/kova/data/TKovaDM.h"

#include <QScrollArea>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(KovaEditorDemo, TheServiceEventAndItsTemplatesStandOnTheDemoForm)
{
    TTestInstallation installation;
    QTemporaryDir demo;
    const QString root = demo.path() + u'/';
    kova::data::SeedDemoStore(root, UGYV_DEMO_SEED);
    kova::data::TKovaDM dm;
    dm.SetInstallationRoot(root);
    dm.Connect(true);
    auto scalar = [&dm](const QString& sql, const std::vector<int>& values = {}) {
        return kovatest::Scalar(dm, sql, values);
    };
    const int type = scalar("SELECT ID FROM kova.RPTYPES WHERE Name = 'Szervizlap'");
    const int form = scalar("SELECT FormID FROM kova.RPTYPES WHERE ID = ?", {type});
    EXPECT_EQ(scalar("SELECT COUNT(DISTINCT FdType) FROM kova.FMFIELDS WHERE FormID = ?", {form}), 8);
    EXPECT_GT(scalar("SELECT COUNT(*) FROM kova.FMFIELDS WHERE FormID = ? AND Req = 1", {form}), 0);
    EXPECT_GT(scalar("SELECT COUNT(*) FROM kova.FMFIELDS WHERE FormID = ? AND ReqClose = 1", {form}), 0);
    const int area = scalar("SELECT ID FROM kova.AREAS WHERE Name = 'Szerviz'");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM kova.ARREPTYP a, kova.AREAS r WHERE r.ID = ? AND a.AreaID = r.ArTypeID "
                     "AND a.RpID = ?",
                     {area, type}),
              1);

    const int event = scalar("SELECT ID FROM kova.REPORTS WHERE FormID = ? AND VerID = 2", {form});
    const std::pair<const char*, int> sides[] = {
        {"SELECT COUNT(*) FROM kova.RPLINKS WHERE RpID = ? OR LinkID = ?", 2},
        {"SELECT COUNT(*) FROM kova.RPFILES WHERE RpID = ? AND RpID = ?", 2},
        {"SELECT COUNT(*) FROM kova.RPNOTIFY WHERE RpID = ? AND RpID = ?", 2},
        {"SELECT COUNT(*) FROM kova.REMINDER WHERE RpID = ? AND RpID = ?", 2},
        {"SELECT COUNT(*) FROM kova.TOPICS WHERE RpID = ? AND RpID = ?", 1},
        {"SELECT COUNT(*) FROM kova.MSGBOARD WHERE RpID = ? AND RpID = ?", 40},
        {"SELECT COUNT(*) FROM kova.RPFIELDS WHERE RpID = ? AND RpID = ?", 7},
    };
    for (const auto& [sql, count] : sides)
        EXPECT_EQ(scalar(QString::fromLatin1(sql), {event, event}), count) << sql;

    // The templates of the service form name its fields and its place.
    const kova::common::TKovaIniFile templates(root + "Program/kovaTemp.ini");
    int filling = 0;
    for (const QString& name : templates.SectionNames()) {
        if (templates.ReadInteger(name, "ReportTypeID", -1) != type)
            continue;
        SCOPED_TRACE(name.toStdString());
        ++filling;
        EXPECT_EQ(templates.ReadInteger(name, "AreaID", -1), area);
        int fields = 0;
        for (const QString& key : templates.KeyNames(name)) {
            bool number = false;
            const int field = key.toInt(&number);
            if (!number)
                continue;
            ++fields;
            EXPECT_EQ(scalar("SELECT COUNT(*) FROM kova.FMFIELDS WHERE ID = ? AND FormID = ?", {field, form}), 1)
                << key.toStdString();
        }
        EXPECT_EQ(fields, 8);
    }
    EXPECT_EQ(filling, 2);
}

// Every demo form as the editor lays it out: no field's control covers
// another's (a memo's height counts, not only its top).
TEST(KovaEditorDemo, NoControlOfADemoFormCoversAnother)
{
    TestApplication();
    TTestInstallation installation;
    QTemporaryDir demo;
    const QString root = demo.path() + u'/';
    kova::data::SeedDemoStore(root, UGYV_DEMO_SEED);
    kova::data::TKovaDM dm;
    dm.SetInstallationRoot(root);
    dm.Connect(true);
    kova::data::TKovaCaches caches(dm);
    kova::data::TKovaForms forms(dm, caches);
    const std::vector<int> formIds = kovatest::Column(dm, QStringLiteral("SELECT DISTINCT FormID FROM kova.FMFIELDS"));
    ASSERT_FALSE(formIds.empty());
    for (const int form : formIds) {
        SCOPED_TRACE(form);
        QScrollArea box;
        kova::common::BuildFormControls(&box, forms, form, -1);
        ASSERT_NE(box.widget(), nullptr);
        const QList<QWidget*> controls = box.widget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        for (qsizetype i = 0; i < controls.size(); ++i)
            for (qsizetype j = i + 1; j < controls.size(); ++j)
                EXPECT_FALSE(controls[i]->geometry().intersects(controls[j]->geometry()))
                    << controls[i]->objectName().toStdString() << " and " << controls[j]->objectName().toStdString();
    }
}

// A list field's value is its item's index, and closing compares that number
// with the closing value: every demo list a closing asks for names one of its
// own items so (an item's text could never be met), and the service form's
// "Eredmény" closes at "Kész", as its note tells.
TEST(KovaEditorDemo, EveryListFieldAClosingAsksForNamesOneOfItsItemsByIndex)
{
    TTestInstallation installation;
    QTemporaryDir demo;
    const QString root = demo.path() + u'/';
    kova::data::SeedDemoStore(root, UGYV_DEMO_SEED);
    kova::data::TKovaDM dm;
    dm.SetInstallationRoot(root);
    dm.Connect(true);
    kova::data::KovaQueryPtr lists = dm.GetQuery(QStringLiteral(
        "SELECT f.Caption, f.DefValue, f.ClVal, (SELECT COUNT(*) FROM kova.RPTYPES t WHERE t.FormID = f.FormID AND "
        "t.Name = 'Szervizlap') FROM kova.FMFIELDS f WHERE f.FdType = 6 AND f.ReqClose = 1"));
    lists->Open();
    int checked = 0, service = 0;
    for (; !lists->Eof(); lists->Next(), ++checked) {
        const QString caption = lists->Text(0);
        const QStringList items = kova::data::TextOfBlob(lists->Blob(1)).split(u';');
        const QString closing = kova::data::TextOfBlob(lists->Blob(2));
        bool number = false;
        const int index = closing.toInt(&number);
        ASSERT_TRUE(number && index >= 0 && index < items.size()) << qPrintable(caption + u' ' + closing);
        if (lists->Int(3) > 0) {
            ++service;
            EXPECT_EQ(items[index], QStringLiteral("Kész"));
        }
    }
    lists->Close();
    EXPECT_EQ(service, 1);
    EXPECT_GE(checked, 2);
}

