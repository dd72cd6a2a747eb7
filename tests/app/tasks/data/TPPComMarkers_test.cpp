// The markers a task can carry: the containers of the fifth kind.
#include "tests/app/tasks/data/TasksFixture.h"

#include "base/core/CodePage.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"

#include <QBuffer>
#include <QImage>
#include <QMenu>

#include <cstring>

using namespace tasks;

namespace {

using TaskMarkers = TasksTest;

// A container record: number, name, group (kind - 1), zeros, a PNG icon.
void Container(TTopFile& file, uint8_t number, const QString& name, uint8_t group)
{
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QByteArray icon;
    QBuffer buffer(&icon);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    QByteArray record(151, '\0');
    record[0] = char(number);
    const QByteArray text = ToCp1250(name).leftJustified(50, ' ');
    std::memcpy(record.data() + 1, text.constData(), 50);
    record[51] = char(group);
    record.append(icon);
    uint8_t key[255] = {};
    file.DataLen = uint16_t(record.size());
    ASSERT_TRUE(file.btrv(engine::op::kInsert, record.data(), 0, key)) << file.Status;
}

TEST_F(TaskMarkers, TheFifthKindsContainersAreTheMarkersOfTheMenuAndTheNodes)
{
    TTopFile& containers = *Com().Tables().Kontener();
    Container(containers, 3, QStringLiteral("Sürgős"), 4);
    Container(containers, 5, QStringLiteral("Várakozik"), 4);
    Container(containers, 7, QStringLiteral("Más fajta"), 1);
    Com().LoadMarkers();
    struct Case {
        int32_t Id;
        int Image;
    };
    for (const Case c : {Case{3, 0}, Case{5, 1}, Case{7, -1}, Case{-1, -1}})
        EXPECT_EQ(Com().MarkerImageIndex(c.Id), c.Image) << c.Id;
    EXPECT_EQ(Com().MarkerImages().size(), 2);
    EXPECT_FALSE(Com().MarkerImages()[1].isNull());

    QMenu menu;
    menu.addAction(QStringLiteral("régi"));
    std::vector<int32_t> clicked;
    Com().BuildMarkerMenu(menu, [&](int32_t id) { clicked.push_back(id); });
    const QList<QAction*> actions = menu.actions();
    ASSERT_EQ(actions.size(), 4);
    EXPECT_EQ(actions[0]->text(), QStringLiteral("Jelölő törlése"));
    EXPECT_TRUE(actions[1]->isSeparator());
    EXPECT_EQ(actions[2]->text(), QStringLiteral("Sürgős"));
    EXPECT_EQ(actions[3]->text(), QStringLiteral("Várakozik"));
    actions[3]->trigger();
    actions[0]->trigger();
    EXPECT_EQ(clicked, (std::vector<int32_t>{5, -1}));

    const int32_t task = Task(Com().NewProject(QStringLiteral("P"), 1, -1), -1, QStringLiteral("Jelölt"));
    Com().SetTaskMarker(task, 5);
    TPPNodeData data;
    Com().LoadNodeData(data, task);
    EXPECT_EQ(data.MarkerID, 5);
    EXPECT_EQ(data.MarkerImage, 1);
}

} // namespace
