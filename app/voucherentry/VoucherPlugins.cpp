/*
 * Binds two optional plug-in libraries and passes job-number checks to one of them. During a check
 * the plug-in calls back into LookUpArticle, which reads articles through the file given as an
 * opaque context.
 */
#include "app/voucherentry/VoucherPlugins.h"

#include "base/plugins/PluginInterface.h"
#include "base/plugins/PluginLibrary.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"
#include "schema/records/CTORZS.h"

#include <algorithm>
#include <cstring>

namespace {

int LookUpArticle(void* context, const char* articleCode, void* record, int size)
{
    if (!context || !articleCode || !record || size <= 0)
        return 0;
    schema::CTORZS_Record article{};
    uint8_t key[255] = {};
    // The key is blank-padded to 8 characters: "A12" is sought as "A12" plus five blanks.
    std::memset(key, ' ', 8);
    std::memcpy(key, articleCode, strnlen(articleCode, 8));
    if (!static_cast<TTopFile*>(context)->btrv(engine::op::kGetEqual, &article, 0, key))
        return 0;
    // Never more than the caller's size is written; a shorter buffer receives the record's
    // beginning.
    std::memcpy(record, &article, std::min<size_t>(size_t(size), sizeof article));
    return 1;
}

// Job numbers go over as their 12 characters, zero-terminated.
QByteArray Padded12(const QByteArray& text)
{
    return text.leftJustified(12, ' ', true);
}

} // namespace

TVoucherPlugins::TVoucherPlugins()
    : korventa_(std::make_unique<TPluginLibrary>(QStringLiteral("Korventa.dll"))),
      dalmesz_(std::make_unique<TPluginLibrary>(QStringLiteral("Dalmesz.dll")))
{
}

TVoucherPlugins::~TVoucherPlugins() = default;

bool TVoucherPlugins::HasJobCheck() const
{
    return dalmesz_->Resolve<UgyvDalmesz>("Dalmesz") != nullptr;
}

bool TVoucherPlugins::JobAccepted(const QByteArray& job, const QByteArray& headerJob, TTopFile& articles) const
{
    const auto check = dalmesz_->Resolve<UgyvDalmesz>("Dalmesz");
    // Without the plug-in the answer is false, which looks like a refusal; HasJobCheck tells the
    // two apart.
    return check && check(Padded12(job).constData(), Padded12(headerJob).constData(), &LookUpArticle, &articles) != 0;
}
