// The manager window's own settings, kept between runs as one raw value of
// the user's registry key, named after the window (35 bytes, little-endian):
// top, left, language index, currency index (32-bit each), page feed,
// background listing, a byte written 0, a byte never written, supplier
// article list in background, the 13 module ticks, the planning-voucher
// box state (0 clear, 1 ticked, 2 greyed).
#pragma once

#include "base/settings/ModuleFlags.h"

#include <QByteArray>

#include <array>
#include <optional>

struct TManagerSettings {
    static constexpr int Size = 35;

    qint32 Top = 0;
    qint32 Left = 0;
    qint32 LanguageIndex = 0;
    qint32 CurrencyIndex = 0;
    bool PageFeed = false;
    bool BackgroundList = false;
    bool BackgroundSupplierList = false;
    std::array<bool, ModuleCount> Modules{};
    quint8 VoucherTypeState = 0;

    QByteArray Encode() const;
    // nullopt unless the value has exactly Size bytes.
    static std::optional<TManagerSettings> Decode(const QByteArray& bytes);
};

// The settings as the manager window last stored them for the user; the
// defaults when it never did.
TManagerSettings StoredManagerSettings();
