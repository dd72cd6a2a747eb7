#include "tools/kova/mainwindow/KovaDemo.h"

#include "tools/kova/common/KovaCustomView.h"
#include "tools/kova/data/KovaSeed.h"
#include "tools/kova/helpers/KovaRegistry.h"

namespace kova::mainwindow {

namespace {

// kova.seed's project of the partner V00001.
constexpr int32_t DemoPartnerProject = 2;
// The node after the personal root and its 11 views, the general root and
// its 12 views and the highlighted root, as a user with the general views
// sees the tree.
constexpr int32_t DemoSelectedNode = 1 + 11 + 1 + 12 + 1;

} // namespace

TKovaViewsValue DemoViews()
{
    TKovaViewsValue value;
    value.Header.BoxVisible = true;
    value.Header.BoxWidth = 260;
    value.Header.Expanded = {true, true, true, true};
    value.Header.SelectedIndex = DemoSelectedNode;
    value.Records.push_back(
        {ViewsHighlightedProject, DemoPartnerProject, QStringLiteral("Alföldi Kereskedelmi Kft. bevezetés"), {}});
    common::TCustomViewDef urgent;
    urgent.Name = QStringLiteral("Sürgős nyitott események");
    urgent.Priority = 2;
    urgent.StatusSet = common::CustomStatusActive | common::CustomStatusReactivated | common::CustomStatusReopened;
    QByteArray record;
    common::WriteCustomViewDef(record, urgent);
    value.Records.push_back({ViewsCustomView, -1, {}, record});
    return value;
}

void WriteDemoViews()
{
    helpers::TKovaRegistry& registry = helpers::KovaRegistry();
    if (!registry.ReadValue(DemoViewsValueName))
        registry.WriteBinary(DemoViewsValueName, WriteViewsValue(DemoViews()));
}

void SeedDemo(const QString& rootDir, const QString& seedFolder)
{
    data::SeedDemoStore(rootDir, seedFolder);
    WriteDemoViews();
}

}  // namespace kova::mainwindow
