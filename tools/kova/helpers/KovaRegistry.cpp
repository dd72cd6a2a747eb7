#include "tools/kova/helpers/KovaRegistry.h"

#include "tools/kova/data/EKovaException.h"

#include <QApplication>
#include <QBuffer>
#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QWidget>
#include <QtEndian>

#include <cstring>
#include <memory>

namespace kova::helpers {

namespace {

constexpr int PlacementBytes = 17;

[[noreturn]] void RaiseOpenRegistry()
{
    throw data::EKovaException(QStringLiteral("Error: Open registry"));
}

std::unique_ptr<TKovaRegistry>& OpenedKey()
{
    static std::unique_ptr<TKovaRegistry> key;
    return key;
}

QString PlacementName(const QWidget* form) { return form->objectName() + QStringLiteral(".WindowPlacement"); }
QString BufferName(const QWidget* form) { return form->objectName() + QStringLiteral(".Buffer"); }

bool SizeCanChange(const QWidget* form) { return form->minimumSize() != form->maximumSize(); }

QRect PlacementRect(const char* bytes)
{
    const auto at = [bytes](int index) { return qFromLittleEndian<qint32>(bytes + 1 + 4 * index); };
    return QRect(QPoint(at(0), at(1)), QSize(at(2) - at(0), at(3) - at(1)));
}

}  // namespace

TKovaRegistry::TKovaRegistry(const QString& storeFileName) : store_(storeFileName) {}

std::optional<RegistryStore::Value> TKovaRegistry::ReadValue(const QString& name) const
{
    return store_.ReadValue(KovaRegistryKey, name);
}

std::optional<QString> TKovaRegistry::ReadString(const QString& name) const
{
    return store_.ReadString(KovaRegistryKey, name);
}

std::optional<int> TKovaRegistry::ReadInteger(const QString& name) const
{
    const std::optional<quint32> value = store_.ReadInteger(KovaRegistryKey, name);
    return value ? std::optional<int>(int(*value)) : std::nullopt;
}

void TKovaRegistry::WriteInteger(const QString& name, int value)
{
    if (!store_.WriteInteger(KovaRegistryKey, name, quint32(value)))
        RaiseOpenRegistry();
}

void TKovaRegistry::WriteBinary(const QString& name, const QByteArray& data)
{
    if (!store_.WriteBinary(KovaRegistryKey, name, data))
        RaiseOpenRegistry();
}

void TKovaRegistry::WriteString(const QString& name, const QString& text)
{
    if (!store_.WriteString(KovaRegistryKey, name, text))
        RaiseOpenRegistry();
}

TKovaRegistry& KovaRegistry()
{
    std::unique_ptr<TKovaRegistry>& key = OpenedKey();
    const QString fileName = RegistryStore::UserStoreFileName();
    if (!key || key->StoreFileName() != fileName) {
        key.reset();
        RegistryStore store(fileName);
        if (!store.KeyExists(KovaRegistryKey) && !store.CreateKey(KovaRegistryKey))
            RaiseOpenRegistry();
        key = std::make_unique<TKovaRegistry>(fileName);
    }
    return *key;
}

void LoadKovaPlacement(QWidget* form, void* buffer, int length)
{
    const TKovaRegistry& registry = KovaRegistry();
    const auto placement = registry.ReadValue(PlacementName(form));
    if (!placement) {
        CenterOverOwner(form);
    } else if (placement->Data.size() == PlacementBytes) {
        const char* bytes = placement->Data.constData();
        const QRect rect = PlacementRect(bytes);
        form->move(rect.topLeft());
        if (SizeCanChange(form) && rect.width() > 0 && rect.height() > 0)
            form->resize(rect.size());
        // A screen taken away since: the window comes back on the primary one.
        if (!QGuiApplication::screenAt(rect.topLeft()) && QGuiApplication::primaryScreen()) {
            const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
            form->move(screen.topLeft());
        }
        const quint8 state = quint8(bytes[0]);
        form->setWindowState(state == 2 ? Qt::WindowMaximized : state == 1 ? Qt::WindowMinimized : Qt::WindowNoState);
    }
    if (buffer && length > 0) {
        const auto block = registry.ReadValue(BufferName(form));
        if (block)
            std::memcpy(buffer, block->Data.constData(), size_t(qMin<qsizetype>(length, block->Data.size())));
    }
}

void SaveKovaPlacement(QWidget* form, const void* buffer, int length)
{
    TKovaRegistry& registry = KovaRegistry();
    const Qt::WindowStates states = form->windowState();
    const bool restored = !(states & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen));
    // The frame's position and the inner size, the way loading moves and sizes
    // the window; the normal rectangle of a maximised one is its inner one.
    QRect rect(form->pos(), form->size());
    if (!restored && form->normalGeometry().isValid()) {
        const QPoint frame = form->geometry().topLeft() - form->pos();
        rect = QRect(form->normalGeometry().topLeft() - frame, form->normalGeometry().size());
    }
    QByteArray bytes(PlacementBytes, '\0');
    bytes[0] = char(states & Qt::WindowMinimized ? 1 : states & Qt::WindowMaximized ? 2 : 0);
    const qint32 values[4] = {rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()};
    for (int i = 0; i < 4; ++i)
        qToLittleEndian(values[i], bytes.data() + 1 + 4 * i);
    registry.WriteBinary(PlacementName(form), bytes);
    if (buffer && length > 0)
        registry.WriteBinary(BufferName(form), QByteArray(static_cast<const char*>(buffer), length));
}

void SaveKovaPlacementOnDestroy(QWidget* form) noexcept
{
    try {
        SaveKovaPlacement(form);
    } catch (const std::exception& error) {
        qWarning("%s", error.what());
    } catch (...) {
    }
}

void CenterOverOwner(QWidget* form)
{
    QWidget* owner = form->parentWidget() ? form->parentWidget()->window() : nullptr;
    if (!owner || !owner->isVisible()) {
        owner = nullptr;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window != form && window->isVisible() && qobject_cast<QMainWindow*>(window)) {
                owner = window;
                break;
            }
    }
    QRect area;
    if (owner)
        area = owner->frameGeometry();
    else if (QScreen* screen = form->screen() ? form->screen() : QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    if (!area.isValid())
        return;
    // A window not sized yet shows at its layout's size: centred at the size
    // it had before, it would hang off the owner's lower right.
    if (!form->isVisible() && !form->testAttribute(Qt::WA_Resized))
        form->adjustSize();
    const QSize size = form->frameGeometry().size();
    form->move(qMax(0, area.left() + (area.width() - size.width()) / 2),
               qMax(0, area.top() + (area.height() - size.height()) / 2));
}

void SaveFormString(const QWidget* form, const QString& ident, const QString& text)
{
    KovaRegistry().WriteString(form->objectName() + u'.' + ident, text);
}

QString LoadFormString(const QWidget* form, const QString& ident, const QString& defaultText)
{
    return KovaRegistry().ReadString(form->objectName() + u'.' + ident).value_or(defaultText);
}

void ReadRegistryStream(const TKovaRegistry& registry, const QString& name, QBuffer& stream)
{
    if (stream.isOpen())
        stream.close();
    stream.setData(QByteArray());
    const auto value = registry.ReadValue(name);
    if (value && !value->Data.isEmpty())
        stream.setData(value->Data);
    stream.open(QIODevice::ReadWrite);
}

}  // namespace kova::helpers
