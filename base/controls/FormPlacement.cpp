#include "base/controls/FormPlacement.h"

#include "base/controls/FormPlacementInt.h"

#include "base/core/TPrfStd.h"
#include "platform/RegistryStore.h"

#include <QEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QSplitter>
#include <QTableView>
#include <QTreeView>
#include <QWidget>
#include <QtEndian>

#include <cstring>
#include <vector>

namespace placement {

QByteArray Int32s(const std::vector<qint32>& values)
{
    QByteArray bytes(static_cast<int>(values.size() * 4), '\0');
    for (size_t i = 0; i < values.size(); ++i)
        qToLittleEndian(values[i], bytes.data() + i * 4);
    return bytes;
}

qint32 Int32At(const char* bytes, int index) { return qFromLittleEndian<qint32>(bytes + index * 4); }

bool WriteBinaryAt(const QString& key, const QString& name, const void* data, int length)
{
    if (!data || length <= 0)
        return false;
    QByteArray bytes(4, '\0');
    qToLittleEndian<qint32>(length, bytes.data());
    bytes.append(static_cast<const char*>(data), length);
    return PrfStd().RegistryStoreOf(TRegRoot::CurrentUser).WriteBinary(key, name, bytes);
}

bool ReadBinaryAt(const QString& key, const QString& name, void* data, int length)
{
    if (!data || length <= 0)
        return false;
    const auto value = PrfStd().RegistryStoreOf(TRegRoot::CurrentUser).ReadValue(key, name);
    if (!value || value->Type != RegistryStore::ValueType::Binary || value->Data.size() != length + 4)
        return false;
    if (qFromLittleEndian<qint32>(value->Data.constData()) != length) {
        std::memset(data, 0, static_cast<size_t>(length));
        return false;
    }
    std::memcpy(data, value->Data.constData() + 4, static_cast<size_t>(length));
    return true;
}

bool Sizeable(const QWidget* form)
{
    return form->minimumSize() != form->maximumSize() && !(form->windowFlags() & Qt::MSWindowsFixedSizeDialogHint);
}

QScreen* ScreenHolding(QPoint point)
{
    for (QScreen* screen : QGuiApplication::screens())
        if (screen->geometry().contains(point))
            return screen;
    return nullptr;
}

bool WriteColumnWidths(const QString& key, const QString& name, const QHeaderView& header)
{
    std::vector<qint32> values{header.count()};
    for (int i = 0; i < header.count(); ++i)
        values.push_back(qMax(0, header.sectionSize(i)));
    const QByteArray bytes = Int32s(values);
    return WriteBinaryAt(key, name, bytes.constData(), static_cast<int>(bytes.size()));
}

void ReadColumnWidths(const QString& key, const QString& name, QHeaderView& header)
{
    const int count = header.count();
    std::vector<char> bytes(static_cast<size_t>(4 * (count + 1)));
    if (!ReadBinaryAt(key, name, bytes.data(), static_cast<int>(bytes.size())) || Int32At(bytes.data(), 0) != count)
        return;
    for (int i = 0; i < count; ++i)
        header.resizeSection(i, qMax(0, Int32At(bytes.data(), i + 1)));
}

bool WriteSplitterSize(const QString& key, const QString& name, const QSplitter& splitter)
{
    if (splitter.sizes().isEmpty())
        return true;
    const QByteArray bytes = Int32s({splitter.sizes().first()});
    return WriteBinaryAt(key, name, bytes.constData(), static_cast<int>(bytes.size()));
}

namespace {

void ApplySplitterSize(QSplitter& splitter, int first)
{
    QList<int> sizes = splitter.sizes();
    if (sizes.size() < 2)
        return;
    const int total = sizes[0] + sizes[1];
    sizes[0] = qBound(0, first, total);
    sizes[1] = total - sizes[0];
    splitter.setSizes(sizes);
}

// A splitter not laid out yet has no sizes to share out: its stored size
// waits for its first show, when it has them.
class TSplitterSizeOnShow : public QObject {
public:
    TSplitterSizeOnShow(QSplitter& splitter, int first) : QObject(&splitter), first_(first)
    {
        splitter.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            watched->removeEventFilter(this);
            ApplySplitterSize(*static_cast<QSplitter*>(watched), first_);
            deleteLater();
        }
        return false;
    }

private:
    int first_;
};

}  // namespace

void ReadSplitterSize(const QString& key, const QString& name, QSplitter& splitter)
{
    char bytes[4];
    if (splitter.count() < 2 || !ReadBinaryAt(key, name, bytes, 4))
        return;
    const int first = Int32At(bytes, 0);
    if (splitter.isVisible())
        ApplySplitterSize(splitter, first);
    else
        new TSplitterSizeOnShow(splitter, first);
}

}  // namespace placement

namespace {

using namespace placement;

constexpr int StateBytes = 17;

QHeaderView* ColumnHeader(QWidget* widget)
{
    if (auto* tree = qobject_cast<QTreeView*>(widget))
        return tree->header();
    if (auto* table = qobject_cast<QTableView*>(widget))
        return table->horizontalHeader();
    return nullptr;
}

// The form's named controls: their values are named form + "." + control.
QList<QWidget*> NamedControls(QWidget* form)
{
    QList<QWidget*> controls;
    for (QWidget* child : form->findChildren<QWidget*>())
        if (!child->objectName().isEmpty() && !child->isWindow() &&
            (ColumnHeader(child) || qobject_cast<QSplitter*>(child)))
            controls << child;
    return controls;
}

bool WriteState(QWidget* form)
{
    const bool minimised = form->isMinimized();
    const QRect rect = (form->isMaximized() || form->isFullScreen()) && form->normalGeometry().isValid()
                           ? form->normalGeometry()
                           : QRect(form->pos(), form->size());
    const quint8 state = minimised ? 0 : (form->isMaximized() ? 2 : 0);
    QByteArray bytes(1, static_cast<char>(state));
    bytes += Int32s({rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()});
    return WriteBinaryValue(form->objectName() + QStringLiteral(".FormStates"), bytes.constData(), StateBytes);
}

bool ReadState(QWidget* form)
{
    char bytes[StateBytes];
    if (!ReadBinaryValue(form->objectName() + QStringLiteral(".FormStates"), bytes, StateBytes)) {
        CentreForm(form);
        return false;
    }
    const QRect rect(QPoint(Int32At(bytes + 1, 0), Int32At(bytes + 1, 1)),
                     QSize(Int32At(bytes + 1, 2) - Int32At(bytes + 1, 0), Int32At(bytes + 1, 3) - Int32At(bytes + 1, 1)));
    QScreen* screen = ScreenHolding(rect.topLeft());
    if (!screen) {
        CentreForm(form);
    } else {
        form->move(rect.topLeft());
        if (Sizeable(form) && rect.width() > 0 && rect.height() > 0)
            form->resize(rect.size().boundedTo(screen->geometry().size()));
        // Begun on the screen, it may reach past its edge (a screen smaller than the one it was left on).
        KeepOnScreen(form);
    }
    const quint8 state = static_cast<quint8>(bytes[0]);
    form->setWindowState(state == 2 ? Qt::WindowMaximized : (state == 1 ? Qt::WindowMinimized : Qt::WindowNoState));
    return true;
}

bool WriteLayouts(QWidget* form)
{
    for (QWidget* control : NamedControls(form)) {
        if (control->isHidden())
            continue;
        const QString name = form->objectName() + u'.' + control->objectName();
        const bool ok = ColumnHeader(control) ? WriteColumnWidths(UserRegKey, name, *ColumnHeader(control))
                                              : WriteSplitterSize(UserRegKey, name, *qobject_cast<QSplitter*>(control));
        if (!ok)
            return false;
    }
    return true;
}

// A missing or outdated value leaves the design widths; it is no failure.
void ReadLayouts(QWidget* form)
{
    for (QWidget* control : NamedControls(form)) {
        const QString name = form->objectName() + u'.' + control->objectName();
        if (QHeaderView* header = ColumnHeader(control))
            ReadColumnWidths(UserRegKey, name, *header);
        else
            ReadSplitterSize(UserRegKey, name, *qobject_cast<QSplitter*>(control));
    }
}

}  // namespace

bool WriteBinaryValue(const QString& name, const void* data, int length)
{
    return WriteBinaryAt(UserRegKey, name, data, length);
}

bool ReadBinaryValue(const QString& name, void* data, int length)
{
    return ReadBinaryAt(UserRegKey, name, data, length);
}

bool WritePlacement(QWidget* form, bool withControls, const void* data, int length)
{
    bool ok = WriteState(form);
    if (ok && withControls)
        ok = WriteLayouts(form);
    if (ok && data && length > 0)
        ok = WriteBinaryValue(form->objectName() + QStringLiteral(".FormDatas"), data, length);
    return ok;
}

bool ReadPlacement(QWidget* form, bool withControls, void* data, int length)
{
    bool ok = ReadState(form);
    if (ok && withControls) {
        const Qt::WindowStates state = form->windowState();
        ReadLayouts(form);
        form->setWindowState(state);
    }
    if (ok && data && length > 0)
        ok = ReadBinaryValue(form->objectName() + QStringLiteral(".FormDatas"), data, length);
    return ok;
}

bool SaveFormPlacement(QWidget* form, const void* data, int length, bool withControls)
{
    return WritePlacement(form, withControls, data, length);
}

bool LoadFormPlacement(QWidget* form, void* data, int length, bool withControls)
{
    return ReadPlacement(form, withControls, data, length);
}

void CentreForm(QWidget* form)
{
    QWidget* owner = form->parentWidget() ? form->parentWidget()->window() : nullptr;
    QRect area;
    // An owner not shown yet has no place of its own: centring on its
    // default geometry would put the form off the screen.
    if (owner && owner->isVisible())
        area = owner->geometry();
    else if (QScreen* screen = form->screen())
        area = screen->availableGeometry();
    if (area.isValid())
        form->move(area.left() + (area.width() - form->width()) / 2, area.top() + (area.height() - form->height()) / 2);
    // Centred on an owner narrower than itself, a form may reach past the screen.
    KeepOnScreen(form);
}

void KeepOnScreen(QWidget* form)
{
    QScreen* screen = placement::ScreenHolding(form->geometry().center());
    if (!screen)
        screen = form->screen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    // A form larger than the screen keeps its top left corner on it.
    const auto within = [](int at, int size, int areaStart, int areaSize) {
        const int last = size <= areaSize ? areaStart + areaSize - size : areaStart + areaSize - 1;
        return qMax(areaStart, qMin(at, last));
    };
    const int x = within(form->x(), form->width(), area.left(), area.width());
    const int y = within(form->y(), form->height(), area.top(), area.height());
    if (x != form->x() || y != form->y())
        form->move(x, y);
}

void PutWindowCorner(QByteArray& bytes, const QWidget* form)
{
    const int32_t top = form->y(), left = form->x();
    std::memcpy(bytes.data(), &top, 4);
    std::memcpy(bytes.data() + 4, &left, 4);
}

void MoveToStoredCorner(QWidget* form, const QByteArray& bytes)
{
    int32_t top = 0, left = 0;
    std::memcpy(&top, bytes.constData(), 4);
    std::memcpy(&left, bytes.constData() + 4, 4);
    form->move(left, top);
}
