/*
 * Writes a window's position, the caller's block and the sizes of its columns and splitters to the
 * registry, and applies them again later. The value names begin with the window's object name, so
 * that name must be the same at saving and restoring. Both directions walk the child controls with
 * the same function and use the same byte order for numbers. The column stream has no entry
 * lengths, so the reader must consume exactly what the writer appended for each kind of control.
 */
#include "tools/kbas/data/TKbaLayoutStore.h"

#include "tools/kbas/data/KbaKey.h"

#include "base/core/TPrfStd.h"
#include "platform/RegistryStore.h"

#include <QDataStream>
#include <QDialog>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLayout>
#include <QScreen>
#include <QSplitter>
#include <QTreeView>

#include <optional>

namespace kbas {

namespace {

// One state byte and four 4-byte edges: 1 + 4 * 4 = 17.
constexpr int kPlacementLength = 17;

QString Key() { return QString::fromUtf8(kProgramKey); }

RegistryStore Store() { return PrfStd().RegistryStoreOf(TRegRoot::CurrentUser); }

// Lowest byte first on every machine. The unsigned cast keeps negative coordinates of a left-hand
// screen intact: -8 is stored as F8 FF FF FF.
void PutInt(QByteArray& bytes, qint32 value)
{
    for (int i = 0; i < 4; ++i)
        bytes.append(char((quint32(value) >> (8 * i)) & 0xFF));
}

// The caller makes sure that four bytes are there. Without the uint8_t cast a byte such as F8
// could be widened with its sign and overwrite the higher bytes.
qint32 IntAt(const QByteArray& bytes, qsizetype at)
{
    quint32 value = 0;
    for (int i = 0; i < 4; ++i)
        value |= quint32(uint8_t(bytes.at(at + i))) << (8 * i);
    return qint32(value);
}

// The controls of the window in creation order, depth first.
QList<QWidget*> Controls(QWidget* window)
{
    QList<QWidget*> all;
    const std::function<void(QObject*)> walk = [&](QObject* parent) {
        for (QObject* child : parent->children()) {
            // A child that is a window of its own, such as a dialog, is left out with all it
            // contains.
            if (auto* widget = qobject_cast<QWidget*>(child); widget && !widget->isWindow()) {
                all << widget;
                walk(widget);
            }
        }
    };
    walk(window);
    return all;
}

// Tree views, and classes derived from them, are the only controls whose columns are kept; others
// give null.
QHeaderView* HeaderOf(QWidget* control)
{
    auto* view = qobject_cast<QTreeView*>(control);
    return view ? view->header() : nullptr;
}

// A window fixed by equal limits or by its layout is only moved on restoring, so an old stored
// size cannot distort it.
bool Sizeable(const QWidget* window)
{
    if (window->minimumSize() == window->maximumSize())
        return false;
    const QLayout* layout = window->layout();
    return !(layout && layout->sizeConstraint() == QLayout::SetFixedSize);
}

// A stream in error: the reader stops and the stored value goes.
struct TBadStream {};

// Keeps a reference to the bytes, which must outlive the reader. Each read is checked against what
// is left before the position moves, so the position never passes the end.
class TReader {
public:
    explicit TReader(const QByteArray& bytes) : bytes_(bytes) {}
    bool AtEnd() const { return at_ >= bytes_.size(); }
    qint32 Int()
    {
        if (bytes_.size() - at_ < 4)
            throw TBadStream{};
        const qint32 value = IntAt(bytes_, at_);
        at_ += 4;
        return value;
    }
    // Empty when fewer than 4 bytes remain or the length passes the end.
    QString Name()
    {
        // Moving to the end makes AtEnd true, so a short tail finishes the loop. An empty name
        // matches no control, so Restore stops there without deleting the stored value.
        if (bytes_.size() - at_ < 4) {
            at_ = bytes_.size();
            return {};
        }
        const qint32 length = Int();
        if (length < 0 || length > bytes_.size() - at_)
            return {};
        const QString name = QString::fromLatin1(bytes_.mid(at_, length));
        at_ += length;
        return name;
    }
    // A count of 4-byte values no larger than what is left.
    qint32 Count()
    {
        const qint32 count = Int();
        // Dividing what is left avoids an overflow that multiplying a huge count by 4 could cause.
        // With 10 bytes left the largest count accepted is 2.
        if (count < 0 || count > (bytes_.size() - at_) / 4)
            throw TBadStream{};
        return count;
    }

private:
    const QByteArray& bytes_;
    qsizetype at_ = 0;
};

// Uses the window's size at the time of the call. Over an owner at left 100 and 800 wide, a window
// 400 wide goes to 100 + (800 - 400) / 2 = 300.
void CentreOverOwner(QWidget* window)
{
    QWidget* owner = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    QRect area = owner ? owner->frameGeometry() : QRect();
    if (!owner) {
        const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
        area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    }
    window->move(area.left() + (area.width() - window->width()) / 2, area.top() + (area.height() - window->height()) / 2);
}

} // namespace

void TKbaLayoutStore::Save(QWidget* window, const QByteArray& block, bool withControls)
{
    const QString name = window->objectName();
    RegistryStore store = Store();
    QByteArray placement;
    placement.append(char(window->isMaximized() ? 2 : window->isMinimized() ? 1 : 0));
    // While maximized or minimized, the geometry to keep is the one the window will return to.
    const QRect normal = window->isMaximized() || window->isMinimized() ? window->normalGeometry() : window->geometry();
    PutInt(placement, normal.left());
    PutInt(placement, normal.top());
    // The right and bottom edges are left plus width and top plus height, one more than QRect's
    // own right() and bottom(). Restore subtracts them again to get the exact size.
    PutInt(placement, normal.left() + normal.width());
    PutInt(placement, normal.top() + normal.height());
    store.WriteBinary(Key(), name + QStringLiteral(".WindowPlacement"), placement);
    // An empty block writes nothing, so a block stored earlier stays.
    if (!block.isEmpty())
        store.WriteBinary(Key(), name + QStringLiteral(".Buffer"), block);
    if (!withControls)
        return;
    QByteArray stream;
    for (QWidget* control : Controls(window)) {
        const QByteArray controlName = control->objectName().toLatin1();
        QByteArray data;
        if (QHeaderView* header = HeaderOf(control)) {
            // Restore finds controls by name, and an empty name would end its reading, so unnamed
            // controls must not enter the stream.
            if (header->count() == 0 || controlName.isEmpty())
                continue;
            PutInt(data, header->count());
            for (int i = 0; i < header->count(); ++i)
                PutInt(data, header->sectionSize(i));
        } else if (auto* splitter = qobject_cast<QSplitter*>(control)) {
            if (splitter->count() < 2 || controlName.isEmpty())
                continue;
            // The first pane's size is enough, since Restore gives the second pane the remainder.
            PutInt(data, splitter->sizes().constFirst());
        } else {
            continue;
        }
        PutInt(stream, qint32(controlName.size()));
        stream += controlName + data;
    }
    store.WriteBinary(Key(), name + QStringLiteral(".Columns"), stream);
}

void TKbaLayoutStore::Restore(QWidget* window, QByteArray* block, bool withControls)
{
    const QString name = window->objectName();
    RegistryStore store = Store();
    const auto placement = store.ReadValue(Key(), name + QStringLiteral(".WindowPlacement"));
    if (!placement) {
        CentreOverOwner(window);
    } else if (placement->Data.size() == kPlacementLength) {
        const QByteArray& bytes = placement->Data;
        const int left = IntAt(bytes, 1), top = IntAt(bytes, 5), right = IntAt(bytes, 9), bottom = IntAt(bytes, 13);
        window->move(left, top);
        // Edges that give no positive size are ignored, but the position has been applied already.
        if (Sizeable(window) && right > left && bottom > top)
            window->resize(right - left, bottom - top);
        // The state comes after move and resize, so the window has its stored normal place to
        // return to.
        if (bytes.at(0) == 2)
            window->setWindowState(window->windowState() | Qt::WindowMaximized);
        else if (bytes.at(0) == 1)
            window->setWindowState(window->windowState() | Qt::WindowMinimized);
    }
    if (block && !block->isEmpty()) {
        // The caller's size decides: of 20 stored bytes a 16-byte block takes the first 16, while
        // 12 stored bytes are followed by 4 zeros.
        if (const auto stored = store.ReadValue(Key(), name + QStringLiteral(".Buffer")))
            *block = stored->Data.left(block->size()).leftJustified(block->size(), '\0');
    }
    if (!withControls)
        return;
    const auto columns = store.ReadValue(Key(), name + QStringLiteral(".Columns"));
    if (!columns)
        return;
    const QList<QWidget*> controls = Controls(window);
    try {
        TReader reader(columns->Data);
        while (!reader.AtEnd()) {
            const QString controlName = reader.Name();
            QWidget* control = nullptr;
            for (QWidget* candidate : controls) {
                if (!controlName.isEmpty() && candidate->objectName() == controlName) {
                    control = candidate;
                    break;
                }
            }
            // The stream carries no length per entry: past an entry whose
            // control is gone the rest cannot be read in step.
            if (!control)
                break;
            if (QHeaderView* header = HeaderOf(control)) {
                const qint32 count = reader.Count();
                // All stored widths are read, even those past the last present column; otherwise
                // the next entry would start in the wrong place. With 5 stored and 3 columns now,
                // the last two are read and dropped.
                for (qint32 i = 0; i < count; ++i) {
                    const qint32 width = reader.Int();
                    if (i < header->count() && width > 0)
                        header->resizeSection(i, width);
                }
            } else if (auto* splitter = qobject_cast<QSplitter*>(control)) {
                const qint32 size = reader.Int();
                QList<int> sizes = splitter->sizes();
                if (sizes.size() >= 2 && size >= 0) {
                    // The two panes keep their common size. At 200 and 600, a stored 300 gives 300
                    // and 500, and a stored 900 is cut to 800 and 0.
                    const int total = sizes[0] + sizes[1];
                    sizes[0] = std::min(size, total);
                    sizes[1] = total - sizes[0];
                    splitter->setSizes(sizes);
                }
            } else {
                // The name now belongs to another kind of control, so the length of its data is
                // unknown.
                throw TBadStream{};
            }
        }
    } catch (const TBadStream&) {
        // Sizes applied before the error stay in this window; the next Restore finds no column
        // value.
        store.DeleteValue(Key(), name + QStringLiteral(".Columns"));
    }
}

} // namespace kbas
