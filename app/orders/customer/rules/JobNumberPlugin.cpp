/*
 * Asks an optional plug-in for the job number that belongs to an order's number. While it works,
 * the plug-in can call back into JobNumberOnFile to learn whether a number is already in the job
 * file.
 */
#include "app/orders/customer/rules/JobNumberPlugin.h"

#include "app/orders/customer/rules/CustomerOrders.h"
#include "base/plugins/PluginInterface.h"
#include "base/plugins/PluginLibrary.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"
#include "schema/records/MUSZAM.h"

#include <cstring>

namespace orders {

namespace {

int JobNumberOnFile(void* context, const char* jobNumber)
{
    // context is the muszam file that OrderJobNumber passes along with the callback.
    auto* muszam = static_cast<TTopFile*>(context);
    uint8_t key[255] = {};
    // Copies 12 bytes whatever they hold, so the caller must supply the full width.
    std::memcpy(key, jobNumber, kJobNumberLength);
    schema::MUSZAM_Record record{};
    return muszam->btrv(engine::op::kGetEqual, &record, 0, key) ? 1 : 0;
}

} // namespace

std::optional<QByteArray> OrderJobNumber(const vouchers::THeader& order, TTopFile& muszam)
{
    const TPluginLibrary library(QStringLiteral("Resgoban.dll"));
    const auto generate = library.Resolve<UgyvMuszamGen>("MuszamGen");
    if (!generate)
        return std::nullopt;
    // Both buffers start as zeros: number stays zero-terminated after its 8 characters, and an
    // answer shorter than the buffer ends at a zero, where JobNumberOfAnswer stops.
    char answer[64] = {};
    char number[9] = {};
    std::memcpy(number, order.bszam, 8);
    generate(answer, int(sizeof answer), number, &JobNumberOnFile, &muszam);
    return JobNumberOfAnswer(answer, int(sizeof answer));
}

} // namespace orders
