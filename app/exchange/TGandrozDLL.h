// The binding of the optional import library "Gandroz" (a plug-in of the
// program's plug-in folder, PluginInterface.h): connected when it is made,
// disconnected and unloaded when it goes. The records it hands over are
// read only from a library that names itself as the other system: exactly
// the system parameter "GandrozId".
#pragma once

#include "base/plugins/PluginInterface.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class TPluginLibrary;

class TGandrozDLL {
public:
    using TRecord = std::array<uint8_t, UGYV_GANDROZ_RECORD>;
    // At most this many records come in one answer.
    static constexpr int kCapacity = 2048;
    TGandrozDLL();
    ~TGandrozDLL();
    TGandrozDLL(const TGandrozDLL&) = delete;
    TGandrozDLL& operator=(const TGandrozDLL&) = delete;

    // The library is there and answered its connection.
    bool Connected() const { return connected_; }
    // Why it did not load: the folder, "GANDROZ.DLL: LoadLibrary " and the
    // system's error; empty when it is simply absent.
    const QString& LoadError() const { return loadError_; }

    // The company's data folder, when the library asks for it.
    void SetCompany(const QString& dataFolder);
    // The records of the key (empty: every voucher waiting); none from a
    // library that is not the other system's.
    std::vector<TRecord> Receive(const QByteArray& key);
    // The voucher of the foreign identifier is stored.
    void Done(const QByteArray& foreignId);

private:
    bool IsOtherSystem() const;

    std::unique_ptr<TPluginLibrary> library_;
    bool connected_ = false;
    QString loadError_;
};
