// The codes of the group articles that belong to no article group: the
// roots of the article group tree. Built once per process on first request.
#pragma once

#include "base/tables/TTopMan.h"

#include <QByteArray>
#include <QList>

#include <memory>
#include <mutex>

class TBorvikaCom {
public:
    TBorvikaCom();
    ~TBorvikaCom();

    // 8-byte article codes in code order; the list belongs to the object and
    // is never rebuilt.
    const QList<QByteArray>& GetUngroupedArticles();

private:
    std::unique_ptr<TTopMan> topMan_;
    QList<QByteArray> articles_;
    bool built_ = false;
};

TBorvikaCom& BorvikaCom();
// Frees the object (program end, or a test that changes the articles).
void FreeBorvikaCom();
