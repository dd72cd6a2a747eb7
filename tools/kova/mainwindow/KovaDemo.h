// KOVA's part of the demo: its store from the seeds, and the view set the
// demo's main window opens with (the partner project highlighted, one
// custom view of the urgent open events, every root expanded and the
// highlighted project selected), written into the user's store of the run
// that makes the demo.
#pragma once

#include "tools/kova/mainwindow/KovaViewsValue.h"

namespace kova::mainwindow {

inline const QString DemoViewsValueName = QStringLiteral("frmKovaMain.Views");

TKovaViewsValue DemoViews();
// Writes DemoViews() as the ".Views" value unless the user's store holds
// one: the user's own views are never replaced. A store that cannot be
// written raises, as every KOVA registry write.
void WriteDemoViews();
// The demo maker's hook: SeedDemoStore, then WriteDemoViews.
void SeedDemo(const QString& rootDir, const QString& seedFolder);

}  // namespace kova::mainwindow
