// The menus the KOVA windows build alike: the Windows menu, the toolbar
// menu of a window's toolbars and the marker menu. An item's tag is its
// action's data. Window thread only.
#pragma once

#include <QIcon>
#include <QList>

#include <bitset>
#include <functional>

class QAction;
class QMenu;
class QToolBar;
class QWidget;

namespace kova::common {

// The items above the menu's first separator are replaced by one item per
// visible window of the application but the calling one and the manager
// window, captioned with its title; its click brings that window up. Each
// goes on top of the ones before it.
void FillWindowsMenu(QMenu* menu, const QWidget* callingForm, const QWidget* managerForm);
// The object name of the event editor's window.
inline constexpr char ReportEditorName[] = "frmNewReport";
// Whether an event editor is open anywhere.
bool IsReportEditorOpen();

// One checkable item per toolbar, captioned with its title; the click hands
// the toolbar to the handler.
void FillToolbarMenu(QMenu* menu, const QList<QToolBar*>& toolbars, const std::function<void(QToolBar*)>& click);
// Each item checked while its toolbar shows.
void CheckToolbarMenu(QMenu* menu);
bool AnyBandVisible(const QList<QToolBar*>& toolbars);

// A set of markers 0 to 7.
using TKovaMarkerSet = std::bitset<8>;
// Eight checkable items, the marker captions 0 to 7, tag the marker; markers
// 1 to 7 show general icon 25 + marker when there is one.
void FillMarkerMenu(QMenu* menu, const QList<QIcon>& generalIcons, const std::function<void(int marker)>& click);
// Checks the marker's item, unchecks the others.
void CheckMarkerItem(QMenu* menu, int marker);
void CheckMarkerItems(QMenu* menu, const TKovaMarkerSet& markers);
// Bit i for marker i; bits above 7 are left out.
int MarkerSetToMask(const TKovaMarkerSet& markers);
TKovaMarkerSet MaskToMarkerSet(int mask);

} // namespace kova::common
