/*
 * Collects the codes of the articles that have isz 9 and three blank group fields, and shares them
 * through one process-wide object. The first GetUngroupedArticles call walks the article file
 * under a filter of its own and puts the previous filter back; later calls return the kept list.
 * BorvikaCom makes the object on demand and FreeBorvikaCom drops it, both under one mutex.
 */
#include "app/picklists/articles/TBorvikaCom.h"

#include "base/records/TTopFile.h"
#include "schema/records/CTORZS.h"

#include <cstring>

TBorvikaCom::TBorvikaCom() : topMan_(std::make_unique<TTopMan>()) {}

TBorvikaCom::~TBorvikaCom() = default;

const QList<QByteArray>& TBorvikaCom::GetUngroupedArticles()
{
    if (built_)
        return articles_;
    built_ = true;
    TTopFile* file = topMan_->Ctorzs();
    if (file == nullptr)
        return articles_;
    // The quotes are part of the filter text: each %1 becomes a quoted string of eight spaces.
    const QString blank = QStringLiteral("'        '");
    const QString previous = file->Where();
    file->SetWhere(QStringLiteral("(isz=9) and (csop1=%1) and (csop2=%1) and (csop3=%1)").arg(blank));
    schema::CTORZS_Record article{};
    uint8_t key[255] = {};
    file->DataLen = sizeof article;
    for (bool ok = file->btrv(filtered_op::kGetFirst, &article, 0, key); ok && file->Status == 0;
         ok = file->btrv(36, &article, 0, key)) {
        articles_ << QByteArray(article.ckod, 8);
        file->DataLen = sizeof article;
    }
    file->SetWhere(previous);
    return articles_;
}

namespace {
std::mutex& Guard()
{
    static std::mutex guard;
    return guard;
}
std::unique_ptr<TBorvikaCom>& Instance()
{
    static std::unique_ptr<TBorvikaCom> instance;
    return instance;
}
}  // namespace

TBorvikaCom& BorvikaCom()
{
    const std::lock_guard lock(Guard());
    if (!Instance())
        Instance() = std::make_unique<TBorvikaCom>();
    return *Instance();
}

void FreeBorvikaCom()
{
    const std::lock_guard lock(Guard());
    // References handed out earlier dangle from here on; the next BorvikaCom() call makes an
    // object that reads the articles again.
    Instance().reset();
}
