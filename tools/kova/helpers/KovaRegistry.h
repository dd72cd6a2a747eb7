// KOVA's values in the user's registry store, all under one key: window
// placements and their blocks, the texts a window keeps under a name of its
// own, and what other KOVA windows keep there. A value that cannot be
// written raises, so a lost setting never passes unseen.
#pragma once

#include "platform/RegistryStore.h"

#include <QByteArray>
#include <QString>

#include <optional>

class QBuffer;
class QWidget;

namespace kova::helpers {

inline const QString KovaRegistryKey = QStringLiteral("SOFTWARE\\Borvika\\KOVA\\1.10");

// The module's key of the user's store. Writes raise EKovaException
// "Error: Open registry" when the store cannot be written.
class TKovaRegistry {
public:
    explicit TKovaRegistry(const QString& storeFileName);

    const QString& StoreFileName() const { return store_.FileName(); }

    std::optional<RegistryStore::Value> ReadValue(const QString& name) const;
    std::optional<QString> ReadString(const QString& name) const;
    // Integers and Booleans (0 or 1) as four bytes little-endian.
    std::optional<int> ReadInteger(const QString& name) const;
    void WriteBinary(const QString& name, const QByteArray& data);
    void WriteString(const QString& name, const QString& text);
    void WriteInteger(const QString& name, int value);

private:
    RegistryStore store_;
};

// The key, opened (and made) on the first request; a failure raises
// "Error: Open registry" and keeps nothing, so the next request tries again.
// A request after the user's store moved (another configuration folder)
// opens the key there.
TKovaRegistry& KovaRegistry();

// The window's place under form name + ".WindowPlacement": the window state
// byte (0 normal, 1 minimised, 2 maximised) and the normal rectangle's left,
// top, right and bottom as 32-bit little-endian integers. Loading moves the
// window, sizes it only when its size can change, and sets the state last,
// so a maximised window comes back maximised over its normal rectangle; a
// rectangle on no present screen moves onto the primary one. Without the
// value the window is centred over its owner; a value of another length
// leaves the design place. The buffer (form name + ".Buffer") is read into
// at most length bytes when it exists.
void LoadKovaPlacement(QWidget* form, void* buffer = nullptr, int length = 0);
void SaveKovaPlacement(QWidget* form, const void* buffer = nullptr, int length = 0);
// The same from a destructor: a place that cannot be written is only lost,
// and said so in the log.
void SaveKovaPlacementOnDestroy(QWidget* form) noexcept;

// Over the owner window, else the application's main window (its shown
// QMainWindow), else the screen; never left of or above the origin. A form
// not sized yet is centred at its layout's size.
void CenterOverOwner(QWidget* form);

// The text value form name + "." + ident.
void SaveFormString(const QWidget* form, const QString& ident, const QString& text);
QString LoadFormString(const QWidget* form, const QString& ident, const QString& defaultText);

// Empties the stream; a value with bytes fills it, rewound.
void ReadRegistryStream(const TKovaRegistry& registry, const QString& name, QBuffer& stream);

}  // namespace kova::helpers
