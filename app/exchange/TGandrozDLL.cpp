#include "app/exchange/TGandrozDLL.h"

#include "base/core/CodePage.h"
#include "base/core/TSysr.h"
#include "base/plugins/PluginLibrary.h"

#include <algorithm>

TGandrozDLL::TGandrozDLL() : library_(std::make_unique<TPluginLibrary>(QStringLiteral("Gandroz.dll")))
{
    if (!library_->Error().isEmpty())
        loadError_ = PluginFolder() + QStringLiteral(" GANDROZ.DLL: LoadLibrary ") + library_->Error();
    const auto connect = library_->Resolve<UgyvGandrozConnect>("Connect2Ads");
    connected_ = connect && connect() != 0;
}

TGandrozDLL::~TGandrozDLL()
{
    if (!connected_)
        return;
    if (const auto disconnect = library_->Resolve<UgyvGandrozDisconnect>("DisConnectAds"))
        disconnect();
}

void TGandrozDLL::SetCompany(const QString& dataFolder)
{
    if (const auto setCompany = library_->Resolve<UgyvGandrozSetCompany>("SetCegID"); connected_ && setCompany)
        setCompany(ToCp1250(dataFolder).constData());
}

bool TGandrozDLL::IsOtherSystem() const
{
    const auto identifier = library_->Resolve<UgyvGandrozIdentifier>("GetDLLId");
    if (!connected_ || !identifier)
        return false;
    char id[20] = {};
    identifier(id, int(sizeof id));
    id[sizeof id - 1] = '\0';
    return QByteArray(id) == ToCp1250(Sysr().GandrozId);
}

std::vector<TGandrozDLL::TRecord> TGandrozDLL::Receive(const QByteArray& key)
{
    const auto receive = library_->Resolve<UgyvGandrozReceive>("AdatVesz");
    if (!receive || !IsOtherSystem())
        return {};
    std::vector<TRecord> records(kCapacity);
    const int count = receive(key.constData(), records.data(), kCapacity);
    records.resize(size_t(std::clamp(count, 0, kCapacity)));
    return records;
}

void TGandrozDLL::Done(const QByteArray& foreignId)
{
    const auto done = library_->Resolve<UgyvGandrozDone>("AdatKesz");
    if (done && IsOtherSystem())
        done(foreignId.constData());
}
