#include "base/controls/LlFormPlacement.h"

#include "base/controls/FormPlacement.h"
#include "base/controls/FormPlacementInt.h"
#include "base/core/TPrfStd.h"
#include "platform/RegistryStore.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QPointer>
#include <QScreen>
#include <QSplitter>
#include <QTreeView>
#include <QWidget>

#include <cstdlib>

using namespace placement;

namespace {

constexpr int LlFormPlacementStateBytes = 33;

QString StateName(const QWidget* form) { return form->objectName() + QStringLiteral(".FormStates"); }
QString DataName(const QWidget* form) { return form->objectName() + QStringLiteral(".FormDatas"); }

struct TStoredState {
    quint8 State = 0;
    QRect Relative;  // Left, Top, Right, Bottom as stored
    QPoint ScreenCorner;
};

bool ReadStoredState(const QWidget* form, TStoredState& stored)
{
    char bytes[LlFormPlacementStateBytes];
    if (!ReadBinaryAt(LlRegistryKey(), StateName(form), bytes, LlFormPlacementStateBytes))
        return false;
    const char* at = bytes + 1;
    stored.State = static_cast<quint8>(bytes[0]);
    stored.Relative.setCoords(Int32At(at, 0), Int32At(at, 1), Int32At(at, 2), Int32At(at, 3));
    stored.ScreenCorner = QPoint(Int32At(at, 4), Int32At(at, 5));
    return true;
}

QScreen* NearestScreen(QPoint point)
{
    if (QScreen* holding = ScreenHolding(point))
        return holding;
    QScreen* nearest = nullptr;
    qint64 best = 0;
    for (QScreen* screen : QGuiApplication::screens()) {
        const QRect area = screen->geometry();
        const qint64 dx = point.x() < area.left() ? area.left() - point.x() : qMax(0, point.x() - area.right());
        const qint64 dy = point.y() < area.top() ? area.top() - point.y() : qMax(0, point.y() - area.bottom());
        if (!nearest || dx * dx + dy * dy < best) {
            nearest = screen;
            best = dx * dx + dy * dy;
        }
    }
    return nearest;
}

// The one show hook of the process: moves a shown form onto the monitor
// nearest to its stored corner. The form's own show handling runs as well.
class TLlPlacement : public QObject {
public:
    using QObject::QObject;
    void Hook(QWidget* form)
    {
        form->removeEventFilter(this);
        form->installEventFilter(this);
    }
    void Forget(QWidget* form) { form->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* form = static_cast<QWidget*>(watched);
            TStoredState stored;
            if (ReadStoredState(form, stored))
                if (QScreen* screen = NearestScreen(stored.ScreenCorner))
                    form->move(screen->geometry().left() + std::abs(stored.Relative.left()),
                               screen->geometry().top() + std::abs(stored.Relative.top()));
        }
        return false;
    }
};

TLlPlacement& Placement()
{
    static QPointer<TLlPlacement> placement;
    if (!placement)
        placement = new TLlPlacement(QCoreApplication::instance());
    return *placement;
}

bool LlWriteState(QWidget* form)
{
    Placement().Forget(form);
    std::vector<qint32> values;
    quint8 state = 0;
    if (form->isMinimized()) {
        const QRect rect = form->frameGeometry();
        values = {rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height(), 0, 0, 0, 0};
    } else {
        const QRect rect = form->isMaximized() && form->normalGeometry().isValid() ? form->normalGeometry()
                                                                                   : QRect(form->pos(), form->size());
        const QPoint monitor = form->screen() ? form->screen()->geometry().topLeft() : QPoint();
        const QRect relative = rect.translated(-monitor);
        values = {relative.left(), relative.top(), relative.left() + rect.width(), relative.top() + rect.height(),
                  rect.left(),     rect.top(),     rect.left() + rect.width(),     rect.top() + rect.height()};
        state = form->isMaximized() ? 2 : 0;
    }
    QByteArray bytes(1, static_cast<char>(state));
    bytes += Int32s(values);
    return WriteBinaryAt(LlRegistryKey(), StateName(form), bytes.constData(), LlFormPlacementStateBytes);
}

bool LlReadState(QWidget* form)
{
    Placement().Hook(form);
    TStoredState stored;
    if (!ReadStoredState(form, stored)) {
        CentreForm(form);
        return false;
    }
    const int left = std::abs(stored.Relative.left());
    const int top = std::abs(stored.Relative.top());
    form->move(left, top);
    const int width = stored.Relative.right() - left;
    const int height = stored.Relative.bottom() - top;
    if (Sizeable(form) && width > 0 && height > 0)
        form->resize(width, height);
    form->setWindowState(stored.State == 2 ? Qt::WindowMaximized
                                           : (stored.State == 1 ? Qt::WindowMinimized : Qt::WindowNoState));
    return true;
}

// Only the platform's list views (trees of items) and splitters.
QHeaderView* ListViewHeader(QWidget* control)
{
    auto* view = qobject_cast<QTreeView*>(control);
    return view ? view->header() : nullptr;
}

template <class Act>
bool ForEachLayoutControl(QWidget* form, int flags, bool visibleOnly, Act act)
{
    for (QWidget* control : form->findChildren<QWidget*>()) {
        if (control->objectName().isEmpty() || control->isWindow())
            continue;
        // Saving looks only at visible controls inside visible ones.
        if (visibleOnly && !control->isVisibleTo(form))
            continue;
        const bool list = ListViewHeader(control) && !(flags & llpNoListViews);
        const bool splitter = qobject_cast<QSplitter*>(control) && !(flags & llpNoSplitters);
        if ((list || splitter) && !act(control, form->objectName() + u'.' + control->objectName()))
            return false;
    }
    return true;
}

bool LlWriteLayouts(QWidget* form, int flags)
{
    return ForEachLayoutControl(form, flags, true, [](QWidget* control, const QString& name) {
        if (QHeaderView* header = ListViewHeader(control))
            return WriteColumnWidths(LlRegistryKey(), name, *header);
        return WriteSplitterSize(LlRegistryKey(), name, *qobject_cast<QSplitter*>(control));
    });
}

void LlReadLayouts(QWidget* form, int flags)
{
    ForEachLayoutControl(form, flags, false, [](QWidget* control, const QString& name) {
        if (QHeaderView* header = ListViewHeader(control))
            ReadColumnWidths(LlRegistryKey(), name, *header);
        else
            ReadSplitterSize(LlRegistryKey(), name, *qobject_cast<QSplitter*>(control));
        return true;
    });
}

}  // namespace

bool LlSaveFormPlacement(QWidget* form, bool withControls, const void* data, int flags, int length)
{
    bool ok = LlWriteState(form);
    if (ok && withControls)
        ok = LlWriteLayouts(form, flags);
    if (ok && data && length > 0)
        ok = WriteBinaryAt(LlRegistryKey(), DataName(form), data, length);
    return ok;
}

bool LlLoadFormPlacement(QWidget* form, bool withControls, void* data, int flags, int length)
{
    bool ok = LlReadState(form);
    if (ok && withControls)
        LlReadLayouts(form, flags);
    if (ok && data && length > 0)
        ok = ReadBinaryAt(LlRegistryKey(), DataName(form), data, length);
    return ok;
}

bool LlFormDataStored(const QWidget* form)
{
    return PrfStd().RegistryStoreOf(TRegRoot::CurrentUser).ReadValue(LlRegistryKey(), DataName(form)).has_value();
}
